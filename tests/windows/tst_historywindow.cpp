// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/gamesfile.h"
#include "core/history/fairness.h"
#include "core/files/languagefile.h"
#include "core/history/historyfile.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "core/season/drawimport.h"
#include "core/season/drawsfile.h"
#include "core/text/csvfile.h"
#include "support/findchild.h"
#include "support/messagecatcher.h"
#include "support/paintwatch.h"
#include "support/permissions.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/bandheader.h"
#include "windows/history/historywindow.h"
#include "windows/main/mainform.h"

#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCategoryAxis>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineSeries>
#include <QListWidget>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QTimeZone>

#include <algorithm>
#include <functional>

#include <unistd.h>
#include <functional>
#include <ctime>
#include <memory>

// The history window through its controls: the table read from
// config/history.csv, the check against an official draw, Clear, Export, the
// chart, and how the main window opens it.
class HistoryWindowTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldListTheRecordsNewestFirst();
    void shouldTakeTheTextsOfTheLanguage();
    void shouldShowTimesAndNumbersAsTheLanguageDoes_data();
    void shouldShowTimesAndNumbersAsTheLanguageDoes();
    void shouldFitTheDateColumnToTheLanguage_data();
    void shouldFitTheDateColumnToTheLanguage();
    void shouldCheckHighlightAndPutTheBestFirst();
    void shouldAnnounceTheResultOfACheck();
    void shouldGiveTheOddsOfTheGameShown_data();
    void shouldGiveTheOddsOfTheGameShown();
    void shouldSetTheCheckBesideWhatChanceGives();
    void shouldFitTheOddsIntoTheWindow_data();
    void shouldFitTheOddsIntoTheWindow();
    void shouldRefuseAnInvalidDrawAndChangeNothing_data();
    void shouldRefuseAnInvalidDrawAndChangeNothing();
    void shouldClearOnlyWhenConfirmed_data();
    void shouldClearOnlyWhenConfirmed();
    void shouldSayWhyAClearFailed();
    void shouldExportTheTableAsShown_data();
    void shouldExportTheTableAsShown();
    void shouldSayWhyAnExportFailed();
    void shouldNeverExportOntoTheHistory_data();
    void shouldNeverExportOntoTheHistory();
    void shouldSayWhyTheHistoryCannotBeRead_data();
    void shouldSayWhyTheHistoryCannotBeRead();
    void shouldChartOnlySeriesWithoutConditionsInsideTheRange();
    void shouldCaptionThePValueOnceEveryNumberIsExpectedFiveTimes();
    void shouldChartTheCaptionAloneForAWideRange();
    void shouldDescribeTheChartToScreenReaders();
    void shouldRefuseARangeThatCannotBeDrawnFrom_data();
    void shouldRefuseARangeThatCannotBeDrawnFrom();
    void shouldPaintWholeTitlesAndWholeCounts_data();
    void shouldPaintWholeTitlesAndWholeCounts();
    void shouldNoticeWhatWasNotRead();
    void shouldOpenOnceFromTheMainWindowAndFollowIt();
    void shouldImportTheSeasonAndCheckTheHistoryAgainstIt();
    void shouldExportTheSeasonTable();
    void shouldAskForTheColumnsTheHeadingsDoNotName();
    void shouldKeepTheDrawsWhenAnImportFails_data();
    void shouldKeepTheDrawsWhenAnImportFails();
    void shouldNeverReplaceKeptDrawsItCannotRead();
    void shouldShowTheSeasonInTheLanguage();
    void shouldFitTheSeasonIntoTheWindow_data();
    void shouldFitTheSeasonIntoTheWindow();
    void shouldNeverExportOntoAFileTheProgramKeeps_data();
    void shouldNeverExportOntoAFileTheProgramKeeps();
    void shouldReadAFileWhoseFirstLineIsADraw();
    void shouldAskTheOrderOfDayAndMonthWhenNothingSettlesIt();
    void shouldLetTheUserChooseColumnsTheHeadingsName();
    void shouldOfferNoMoreColumnsThanItReads();
    void shouldKeepTheChosenColumnsInView();
    void shouldSayWhatTheLimitOfKeptDrawsLeftOut();
    void shouldReadALargeFileAsideWhileSayingSo();
    void shouldCheckAgainWhenTheGameChanges();
    void shouldCheckAGameWithExtrasByTier();
    void shouldCountTheJollyOnlyInItsTier();
    void shouldRefuseAnExtraTheGameCannotDraw_data();
    void shouldRefuseAnExtraTheGameCannotDraw();
    void shouldKeepEveryCountOfMatchesForACustomGame();
    void shouldShowTheNewestAfterADraw();
    void shouldOpenFileDialogsWhereTheLastOneWent_data();
    void shouldOpenFileDialogsWhereTheLastOneWent();
    void shouldGiveEachViewATabOfItsOwn_data();
    void shouldGiveEachViewATabOfItsOwn();
    void shouldNameEveryTenthNumberUnderTheChart_data();
    void shouldNameEveryTenthNumberUnderTheChart();

private:
    // Answers the column dialog once it opens: act looks at it and closes it.
    void whenColumnsAsked(std::function<void(QDialog *)> act);
    QPointer<QTimer> m_columnsPoll;
    // Imports a file of official draws through cmdImport, its file dialog
    // answered with the path, and waits until the import is done.
    void importSeason(const QString &path);
    // The texts of a row of the season table.
    QStringList seasonRow(int row) const;
    void openWindow();
    QStringList column(int column) const;
    // Types a draw into the six boxes and the bonus box and presses Check.
    void checkDraw(const QStringList &six, const QString &bonus = {});
    // Answers the Clear question with the given button, and the messages
    // after it with OK, keeping their texts in m_messages.
    void answerQuestion(QMessageBox::StandardButton button);
    // Takes the texts of a shipped language file as the main window does.
    void takeLanguage(const QString &name);
    // The texts of a column of the odds table, top row first.
    QStringList oddsColumn(int column) const;

    std::unique_ptr<WorkingFolder> m_folder;
    ProgramState m_state;
    std::unique_ptr<HistoryWindow> m_window;
    QTableView *m_table = nullptr;
    QStringList m_messages;
};

namespace {

const QByteArray kHeader = "drawn_at,mode,series,n1,n2,n3,n4,n5,n6,jolly,colour\r\n";

// Three draws, oldest first; the second in colour mode (3 is blue).
const QList<QByteArray> kLines = {
    "2026-12-01T10:00:00+01:00,NoConditions,1,1,2,3,4,5,6,7,\r\n",
    "2026-12-01T10:00:00+01:00,NoConditions,2,10,20,30,40,45,49,8,\r\n",
    "2026-12-02T11:00:00+01:00,OnlyEven,1,2,4,6,8,10,12,,3\r\n",
    "2026-12-02T11:00:00+01:00,OnlyEven,2,14,16,18,20,22,24,,5\r\n",
    "2026-12-03T12:00:00+01:00,MustContain,1,5,12,19,23,38,49,7,\r\n",
    "2026-12-03T12:00:00+01:00,MustContain,2,5,12,19,23,38,44,9,\r\n",
};
// The six numbers of each line.
const QList<QList<int>> kNumbers = {{1, 2, 3, 4, 5, 6},       {10, 20, 30, 40, 45, 49}, {2, 4, 6, 8, 10, 12},
                                    {14, 16, 18, 20, 22, 24}, {5, 12, 19, 23, 38, 49},  {5, 12, 19, 23, 38, 44}};

QByteArray historyFile()
{
    return kHeader + kLines.join();
}

constexpr int kDate = 0, kMode = 1, kSeries = 2, kFirstNumber = 3, kSeventh = 9, kFirstExtra = 10, kMatches = 12;

// A game of the conditions' own (Custom): the range, as many numbers shown,
// an official draw of `drawn` numbers, the Jolly or not; no extras, no
// prize tiers.
Game customGame(Range range, int shown = 6, int drawn = 6, bool jolly = true)
{
    Game game;
    game.range = range;
    game.count = shown;
    game.drawn = drawn;
    game.seventh = jolly;
    return game;
}

// A history file of series drawn without conditions, each given as many
// times as asked.
QByteArray historyOf(const QList<std::pair<int, OrderedSeries>> &series, Mode mode = Mode::NoConditions)
{
    QByteArray data = kHeader;
    for (const auto &[times, numbers] : series) {
        HistoryRecord record;
        record.drawnAt = QStringLiteral("2026-12-05T10:00:00+01:00");
        record.mode = mode;
        record.numbers = numbers;
        record.jolly = qint16(numbers[5] + 1);
        for (int i = 0; i < times; ++i)
            data += formatRecord(record);
    }
    return data;
}

// A game of the shipped games file, by its neutral name.
Game shippedGame(const QString &neutralName)
{
    for (const Game &game : GamesFile::read(QStringLiteral(DRAWLARK_LANGUAGES "/games.txt"))) {
        if (game.neutralName == neutralName)
            return game;
    }
    qFatal("no game %s in the shipped games file", qPrintable(neutralName));
}

// One series as the history keeps it: its numbers and extras, ascending,
// the Jolly given when it has no extras.
struct Series
{
    Series(QList<int> numbers, QList<int> extras, std::optional<int> jolly = {})
        : numbers(std::move(numbers)), extras(std::move(extras)), jolly(jolly)
    {
    }

    QList<int> numbers;
    QList<int> extras;
    std::optional<int> jolly;
};

// A history file of those series, drawn without conditions, oldest first.
QByteArray historyOfSeries(const QList<Series> &series)
{
    QByteArray data = kHeader;
    for (const Series &one : series) {
        HistoryRecord record;
        record.drawnAt = QStringLiteral("2026-12-05T10:00:00+01:00");
        record.shown = int(one.numbers.size());
        for (int k = 0; k < record.shown; ++k)
            record.numbers[k] = qint16(one.numbers[k]);
        record.extraCount = int(one.extras.size());
        for (int k = 0; k < record.extraCount; ++k)
            record.extras[k] = qint16(one.extras[k]);
        if (one.jolly)
            record.jolly = qint16(*one.jolly);
        data += formatRecord(record);
    }
    return data;
}

// The bars and the line of the chart; nullptr for what it lacks.
std::pair<QBarSeries *, QLineSeries *> chartSeries(const QChartView *view)
{
    QBarSeries *bars = nullptr;
    QLineSeries *line = nullptr;
    for (QAbstractSeries *series : view->chart()->series()) {
        bars = bars ? bars : qobject_cast<QBarSeries *>(series);
        line = line ? line : qobject_cast<QLineSeries *>(series);
    }
    return {bars, line};
}

QList<qreal> barValues(const QBarSeries *bars)
{
    QList<qreal> values;
    for (int i = 0; i < bars->barSets()[0]->count(); ++i)
        values << bars->barSets()[0]->at(i);
    return values;
}

// A text as the chart's scene draws it, with where, in scene coordinates.
struct PaintedText
{
    QString text;
    QRectF place;
};

// Every text the chart view shows: the visible text items of its scene.
QList<PaintedText> paintedTexts(const QChartView *view)
{
    QList<PaintedText> texts;
    for (const QGraphicsItem *item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
            texts.append({text->toPlainText(), item->sceneBoundingRect()});
        else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            texts.append({simple->text(), item->sceneBoundingRect()});
    }
    return texts;
}

} // namespace

void HistoryWindowTest::initTestCase()
{
    // Local time three hours east of UTC, a zone without daylight saving that
    // needs no time zone files: a record's own offset (+01:00) is not the
    // one shown.
    qputenv("TZ", "DLK-3");
    tzset();
    // The main window's news panel fails at once on a port where nothing listens.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void HistoryWindowTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    writeFile(historyPath(), historyFile());
    m_state = ProgramState();
    m_messages.clear();
    openWindow();
}

void HistoryWindowTest::cleanup()
{
    m_window.reset();
    m_folder.reset();
}

void HistoryWindowTest::openWindow()
{
    m_window = std::make_unique<HistoryWindow>(m_state);
    m_window->setGame(customGame({1, 49}));
    m_window->refresh();
    m_window->show();
    m_table = m_window->findChild<QTableView *>(QStringLiteral("tblHistory"));
    QVERIFY(m_table);
}

QStringList HistoryWindowTest::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < m_table->model()->rowCount(); ++row)
        texts << m_table->model()->index(row, column).data().toString();
    return texts;
}

void HistoryWindowTest::checkDraw(const QStringList &six, const QString &bonus)
{
    for (int i = 0; i < 6; ++i) {
        FIND_CHILD(QLineEdit, box, m_window.get(), QStringLiteral("txtDraw(%1)").arg(i));
        box->setText(six[i]);
    }
    FIND_CHILD(QLineEdit, bonusBox, m_window.get(), QStringLiteral("txtBonus"));
    bonusBox->setText(bonus);
    FIND_CHILD(QPushButton, check, m_window.get(), QStringLiteral("cmdCheck"));
    QTest::mouseClick(check, Qt::LeftButton);
}

void HistoryWindowTest::answerQuestion(QMessageBox::StandardButton button)
{
    auto *poll = new QTimer(m_window.get());
    connect(poll, &QTimer::timeout, poll, [this, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->objectName() == u"question") {
            box->button(button)->click();
        } else if (box) {
            m_messages << box->text();
            box->accept();
        }
    });
    poll->start(5);
}

void HistoryWindowTest::takeLanguage(const QString &name)
{
    const LanguageSections sections =
        parseLanguageFile(readFile(QStringLiteral(DRAWLARK_LANGUAGES "/") + name + QStringLiteral(".lng")));
    QVERIFY2(!sections.history.isEmpty(), qPrintable(name));
    m_state.historyTexts = HistoryTexts(sections.history);
    m_state.seasonTexts = SeasonTexts(sections.season);
    m_state.spokenTexts = SpokenTexts(sections.reader);
    m_state.languageCode = sections.languageCode();
    m_state.ErrorText.takeLanguage(sections);
    m_window->applyLanguage();
}

QStringList HistoryWindowTest::oddsColumn(int column) const
{
    const auto *odds = m_window->findChild<QTableView *>(QStringLiteral("tblOdds"));
    if (!odds)
        return {QStringLiteral("<no tblOdds>")};
    QStringList texts;
    for (int row = 0; row < odds->model()->rowCount(); ++row)
        texts << odds->model()->index(row, column).data().toString();
    return texts;
}

void HistoryWindowTest::shouldListTheRecordsNewestFirst()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("frmHistory"));
    QVERIFY(m_window->isWindow());
    QVERIFY(!m_window->isModal());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("History"));
    // In local time, as the C locale writes it while no language declares a
    // code of its own.
    QCOMPARE(column(kDate), (QStringList{"3 Dec 2026 14:00:00", "3 Dec 2026 14:00:00", "2 Dec 2026 13:00:00",
                                         "2 Dec 2026 13:00:00", "1 Dec 2026 12:00:00", "1 Dec 2026 12:00:00"}));
    QCOMPARE(column(kMode), (QStringList{"Must contain", "Must contain", "Only even", "Only even", "No conditions",
                                         "No conditions"}));
    // A draw's two series in their order.
    QCOMPARE(column(kSeries), (QStringList{"1", "2", "1", "2", "1", "2"}));
    for (int n = 0; n < 6; ++n)
        QCOMPARE(column(kFirstNumber + n)[0], QString::number(kNumbers[4][n]));
    // The Jolly number, or the colour's name in colour mode.
    QCOMPARE(column(kSeventh), (QStringList{"7", "9", "blue", "purple", "7", "8"}));
    QCOMPARE(column(kMatches), QStringList(6));
    const QAbstractItemModel *model = m_table->model();
    QCOMPARE(model->headerData(kDate, Qt::Horizontal).toString(), QStringLiteral("Date and time"));
    QCOMPARE(model->headerData(kSeventh, Qt::Horizontal).toString(), QStringLiteral("Jolly"));
    QCOMPARE(model->headerData(kMatches, Qt::Horizontal).toString(), QStringLiteral("Matches"));
}

void HistoryWindowTest::shouldTakeTheTextsOfTheLanguage()
{
    writeFile(historyPath(), historyFile() + "2026-12-04T09:00:00+01:00,ByName,1,1,3,5,7,9,11,13,\r\n");
    // The language's texts as the main window takes them.
    m_state.spokenTexts = SpokenTexts({"giolly %1", "pallina %1", "verde", "rosso", "blu", "giallo", "viola", "arancione"});
    QStringList rows;
    for (int row = 1; row <= HistoryTexts::kRows; ++row)
        rows << QStringLiteral("h%1").arg(row);
    m_state.historyTexts = HistoryTexts(rows);
    m_window->refresh();
    m_window->applyLanguage();

    QCOMPARE(m_window->windowTitle(), QStringLiteral("h1"));
    QCOMPARE(m_window->findChild<QPushButton *>(QStringLiteral("cmdCheck"))->text(), QStringLiteral("h11"));
    QCOMPARE(m_window->findChild<QPushButton *>(QStringLiteral("cmdClear"))->text(), QStringLiteral("h12"));
    QCOMPARE(m_window->findChild<QPushButton *>(QStringLiteral("cmdExport"))->text(), QStringLiteral("h13"));
    QCOMPARE(m_window->findChild<QLineEdit *>(QStringLiteral("txtDraw(2)"))->accessibleName(), QStringLiteral("h9 3"));
    QStringList headings;
    for (int c : {kDate, kMode, kSeries, kSeventh, kMatches})
        headings << m_table->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"h4", "h5", "h6", "h7", "h8"}));
    QCOMPARE(column(kMode), (QStringList{"h29", "h28", "h28", "h30", "h30", "h27", "h27"}));
    QCOMPARE(column(kSeventh), (QStringList{"13", "7", "9", "blu", "viola", "7", "8"}));
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    // Two series without conditions of the 41 that 1..49 needs; the row has
    // no place for the count, so it follows the text.
    QCOMPARE(view->chart()->title(), QStringLiteral("h41 39"));
}

void HistoryWindowTest::shouldShowTimesAndNumbersAsTheLanguageDoes_data()
{
    QTest::addColumn<QString>("language"); // "" for none
    QTest::addColumn<QString>("newest");
    QTest::addColumn<QStringList>("counts"); // more series, not kept, skipped, checked
    QTest::addColumn<QString>("pValue");

    // 23:30:05 at +01:00 is 01:30:05 of the next day here.
    QTest::newRow("no language") << "" << "7 Dec 2026 01:30:05" << QStringList{"26106", "1500", "1234", "1200"}
                                 << "0.0913";
    QTest::newRow("English") << "English" << "12/7/26 1:30:05 AM"
                             << QStringList{"26,106", "1,500", "1,234", "1,200"} << "0.0913";
    QTest::newRow("Italiano") << "Italiano" << "07/12/26 01:30:05"
                              << QStringList{"26.106", "1.500", "1.234", "1.200"} << "0,0913";
    // French groups with a narrow no-break space.
    QTest::newRow("Français") << "Français" << "07/12/2026 01:30:05"
                              << QStringList{u"26\u202F106"_qs, u"1\u202F500"_qs, u"1\u202F234"_qs, u"1\u202F200"_qs}
                              << "0,0913";
    QTest::newRow("Magyar") << "Magyar" << "2026. 12. 07. 1:30:05"
                            << QStringList{u"26\u00A0106"_qs, u"1\u00A0500"_qs, u"1\u00A0234"_qs, u"1\u00A0200"_qs}
                            << "0,0913";
}

// The table's times in local time and the language's short format with
// seconds; the counts the window tells with the language's group separator;
// the p-value with its decimal mark.
void HistoryWindowTest::shouldShowTimesAndNumbersAsTheLanguageDoes()
{
    QFETCH(QString, language);
    QFETCH(QString, newest);
    QFETCH(QStringList, counts);
    QFETCH(QString, pValue);

    // 1,200 series drawn without conditions, 1,234 lines that are no
    // records, and the newest record drawn only even.
    QByteArray history = historyOf({{1200, {1, 2, 3, 4, 5, 6}}});
    for (int i = 0; i < 1234; ++i)
        history += "not,a,record\r\n";
    history += "2026-12-06T23:30:05+01:00,OnlyEven,1,8,10,12,14,16,18,,2\r\n";
    writeFile(historyPath(), history);
    m_state.historyTrouble = {1500, QStringLiteral("disk full")};
    if (!language.isEmpty())
        takeLanguage(language);
    // ceil(5 * 32767 / 6) = 27,306 series make the p-value; 1,200 are there.
    m_window->setGame(customGame({1, 32767}));
    m_window->refresh();

    const HistoryTexts &texts = m_state.historyTexts;
    QCOMPARE(column(kDate)[0], newest);
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    QCOMPARE(view->chart()->title(), texts.text(HistoryText::MoreSeriesNeeded, counts[0]));
    FIND_CHILD(QLabel, notice, m_window.get(), QStringLiteral("lblNotice"));
    QStringList lines = notice->text().split(u'\n');
    QVERIFY2(lines.contains(texts.text(HistoryText::DrawsNotKept, counts[1])), qPrintable(notice->text()));
    QVERIFY2(lines.contains(texts.text(HistoryText::LinesSkipped, counts[2])), qPrintable(notice->text()));
    checkDraw({"1", "2", "3", "4", "5", "6"});
    lines = notice->text().split(u'\n');
    QCOMPARE(lines.value(0), texts.text(HistoryText::CheckResult, counts[3]));

    // 1..12 at p = 0.0913 (as in the test of the caption).
    writeFile(historyPath(), historyOf({{7, {1, 2, 3, 4, 5, 6}}, {3, {7, 8, 9, 10, 11, 12}}}));
    m_window->setGame(customGame({1, 12}));
    m_window->refresh();
    QCOMPARE(view->chart()->title(), texts.text(HistoryText::PValueCaption, pValue));
}

void HistoryWindowTest::shouldFitTheDateColumnToTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("no language") << "";
    QTest::newRow("English") << "en";
    QTest::newRow("Italiano") << "it";
    QTest::newRow("Magyar") << "hu";
    // A language of the user's own whose evening is wider than an ISO stamp:
    // "28.10.26 9:58:58 E PASDITES".
    QTest::newRow("Shqip") << "sq";
}

// The date column holds every time of the language, whatever the month and
// the half of the day.
void HistoryWindowTest::shouldFitTheDateColumnToTheLanguage()
{
    QFETCH(QString, code);
    QByteArray history = kHeader;
    for (int month = 1; month <= 12; ++month) {
        for (const char *time : {"T09:58:58+03:00", "T21:58:58+03:00"}) {
            const QByteArray stamp = "2026-" + QByteArray::number(month).rightJustified(2, '0') + "-28" + time;
            history += stamp + ",NoConditions,1,1,2,3,4,5,6,7,\r\n";
        }
    }
    writeFile(historyPath(), history);
    m_state.languageCode = code;
    m_window->applyLanguage();
    m_window->refresh();
    QCOMPARE(m_table->model()->rowCount(), 24);
    // The width each cell asks of its delegate, margins included.
    QStyleOptionViewItem option;
    option.initFrom(m_table);
    option.font = m_table->font();
    const int width = m_table->columnWidth(kDate);
    for (int row = 0; row < 24; ++row) {
        const QModelIndex cell = m_table->model()->index(row, kDate);
        const int wanted = m_table->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
        QVERIFY2(wanted <= width,
                 qPrintable(QStringLiteral("%1 needs %2 of %3").arg(cell.data().toString()).arg(wanted).arg(width)));
    }
}

void HistoryWindowTest::shouldCheckHighlightAndPutTheBestFirst()
{
    const QStringList draw = {"44", "5", "38", "12", "23", "19"};
    for (int i = 0; i < 6; ++i) {
        FIND_CHILD(QLineEdit, box, m_window.get(), QStringLiteral("txtDraw(%1)").arg(i));
        box->setText(draw[i]);
    }
    FIND_CHILD(QLineEdit, bonus, m_window.get(), QStringLiteral("txtBonus"));
    bonus->setText(QStringLiteral("7"));
    FIND_CHILD(QPushButton, check, m_window.get(), QStringLiteral("cmdCheck"));
    MessageCatcher catcher;
    QTest::mouseClick(check, Qt::LeftButton);

    QCOMPARE(catcher.messages, QStringList());
    // Best first; the two without a match keep the newest first.
    QCOMPARE(column(kMatches), (QStringList{"6", "5+1", "1+1", "1", "0", "0"}));
    QCOMPARE(column(kFirstNumber + 5), (QStringList{"44", "49", "6", "12", "24", "49"}));
    QCOMPARE(column(kDate)[4], QStringLiteral("2 Dec 2026 13:00:00"));
    QCOMPARE(column(kDate)[5], QStringLiteral("1 Dec 2026 12:00:00"));

    // Row 1 (5 12 19 23 38 49, Jolly 7): the first five and the Jolly lit,
    // and marked by more than their colour: bold, and read out as matched.
    const QAbstractItemModel *model = m_table->model();
    const auto marked = [model](const std::function<bool(const QModelIndex &)> &isMarked) {
        QStringList rows;
        for (int row : {1, 3}) {
            QString cells;
            for (int c = kFirstNumber; c <= kSeventh; ++c)
                cells += isMarked(model->index(row, c)) ? u'x' : u'.';
            rows << cells;
        }
        return rows;
    };
    const QStringList lit = {"xxxxx.x", ".....x."};
    QCOMPARE(marked([](const QModelIndex &cell) { return cell.data(Qt::BackgroundRole).isValid(); }), lit);
    QCOMPARE(marked([](const QModelIndex &cell) { return cell.data(Qt::FontRole).value<QFont>().bold(); }), lit);
    QCOMPARE(marked([](const QModelIndex &cell) { return cell.data(Qt::AccessibleTextRole).isValid(); }), lit);
    for (const int role : {int(Qt::BackgroundRole), int(Qt::FontRole), int(Qt::AccessibleTextRole)})
        QVERIFY(!model->index(1, kDate).data(role).isValid());
    // A screen reader hears the number, then the word.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_table);
    QVERIFY(table && table->tableInterface());
    const auto spoken = [table](int row, int column) {
        return table->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
    };
    QCOMPARE(spoken(1, kFirstNumber), QStringLiteral("5, matched"));
    QCOMPARE(spoken(1, kSeventh), QStringLiteral("7, matched"));
    QCOMPARE(spoken(1, kFirstNumber + 5), QStringLiteral("49"));
    QCOMPARE(spoken(3, kFirstNumber + 5), QStringLiteral("12, matched"));
    takeLanguage(QStringLiteral("Italiano"));
    QCOMPARE(spoken(1, kFirstNumber), QStringLiteral("5, indovinato"));
    QCOMPARE(spoken(1, kFirstNumber + 5), QStringLiteral("49"));
    takeLanguage(QStringLiteral("English"));

    // A refresh keeps the check.
    m_window->refresh();
    QCOMPARE(column(kMatches), (QStringList{"6", "5+1", "1+1", "1", "0", "0"}));
}

// After a check the notice says how many series have three numbers or more,
// in words a screen reader reads, and tells it so at every check.
void HistoryWindowTest::shouldAnnounceTheResultOfACheck()
{
    FIND_CHILD(QLabel, notice, m_window.get(), QStringLiteral("lblNotice"));
    QVERIFY(notice->isHidden());
    // What the window hands on to screen readers.
    QList<std::pair<QObject *, QAccessible::Event>> told;
    m_window->tellScreenReaders = [&told](QAccessibleEvent *event) { told.append({event->object(), event->type()}); };
    const std::pair<QObject *, QAccessible::Event> nameChanged(notice, QAccessible::NameChanged);
    // 5 12 19 23 38 against both series drawn must contain (five numbers
    // each); the others hold two or fewer.
    const QStringList draw = {"5", "12", "19", "23", "38", "1"};
    checkDraw(draw);
    QVERIFY(notice->isVisibleTo(m_window.get()));
    QCOMPARE(notice->text(), QStringLiteral("Series with three or more matches: 2"));
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(spoken->text(QAccessible::Name), notice->text());
    QCOMPARE(told.count(nameChanged), 1);
    // The same result again is still news to the listener.
    checkDraw(draw);
    QCOMPARE(told.count(nameChanged), 2);

    // Three numbers count, two do not; the other notices follow it.
    writeFile(historyPath(), historyFile() + "not,a,record\r\n");
    m_window->refresh();
    checkDraw({"5", "12", "19", "40", "41", "42"});
    QCOMPARE(notice->text(), QStringLiteral("Series with three or more matches: 2\n"
                                            "Lines that are not records were skipped: 1"));
    checkDraw({"5", "12", "20", "40", "41", "42"});
    QCOMPARE(notice->text(), QStringLiteral("Series with three or more matches: 0\n"
                                            "Lines that are not records were skipped: 1"));

    // In the language, and kept for records that come later.
    takeLanguage(QStringLiteral("Italiano"));
    const QString italian = m_state.historyTexts.text(HistoryText::CheckResult, QStringLiteral("1"));
    QVERIFY(italian != QStringLiteral("Series with three or more matches: 1"));
    writeFile(historyPath(), historyFile() + "2026-12-04T09:00:00+01:00,MustContain,1,5,12,20,21,27,33,13,\r\n");
    m_window->refresh();
    QCOMPARE(notice->text(), italian);
}

namespace {

// The odds table's columns.
constexpr int kOddsMatches = 0, kOddsFound = 1, kOddsExpected = 2, kOddsChance = 3;

} // namespace

void HistoryWindowTest::shouldGiveTheOddsOfTheGameShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Range>("range");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("odds"); // the most matches first

    // C(90,6) = 622,614,630 draws, of which 6 * 84 = 504 match five, 15 *
    // C(84,2) = 52,290 four, 20 * C(84,3) = 1,905,680 three, 15 * C(84,4) =
    // 28,942,515 two, 6 * C(84,5) = 185,232,096 one and C(84,6) = 406,481,544
    // none: 1 in 622,614,630 / those, rounded, to one decimal below 10 (a
    // likely event reads truly: no match is 1 in 1.53, not "1 in 2").
    QTest::newRow("6 of 90") << "English" << Range{1, 90} << 6
                             << QStringList{"1 in 622,614,630", "1 in 1,235,346", "1 in 11,907", "1 in 327",
                                            "1 in 22", "1 in 3.4", "1 in 1.5"};
    // A series of five against the six numbers Check takes: C(90,5) =
    // 43,949,268; five: C(6,5) = 6; four: 15 * 84 = 1,260; three: 20 *
    // C(84,2) = 69,720; two: 15 * C(84,3) = 1,429,260; one: 6 * C(84,4) =
    // 11,577,006; none: C(84,5) = 30,872,016.
    QTest::newRow("5 of 90") << "English" << Range{1, 90} << 5
                             << QStringList{"1 in 7,324,878", "1 in 34,880", "1 in 630", "1 in 31", "1 in 3.8",
                                            "1 in 1.4"};
    QTest::newRow("5 of 90 in Italian") << "Italiano" << Range{1, 90} << 5
                                        << QStringList{"1 su 7.324.878", "1 su 34.880", "1 su 630", "1 su 31",
                                                       "1 su 3,8", "1 su 1,4"};
    // Over 11..100 as over 1..90: only the size of the range counts.
    QTest::newRow("6 of 11..100") << "English" << Range{11, 100} << 6
                                  << QStringList{"1 in 622,614,630", "1 in 1,235,346", "1 in 11,907", "1 in 327",
                                                 "1 in 22", "1 in 3.4", "1 in 1.5"};
    // Six of seven numbers match five (6 of the 7 draws) or six (1).
    QTest::newRow("6 of 7") << "English" << Range{1, 7} << 6
                            << QStringList{"1 in 7.0", "1 in 1.2", u"\u2013"_qs, u"\u2013"_qs, u"\u2013"_qs,
                                           u"\u2013"_qs, u"\u2013"_qs};
    // One number against six drawn: 6/49 and 43/49.
    QTest::newRow("1 of 49") << "English" << Range{1, 49} << 1 << QStringList{"1 in 8.2", "1 in 1.1"};
    // Two numbers against six drawn from 90: no match is 87 % likely, 1 in
    // 1.15 (C(84,2) = 3,486 of C(90,2) = 4,005), never "1 in 1".
    QTest::newRow("2 of 90") << "English" << Range{1, 90} << 2 << QStringList{"1 in 267", "1 in 7.9", "1 in 1.1"};
    QTest::newRow("2 of 90 in French") << "Français" << Range{1, 90} << 2
                                       << QStringList{"1 sur 267", "1 sur 7,9", "1 sur 1,1"};
    // Nothing to match, and a range the draw refuses.
    QTest::newRow("none shown") << "English" << Range{1, 90} << 0 << QStringList();
    QTest::newRow("range refused") << "English" << Range{1, 6} << 6 << QStringList();
}

// Before a check the odds table gives the odds of the game alone, and
// follows the range, the count and the language.
void HistoryWindowTest::shouldGiveTheOddsOfTheGameShown()
{
    QFETCH(QString, language);
    QFETCH(Range, range);
    QFETCH(int, shown);
    QFETCH(QStringList, odds);

    FIND_CHILD(QTableView, table, m_window.get(), QStringLiteral("tblOdds"));
    // What the window showed before is replaced, not added to.
    m_window->setGame(customGame({1, 49}, 6));
    takeLanguage(language);
    m_window->setGame(customGame(range, shown));
    QCOMPARE(oddsColumn(kOddsChance), odds);
    QCOMPARE(!table->isHidden(), !odds.isEmpty());
    QStringList matches;
    for (int m = int(odds.size()) - 1; m >= 0; --m)
        matches << QString::number(m);
    QCOMPARE(oddsColumn(kOddsMatches), matches);
    // Nothing checked: nothing found, nothing to expect.
    QCOMPARE(oddsColumn(kOddsFound), QStringList(odds.size()));
    QCOMPARE(oddsColumn(kOddsExpected), QStringList(odds.size()));

    const HistoryTexts &texts = m_state.historyTexts;
    QStringList headings;
    for (int c : {kOddsMatches, kOddsFound, kOddsExpected, kOddsChance})
        headings << table->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{texts.text(HistoryText::OddsMatchesColumn),
                                    texts.text(HistoryText::OddsSeriesColumn),
                                    texts.text(HistoryText::OddsExpectedColumn), texts.text(HistoryText::OddsColumn)}));
    QCOMPARE(table->accessibleName(), texts.text(HistoryText::OddsTable));
}

// After a check the odds table counts the series of the game shown by their
// matches, beside how many of them chance alone gives.
void HistoryWindowTest::shouldSetTheCheckBesideWhatChanceGives()
{
    const auto line = [](const QByteArray &numbers, const QByteArray &jolly) {
        return "2026-12-05T10:00:00+01:00,NoConditions,1," + numbers + "," + jolly + ",\r\n";
    };
    // Against 1 2 3 4 5 6, ten times each: series of six inside 1..90 with
    // three, two, none and four matches; then once a series of three with
    // three matches, and a series of six with five that holds 91, which
    // 1..90 does not.
    QByteArray file = kHeader;
    for (int i = 0; i < 10; ++i) {
        file += line("1,2,3,10,20,30", "40") + line("1,2,40,50,60,70", "80") + line("7,8,9,10,11,12", "13")
                + line("1,2,3,4,80,90", "50");
    }
    file += line("1,2,3,,,", "12") + line("1,2,3,4,5,91", "60");
    writeFile(historyPath(), file);
    takeLanguage(QStringLiteral("English"));
    m_window->setGame(customGame({1, 90}, 6));
    m_window->refresh();
    QCOMPARE(m_table->model()->rowCount(), 42);
    checkDraw({"1", "2", "3", "4", "5", "6"});

    QCOMPARE(oddsColumn(kOddsMatches), (QStringList{"6", "5", "4", "3", "2", "1", "0"}));
    // The series with 91 matches five, yet plays another game: not counted.
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"0", "0", "10", "10", "10", "0", "10"}));
    // 40 series times the chances of 6 of 90 (see above): 40 * 1 /
    // 622,614,630 = 0.00000006; 40 * 504 / = 0.00003; 40 * 52,290 / = 0.0034;
    // 40 * 1,905,680 / = 0.122; 40 * 28,942,515 / = 1.859; 40 * 185,232,096 /
    // = 11.900; 40 * 406,481,544 / = 26.114.
    QCOMPARE(oddsColumn(kOddsExpected), (QStringList{"0.0", "0.0", "0.0", "0.1", "1.9", "11.9", "26.1"}));
    QCOMPARE(oddsColumn(kOddsChance)[0], QStringLiteral("1 in 622,614,630"));
    // What is counted, and what is not and why: 40 + 1 + 1 = the 42 rows.
    FIND_CHILD(QLabel, caption, m_window.get(), QStringLiteral("lblOdds"));
    QCOMPARE(caption->text().split(u'\n'),
             (QStringList{"Check 1 2 3 4 5 6: 40 series of 6", "Not counted (another count of numbers): 1",
                          "Not counted (numbers outside the current range): 1"}));

    // The count changed after the check: the series of three alone, with
    // three matches.
    m_window->setGame(customGame({1, 90}, 3));
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"1", "0", "0", "0"}));
    // The language's own marks, and records that come later counted too.
    m_window->setGame(customGame({1, 90}, 6));
    writeFile(historyPath(), file + line("1,2,3,4,5,6", "7"));
    m_window->refresh();
    takeLanguage(QStringLiteral("Italiano"));
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"1", "0", "10", "10", "10", "0", "10"}));
    // 41 series: 41 * 185,232,096 / 622,614,630 = 12.198; 41 * 406,481,544 /
    // = 26.767.
    QCOMPARE(oddsColumn(kOddsExpected), (QStringList{"0,0", "0,0", "0,0", "0,1", "1,9", "12,2", "26,8"}));

    // A history that cannot be read has no check to count.
    QVERIFY(QFile::remove(historyPath()));
    QVERIFY(QDir().mkdir(historyPath()));
    m_window->refresh();
    QCOMPARE(m_table->model()->rowCount(), 0);
    QCOMPARE(oddsColumn(kOddsFound), QStringList(7));
    QCOMPARE(oddsColumn(kOddsExpected), QStringList(7));
    QCOMPARE(oddsColumn(kOddsChance)[0], QStringLiteral("1 su 622.614.630"));
}

void HistoryWindowTest::shouldFitTheOddsIntoTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Range>("range");

    // The widest texts: each language's, with the figures of 1..90 and the
    // twenty-five digits of the widest range.
    for (const char *name : {"English", "Italiano", "Français", "Magyar", "Romanian"}) {
        const QString language = QString::fromUtf8(name);
        QTest::newRow(qPrintable(language + QStringLiteral(" 1..90"))) << language << Range{1, 90};
        QTest::newRow(qPrintable(language + QStringLiteral(" 1..32767"))) << language << Range{1, 32767};
    }
}

// The odds table shows every cell whole, and the window keeps its size and
// the chart its room, however long the language's words and the figures.
void HistoryWindowTest::shouldFitTheOddsIntoTheWindow()
{
    QFETCH(QString, language);
    QFETCH(Range, range);
    const QSize size = m_window->size();
    takeLanguage(language);
    m_window->setGame(customGame(range, 6));
    checkDraw({"1", "2", "3", "4", "5", "6"});
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QTabWidget *>(QStringLiteral("tabsHistory"))->setCurrentIndex(HistoryWindow::OddsTab);

    QCOMPARE(m_window->size(), size);
    FIND_CHILD(QTableView, odds, m_window.get(), QStringLiteral("tblOdds"));
    QVERIFY(odds->isVisible());
    QCOMPARE(odds->model()->rowCount(), 7);
    QVERIFY(m_window->rect().contains(QRect(odds->mapTo(m_window.get(), QPoint(0, 0)), odds->size())));
    // Nothing to scroll to: every row and column in sight.
    QCOMPARE(odds->verticalScrollBar()->maximum(), 0);
    QCOMPARE(odds->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics = odds->fontMetrics();
    for (int column = 0; column < odds->model()->columnCount(); ++column) {
        for (int row = 0; row < odds->model()->rowCount(); ++row) {
            const QString text = odds->model()->index(row, column).data().toString();
            QVERIFY2(metrics.horizontalAdvance(text) < odds->columnWidth(column), qPrintable(text));
        }
    }
    // The caption above the table, whole and apart from it.
    FIND_CHILD(QLabel, caption, m_window.get(), QStringLiteral("lblOdds"));
    QVERIFY(caption->isVisible());
    QVERIFY(caption->geometry().bottom() < odds->geometry().top());
    QVERIFY(caption->height() >= caption->heightForWidth(caption->width()));
}

void HistoryWindowTest::shouldRefuseAnInvalidDrawAndChangeNothing_data()
{
    QTest::addColumn<QStringList>("six");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("message");

    QTest::newRow("a box empty") << QStringList{"1", "2", "", "4", "5", "6"} << ""
                                 << "Please enter all six numbers of the official draw.";
    QTest::newRow("a letter") << QStringList{"1", "2", "3", "x", "5", "6"} << ""
                              << "x is not a number a series can hold: the numbers run from 1 to 49.";
    QTest::newRow("beyond the range") << QStringList{"1", "2", "3", "4", "5", "50"} << ""
                                      << "50 is not a number a series can hold: the numbers run from 1 to 49.";
    QTest::newRow("twice") << QStringList{"1", "2", "3", "4", "5", "2"} << "" << "2 is given more than once.";
    QTest::newRow("bonus among the six") << QStringList{"1", "2", "3", "4", "5", "6"} << "6"
                                         << "6 is given more than once.";
}

void HistoryWindowTest::shouldRefuseAnInvalidDrawAndChangeNothing()
{
    QFETCH(QStringList, six);
    QFETCH(QString, bonus);
    QFETCH(QString, message);

    // A first, valid check: 1 2 3 4 5 6 puts the oldest series first.
    for (int i = 0; i < 6; ++i)
        m_window->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i))->setText(QString::number(i + 1));
    m_window->check();
    const QStringList matches = column(kMatches);
    const QStringList dates = column(kDate);
    QCOMPARE(matches.first(), QStringLiteral("6"));

    for (int i = 0; i < 6; ++i)
        m_window->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i))->setText(six[i]);
    m_window->findChild<QLineEdit *>(QStringLiteral("txtBonus"))->setText(bonus);
    MessageCatcher catcher;
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("cmdCheck")), Qt::LeftButton);
    QCOMPARE(catcher.messages, QStringList{QStringLiteral("Drawlark|") + message});
    QCOMPARE(column(kMatches), matches);
    QCOMPARE(column(kDate), dates);
}

void HistoryWindowTest::shouldClearOnlyWhenConfirmed_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void HistoryWindowTest::shouldClearOnlyWhenConfirmed()
{
    QFETCH(bool, confirm);
    answerQuestion(confirm ? QMessageBox::Yes : QMessageBox::No);
    FIND_CHILD(QPushButton, clear, m_window.get(), QStringLiteral("cmdClear"));
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(readFile(historyPath()), confirm ? kHeader : historyFile());
    QCOMPARE(m_table->model()->rowCount(), confirm ? 0 : 6);
    QCOMPARE(m_messages, QStringList());
}

void HistoryWindowTest::shouldSayWhyAClearFailed()
{
    // A folder the program may not write into.
    QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::ExeOwner));
    answerQuestion(QMessageBox::Yes);
    {
        const PermissionsBindRoot bound;
        m_window->clearHistory();
    }
    QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith(QStringLiteral("The history could not be cleared: ")), qPrintable(m_messages[0]));
    QVERIFY(m_messages[0].size() > 35);
    QCOMPARE(readFile(historyPath()), historyFile());
    QCOMPARE(m_table->model()->rowCount(), 6);
}

void HistoryWindowTest::shouldExportTheTableAsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("no language") << "";
    QTest::newRow("Italiano") << "Italiano";
    QTest::newRow("Français") << "Français";
}

// An export is for programs: ISO 8601 times with their offsets, whatever the
// language shows.
void HistoryWindowTest::shouldExportTheTableAsShown()
{
    QFETCH(QString, language);
    if (!language.isEmpty())
        takeLanguage(language);
    const QString target = m_folder->path() + QStringLiteral("/out.csv");
    SaveFileType offered;
    m_window->chooseExportPath = [&](const QString &, const QString &, const SaveFileType &type) {
        offered = type;
        return target;
    };
    FIND_CHILD(QPushButton, exportButton, m_window.get(), QStringLiteral("cmdExport"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(offered.name, m_state.historyTexts.text(HistoryText::CsvFiles));
    QCOMPARE(offered.suffix, QStringLiteral("csv"));
    QList<HistoryRecord> newestFirst;
    for (int line : {4, 5, 2, 3, 0, 1})
        newestFirst << *parseRecord(kLines[line].chopped(2));
    QCOMPARE(readFile(target), exportHistory(newestFirst));
    // Every row with its left_out column, empty for draws that left nothing out.
    QVERIFY(readFile(target).startsWith(kHeader.chopped(2) + ",left_out\r\n" + kLines[4].chopped(2) + ",\r\n"
                                        + kLines[5].chopped(2) + ",\r\n"));

    // After a check: best first, with the matches.
    const QStringList draw = {"5", "12", "19", "23", "38", "44"};
    for (int i = 0; i < 6; ++i)
        m_window->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i))->setText(draw[i]);
    m_window->check();
    QTest::mouseClick(exportButton, Qt::LeftButton);
    const QList<HistoryRecord> bestFirst = {newestFirst[1], newestFirst[0], newestFirst[2], newestFirst[4],
                                            newestFirst[3], newestFirst[5]};
    QCOMPARE(readFile(target), exportHistory(bestFirst, {"6", "5", "1", "1", "0", "0"}));
    QVERIFY(readFile(target).contains("\r\n2026-12-03T12:00:00+01:00,MustContain,1,5,12,19,23,38,49,7,,,5\r\n"));
    QCOMPARE(readFile(historyPath()), historyFile());

    // Cancelled: nothing written.
    QFile::remove(target);
    m_window->chooseExportPath = [](const QString &, const QString &, const SaveFileType &) { return QString(); };
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QVERIFY(!QFile::exists(target));
}

void HistoryWindowTest::shouldSayWhyAnExportFailed()
{
    m_window->chooseExportPath = [this](const QString &, const QString &, const SaveFileType &) {
        return m_folder->path() + QStringLiteral("/missing/out.csv");
    };
    MessageCatcher catcher;
    m_window->exportHistoryFile();
    QCOMPARE(catcher.texts().size(), 1);
    QVERIFY2(catcher.texts()[0].startsWith(QStringLiteral("The history could not be exported: ")),
             qPrintable(catcher.texts()[0]));
    QVERIFY(catcher.texts()[0].size() > 35);
}

void HistoryWindowTest::shouldNeverExportOntoTheHistory_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("links"); // made first, each "name>what it holds"
    QTest::addColumn<QString>("lands");     // where the export is written; "" when it is refused
    QTest::newRow("the file") << "config/history.csv" << QStringList() << "";
    QTest::newRow("its absolute path") << "" << QStringList() << "";
    QTest::newRow("through a dot") << "config/./history.csv" << QStringList() << "";
    QTest::newRow("through a linked folder") << "elsewhere/history.csv" << QStringList{"elsewhere>config"} << "";
    QTest::newRow("the lock file") << "config/history.csv.lock" << QStringList() << "";
    QTest::newRow("a link to the file") << "mine.csv" << QStringList{"mine.csv>config/history.csv"} << "";
    // d/.. is other/, where the system takes it, not the working folder a
    // reading of the text would make of it.
    QTest::newRow("a link through a linked folder's ..")
        << "out.csv" << QStringList{"d>other/sub", "out.csv>d/../config/history.csv"} << "other/config/history.csv";
    QTest::newRow("a link to a file elsewhere")
        << "mine.csv" << QStringList{"mine.csv>other/mine.csv"} << "other/mine.csv";
}

// The live history keeps its own format: an export is written where the
// chosen name leads, and never onto the history or its lock.
void HistoryWindowTest::shouldNeverExportOntoTheHistory()
{
    QFETCH(QString, target);
    QFETCH(QStringList, links);
    QFETCH(QString, lands);
    writeFile(historyPath() + QStringLiteral(".lock"), {});
    QVERIFY(QDir().mkpath(QStringLiteral("other/sub")) && QDir().mkpath(QStringLiteral("other/config")));
    for (const QString &link : links)
        QVERIFY(QFile::link(link.section(u'>', 1), link.section(u'>', 0, 0)));
    if (!lands.isEmpty())
        writeFile(lands, "old\n");
    if (target.isEmpty())
        target = QDir::current().absoluteFilePath(historyPath());
    const QByteArray before = readFile(historyPath());
    m_window->chooseExportPath = [&](const QString &, const QString &, const SaveFileType &) { return target; };
    MessageCatcher catcher;
    FIND_CHILD(QPushButton, exportButton, m_window.get(), QStringLiteral("cmdExport"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(readFile(historyPath()), before);
    QCOMPARE(readFile(historyPath() + QStringLiteral(".lock")), QByteArray());
    QVERIFY(!QFileInfo(historyPath()).isSymLink());
    if (lands.isEmpty()) {
        QCOMPARE(catcher.texts(), QStringList{"The history cannot be exported onto its own file."});
    } else {
        QCOMPARE(catcher.texts(), QStringList());
        QVERIFY2(readFile(lands).startsWith("drawn_at,"), qPrintable(lands));
    }
    for (const QString &link : links)
        QVERIFY2(QFileInfo(link.section(u'>', 0, 0)).isSymLink(), qPrintable(link));
    // Anywhere else, the export is written.
    target = QStringLiteral("config/history-copy.csv");
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(catcher.texts().size(), lands.isEmpty() ? 1 : 0);
    QVERIFY(readFile(target).startsWith("drawn_at,"));
}

void HistoryWindowTest::shouldSayWhyTheHistoryCannotBeRead_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no read permission") << "mode 000" << "Permission denied";
    QTest::newRow("a folder in its place") << "folder" << "Is a directory";
}

void HistoryWindowTest::shouldSayWhyTheHistoryCannotBeRead()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QByteArray before = readFile(historyPath());
    if (fault == u"folder") {
        QVERIFY(QFile::remove(historyPath()));
        QVERIFY(QDir().mkdir(historyPath()));
    } else {
        QVERIFY(QFile::setPermissions(historyPath(), {}));
    }
    {
        PermissionsBindRoot bound;
        m_window->refresh();
    }
    FIND_CHILD(QLabel, notice, m_window.get(), QStringLiteral("lblNotice"));
    QVERIFY(notice->isVisibleTo(m_window.get()));
    QCOMPARE(notice->text(), QStringLiteral("The history cannot be read: ") + reason);
    // Not an empty history: nothing to check, clear or export, and no figure.
    QCOMPARE(m_table->model()->rowCount(), 0);
    for (const char *name : {"cmdCheck", "cmdClear", "cmdExport", "txtDraw(0)", "txtBonus"}) {
        FIND_CHILD(QWidget, control, m_window.get(), QString::fromLatin1(name));
        QVERIFY2(!control->isEnabled(), name);
    }
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    QCOMPARE(view->chart()->title(), QString());
    QVERIFY(view->chart()->series().isEmpty());
    // Neither Clear nor Export touches the file by other ways in.
    MessageCatcher catcher;
    bool asked = false;
    m_window->chooseExportPath = [&](const QString &, const QString &, const SaveFileType &) {
        asked = true;
        return QStringLiteral("out.csv");
    };
    m_window->clearHistory();
    m_window->exportHistoryFile();
    QVERIFY(!asked);
    QCOMPARE(catcher.messages, QStringList());

    // Readable again: the history and its commands are back.
    if (fault == u"folder") {
        QVERIFY(QDir().rmdir(historyPath()));
        writeFile(historyPath(), before);
    } else {
        QVERIFY(QFile::setPermissions(historyPath(), QFile::ReadOwner | QFile::WriteOwner));
    }
    m_window->refresh();
    QCOMPARE(m_table->model()->rowCount(), 6);
    QVERIFY(!notice->isVisibleTo(m_window.get()));
    FIND_CHILD(QPushButton, clear, m_window.get(), QStringLiteral("cmdClear"));
    QVERIFY(clear->isEnabled());
    QVERIFY(!view->chart()->title().isEmpty());
}

void HistoryWindowTest::shouldChartOnlySeriesWithoutConditionsInsideTheRange()
{
    // The file's two series without conditions count; those drawn only even
    // or with a required number do not.
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    QList<qreal> counts(49, 0);
    for (const QList<int> &numbers : kNumbers.first(2)) {
        for (int n : numbers)
            ++counts[n - 1];
    }
    auto [bars, line] = chartSeries(view);
    QVERIFY(bars && line);
    QCOMPARE(bars->barSets().size(), 1);
    QCOMPARE(barValues(bars), counts);
    QCOMPARE(line->points().first().y(), 12.0 / 49);
    QCOMPARE(line->points().last().y(), 12.0 / 49);
    QCOMPARE(view->chart()->title(),
             QStringLiteral("The p-value shows once 39 more series are drawn without conditions."));

    // Records appended by the main window show on the next refresh: one
    // drawn only odd, one without conditions, and one without conditions
    // from a wider range, which says nothing of 1..49.
    QFile file(historyPath());
    QVERIFY(file.open(QIODevice::Append));
    file.write("2026-12-04T09:00:00+01:00,OnlyOdd,1,1,3,5,7,9,11,13,\r\n"
               "2026-12-05T09:00:00+01:00,NoConditions,1,1,8,15,22,29,36,43,\r\n"
               "2026-12-05T09:00:00+01:00,NoConditions,2,1,2,3,4,5,90,43,\r\n");
    file.close();
    m_window->refresh();
    QCOMPARE(column(kMode)[2], QStringLiteral("Only odd"));
    QCOMPARE(m_table->model()->rowCount(), 9);
    for (int n : {1, 8, 15, 22, 29, 36})
        ++counts[n - 1];
    std::tie(bars, line) = chartSeries(view);
    QVERIFY(bars && line);
    QCOMPARE(barValues(bars), counts);
    QCOMPARE(line->points().first().y(), 18.0 / 49);
    QCOMPARE(view->chart()->title(),
             QStringLiteral("The p-value shows once 38 more series are drawn without conditions."));
}

void HistoryWindowTest::shouldCaptionThePValueOnceEveryNumberIsExpectedFiveTimes()
{
    // 1..12 needs ten series. Seven times 1..6 and three times 7..12: counts
    // of 7 and 3 against 5, X^2 = 9.6, scaled by 11/6 to 17.6, whose tail
    // with 11 degrees is 0.0913. The series drawn only even and the one
    // holding 13 are not counted.
    const QByteArray counted = historyOf({{7, {1, 2, 3, 4, 5, 6}}, {3, {7, 8, 9, 10, 11, 12}}});
    const QByteArray beyond = historyOf({{1, {8, 9, 10, 11, 12, 13}}}).mid(kHeader.size());
    const QByteArray even = historyOf({{4, {2, 4, 6, 8, 10, 12}}}, Mode::OnlyEven).mid(kHeader.size());
    writeFile(historyPath(), counted + beyond + even);
    m_window->setGame(customGame({1, 12}));
    m_window->refresh();
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    auto [bars, line] = chartSeries(view);
    QVERIFY(bars && line);
    QCOMPARE(barValues(bars), (QList<qreal>{7, 7, 7, 7, 7, 7, 3, 3, 3, 3, 3, 3}));
    QCOMPARE(line->points().first().y(), 5.0);
    QCOMPARE(view->chart()->title(), QStringLiteral("Chi-square p-value of the draws without conditions: 0.0913"));

    // One series fewer: one short.
    writeFile(historyPath(), historyOf({{6, {1, 2, 3, 4, 5, 6}}, {3, {7, 8, 9, 10, 11, 12}}}));
    m_window->refresh();
    QCOMPARE(view->chart()->title(),
             QStringLiteral("The p-value shows once 1 more series are drawn without conditions."));
}

void HistoryWindowTest::shouldChartTheCaptionAloneForAWideRange()
{
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    m_window->setGame(customGame({1, 101}));
    QVERIFY(view->chart()->series().isEmpty());
    // ceil(5 * 101 / 6) = 85 series, of which 2 are drawn.
    QCOMPARE(view->chart()->title(),
             QStringLiteral("The p-value shows once 83 more series are drawn without conditions."));
    m_window->setGame(customGame({1, 100}));
    QCOMPARE(view->chart()->series().size(), 2);
}

// A screen reader gets the chart's caption as its description, kept as it
// changes: how many more series, the p-value, why nothing is counted, none
// when the history cannot be read.
void HistoryWindowTest::shouldDescribeTheChartToScreenReaders()
{
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(view);
    QVERIFY(chart);
    QCOMPARE(chart->text(QAccessible::Description),
             QStringLiteral("The p-value shows once 39 more series are drawn without conditions."));
    m_window->setGame(customGame({49, 1}));
    QCOMPARE(chart->text(QAccessible::Description), m_state.ErrorText.message(Message::RangeTooSmall));
    writeFile(historyPath(), historyOf({{7, {1, 2, 3, 4, 5, 6}}, {3, {7, 8, 9, 10, 11, 12}}}));
    m_window->setGame(customGame({1, 12}));
    m_window->refresh();
    QCOMPARE(chart->text(QAccessible::Description),
             QStringLiteral("Chi-square p-value of the draws without conditions: 0.0913"));
    takeLanguage(QStringLiteral("Italiano"));
    QCOMPARE(chart->text(QAccessible::Description),
             m_state.historyTexts.text(HistoryText::PValueCaption, QStringLiteral("0,0913")));
    QCOMPARE(chart->text(QAccessible::Description), view->chart()->title());

    QVERIFY(QFile::setPermissions(historyPath(), {}));
    {
        PermissionsBindRoot bound;
        m_window->refresh();
    }
    QCOMPARE(chart->text(QAccessible::Description), QString());
}

void HistoryWindowTest::shouldRefuseARangeThatCannotBeDrawnFrom_data()
{
    QTest::addColumn<Range>("range");
    QTest::newRow("inverted") << Range{49, 1};
    QTest::newRow("equal bounds") << Range{5, 5};
    QTest::newRow("six numbers") << Range{1, 6};
    QTest::newRow("inverted, 16 bits") << Range{32767, -32768};
}

void HistoryWindowTest::shouldRefuseARangeThatCannotBeDrawnFrom()
{
    QFETCH(Range, range);
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    m_window->setGame(customGame(range));
    QVERIFY(view->chart()->series().isEmpty());
    QVERIFY(view->chart()->axes().isEmpty());
    QCOMPARE(view->chart()->title(), m_state.ErrorText.message(Message::RangeTooSmall));
    QVERIFY(!view->chart()->title().isEmpty());

    // Back to a range that can be drawn from.
    m_window->setGame(customGame({1, 49}));
    QCOMPARE(view->chart()->series().size(), 2);
}

void HistoryWindowTest::shouldPaintWholeTitlesAndWholeCounts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("times");

    // Eight series, 1..6 to 43..48, each so many times: the highest count
    // goes from 1 to 200, the p-value waits below 41 series.
    for (const char *language : {"English", "Italiano", "Français", "Magyar", "Romanian"}) {
        for (int times : {1, 3, 7, 25, 200})
            QTest::addRow("%s, %d", language, times) << QString::fromUtf8(language) << times;
    }
}

void HistoryWindowTest::shouldPaintWholeTitlesAndWholeCounts()
{
    QFETCH(QString, language);
    QFETCH(int, times);

    QList<std::pair<int, OrderedSeries>> series;
    for (int first = 1; first + 5 <= 49; first += 6)
        series.append({times, OrderedSeries{qint16(first), qint16(first + 1), qint16(first + 2), qint16(first + 3),
                                            qint16(first + 4), qint16(first + 5)}});
    writeFile(historyPath(), historyOf(series));
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    QCOMPARE(m_window->size(), QSize(960, 720));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QTabWidget *>(QStringLiteral("tabsHistory"))->setCurrentIndex(HistoryWindow::ChartTab);
    PaintWatch watch(view->viewport());
    m_window->refresh();
    takeLanguage(language);
    QTRY_VERIFY(watch.painted);
    QTRY_VERIFY(!view->chart()->plotArea().isEmpty());

    const QList<PaintedText> painted = paintedTexts(view);
    QStringList texts;
    for (const PaintedText &text : painted)
        texts << text.text;
    for (const QString &text : std::as_const(texts)) {
        QVERIFY2(!text.contains(QLatin1String("...")) && !text.contains(QChar(0x2026)), qPrintable(text));
    }
    const HistoryTexts &history = m_state.historyTexts;
    const QString caption = view->chart()->title();
    QVERIFY(caption.startsWith(history.text(8 * times < 41 ? HistoryText::MoreSeriesNeeded : HistoryText::PValueCaption)
                                   .section(QLatin1String("%1"), 0, 0)));
    for (const QString &whole : {caption, history.text(HistoryText::NumberAxis), history.text(HistoryText::CountAxis),
                                 history.text(HistoryText::ProposedSeries), history.text(HistoryText::ExpectedSeries)})
        QVERIFY2(texts.contains(whole), qPrintable(whole + QStringLiteral(" not among: ") + texts.join(u'|')));

    // The count axis: the texts left of the plot, its title aside.
    const QRectF plot = view->chart()->mapRectToScene(view->chart()->plotArea());
    QList<std::pair<qreal, int>> labels; // from the top down
    for (const PaintedText &text : painted) {
        if (text.place.right() > plot.left() || text.text == history.text(HistoryText::CountAxis))
            continue;
        bool whole = false;
        labels.append({text.place.center().y(), text.text.toInt(&whole)});
        QVERIFY2(whole, qPrintable(text.text));
    }
    std::ranges::sort(labels);
    QVERIFY2(labels.size() >= 2, qPrintable(texts.join(u'|')));
    QString shown;
    for (const auto &[y, value] : labels)
        shown += QString::number(value) + u' ';
    // Each once, going up from 0 in equal whole steps, past the highest bar.
    QCOMPARE(labels.last().second, 0);
    const int step = labels[labels.size() - 2].second;
    QVERIFY2(step >= 1, qPrintable(shown));
    for (int i = 0; i < labels.size(); ++i)
        QVERIFY2(labels[i].second == (labels.size() - 1 - i) * step, qPrintable(shown));
    QVERIFY2(labels.first().second >= times, qPrintable(shown));
}

void HistoryWindowTest::shouldNoticeWhatWasNotRead()
{
    FIND_CHILD(QLabel, notice, m_window.get(), QStringLiteral("lblNotice"));
    QVERIFY(notice->isHidden());

    // Two lines that are no records.
    writeFile(historyPath(), historyFile() + "not,a,record\r\n" + kLines[0].left(20) + "\r\n");
    m_window->refresh();
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->text(), QStringLiteral("Lines that are not records were skipped: 2"));
    QCOMPARE(m_table->model()->rowCount(), 6);

    // More than the window reads: the newest records, and the notice.
    QByteArray big = kHeader;
    while (big.size() <= kHistoryReadLimit + 100000)
        big += kLines.join();
    writeFile(historyPath(), big);
    m_window->refresh();
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->text(),
             QStringLiteral("The history file is larger than the window reads: older records were not read."));
    QVERIFY(m_table->model()->rowCount() > 0);
    QVERIFY(m_table->model()->rowCount() <= kHistoryLimit);
    QCOMPARE(column(kDate)[0], QStringLiteral("3 Dec 2026 14:00:00"));

    writeFile(historyPath(), historyFile());
    m_window->refresh();
    QVERIFY(notice->isHidden());
}

void HistoryWindowTest::shouldOpenOnceFromTheMainWindowAndFollowIt()
{
    m_window.reset();
    prepareWorkingFolder();
    SplashCloser splashCloser;
    MainForm form;
    Startup::start(form);
    form.show();
    QVERIFY(!form.findChild<HistoryWindow *>());

    emit form.historyRequested();
    const QList<HistoryWindow *> windows = form.findChildren<HistoryWindow *>();
    QCOMPARE(windows.size(), 1);
    HistoryWindow *window = windows[0];
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    FIND_CHILD(QTableView, table, window, QStringLiteral("tblHistory"));
    QCOMPARE(table->model()->rowCount(), 6);

    // A draw that ended: the window reads the file again.
    QFile file(historyPath());
    QVERIFY(file.open(QIODevice::Append));
    file.write("2026-12-04T09:00:00+01:00,OnlyOdd,1,1,3,5,7,9,11,13,\r\n");
    file.close();
    emit form.drawFinished();
    QCOMPARE(table->model()->rowCount(), 7);
    // A first start in the C locale speaks English.
    QCOMPARE(table->model()->index(0, kDate).data().toString(), QStringLiteral("12/4/26 11:00:00 AM"));

    // A language chosen from the menu: its times too.
    form.selectLanguage(int(languageNames().indexOf(QStringLiteral("Italiano"))));
    QCOMPARE(window->windowTitle(), form.state().historyTexts.text(HistoryText::HistoryEntry));
    QCOMPARE(table->model()->index(0, kDate).data().toString(), QStringLiteral("04/12/26 11:00:00"));
    form.state().historyTexts = HistoryTexts({QStringLiteral("Storico")});
    emit form.languageApplied();
    QCOMPARE(window->windowTitle(), QStringLiteral("Storico"));

    // Closed, then asked for again: the same window, shown.
    window->close();
    emit form.historyRequested();
    QCOMPARE(form.findChildren<HistoryWindow *>().size(), 1);
    QVERIFY(window->isVisible());

    // Closing the main window still ends the program (a stuck program is
    // stopped after a while with another code).
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QCOMPARE(QApplication::exec(), 0);
}


namespace {

// Official results as a results site publishes them, made up: columns of no
// use, dates with a month's abbreviation, a line without a date and one with
// a number beyond 1..49. The history's draws of the 1st and the 2nd are
// checked against the draws of their days; that of the 3rd against the 4th.
const QByteArray kResults = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Machine\r\n"
                            "01-Dec-2026,1,2,3,4,5,6,7,Arthur\r\n"
                            "02-Dec-2026,2,4,6,8,10,12,,Arthur\r\n"
                            "oops,1,2,3,4,5,6,,Arthur\r\n"
                            "04-Dec-2026,5,12,19,23,38,44,1,Merlin\r\n"
                            "05-Dec-2026,1,2,3,4,5,99,,Merlin\r\n";
const QByteArray kKeptResults = "draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                                "2026-12-01,1,2,3,4,5,6,7\r\n"
                                "2026-12-02,2,4,6,8,10,12,\r\n"
                                "2026-12-04,5,12,19,23,38,44,1\r\n";
// Each draw's two series: one of six matches and one of none, but for the
// 4th's (five and six). Chance for two series of six of 49 against six:
// 2 * C(6,m) C(43,6-m) / C(49,6); for all six series three times that.
const QStringList kTotalRow = {"Total", "", "6", "3 (0.0)", "1 (0.0)", "0 (0.0)", "0 (0.1)", "0 (0.8)",
                               "0 (2.5)", "2 (2.6)"};
const QStringList kFourthRow = {"4 Dec 2026", "5 12 19 23 38 44 + 1", "2", "1 (0.0)", "1 (0.0)", "0 (0.0)",
                                "0 (0.0)", "0 (0.3)", "0 (0.8)", "0 (0.9)"};
const QStringList kFirstRow = {"1 Dec 2026", "1 2 3 4 5 6 + 7", "2", "1 (0.0)", "0 (0.0)", "0 (0.0)",
                               "0 (0.0)", "0 (0.3)", "0 (0.8)", "1 (0.9)"};

QStringList lines(const QLabel *label)
{
    return label->text().split(u'\n');
}

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

void HistoryWindowTest::importSeason(const QString &path)
{
    m_window->chooseImportPath = [path](const QString &) { return path; };
    FIND_CHILD(QPushButton, import, m_window.get(), QStringLiteral("cmdImport"));
    QTest::mouseClick(import, Qt::LeftButton);
    // The file is read aside while dlgReading shows; it goes when the
    // import is done.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<QProgressDialog *>(QStringLiteral("dlgReading")), 20000);
}

QStringList HistoryWindowTest::seasonRow(int row) const
{
    const auto *season = m_window->findChild<QTableView *>(QStringLiteral("tblSeason"));
    if (!season)
        return {QStringLiteral("<no tblSeason>")};
    QStringList texts;
    for (int column = 0; column < season->model()->columnCount(); ++column)
        texts << season->model()->index(row, column).data().toString();
    return texts;
}

void HistoryWindowTest::shouldImportTheSeasonAndCheckTheHistoryAgainstIt()
{
    FIND_CHILD(QTableView, season, m_window.get(), QStringLiteral("tblSeason"));
    FIND_CHILD(QLabel, summary, m_window.get(), QStringLiteral("lblSeason"));
    FIND_CHILD(QListWidget, problems, m_window.get(), QStringLiteral("lstImport"));
    FIND_CHILD(QPushButton, import, m_window.get(), QStringLiteral("cmdImport"));
    QCOMPARE(import->text(), QStringLiteral("Import official draws..."));
    // Nothing kept yet: no season to show.
    QVERIFY(season->isHidden());
    QVERIFY(problems->isHidden());

    writeFile(QStringLiteral("results.csv"), kResults);
    auto catcher = std::make_unique<MessageCatcher>();
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(catcher->messages, QStringList());
    QCOMPARE(readFile(drawsPath()), kKeptResults);
    QVERIFY(!season->isHidden());
    QCOMPARE(season->model()->rowCount(), 4);
    // "Matches" once, over the columns 6 to 0: no "1 matches".
    QCOMPARE(season->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("6"));
    QCOMPARE(season->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("0"));
    auto *band = qobject_cast<BandHeader *>(season->horizontalHeader());
    QVERIFY(band);
    QCOMPARE(band->bandTitle(), QStringLiteral("Matches"));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QTabWidget *>(QStringLiteral("tabsHistory"))->setCurrentIndex(HistoryWindow::SeasonTab);
    QVERIFY(!band->bandRect().isEmpty());
    QCOMPARE(band->bandRect().left(), band->sectionViewportPosition(3));
    QCOMPARE(band->bandRect().right() + 1, band->sectionViewportPosition(9) + band->sectionSize(9));
    QCOMPARE(seasonRow(0), kTotalRow);
    QCOMPARE(seasonRow(1), kFourthRow);
    QCOMPARE(seasonRow(3), kFirstRow);
    // What could not be read, line by line, in a list.
    QVERIFY(!problems->isHidden());
    QCOMPARE(items(problems), (QStringList{"Line 1: read as the column headings", "Line 4: oops is no date",
                                           "Line 6: 99 lies outside the current range of numbers"}));
    QCOMPARE(lines(summary), (QStringList{"Official draws kept: 3", "Draws added by this import: 3",
                                          "Lines of the file that gave no draw: 2"}));
    // The odds table sets the season beside chance, and says so: its
    // figures are the season table's total.
    FIND_CHILD(QLabel, oddsCaption, m_window.get(), QStringLiteral("lblOdds"));
    QCOMPARE(lines(oddsCaption), QStringList{"Season: 6 series of 6"});
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"3", "1", "0", "0", "0", "0", "2"}));
    QCOMPARE(oddsColumn(kOddsExpected), (QStringList{"0.0", "0.0", "0.0", "0.1", "0.8", "2.5", "2.6"}));
    // In a narrower range, series and draws with numbers beyond it are left
    // out, and said so: on 1..40 the 4th's draw (44) and its two series, and
    // the 1st's second series (45, 49); 1..6 and 2..12 six matches, 14..24 none.
    m_window->setGame(customGame({1, 40}));
    QCOMPARE(seasonRow(0).mid(0, 4), (QStringList{"Total", "", "3", "2 (0.0)"}));
    QCOMPARE(seasonRow(0).last(), QStringLiteral("1 (1.1)")); // 3 * C(34,6) / C(40,6)
    QVERIFY2(lines(summary).contains(QStringLiteral(
                 "Series not checked because they or their draw hold numbers outside the current range: 3")),
             qPrintable(summary->text()));
    m_window->setGame(customGame({1, 49}));
    QCOMPARE(seasonRow(0), kTotalRow);
    // A check typed in takes the odds table over; the season table stays.
    checkDraw({"1", "2", "3", "4", "5", "6"});
    QCOMPARE(lines(oddsCaption), QStringList{"Check 1 2 3 4 5 6: 6 series of 6"});
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"1", "0", "0", "1", "0", "2", "2"}));
    QCOMPARE(seasonRow(0), kTotalRow);

    // The same file again adds nothing, and says so.
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(catcher->messages, QStringList());
    catcher.reset();
    QCOMPARE(readFile(drawsPath()), kKeptResults);
    QCOMPARE(lines(summary), (QStringList{"Official draws kept: 3", "Draws added by this import: 0",
                                          "Draws of the file that were kept already: 3",
                                          "Lines of the file that gave no draw: 2"}));
    QCOMPARE(seasonRow(0), kTotalRow);
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"3", "1", "0", "0", "0", "0", "2"}));

    // At the next opening the kept draws are read and checked again.
    openWindow();
    QCOMPARE(seasonRow(0), kTotalRow);
    QCOMPARE(seasonRow(3), kFirstRow);
    FIND_CHILD(QListWidget, reopenedProblems, m_window.get(), QStringLiteral("lstImport"));
    QVERIFY(reopenedProblems->isHidden());
    FIND_CHILD(QLabel, reopenedSummary, m_window.get(), QStringLiteral("lblSeason"));
    QCOMPARE(lines(reopenedSummary), QStringList{"Official draws kept: 3"});
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"3", "1", "0", "0", "0", "0", "2"}));

    // A draw proposed after the last official draw waits for a later one.
    writeFile(historyPath(), historyFile() + "2026-12-05T09:00:00+01:00,NoConditions,1,1,2,3,4,5,6,7,\r\n"
                                             "2026-12-05T09:00:00+01:00,NoConditions,2,1,2,3,4,5,7,8,\r\n");
    m_window->refresh();
    QCOMPARE(seasonRow(0), kTotalRow);
    QCOMPARE(lines(reopenedSummary),
             (QStringList{"Official draws kept: 3", "Series proposed after the last official draw, not yet checked: 2"}));

    // A cleared history has nothing to check; the draws stay kept.
    answerQuestion(QMessageBox::Yes);
    m_window->clearHistory();
    FIND_CHILD(QTableView, reopenedSeason, m_window.get(), QStringLiteral("tblSeason"));
    QCOMPARE(reopenedSeason->model()->rowCount(), 0);
    QVERIFY(reopenedSeason->isHidden());
    QCOMPARE(readFile(drawsPath()), kKeptResults);
    QCOMPARE(oddsColumn(kOddsFound), QStringList(7));
}

void HistoryWindowTest::shouldExportTheSeasonTable()
{
    FIND_CHILD(QPushButton, exportSeason, m_window.get(), QStringLiteral("cmdExportSeason"));
    QVERIFY(!exportSeason->isEnabled());
    writeFile(QStringLiteral("results.csv"), kResults);
    importSeason(QStringLiteral("results.csv"));
    QVERIFY(exportSeason->isEnabled());
    const QString target = m_folder->path() + QStringLiteral("/season.csv");
    SaveFileType offered;
    m_window->chooseExportPath = [&](const QString &, const QString &, const SaveFileType &type) {
        offered = type;
        return target;
    };
    QTest::mouseClick(exportSeason, Qt::LeftButton);
    QCOMPARE(offered.suffix, QStringLiteral("csv"));
    const QList<QByteArray> written = readFile(target).split('\n');
    QCOMPARE(written.size(), 6); // the header, three draws, the total, and after its line end nothing
    QVERIFY(written[0].startsWith("draw_date,n1,n2,n3,n4,n5,n6,bonus,series,found_6,expected_6,found_5,"));
    // Two series against the 4th's draw: six and five matches. Chance gives
    // 2 * 1 / 13,983,816 of six, 2 * 258 / of five, 2 * 13,545 / of four.
    QVERIFY2(written[1].startsWith("2026-12-01,1,2,3,4,5,6,7,2,1,0.0000,0,0.0000,0,0.0019,"), written[1].constData());
    QVERIFY2(written[3].startsWith("2026-12-04,5,12,19,23,38,44,1,2,1,0.0000,1,0.0000,0,0.0019,"),
             written[3].constData());
    // All six: 6 * 246,820 / 13,983,816 = 0.1059 of three; 6 * 6,096,454 / =
    // 2.6158 of none.
    QCOMPARE(written[4], QByteArray("total,,,,,,,,6,3,0.0000,1,0.0001,0,0.0058,0,0.1059,0,0.7943,0,2.4781,2,2.6158\r"));

    // Never onto the kept draws; cancelled, nothing.
    MessageCatcher catcher;
    m_window->chooseExportPath = [](const QString &, const QString &, const SaveFileType &) { return drawsPath(); };
    QTest::mouseClick(exportSeason, Qt::LeftButton);
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Drawlark keeps its own data in that file: choose another.")});
    QCOMPARE(readFile(drawsPath()), kKeptResults);
    QVERIFY(QFile::remove(target));
    m_window->chooseExportPath = [](const QString &, const QString &, const SaveFileType &) { return QString(); };
    QTest::mouseClick(exportSeason, Qt::LeftButton);
    QVERIFY(!QFile::exists(target));
}

void HistoryWindowTest::shouldAskForTheColumnsTheHeadingsDoNotName()
{
    // Headings the program does not know: the user names the columns.
    writeFile(QStringLiteral("results.csv"), "when;a;b;c;d;e;f;extra\r\n"
                                             "2026-12-01;1;2;3;4;5;6;7\r\n"
                                             "2026-12-02;2;4;6;8;10;12;14\r\n");
    QStringList seen;
    bool okAtFirst = true;
    const auto answer = [&](bool confirm) {
        auto *poll = new QTimer(m_window.get());
        connect(poll, &QTimer::timeout, poll, [&, poll, confirm] {
            auto *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != u"frmColumns")
                return;
            poll->stop();
            auto *lines = dialog->findChild<QTableWidget *>(QStringLiteral("tblLines"));
            auto *date = dialog->findChild<QComboBox *>(QStringLiteral("cboDate"));
            auto *numbers = dialog->findChild<QListWidget *>(QStringLiteral("lstNumbers"));
            auto *bonus = dialog->findChild<QComboBox *>(QStringLiteral("cboBonus"));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
            auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            if (!lines || !date || !numbers || !bonus || !ok || !cancel) {
                seen << QStringLiteral("<a control missing>");
                dialog->close();
                return;
            }
            seen << lines->horizontalHeaderItem(0)->text() << lines->item(1, 7)->text();
            okAtFirst = ok->isEnabled();
            if (!confirm) {
                cancel->click();
                return;
            }
            date->setCurrentIndex(0);
            for (int column = 1; column <= 6; ++column)
                numbers->item(column)->setCheckState(Qt::Checked);
            bonus->setCurrentIndex(8); // after "(none)": the eighth column
            ok->click();
        });
        poll->start(5);
    };

    MessageCatcher catcher;
    answer(false);
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(seen, (QStringList{"when", "14"}));
    QVERIFY(!okAtFirst); // no date nor numbers chosen yet
    QVERIFY(!QFile::exists(drawsPath()));

    seen.clear();
    answer(true);
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(seen, (QStringList{"when", "14"}));
    QCOMPARE(catcher.messages, QStringList());
    QCOMPARE(readFile(drawsPath()), QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                                               "2026-12-01,1,2,3,4,5,6,7\r\n"
                                               "2026-12-02,2,4,6,8,10,12,14\r\n"));
    // The 1st's draw: a series of six matches, one of none; the 2nd's: six
    // and none again.
    QCOMPARE(seasonRow(0).mid(0, 4), (QStringList{"Total", "", "4", "2 (0.0)"}));
}

void HistoryWindowTest::shouldKeepTheDrawsWhenAnImportFails_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << true << "The file is empty.";
    QTest::newRow("only a header") << QByteArray("Date,N1,N2,N3,N4,N5,N6\r\n") << true
                                   << "The file holds only its header line, no draws.";
    QTest::newRow("binary") << QByteArray("Date,N1\r\n\0\0\0\x7f\x45\x4c\x46", 17) << true
                            << "The file is not a text file.";
    QTest::newRow("every number out of range")
        << QByteArray("Date,N1,N2,N3,N4,N5,N6\r\n2026-12-10,1,2,3,4,5,50\r\n2026-12-11,0,1,2,3,4,5\r\n") << true
        << "No line of the file gave a draw.";
    QTest::newRow("another draw of a kept day")
        << QByteArray("Date,N1,N2,N3,N4,N5,N6\r\n2026-12-01,9,10,11,12,13,14\r\n") << true << "";
    QTest::newRow("a folder it cannot write into") << kResults << false << "The official draws could not be kept: ";
}

// Whatever the file, the kept draws stay as they were: on a failure, and
// when the file tells another draw of a day kept.
void HistoryWindowTest::shouldKeepTheDrawsWhenAnImportFails()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, writable);
    QFETCH(QString, message);
    const QByteArray kept = "draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n2026-12-01,1,2,3,4,5,6,7\r\n";
    writeFile(drawsPath(), kept);
    m_window->refresh();
    writeFile(QStringLiteral("results.csv"), file);
    MessageCatcher catcher;
    if (!writable)
        QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::ExeOwner));
    {
        const PermissionsBindRoot bound;
        importSeason(QStringLiteral("results.csv"));
    }
    QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (message.isEmpty()) {
        QCOMPARE(catcher.texts(), QStringList());
        FIND_CHILD(QListWidget, problems, m_window.get(), QStringLiteral("lstImport"));
        QCOMPARE(items(problems), (QStringList{"Line 1: read as the column headings",
                                               "Line 2: another draw of the same day was read or kept already"}));
    } else {
        QCOMPARE(catcher.texts().size(), 1);
        QVERIFY2(catcher.texts()[0].startsWith(message), qPrintable(catcher.texts()[0]));
        QVERIFY(catcher.texts()[0].size() > message.size() || !message.endsWith(u' '));
    }
    QCOMPARE(readFile(drawsPath()), kept);
    // The season of the kept draw stays shown: the two series of the 1st.
    QCOMPARE(seasonRow(0).mid(0, 3), (QStringList{"Total", "", "2"}));
}

// Kept draws that cannot be read are said so, and an import is refused
// before it asks for a file: it would replace draws it could not read.
void HistoryWindowTest::shouldNeverReplaceKeptDrawsItCannotRead()
{
    QVERIFY(QDir().mkdir(drawsPath()));
    m_window->refresh();
    FIND_CHILD(QLabel, summary, m_window.get(), QStringLiteral("lblSeason"));
    QVERIFY(!summary->isHidden());
    QVERIFY2(summary->text().startsWith(QStringLiteral("The kept official draws cannot be read: ")),
             qPrintable(summary->text()));
    writeFile(QStringLiteral("results.csv"), kResults);
    bool asked = false;
    m_window->chooseImportPath = [&](const QString &) {
        asked = true;
        return QStringLiteral("results.csv");
    };
    MessageCatcher catcher;
    FIND_CHILD(QPushButton, import, m_window.get(), QStringLiteral("cmdImport"));
    QTest::mouseClick(import, Qt::LeftButton);
    QVERIFY(!asked);
    QCOMPARE(catcher.texts().size(), 1);
    QVERIFY2(catcher.texts()[0].startsWith(QStringLiteral("The kept official draws cannot be read: ")),
             qPrintable(catcher.texts()[0]));
    QVERIFY(QFileInfo(drawsPath()).isDir());

    // Lines of the kept file that are no draws are skipped and counted.
    QVERIFY(QDir().rmdir(drawsPath()));
    writeFile(drawsPath(), kKeptResults + "2026-12-05,1,2\r\nnonsense\r\n");
    m_window->refresh();
    QCOMPARE(lines(summary), (QStringList{"Official draws kept: 3",
                                          "Lines of the kept official draws that are no draws were skipped: 2"}));
    QCOMPARE(seasonRow(0), kTotalRow);
}

void HistoryWindowTest::shouldShowTheSeasonInTheLanguage()
{
    writeFile(drawsPath(), kKeptResults);
    takeLanguage(QStringLiteral("Italiano"));
    m_window->refresh();
    FIND_CHILD(QPushButton, import, m_window.get(), QStringLiteral("cmdImport"));
    QCOMPARE(import->text(), QStringLiteral("Importa estrazioni ufficiali..."));
    FIND_CHILD(QTableView, season, m_window.get(), QStringLiteral("tblSeason"));
    QCOMPARE(season->accessibleName(), QStringLiteral("Stagione: le tue serie confrontate con le estrazioni ufficiali"));
    QCOMPARE(season->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("5"));
    QCOMPARE(qobject_cast<BandHeader *>(season->horizontalHeader())->bandTitle(), QStringLiteral("Indovinati"));
    QCOMPARE(seasonRow(0), (QStringList{"Totale", "", "6", "3 (0,0)", "1 (0,0)", "0 (0,0)", "0 (0,1)", "0 (0,8)",
                                        "0 (2,5)", "2 (2,6)"}));
    QCOMPARE(seasonRow(1).mid(0, 2), (QStringList{"04/12/26", "5 12 19 23 38 44 + 1"}));
}

void HistoryWindowTest::shouldFitTheSeasonIntoTheWindow_data()
{
    QTest::addColumn<QString>("language");
    for (const char *name : {"English", "Italiano", "Français", "Magyar", "Romanian"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// Every cell and every line of a heading whole in its column, every column
// in sight, and the chart keeping its room, in every language.
void HistoryWindowTest::shouldFitTheSeasonIntoTheWindow()
{
    QFETCH(QString, language);
    writeFile(drawsPath(), kKeptResults);
    takeLanguage(language);
    m_window->refresh();
    FIND_CHILD(QTableView, season, m_window.get(), QStringLiteral("tblSeason"));
    QCOMPARE(season->model()->rowCount(), 4);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QTabWidget *>(QStringLiteral("tabsHistory"))->setCurrentIndex(HistoryWindow::SeasonTab);
    QVERIFY(season->isVisible());
    QCOMPARE(season->horizontalScrollBar()->maximum(), 0);
    // The heading over the columns of matches whole over them.
    auto *band = qobject_cast<BandHeader *>(season->horizontalHeader());
    QVERIFY(band);
    QVERIFY2(band->fontMetrics().horizontalAdvance(band->bandTitle()) < band->bandRect().width(),
             qPrintable(band->bandTitle()));
    const QFontMetrics metrics = season->fontMetrics();
    for (int column = 0; column < season->model()->columnCount(); ++column) {
        const QString heading = season->model()->headerData(column, Qt::Horizontal).toString();
        for (const QString &line : heading.split(u'\n'))
            QVERIFY2(metrics.horizontalAdvance(line) < season->columnWidth(column), qPrintable(line));
        for (int row = 0; row < season->model()->rowCount(); ++row) {
            const QString text = season->model()->index(row, column).data().toString();
            QVERIFY2(metrics.horizontalAdvance(text) < season->columnWidth(column), qPrintable(text));
        }
    }
}

void HistoryWindowTest::whenColumnsAsked(std::function<void(QDialog *)> act)
{
    // One answer waits at a time: one that never met the dialog goes.
    delete m_columnsPoll;
    auto *poll = new QTimer(m_window.get());
    m_columnsPoll = poll;
    connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"frmColumns")
            return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
        // Whatever act did, the dialog does not stay open.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(5);
}

void HistoryWindowTest::shouldNeverExportOntoAFileTheProgramKeeps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("link"); // "" or "name>what it holds", made first
    for (const char *command : {"cmdExport", "cmdExportSeason"}) {
        const QString name = QString::fromLatin1(command);
        QTest::addRow("%s: the kept draws", command) << name << "config/draws.csv" << "";
        QTest::addRow("%s: their lock", command) << name << "config/draws.csv.lock" << "";
        QTest::addRow("%s: the settings", command) << name << "config/drawlark.cfg" << "";
        QTest::addRow("%s: the numbers left out", command) << name << "config/exclude.cfg" << "";
        QTest::addRow("%s: the news choice", command) << name << "config/news.cfg" << "";
        QTest::addRow("%s: a link to the kept draws", command) << name << "mine.csv" << "mine.csv>config/draws.csv";
        QTest::addRow("%s: a hard link to the settings", command) << name << "hard.csv" << "";
        QTest::addRow("%s: the history", command) << name << "config/history.csv" << "";
    }
}

// An export never lands on a file the program keeps: the next start or
// import would find it unreadable.
void HistoryWindowTest::shouldNeverExportOntoAFileTheProgramKeeps()
{
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, link);
    writeFile(drawsPath(), kKeptResults);
    const QStringList kept = {"config/draws.csv.lock", "config/drawlark.cfg", "config/exclude.cfg", "config/news.cfg"};
    for (const QString &file : kept)
        writeFile(file, "kept\n");
    if (!link.isEmpty())
        QVERIFY(QFile::link(link.section(u'>', 1), link.section(u'>', 0, 0)));
    if (target == u"hard.csv")
        QCOMPARE(::link("config/drawlark.cfg", "hard.csv"), 0);
    m_window->refresh();
    const QByteArray history = readFile(historyPath());
    m_window->chooseExportPath = [&](const QString &, const QString &, const SaveFileType &) { return target; };
    MessageCatcher catcher;
    FIND_CHILD(QPushButton, exportButton, m_window.get(), command);
    QVERIFY(exportButton->isEnabled());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    const bool ontoHistory = command == u"cmdExport" && target == u"config/history.csv";
    QCOMPARE(catcher.texts(), QStringList{ontoHistory ? "The history cannot be exported onto its own file."
                                                      : "Drawlark keeps its own data in that file: choose another."});
    QCOMPARE(readFile(drawsPath()), kKeptResults);
    QCOMPARE(readFile(historyPath()), history);
    for (const QString &file : kept)
        QCOMPARE(readFile(file), QByteArray("kept\n"));
}

void HistoryWindowTest::shouldReadAFileWhoseFirstLineIsADraw()
{
    // Hungary's files have no header line: year, week, date, prizes, the
    // numbers last.
    m_window->setGame(customGame({1, 90}, 5, 5, false));
    // A number after the draw (as a Joker's) is not proposed: the game
    // draws five.
    writeFile(QStringLiteral("results.csv"), "2026;50;2026.12.12.;0;0 Ft;12;25;33;41;77;4\r\n"
                                             "2026;49;2026.12.05.;1;3 176 940 Ft;3;9;10;52;88;7\r\n"
                                             "2026;48;2026.11.28.;0;0 Ft;1;2;3;4;5;9\r\n");
    QStringList seen;
    whenColumnsAsked([&](QDialog *dialog) {
        auto *firstLine = dialog->findChild<QCheckBox *>(QStringLiteral("chkFirstLine"));
        auto *date = dialog->findChild<QComboBox *>(QStringLiteral("cboDate"));
        auto *numbers = dialog->findChild<QListWidget *>(QStringLiteral("lstNumbers"));
        auto *lines = dialog->findChild<QTableWidget *>(QStringLiteral("tblLines"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        if (!firstLine || !date || !numbers || !lines || !ok)
            return;
        seen << firstLine->text() << QString::number(firstLine->isChecked()) << date->currentText()
             << numbers->item(5)->text() << QString::number(numbers->item(5)->checkState())
             << QString::number(numbers->item(10)->checkState())
             << QString::number(lines->rowCount()) << lines->item(0, 2)->text()
             << QString::number(ok->isEnabled());
        ok->click();
    });
    MessageCatcher catcher;
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(seen, (QStringList{"The first line holds a draw", "1", "Column 3 (e.g. 2026.12.12.)",
                                "Column 6 (e.g. 12)", QString::number(Qt::Checked), QString::number(Qt::Unchecked),
                                "3", "2026.12.12.", "1"}));
    QCOMPARE(catcher.texts(), QStringList());
    // The first line's draw is kept too.
    QCOMPARE(readFile(drawsPath()), QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                                               "2026-11-28,1,2,3,4,5,,\r\n"
                                               "2026-12-05,3,9,10,52,88,,\r\n"
                                               "2026-12-12,12,25,33,41,77,,\r\n"));
    FIND_CHILD(QListWidget, problems, m_window.get(), QStringLiteral("lstImport"));
    QVERIFY(problems->isHidden());

    // Read as headings, the first line is said to be them, and its fields
    // name the columns.
    QVERIFY(QFile::remove(drawsPath()));
    seen.clear();
    whenColumnsAsked([&](QDialog *dialog) {
        auto *firstLine = dialog->findChild<QCheckBox *>(QStringLiteral("chkFirstLine"));
        auto *date = dialog->findChild<QComboBox *>(QStringLiteral("cboDate"));
        auto *lines = dialog->findChild<QTableWidget *>(QStringLiteral("tblLines"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        if (!firstLine || !date || !lines || !ok)
            return;
        firstLine->setChecked(false);
        seen << date->currentText() << QString::number(lines->rowCount()) << lines->horizontalHeaderItem(2)->text();
        ok->click();
    });
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(seen, (QStringList{"2026.12.12.", "2", "2026.12.12."}));
    QCOMPARE(items(problems).value(0), QStringLiteral("Line 1: read as the column headings"));
    QCOMPARE(readDraws().draws.size(), qsizetype(2));
}

void HistoryWindowTest::shouldAskTheOrderOfDayAndMonthWhenNothingSettlesIt()
{
    // English headings, and no day above 12: both orders fit.
    writeFile(QStringLiteral("results.csv"), "Draw Date,N1,N2,N3,N4,N5,N6\r\n01/02/2026,1,2,3,4,5,6\r\n"
                                             "01/05/2026,7,8,9,10,11,12\r\n2026-06-01,13,14,15,16,17,18\r\n");
    QStringList seen;
    QList<QRect> still;
    whenColumnsAsked([&](QDialog *dialog) {
        auto *order = dialog->findChild<QComboBox *>(QStringLiteral("cboDateOrder"));
        auto *hint = dialog->findChild<QLabel *>(QStringLiteral("lblColumnsHint"));
        auto *numbers = dialog->findChild<QListWidget *>(QStringLiteral("lstNumbers"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        if (!order || !hint || !numbers || !ok)
            return;
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        seen << QString::number(order->isEnabled()) << QString::number(order->currentIndex())
             << QString::number(ok->isEnabled()) << hint->text() << order->itemText(1) << order->itemText(2);
        still << numbers->geometry() << ok->geometry();
        order->setCurrentIndex(2);
        seen << QString::number(ok->isEnabled()) << hint->text();
        still << numbers->geometry() << ok->geometry();
        ok->click();
    });
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(seen.size(), 8);
    QCOMPARE(seen.mid(0, 4), (QStringList{"1", "0", "0",
                                          "Some dates read both ways: say whether the day or the month comes first."}));
    // Both readings of the first dates, each whole.
    QVERIFY2(seen[4].startsWith(QStringLiteral("Day first: 01/02/2026 = ")) && seen[4].contains(QStringLiteral("February"))
                 && seen[4].contains(QStringLiteral("01/05/2026 = ")) && seen[4].contains(QStringLiteral("May")),
             qPrintable(seen[4]));
    QVERIFY2(seen[5].startsWith(QStringLiteral("Month first: 01/02/2026 = ")) && seen[5].contains(QStringLiteral("January"))
                 && !seen[5].contains(QStringLiteral("May")),
             qPrintable(seen[5]));
    QCOMPARE(seen.mid(6), (QStringList{"1", ""}));
    // Nothing moved under the mouse as the hint went.
    QCOMPARE(still[2], still[0]);
    QCOMPARE(still[3], still[1]);
    QCOMPARE(readFile(drawsPath()), QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                                               "2026-01-02,1,2,3,4,5,6,\r\n"
                                               "2026-01-05,7,8,9,10,11,12,\r\n"
                                               "2026-06-01,13,14,15,16,17,18,\r\n"));

    // Cancelled, nothing is kept.
    QVERIFY(QFile::remove(drawsPath()));
    whenColumnsAsked([](QDialog *dialog) { dialog->reject(); });
    importSeason(QStringLiteral("results.csv"));
    QVERIFY(!QFile::exists(drawsPath()));
}

void HistoryWindowTest::shouldLetTheUserChooseColumnsTheHeadingsName()
{
    // France's Loto: the chance number is left out and said so, no dialog.
    m_window->setGame(customGame({1, 49}, 5, 5, false));
    writeFile(QStringLiteral("loto.csv"), "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;numero_chance;\r\n"
                                          "02/12/2026;3;9;21;30;44;3;\r\n05/12/2026;1;2;3;4;5;8;\r\n");
    bool asked = false;
    whenColumnsAsked([&](QDialog *) { asked = true; });
    importSeason(QStringLiteral("loto.csv"));
    QVERIFY(!asked);
    FIND_CHILD(QLabel, summary, m_window.get(), QStringLiteral("lblSeason"));
    QVERIFY2(lines(summary).contains(QStringLiteral("Columns left out, as no part of the draw: numero_chance")),
             qPrintable(summary->text()));
    QCOMPARE(readDraws().draws.size(), qsizetype(2));

    // The user asks for the dialog: it opens on what the headings named.
    m_window->setGame(customGame({1, 49}, 6, 6, true));
    writeFile(QStringLiteral("uk.csv"), "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\r\n"
                                        "12-Dec-2026,1,2,3,4,5,6,7\r\n");
    FIND_CHILD(QCheckBox, choose, m_window.get(), QStringLiteral("chkColumns"));
    QCOMPARE(choose->text(), QStringLiteral("Choose the columns myself"));
    choose->setChecked(true);
    QStringList seen;
    whenColumnsAsked([&](QDialog *dialog) {
        auto *bonus = dialog->findChild<QComboBox *>(QStringLiteral("cboBonus"));
        auto *date = dialog->findChild<QComboBox *>(QStringLiteral("cboDate"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        if (!bonus || !date || !ok)
            return;
        seen << date->currentText() << bonus->currentText();
        bonus->setCurrentIndex(0);
        ok->click();
    });
    importSeason(QStringLiteral("uk.csv"));
    QCOMPARE(seen, (QStringList{"DrawDate", "Bonus Ball"}));
    QVERIFY(readFile(drawsPath()).contains("2026-12-12,1,2,3,4,5,6,\r\n"));
}

void HistoryWindowTest::shouldOfferNoMoreColumnsThanItReads()
{
    // A header of 300,000 columns: the dialog offers the first ones only,
    // and the list says the rest were not read.
    QByteArray wide = "when";
    for (int i = 0; i < 300000; ++i)
        wide += ",x";
    writeFile(QStringLiteral("wide.csv"), wide + "\r\n2026-12-01,1,2,3,4,5,6\r\n");
    int offered = 0;
    whenColumnsAsked([&](QDialog *dialog) {
        auto *numbers = dialog->findChild<QListWidget *>(QStringLiteral("lstNumbers"));
        auto *date = dialog->findChild<QComboBox *>(QStringLiteral("cboDate"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        if (!numbers || !date || !ok)
            return;
        offered = numbers->count();
        date->setCurrentIndex(0);
        for (int column = 1; column <= 6; ++column)
            numbers->item(column)->setCheckState(Qt::Checked);
        ok->click();
    });
    importSeason(QStringLiteral("wide.csv"));
    QCOMPARE(offered, kImportColumnLimit);
    FIND_CHILD(QListWidget, problems, m_window.get(), QStringLiteral("lstImport"));
    QCOMPARE(items(problems).value(0), QStringLiteral("Line 1: 300001 columns: only the first 256 were read"));
    QCOMPARE(readDraws().draws.size(), qsizetype(1));
}

// Long fields before the numbers: the preview keeps every chosen column in
// sight, and nothing below it moves as the choice is made.
void HistoryWindowTest::shouldKeepTheChosenColumnsInView()
{
    // Twenty columns of notes, wider together than the preview even with
    // each cut to its width, then the numbers.
    QByteArray header = "when", line = "2026-12-01";
    for (int i = 0; i < 20; ++i) {
        header += ";notes " + QByteArray::number(i);
        line += ";" + QByteArray(200, 'n');
    }
    writeFile(QStringLiteral("results.csv"), header + ";a;b;c;d;e;f\r\n" + line + ";1;2;3;4;5;6\r\n");
    QStringList hidden;
    QList<QRect> still;
    whenColumnsAsked([&](QDialog *dialog) {
        auto *lines = dialog->findChild<QTableWidget *>(QStringLiteral("tblLines"));
        auto *date = dialog->findChild<QComboBox *>(QStringLiteral("cboDate"));
        auto *numbers = dialog->findChild<QListWidget *>(QStringLiteral("lstNumbers"));
        auto *bonus = dialog->findChild<QComboBox *>(QStringLiteral("cboBonus"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        if (!lines || !date || !numbers || !bonus || !ok) {
            hidden << QStringLiteral("<a control missing>");
            return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        still << numbers->geometry() << bonus->geometry() << ok->geometry();
        date->setCurrentIndex(0);
        for (int column = 21; column <= 26; ++column)
            numbers->item(column)->setCheckState(Qt::Checked);
        QVERIFY(ok->isEnabled());
        still << numbers->geometry() << bonus->geometry() << ok->geometry();
        const QRect view = lines->viewport()->rect();
        for (int column = 21; column <= 26; ++column) {
            if (!view.contains(lines->visualRect(lines->model()->index(0, column))))
                hidden << QString::number(column);
        }
        ok->click();
    });
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(hidden, QStringList());
    QCOMPARE(still.size(), 6);
    QCOMPARE(still.mid(3), still.mid(0, 3));
    QCOMPARE(readDraws().draws.size(), qsizetype(1));
}

void HistoryWindowTest::shouldSayWhatTheLimitOfKeptDrawsLeftOut()
{
    // The kept file at its limit, with a line a spreadsheet changed.
    QByteArray kept = "draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n";
    for (int i = 0; i < kDrawsLimit; ++i)
        kept += QDate(1960, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() + ",1,2,3,4,5,6,\r\n";
    kept += "13/12/2026,1,2,3,4,5,6,7\r\n";
    writeFile(drawsPath(), kept);
    m_window->refresh();
    // An older draw: the limit leaves it out, and nothing is written.
    writeFile(QStringLiteral("old.csv"), "Date,N1,N2,N3,N4,N5,N6\r\n1959-12-31,1,2,3,4,5,6\r\n");
    MessageCatcher catcher;
    importSeason(QStringLiteral("old.csv"));
    FIND_CHILD(QLabel, summary, m_window.get(), QStringLiteral("lblSeason"));
    QVERIFY2(lines(summary).contains(QStringLiteral("Draws added by this import: 0")), qPrintable(summary->text()));
    QVERIFY2(lines(summary).contains(QStringLiteral("Draws of the file left out, older than the 20,000 newest: 1")),
             qPrintable(summary->text()));
    QCOMPARE(readFile(drawsPath()), kept);
    // A newer one: the oldest kept draw is no longer checked, but stays in
    // the file, and so does the line it cannot read.
    writeFile(QStringLiteral("new.csv"), "Date,N1,N2,N3,N4,N5,N6\r\n2030-01-01,1,2,3,4,5,6\r\n");
    importSeason(QStringLiteral("new.csv"));
    QVERIFY2(lines(summary).contains(QStringLiteral("Draws added by this import: 1")), qPrintable(summary->text()));
    QVERIFY2(lines(summary).contains(
                 QStringLiteral("Kept draws older than the 20,000 newest, left in the file but not checked: 1")),
             qPrintable(summary->text()));
    const QByteArray written = readFile(drawsPath());
    QVERIFY(written.contains("1960-01-01,1,2,3,4,5,6,\r\n"));
    QVERIFY(written.contains("13/12/2026,1,2,3,4,5,6,7\r\n"));
    QVERIFY(written.contains("2030-01-01,1,2,3,4,5,6,\r\n"));
    QCOMPARE(catcher.texts(), QStringList());
}

// The largest file the import reads, through the button: the click is back
// at once and a modal busy dialog says the file is being read, which neither
// Escape nor closing takes away; the window takes no second import
// meanwhile; then the newest kDrawsLimit draws are kept, and the next import
// is taken.
void HistoryWindowTest::shouldReadALargeFileAsideWhileSayingSo()
{
    // One draw a day going back from 13 Dec 2026, newest first: a run of six
    // numbers that moves with the day, and the number after it as the bonus.
    const QDate newest(2026, 12, 13);
    QByteArray data = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Machine\r\n";
    for (int n = 0; n < kImportRowLimit - 1; ++n) {
        data += newest.addDays(-n).toString(Qt::ISODate).toLatin1();
        for (int i = 0; i < 7; ++i)
            data += ',' + QByteArray::number(n % 43 + 1 + i);
        data += ",Arthur\r\n";
    }
    QVERIFY2(data.size() > kImportReadLimit * 9 / 10 && data.size() <= kImportReadLimit,
             qPrintable(QString::number(data.size())));
    writeFile(QStringLiteral("large.csv"), data);
    int asked = 0;
    m_window->chooseImportPath = [&](const QString &) {
        ++asked;
        return QStringLiteral("large.csv");
    };
    MessageCatcher catcher;
    FIND_CHILD(QPushButton, import, m_window.get(), QStringLiteral("cmdImport"));
    QTest::mouseClick(import, Qt::LeftButton);

    QPointer<QProgressDialog> reading = m_window->findChild<QProgressDialog *>(QStringLiteral("dlgReading"));
    QVERIFY(reading);
    QVERIFY(reading->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), reading.data());
    QCOMPARE(reading->labelText(), QStringLiteral("Reading the file..."));
    QCOMPARE(reading->minimum(), 0);
    QCOMPARE(reading->maximum(), 0);
    QCOMPARE(reading->findChildren<QPushButton *>(), QList<QPushButton *>());
    QVERIFY(!QFileInfo::exists(drawsPath()));
    QTest::keyClick(reading, Qt::Key_Escape);
    reading->close();
    QVERIFY(reading->isVisible());
    QTest::mouseClick(import, Qt::LeftButton);
    import->click();
    QTRY_VERIFY_WITH_TIMEOUT(!reading, 20000);
    QCOMPARE(asked, 1);
    QCOMPARE(catcher.texts(), QStringList());

    const QList<SeasonDraw> kept = readDraws().draws;
    QCOMPARE(kept.size(), qsizetype(kDrawsLimit));
    QCOMPARE(kept.first().date, newest.addDays(1 - kDrawsLimit));
    QCOMPARE(kept.last().date, newest);
    QCOMPARE(formatDraw(kept.last()), QByteArray("2026-12-13,1,2,3,4,5,6,7\r\n"));
    QCOMPARE(formatDraw(kept.first()), QByteArray("1972-03-12,5,6,7,8,9,10,11\r\n"));
    FIND_CHILD(QLabel, summary, m_window.get(), QStringLiteral("lblSeason"));
    QCOMPARE(lines(summary), (QStringList{"Official draws kept: 20000", "Draws added by this import: 20000",
                                          "Draws of the file left out, older than the 20,000 newest: 79999"}));
    FIND_CHILD(QTableView, season, m_window.get(), QStringLiteral("tblSeason"));
    QVERIFY(season->isVisible());

    // Done: the next import is taken.
    writeFile(QStringLiteral("results.csv"), "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\r\n"
                                             "2026-12-14,11,12,13,14,15,16\r\n");
    importSeason(QStringLiteral("results.csv"));
    QVERIFY2(lines(summary).contains(QStringLiteral("Draws added by this import: 1")), qPrintable(summary->text()));
    QCOMPARE(readDraws().draws.last().date, newest.addDays(1));
    QCOMPARE(catcher.texts(), QStringList());
}


// A game chosen after a check: the check is made again with the boxes the
// game shows, never counted from a box it hides; boxes that hold no draw of
// the game forget it.
void HistoryWindowTest::shouldCheckAgainWhenTheGameChanges()
{
    const auto line = [](const QByteArray &numbers) {
        return "2026-12-05T10:00:00+01:00,NoConditions,1," + numbers + ",,,,,88,\r\n";
    };
    // Series of two: one holds 6, one 1 and 2, one neither.
    writeFile(historyPath(), kHeader + line("6,40") + line("1,2") + line("70,80"));
    takeLanguage(QStringLiteral("English"));
    m_window->setGame(customGame({1, 90}, 2, 6));
    m_window->refresh();
    checkDraw({"1", "2", "3", "4", "5", "6"});
    FIND_CHILD(QLabel, caption, m_window.get(), QStringLiteral("lblOdds"));
    QCOMPARE(caption->text(), QStringLiteral("Check 1 2 3 4 5 6: 3 series of 2"));
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"1", "1", "1"}));
    // One match against six drawn: 6 * 84 of C(90,2) = 4,005, 1 in 7.9.
    QCOMPARE(oddsColumn(kOddsChance)[1], QStringLiteral("1 in 7.9"));

    // A game that draws five: the sixth box is hidden, and 6 no longer counts.
    m_window->setGame(customGame({1, 90}, 2, 5));
    FIND_CHILD(QLineEdit, sixth, m_window.get(), QStringLiteral("txtDraw(5)"));
    QVERIFY(sixth->isHidden());
    QCOMPARE(caption->text(), QStringLiteral("Check 1 2 3 4 5: 3 series of 2"));
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"1", "0", "2"}));
    // Against five drawn: 5 * 85 of 4,005, 1 in 9.4.
    QCOMPARE(oddsColumn(kOddsChance)[1], QStringLiteral("1 in 9.4"));
    QCOMPARE(column(kMatches), (QStringList{"2", "0", "0"}));

    // Back to six with the sixth box emptied: no draw to check, nothing
    // counted, and the table's matches gone.
    sixth->clear();
    m_window->setGame(customGame({1, 90}, 2, 6));
    QCOMPARE(caption->text(), QStringLiteral("Odds of a series of 2 against a draw of 6"));
    QCOMPARE(oddsColumn(kOddsFound), QStringList(3));
    QCOMPARE(oddsColumn(kOddsExpected), QStringList(3));
    QCOMPARE(column(kMatches), QStringList(3));
    FIND_CHILD(QLabel, notice, m_window.get(), QStringLiteral("lblNotice"));
    QVERIFY(notice->isHidden());
}

// EuroMillions: five of 1..50 and two stars of 1..12. The stars have boxes
// of their own, named as players call them; the table shows each series'
// stars and the prize tier it wins, best tier first as the lottery lists
// them, and the odds table gives every tier with the series that won it.
void HistoryWindowTest::shouldCheckAGameWithExtrasByTier()
{
    const Game euroMillions = shippedGame(QStringLiteral("EuroMillions 5/50 + 2/12"));
    QCOMPARE(euroMillions.extras.count, 2);
    // Oldest first. Against 1 2 3 4 5 and the stars 1 2: 4 + 0 beats 3 + 2
    // on numbers, yet the lottery pays 3 + 2 more; 2 + 2 beats 3 + 0 too;
    // 1 + 1 and 0 + 0 win nothing. The last, five numbers with a Jolly and
    // no stars, plays another game.
    writeFile(historyPath(), historyOfSeries({{{1, 2, 3, 4, 41}, {5, 6}},
                                              {{1, 2, 40, 41, 42}, {1, 2}},
                                              {{1, 40, 41, 42, 43}, {1, 5}},
                                              {{1, 2, 3, 4, 5}, {1, 2}},
                                              {{10, 20, 30, 40, 50}, {11, 12}},
                                              {{1, 2, 3, 40, 41}, {3, 4}},
                                              {{1, 2, 3, 40, 41}, {1, 2}},
                                              {{1, 2, 3, 4, 6}, {1, 3}},
                                              {{1, 2, 3, 4, 5}, {}, 7}}));
    takeLanguage(QStringLiteral("English"));
    m_window->setGame(euroMillions);
    m_window->refresh();

    // Five boxes, two for the stars, none for a bonus the game does not
    // draw: a number left in a hidden box counts for nothing.
    for (int i = 0; i < 6; ++i) {
        FIND_CHILD(QLineEdit, box, m_window.get(), QStringLiteral("txtDraw(%1)").arg(i));
        QCOMPARE(!box->isHidden(), i < 5);
        box->setText(QString::number(i + 1));
    }
    FIND_CHILD(QLineEdit, bonus, m_window.get(), QStringLiteral("txtBonus"));
    QVERIFY(bonus->isHidden());
    bonus->setText(QStringLiteral("1"));
    FIND_CHILD(QLabel, caption, m_window.get(), QStringLiteral("lblExtras"));
    QVERIFY(!caption->isHidden());
    QCOMPARE(caption->text(), QStringLiteral("Star"));
    QCOMPARE(caption->buddy()->objectName(), QStringLiteral("txtExtra(0)"));
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        FIND_CHILD(QLineEdit, star, m_window.get(), QStringLiteral("txtExtra(%1)").arg(i));
        QVERIFY(!star->isHidden());
        star->setText(QString::number(i + 1));
        names << star->accessibleName();
    }
    QCOMPARE(names, (QStringList{"Star 1", "Star 2"}));
    // The stars' columns, headed by their word.
    QCOMPARE(m_table->model()->headerData(kFirstExtra, Qt::Horizontal).toString(), QStringLiteral("Star 1"));
    QCOMPARE(m_table->model()->headerData(kFirstExtra + 1, Qt::Horizontal).toString(), QStringLiteral("Star 2"));
    QVERIFY(!m_table->isColumnHidden(kFirstExtra));
    QVERIFY(!m_table->isColumnHidden(kFirstExtra + 1));

    MessageCatcher catcher;
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("cmdCheck")), Qt::LeftButton);
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(column(kMatches), (QStringList{"5 + 2", "5 + 0", "4 + 1", "3 + 2", "4 + 0", "2 + 2", "3 + 0", "", ""}));
    QCOMPARE(column(kFirstNumber + 4), (QStringList{"5", "5", "6", "41", "41", "42", "41", "43", "50"}));
    QCOMPARE(column(kFirstExtra), (QStringList{"1", "", "1", "1", "5", "1", "3", "1", "11"}));
    QCOMPARE(column(kFirstExtra + 1), (QStringList{"2", "", "3", "2", "6", "2", "4", "5", "12"}));

    // The numbers and the stars matched are lit, bold and read out as
    // matched; the seventh ball's column and the empty sixth are not.
    const QAbstractItemModel *model = m_table->model();
    // Each row's cells from the first number to the last star, marked x by
    // the colour, the weight and the words a screen reader hears.
    const auto marked = [model](int row) {
        QStringList ways(3);
        for (int c = kFirstNumber; c < kMatches; ++c) {
            const QModelIndex cell = model->index(row, c);
            ways[0] += cell.data(Qt::BackgroundRole).isValid() ? u'x' : u'.';
            ways[1] += cell.data(Qt::FontRole).value<QFont>().bold() ? u'x' : u'.';
            ways[2] += cell.data(Qt::AccessibleTextRole).isValid() ? u'x' : u'.';
        }
        return ways;
    };
    QCOMPARE(marked(0), QStringList(3, QStringLiteral("xxxxx..xx")));
    QCOMPARE(marked(2), QStringList(3, QStringLiteral("xxxx...x.")));
    QCOMPARE(marked(7), QStringList(3, QStringLiteral("x......x.")));
    QCOMPARE(model->index(2, kFirstExtra).data(Qt::AccessibleTextRole).toString(), QStringLiteral("1, matched"));

    // Every tier of the game, best first, with the odds the lottery
    // publishes: 5 + 2 is 1 in C(50,5) C(12,2) = 139,838,160; 2 + 0 is
    // C(5,2) C(45,3) / C(50,5) x C(10,2) / C(12,2), 1 in 21.9.
    // Then the series that win none, chance's share of them all but the
    // tiers', 1 in 1.1 (any prize is 1 in 13).
    QCOMPARE(oddsColumn(kOddsMatches), (QStringList{"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2", "4 + 0",
                                                    "2 + 2", "3 + 1", "3 + 0", "1 + 2", "2 + 1", "2 + 0", "No prize"}));
    QCOMPARE(oddsColumn(kOddsChance),
             (QStringList{"1 in 139,838,160", "1 in 6,991,908", "1 in 3,107,515", "1 in 621,503", "1 in 31,075",
                          "1 in 14,125", "1 in 13,811", "1 in 985", "1 in 706", "1 in 314", "1 in 188", "1 in 49",
                          "1 in 22", "1 in 1.1"}));
    // The eight series of five numbers and two stars, each in its tier (the
    // 1 + 1 and the 0 + 0 in the last row, no prize), beside eight times each
    // tier's chance: the rows add up to the series counted.
    QCOMPARE(oddsColumn(kOddsFound),
             (QStringList{"1", "0", "0", "0", "1", "1", "1", "1", "0", "1", "0", "0", "0", "2"}));
    QCOMPARE(oddsColumn(kOddsExpected), (QStringList{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
                                                     "0.0", "0.0", "0.2", "0.4", "7.4"}));
    FIND_CHILD(QLabel, oddsCaption, m_window.get(), QStringLiteral("lblOdds"));
    QCOMPARE(oddsCaption->text().split(u'\n'),
             (QStringList{"Check 1 2 3 4 5 + 1 2: 8 series of 5", "Not counted (another count of numbers): 1"}));

    // Another language names the stars in its words.
    takeLanguage(QStringLiteral("Italiano"));
    QCOMPARE(caption->text(), QStringLiteral("Stella"));
    QCOMPARE(m_window->findChild<QLineEdit *>(QStringLiteral("txtExtra(1)"))->accessibleName(),
             QStringLiteral("Stella 2"));
    QCOMPARE(m_table->model()->headerData(kFirstExtra, Qt::Horizontal).toString(), QStringLiteral("Stella 1"));
    QCOMPARE(oddsColumn(kOddsChance)[0], QStringLiteral("1 su 139.838.160"));

    // A game of one extra: one box, named without a place.
    m_window->setGame(shippedGame(QStringLiteral("Powerball 5/69 + 1/26")));
    QVERIFY(!m_window->findChild<QLineEdit *>(QStringLiteral("txtExtra(0)"))->isHidden());
    QVERIFY(m_window->findChild<QLineEdit *>(QStringLiteral("txtExtra(1)"))->isHidden());
    QCOMPARE(m_window->findChild<QLineEdit *>(QStringLiteral("txtExtra(0)"))->accessibleName(),
             QStringLiteral("Powerball"));
    QCOMPARE(caption->text(), QStringLiteral("Powerball"));
}

// SuperEnalotto counts its Jolly only as the lottery does: five of the six
// numbers played drawn and the sixth the Jolly drawn, "5 + Jolly". The
// Jolly the series showed on its seventh ball wins nothing.
void HistoryWindowTest::shouldCountTheJollyOnlyInItsTier()
{
    const Game superEnalotto = shippedGame(QStringLiteral("SuperEnalotto 6/90 + Jolly"));
    QVERIFY(superEnalotto.drawsBonus());
    // The six draws of the fixture, then two series: six numbers drawn with
    // the Jolly drawn on the seventh ball, and five drawn with the Jolly
    // among the numbers played.
    writeFile(historyPath(), historyFile() + "2026-12-04T09:00:00+01:00,NoConditions,1,5,12,19,23,38,44,7,\r\n"
                                 "2026-12-04T09:00:00+01:00,NoConditions,2,5,7,12,19,23,38,1,\r\n");
    takeLanguage(QStringLiteral("English"));
    m_window->setGame(superEnalotto);
    m_window->refresh();
    FIND_CHILD(QLineEdit, bonus, m_window.get(), QStringLiteral("txtBonus"));
    QVERIFY(!bonus->isHidden());
    QVERIFY(m_window->findChild<QLineEdit *>(QStringLiteral("txtExtra(0)"))->isHidden());
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("lblExtras"))->isHidden());
    checkDraw({"44", "5", "38", "12", "23", "19"}, QStringLiteral("7"));

    // Two sixes (the newest first), the Jolly's tier, then a five whose
    // seventh ball is the Jolly drawn: no "6+1", no "5+1", no "1+1".
    const QStringList matches = column(kMatches);
    QCOMPARE(matches, (QStringList{"6", "6", "5 + Jolly", "5", "", "", "", ""}));
    QCOMPARE(column(kFirstNumber + 1), (QStringList{"12", "12", "7", "12", "4", "2", "16", "20"}));
    const QAbstractItemModel *model = m_table->model();
    const auto marked = [model](int row) {
        QString cells;
        for (int c = kFirstNumber; c <= kSeventh; ++c)
            cells += model->index(row, c).data(Qt::BackgroundRole).isValid() ? u'x' : u'.';
        return cells;
    };
    // The Jolly played is lit in its tier; a seventh ball equal to it never.
    QCOMPARE(marked(0), QStringLiteral("xxxxxx."));
    QCOMPARE(marked(2), QStringLiteral("xxxxxx."));
    QCOMPARE(marked(3), QStringLiteral("xxxxx.."));
    QCOMPARE(model->index(2, kFirstNumber + 1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("7, matched"));

    // The odds of each tier as the lottery publishes them: 5 + Jolly is 6 x
    // 84 / C(90,6) x 1/84, 1 in 103,769,105; 5 alone takes the rest of the
    // fives, 1 in 1,250,230.
    QCOMPARE(oddsColumn(kOddsMatches), (QStringList{"6", "5 + Jolly", "5", "4", "3", "2", "No prize"}));
    QCOMPARE(oddsColumn(kOddsChance), (QStringList{"1 in 622,614,630", "1 in 103,769,105", "1 in 1,250,230",
                                                   "1 in 11,907", "1 in 327", "1 in 22", "1 in 1.1"}));
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"2", "1", "1", "0", "0", "0", "4"}));
    FIND_CHILD(QLabel, caption, m_window.get(), QStringLiteral("lblOdds"));
    QCOMPARE(caption->text(), QStringLiteral("Check 44 5 38 12 23 19 + 7: 8 series of 6"));

    // The export says what the table says.
    m_window->chooseExportPath = [](const QString &, const QString &, const SaveFileType &) {
        return QDir::current().absoluteFilePath(QStringLiteral("checked.csv"));
    };
    m_window->exportHistoryFile();
    const QList<QByteArray> lines = readFile(QStringLiteral("checked.csv")).split('\n');
    QStringList exportedMatches;
    for (const QByteArray &line : lines.mid(1)) {
        if (!line.trimmed().isEmpty())
            exportedMatches << QString::fromUtf8(line.trimmed().split(',').last());
    }
    QCOMPARE(exportedMatches, matches);
}

void HistoryWindowTest::shouldRefuseAnExtraTheGameCannotDraw_data()
{
    QTest::addColumn<QStringList>("five");
    QTest::addColumn<QStringList>("stars");
    QTest::addColumn<QString>("message"); // "" for a draw taken

    const QStringList five = {"1", "2", "3", "4", "5"};
    QTest::newRow("a star beyond 12") << five << QStringList{"13", "2"}
                                      << "13 is not a number a series can hold: the numbers run from 1 to 12.";
    QTest::newRow("a star of none") << five << QStringList{"1", "0"}
                                    << "0 is not a number a series can hold: the numbers run from 1 to 12.";
    QTest::newRow("a letter for a star") << five << QStringList{"x", "2"}
                                         << "x is not a number a series can hold: the numbers run from 1 to 12.";
    QTest::newRow("a star twice") << five << QStringList{"3", "3"} << "3 is given more than once.";
    QTest::newRow("a star missing") << five << QStringList{"3", ""}
                                    << "Please enter all the numbers of the official draw: 7 in all.";
    // A number of the main drum is refused with the main range, before the
    // stars are read.
    QTest::newRow("a number beyond 50") << QStringList{"1", "2", "3", "4", "51"} << QStringList{"13", "2"}
                                        << "51 is not a number a series can hold: the numbers run from 1 to 50.";
    QTest::newRow("a number missing") << QStringList{"1", "2", "3", "4", ""} << QStringList{"1", "2"}
                                      << "Please enter all the numbers of the official draw: 7 in all.";
    // The stars come from a drum of their own: a star may be a number drawn.
    QTest::newRow("a star that is a number drawn") << five << QStringList{"5", "12"} << "";
}

// A star the game cannot draw is refused with why, and the check made
// before stays.
void HistoryWindowTest::shouldRefuseAnExtraTheGameCannotDraw()
{
    QFETCH(QStringList, five);
    QFETCH(QStringList, stars);
    QFETCH(QString, message);

    writeFile(historyPath(), historyOfSeries({{{1, 2, 3, 4, 5}, {5, 12}}, {{10, 20, 30, 40, 50}, {1, 2}}}));
    m_window->setGame(shippedGame(QStringLiteral("EuroMillions 5/50 + 2/12")));
    m_window->refresh();
    const auto fill = [this](const QStringList &numbers, const QStringList &extras) {
        for (int i = 0; i < 5; ++i)
            m_window->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i))->setText(numbers[i]);
        for (int i = 0; i < 2; ++i)
            m_window->findChild<QLineEdit *>(QStringLiteral("txtExtra(%1)").arg(i))->setText(extras[i]);
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("cmdCheck")), Qt::LeftButton);
    };
    // A first, valid check: 10 20 30 40 50 and the stars 1 2 win all; the
    // other series wins nothing.
    fill({"10", "20", "30", "40", "50"}, {"1", "2"});
    QCOMPARE(column(kMatches), (QStringList{"5 + 2", ""}));
    QCOMPARE(column(kFirstNumber)[0], QStringLiteral("10"));

    MessageCatcher catcher;
    fill(five, stars);
    QCOMPARE(catcher.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(column(kMatches), (QStringList{"5 + 2", ""}));
    // A draw taken puts 1 2 3 4 5 and its stars first; one refused leaves
    // the check as it was.
    QCOMPARE(column(kFirstNumber)[0], message.isEmpty() ? QStringLiteral("1") : QStringLiteral("10"));
}

// A game of the user's own (Custom) has no tiers: every number of matches
// counts, the Jolly beside them, and no box waits for extras.
void HistoryWindowTest::shouldKeepEveryCountOfMatchesForACustomGame()
{
    takeLanguage(QStringLiteral("English"));
    // After a game with stars, the user's own game again.
    m_window->setGame(shippedGame(QStringLiteral("EuroMillions 5/50 + 2/12")));
    m_window->setGame(customGame({1, 49}));
    for (const char *name : {"txtExtra(0)", "txtExtra(1)", "lblExtras"})
        QVERIFY2(m_window->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    QVERIFY(!m_window->findChild<QLineEdit *>(QStringLiteral("txtBonus"))->isHidden());
    QVERIFY(!m_window->findChild<QLineEdit *>(QStringLiteral("txtDraw(5)"))->isHidden());
    // No record has extras: no columns for them.
    QVERIFY(m_table->isColumnHidden(kFirstExtra));
    QVERIFY(m_table->isColumnHidden(kFirstExtra + 1));
    checkDraw({"44", "5", "38", "12", "23", "19"}, QStringLiteral("7"));
    QCOMPARE(column(kMatches), (QStringList{"6", "5+1", "1+1", "1", "0", "0"}));
    QCOMPARE(oddsColumn(kOddsMatches), (QStringList{"6", "5", "4", "3", "2", "1", "0"}));
    QCOMPARE(oddsColumn(kOddsFound), (QStringList{"1", "1", "0", "0", "0", "2", "2"}));
    QCOMPARE(oddsColumn(kOddsChance)[0], QStringLiteral("1 in 13,983,816"));
}

// After a draw the open window shows the newest draw's two series, wherever
// the user had scrolled to, with a check or without.
void HistoryWindowTest::shouldShowTheNewestAfterADraw()
{
    m_window.reset();
    prepareWorkingFolder();
    const QDateTime start(QDate(2026, 11, 1), QTime(10, 0), QTimeZone(3600));
    int draws = 0;
    const auto drawLines = [&](const QByteArray &first, const QByteArray &second) {
        const QByteArray when = start.addSecs(60 * draws++).toString(Qt::ISODate).toLatin1();
        return when + ",NoConditions,1," + first + ",\r\n" + when + ",NoConditions,2," + second + ",\r\n";
    };
    QByteArray file = kHeader;
    for (int i = 0; i < 150; ++i)
        file += drawLines("1,2,3,4,5,6,7", "11,12,13,14,15,16,17");
    writeFile(historyPath(), file);

    SplashCloser splashCloser;
    MainForm form;
    Startup::start(form);
    form.show();
    emit form.historyRequested();
    auto *window = form.findChild<HistoryWindow *>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    FIND_CHILD(QTableView, table, window, QStringLiteral("tblHistory"));
    const auto inSight = [table](int row) {
        return table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 0)));
    };
    table->scrollToBottom();
    QVERIFY(!inSight(0));

    const auto draw = [&](const QByteArray &first, const QByteArray &second) {
        QFile history(historyPath());
        QVERIFY(history.open(QIODevice::Append));
        history.write(drawLines(first, second));
        history.close();
        emit form.drawFinished();
    };
    draw("21,22,23,24,25,26,27", "31,32,33,34,35,36,37");
    QCOMPARE(table->model()->index(0, kFirstNumber).data().toString(), QStringLiteral("21"));
    QVERIFY(inSight(0));
    QVERIFY(inSight(1));

    // After a check the best come first: the newest is where its matches
    // put it, and brought into sight there.
    for (int i = 0; i < 6; ++i)
        window->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i))->setText(QString::number(i + 1));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdCheck")), Qt::LeftButton);
    table->scrollToTop();
    draw("41,42,43,44,45,46,47", "51,52,53,54,55,56,57");
    int newest = -1;
    for (int row = 0; row < table->model()->rowCount() && newest < 0; ++row) {
        if (table->model()->index(row, kFirstNumber).data().toString() == u"41")
            newest = row;
    }
    // 150 series of six matches above it.
    QCOMPARE(newest, 150);
    QVERIFY(inSight(newest));
}

void HistoryWindowTest::shouldOpenFileDialogsWhereTheLastOneWent_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("historyName");
    QTest::addColumn<QString>("seasonName");
    QTest::addColumn<QString>("historyTitle");
    QTest::addColumn<QString>("seasonTitle");

    QTest::newRow("English") << "English" << "history.csv" << "season.csv" << "Export" << "Export season";
    QTest::newRow("Italian") << "Italiano" << "cronologia.csv" << "stagione.csv" << "Esporta" << "Esporta stagione";
    QTest::newRow("French") << "Français" << "historique.csv" << "saison.csv" << "Exporter" << "Exporter la saison";
}

// Each kind of file has a folder of its own: a dialog proposes the folder of
// the last file of its kind in this session, the home folder before; each
// export's dialog has its own title and a file name in the language.
void HistoryWindowTest::shouldOpenFileDialogsWhereTheLastOneWent()
{
    QFETCH(QString, language);
    QFETCH(QString, historyName);
    QFETCH(QString, seasonName);
    QFETCH(QString, historyTitle);
    QFETCH(QString, seasonTitle);
    takeLanguage(language);
    const QString home = QDir::homePath();
    QVERIFY(QDir().mkpath(QStringLiteral("draws")));
    QVERIFY(QDir().mkpath(QStringLiteral("exports")));
    QVERIFY(QDir().mkpath(QStringLiteral("tables")));
    const QString draws = QDir(QStringLiteral("draws")).absolutePath();
    writeFile(draws + QStringLiteral("/results.csv"), kResults);

    QStringList importFolders;
    m_window->chooseImportPath = [&](const QString &folder) {
        importFolders << folder;
        return draws + QStringLiteral("/results.csv");
    };
    QList<QStringList> asked; // title, proposed path
    QString answer;
    m_window->chooseExportPath = [&](const QString &title, const QString &proposed, const SaveFileType &) {
        asked << QStringList{title, proposed};
        return answer;
    };
    FIND_CHILD(QPushButton, import, m_window.get(), QStringLiteral("cmdImport"));
    FIND_CHILD(QPushButton, exportHistory, m_window.get(), QStringLiteral("cmdExport"));
    FIND_CHILD(QPushButton, exportSeason, m_window.get(), QStringLiteral("cmdExportSeason"));
    const auto waitForImport = [this] {
        QTRY_VERIFY(!m_window->findChild<QProgressDialog *>(QStringLiteral("dlgReading"))
                    || m_window->findChild<QProgressDialog *>(QStringLiteral("dlgReading"))->isHidden());
    };
    QTest::mouseClick(import, Qt::LeftButton);
    waitForImport();
    QTest::mouseClick(import, Qt::LeftButton);
    waitForImport();
    QCOMPARE(importFolders, (QStringList{home, draws}));

    // A cancelled dialog moves nothing.
    answer.clear();
    QTest::mouseClick(exportHistory, Qt::LeftButton);
    answer = QDir(QStringLiteral("exports")).absoluteFilePath(QStringLiteral("mine.csv"));
    QTest::mouseClick(exportHistory, Qt::LeftButton);
    QTest::mouseClick(exportHistory, Qt::LeftButton);
    answer = QDir(QStringLiteral("tables")).absoluteFilePath(QStringLiteral("season table.csv"));
    QTest::mouseClick(exportSeason, Qt::LeftButton);
    QTest::mouseClick(exportSeason, Qt::LeftButton);
    const QString exports = QDir(QStringLiteral("exports")).absolutePath();
    const QString tables = QDir(QStringLiteral("tables")).absolutePath();
    QCOMPARE(asked, (QList<QStringList>{{historyTitle, QDir(home).filePath(historyName)},
                                        {historyTitle, QDir(home).filePath(historyName)},
                                        {historyTitle, exports + u'/' + historyName},
                                        {seasonTitle, QDir(home).filePath(seasonName)},
                                        {seasonTitle, tables + u'/' + seasonName}}));
    QVERIFY(QFile::exists(QStringLiteral("exports/mine.csv")));
    QVERIFY(QFile::exists(QStringLiteral("tables/season table.csv")));
}

void HistoryWindowTest::shouldGiveEachViewATabOfItsOwn_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names"); // as screen readers say them
    QTest::addColumn<QString>("keys");      // Alt and these open the tabs in turn

    QTest::newRow("English") << "English" << QStringList{"History", "Season", "Odds", "Chart"} << "HSOA";
    QTest::newRow("Italian") << "Italiano" << QStringList{"Cronologia", "Stagione", "Probabilità", "Grafico"}
                             << "CSPG";
    QTest::newRow("French") << "Français" << QStringList{"Historique", "Saison", "Chances", "Graphique"} << "HSCG";
    QTest::newRow("Romanian") << "Romanian" << QStringList{"Istoric", "Sezon", "Șanse", "Grafic"} << "ISAG";
    QTest::newRow("Hungarian") << "Magyar" << QStringList{"Előzmények", "Idény", "Esély", "Grafikon"} << "NISG";
}

// The history, the season, the odds and the chart each have a tab and the
// room of the window: every tab opens by its key, screen readers hear its
// name without the key's mark, and Check and Import show what they did.
void HistoryWindowTest::shouldGiveEachViewATabOfItsOwn()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QFETCH(QString, keys);
    takeLanguage(language);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    FIND_CHILD(QTabWidget, tabs, m_window.get(), QStringLiteral("tabsHistory"));
    QCOMPARE(tabs->count(), 4);
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    QVERIFY(bar);
    QStringList heard;
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->role() == QAccessible::PageTab)
            heard << bar->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(heard, names);
    // Each name whole on its tab.
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY2(tabs->tabBar()->tabRect(i).width() > tabs->tabBar()->fontMetrics().horizontalAdvance(names[i]),
                 qPrintable(names[i]));
    }
    const QList<QWidget *> views = {m_table, m_window->findChild<QTableView *>(QStringLiteral("tblSeason")),
                                    m_window->findChild<QTableView *>(QStringLiteral("tblOdds")),
                                    m_window->findChild<QChartView *>(QStringLiteral("chartFrequency"))};
    for (int tab = int(keys.size()) - 1; tab >= 0; --tab) {
        QTest::keyClick(m_window.get(), keys[tab].toLower().toLatin1(), Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), tab);
    }
    // The history has the room of the tab: far more than a few rows.
    QVERIFY2(m_table->height() > m_window->height() / 2, qPrintable(QString::number(m_table->height())));
    QVERIFY(m_table->rowHeight(0) * 10 < m_table->viewport()->height());

    // Check shows the table it ordered; an import, the season.
    tabs->setCurrentIndex(HistoryWindow::ChartTab);
    checkDraw({"1", "2", "3", "4", "5", "6"});
    QCOMPARE(tabs->currentIndex(), int(HistoryWindow::HistoryTab));
    writeFile(QStringLiteral("results.csv"), kResults);
    importSeason(QStringLiteral("results.csv"));
    QCOMPARE(tabs->currentIndex(), int(HistoryWindow::SeasonTab));
    QVERIFY(views[1]->isVisible());
    QVERIFY2(views[1]->height() > m_window->height() / 3, qPrintable(QString::number(views[1]->height())));
}

void HistoryWindowTest::shouldNameEveryTenthNumberUnderTheChart_data()
{
    QTest::addColumn<Range>("range");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("1..90") << Range{1, 90} << QStringList{"1", "10", "20", "30", "40", "50", "60", "70", "80", "90"};
    QTest::newRow("1..49") << Range{1, 49}
                           << QStringList{"1", "5", "10", "15", "20", "25", "30", "35", "40", "45", "49"};
    QTest::newRow("3..14") << Range{3, 14}
                           << QStringList{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
    // A multiple too near an end would crowd its label.
    QTest::newRow("2..61") << Range{2, 61} << QStringList{"2", "10", "20", "30", "40", "50", "61"};
    QTest::newRow("-5..54") << Range{-5, 54} << QStringList{"-5", "0", "10", "20", "30", "40", "54"};
}

// The number axis names the first and the last number and, on a wide range,
// every fifth or tenth, upright and apart, each under its own bar.
void HistoryWindowTest::shouldNameEveryTenthNumberUnderTheChart()
{
    QFETCH(Range, range);
    QFETCH(QStringList, labels);
    m_window->setGame(customGame(range, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QTabWidget *>(QStringLiteral("tabsHistory"))->setCurrentIndex(HistoryWindow::ChartTab);
    FIND_CHILD(QChartView, view, m_window.get(), QStringLiteral("chartFrequency"));
    const QList<QAbstractAxis *> axes = view->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    auto *axis = qobject_cast<QCategoryAxis *>(axes[0]);
    QVERIFY(axis);
    QCOMPARE(axis->categoriesLabels(), labels);
    QCOMPARE(axis->labelsAngle(), 0);
    for (const QString &label : labels)
        QCOMPARE(axis->endValue(label), double(label.toInt() - range.Low));
    QCOMPARE(axis->min(), -0.5);
    QCOMPARE(axis->max(), range.size() - 0.5);
    // Every label painted under the plot, none over another.
    QTRY_VERIFY(!view->chart()->plotArea().isEmpty());
    const qreal plotBottom = view->chart()->mapToScene(view->chart()->plotArea()).boundingRect().bottom();
    QList<QRectF> places;
    for (const PaintedText &text : paintedTexts(view)) {
        if (labels.contains(text.text) && text.place.top() >= plotBottom - 1)
            places << text.place;
    }
    QCOMPARE(places.size(), labels.size());
    for (int i = 0; i < places.size(); ++i) {
        for (int j = i + 1; j < places.size(); ++j)
            QVERIFY(!places[i].intersects(places[j]));
    }
}

QTEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
