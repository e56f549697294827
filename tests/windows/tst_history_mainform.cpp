// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/program/site.h"
#include "support/findchild.h"
#include "support/messagecatcher.h"
#include "support/permissions.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "widgets/shapewidget.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

// Tests, with Qt Test, the main window's part in the draw history: each draw that runs to its end
// appends two CSV records, save failures are reported once per cause, the history window counts
// draws not kept, and Options offers History, Copy and Save picture. init gives each test a fresh
// working folder with an empty config folder and a started window, and cleanup takes them down in
// reverse. Results are read back through the number labels (shownRow) and the history file
// (historyLines). newSerie runs a whole draw while letting timers fire, so timers act as a user
// mid-draw.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(SeventhBall)

namespace {

// The six colours a seventh ball may take in colour mode, index 1 first.
const QList<QColor> kBallColours = {{0, 128, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {192, 0, 192}, {255, 128, 0}};

// The eleven fields of each record are used by index below: 0 the time, 1 the mode, 2 the series,
// 3 to 8 the six numbers, 9 the Jolly and 10 the colour index.
const QString kHeader = QStringLiteral("drawn_at,mode,series,n1,n2,n3,n4,n5,n6,jolly,colour");

// The lines of config/history.csv without their CR LF; a line that does not
// end in CR LF keeps what it has, so the comparisons show it.
QStringList historyLines()
{
    const QString text = QString::fromUtf8(readFile(QStringLiteral("config/history.csv")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A text ending in CR LF leaves an empty last piece: "h\r\nr1\r\nr2\r\n" splits into four
    // pieces, and dropping the last gives three. An empty text splits into one empty piece, which
    // is dropped too, so it counts as zero lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The main window's side of the history: every draw that runs to its end
// joins the history file; Copy and Save picture in the Options menu.
class HistoryMainFormTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each _data function fills the rows that the test of the same name then runs once per row,
    // reading them with QFETCH.
    void shouldAppendEachDrawThatRanToItsEnd_data();
    void shouldAppendEachDrawThatRanToItsEnd();
    void shouldAppendNothingWithoutConfigFolder();
    void shouldAppendNeitherARefusedNorAStoppedDraw();
    void shouldSayEachCauseOnceAndNoteTheDrawsNotKept();
    void shouldSayOnceThatTheHistoryCannotBeCutDown();
    void shouldKeepCheckAndChartWhatWasShown();
    void shouldTakeAnyRangeOfTheSettingsFile_data();
    void shouldTakeAnyRangeOfTheSettingsFile();
    void shouldOfferTheEntriesAtTheEndOfOptions();
    void shouldLabelTheEntriesFromTheLanguage();
    void shouldCopyTheSeriesOnDisplay_data();
    void shouldCopyTheSeriesOnDisplay();
    void shouldCopyNothingWithoutSeriesOnDisplay();
    void shouldSaveThePicture_data();
    void shouldSaveThePicture();
    void shouldGiveTheNameItsEndingBeforeTheDialogCloses_data();
    void shouldGiveTheNameItsEndingBeforeTheDialogCloses();
    void shouldNotSaveWhenCancelledOrDrawing();
    void shouldSayWhyThePictureCannotBeSaved_data();
    void shouldSayWhyThePictureCannotBeSaved();

private:
    QString labelText(int index) const;
    // Series s (0 or 1) as its labels show it: six numbers, then the seventh.
    QStringList shownRow(int s) const;
    void setConditions(Mode mode, SeventhBall seventh, const QString &name = {});
    void drawAndWaitFor(const std::function<void()> &duringDraw);

    // Owns the working folder made current for one test; reset in cleanup only after the form is
    // gone.
    std::unique_ptr<WorkingFolder> m_folder;
    // A member rather than a local, so it lives from the test object's construction to the end of
    // the whole run.
    SplashCloser m_splashCloser;
    // The window under test: filled by startMainWindow in init, remade by hand in
    // shouldTakeAnyRangeOfTheSettingsFile, destroyed first in cleanup.
    std::unique_ptr<MainForm> m_form;
};

void HistoryMainFormTest::initTestCase()
{
    // Qt's own file dialog, whatever the desktop offers.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Points the site's home at a loopback address, so nothing fetched from it leaves this
    // machine.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void HistoryMainFormTest::init()
{
    // The folder is made current, so every relative path below, config/history.csv included, lands
    // inside it.
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    // Each test starts with an empty config folder; tests that need it gone or read-only change it
    // themselves.
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    startMainWindow(m_form);
}

void HistoryMainFormTest::cleanup()
{
    // The window goes first, while the folder it works in still exists.
    m_form.reset();
    // A test that made config read-only may stop at a failed check before giving write access
    // back; it is given back here so the folder's contents can be removed. The result is ignored
    // because the folder may already be gone.
    QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_folder.reset();
}

QString HistoryMainFormTest::labelText(int index) const
{
    // A missing label yields a text naming it, so a comparison shows which label was absent
    // instead of dereferencing null.
    const auto *label = m_form->findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(index));
    return label ? label->text() : QStringLiteral("<no Label1(%1)>").arg(index);
}

QStringList HistoryMainFormTest::shownRow(int s) const
{
    QStringList row;
    // Slots 0 to 5 read labels k + 9s and slot 6 the seventh label: series 0 reads labels 0 to 5
    // then 8, series 1 reads 9 to 14 then 15.
    for (int k = 0; k < 7; ++k)
        row << labelText(k < 6 ? k + 9 * s : (s == 0 ? 8 : 15));
    return row;
}

void HistoryMainFormTest::setConditions(Mode mode, SeventhBall seventh, const QString &name)
{
    // Only mode, seventh ball and name are set; every other field keeps what a default
    // ConditionSet gives it.
    ConditionSet set;
    set.mode = mode;
    set.seventhBall = seventh;
    set.NameWord = name;
    m_form->applyConditions(set);
}

void HistoryMainFormTest::shouldAppendEachDrawThatRanToItsEnd_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<SeventhBall>("seventh");
    QTest::addColumn<QString>("modeName");
    // Mode::None is expected to be recorded as NoConditions; SeventhBall::None takes the colour
    // branch below, since only ShowJolly counts as Jolly.
    QTest::newRow("no conditions, Jolly") << Mode::NoConditions << SeventhBall::ShowJolly << "NoConditions";
    QTest::newRow("no mode chosen, colour") << Mode::None << SeventhBall::ShowRandomColor << "NoConditions";
    QTest::newRow("only even, Jolly") << Mode::OnlyEven << SeventhBall::ShowJolly << "OnlyEven";
    QTest::newRow("only odd, no look chosen") << Mode::OnlyOdd << SeventhBall::None << "OnlyOdd";
    QTest::newRow("by name, colour") << Mode::ByName << SeventhBall::ShowRandomColor << "ByName";
}

void HistoryMainFormTest::shouldAppendEachDrawThatRanToItsEnd()
{
    QFETCH(Mode, mode);
    QFETCH(SeventhBall, seventh);
    QFETCH(QString, modeName);
    // A name is set in every row, though only ByName uses it, so the final check can look for it
    // in any mode.
    setConditions(mode, seventh, QStringLiteral("Wordsworth"));
    const bool jolly = seventh == SeventhBall::ShowJolly;
    // The records are in the file by the time the draw says it is over.
    QStringList linesAtFinish;
    // The lambda copies the file when drawFinished fires; comparing that copy with the file after
    // newSerie returns shows nothing was written after the signal.
    connect(m_form.get(), &MainForm::drawFinished, this, [&] { linesAtFinish = historyLines(); });

    for (int draw = 1; draw <= 2; ++draw) {
        // One second back because the stamp has whole seconds: a draw starting at 10.7 s is
        // stamped 10, below a bound of 10.7 but not below 9.7.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        m_form->newSerie();
        const QStringList lines = historyLines();
        QCOMPARE(linesAtFinish, lines);
        // The header plus two records per draw: 3 lines after the first draw, 5 after the second,
        // so the second draw appends rather than rewriting.
        QCOMPARE(lines.size(), 1 + 2 * draw);
        QCOMPARE(lines.first(), kHeader);
        for (int s = 0; s < 2; ++s) {
            const QStringList fields = lines[1 + 2 * (draw - 1) + s].split(u',');
            QCOMPARE(fields.size(), 11);
            // The stamp must carry an explicit offset such as +01:00; a bare local time or a
            // trailing Z does not match.
            QVERIFY2(fields[0].contains(QRegularExpression(
                         QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))),
                     qPrintable(fields[0]));
            const QDateTime drawnAt = QDateTime::fromString(fields[0], Qt::ISODate);
            QVERIFY2(drawnAt >= before && drawnAt <= QDateTime::currentDateTime().addSecs(1), qPrintable(fields[0]));
            QCOMPARE(fields[1], modeName);
            // Series are numbered 1 and 2 in the file, 0 and 1 in the test.
            QCOMPARE(fields[2], QString::number(s + 1));
            const QStringList shown = shownRow(s);
            QCOMPARE(fields.mid(3, 6), shown.mid(0, 6));
            if (jolly) {
                // With the Jolly shown, field 9 holds what the seventh label shows and the colour
                // field stays empty.
                QCOMPARE(fields[9], shown[6]);
                QCOMPARE(fields[10], QString());
            } else {
                QCOMPARE(fields[9], QString());
                // Otherwise field 9 is empty and field 10 is an index from 1 to 6 into
                // kBallColours; a non-number parses as 0 and fails the range check. Index 3 must
                // match a fill of {0, 0, 255} on the seventh ball, Shape2(6) for series 0 or
                // Shape2(13) for series 1.
                const int colour = fields[10].toInt();
                QVERIFY2(colour >= 1 && colour <= 6, qPrintable(fields[10]));
                FIND_CHILD(ShapeWidget, ball, m_form.get(), QStringLiteral("Shape2(%1)").arg(s == 0 ? 6 : 13));
                QCOMPARE(ball->fillColor(), kBallColours[colour - 1]);
            }
        }
    }
    // The name that seeded a draw is never kept.
    QVERIFY(!readFile(QStringLiteral("config/history.csv")).toUpper().contains("WORDSWORTH"));
}

void HistoryMainFormTest::shouldAppendNothingWithoutConfigFolder()
{
    // With config gone the draw must still show its numbers, must not make the folder again, and
    // must say nothing.
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    MessageCatcher catcher;
    m_form->newSerie();
    // All six of series 0's number labels must hold plain digit strings.
    QCOMPARE(shownRow(0).mid(0, 6).filter(QRegularExpression(QStringLiteral("^\\d+$"))).size(), 6);
    QVERIFY(!QFileInfo::exists(QStringLiteral("config")));
    QCOMPARE(catcher.messages, QStringList());
}

// Runs newSerie from inside QApplication::exec and lets duringDraw act partway through. The outer
// single shot runs once exec starts; it queues duringDraw and then calls newSerie, and since
// newSerie handles events while drawing, duringDraw runs during the draw. When newSerie returns
// the loop is left with code 0.
void HistoryMainFormTest::drawAndWaitFor(const std::function<void()> &duringDraw)
{
    // Inside the program's event loop, as a user's click would come; a loop
    // that does not end is stopped after a while.
    QTimer::singleShot(0, m_form.get(), [this, duringDraw] {
        QTimer::singleShot(0, m_form.get(), duringDraw);
        m_form->newSerie();
        QCoreApplication::exit(0);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Code 99 makes the QCOMPARE below fail after 20 s instead of the test hanging when newSerie
    // never returns.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QCOMPARE(QApplication::exec(), 0);
}

void HistoryMainFormTest::shouldAppendNeitherARefusedNorAStoppedDraw()
{
    MessageCatcher catcher;
    // Refused: the range holds too few numbers.
    ConditionSet tooSmall;
    tooSmall.HighBound = QStringLiteral("5");
    m_form->applyConditions(tooSmall);
    m_form->newSerie();
    // Exactly one message, and the refusal must not create the history file even though config
    // exists.
    QCOMPARE(catcher.messages.size(), 1);
    QVERIFY(!QFileInfo::exists(QStringLiteral("config/history.csv")));

    // Stopped: the window closes while the numbers are being shown.
    m_form->applyConditions(ConditionSet());
    bool closedDuringDraw = false;
    drawAndWaitFor([&] {
        // Records whether the draw was still running when the close came, proving the close hit
        // mid-draw and not after it.
        closedDuringDraw = m_form->isDrawing();
        m_form->close();
    });
    QVERIFY(closedDuringDraw);
    QVERIFY(!QFileInfo::exists(QStringLiteral("config/history.csv")));
}

void HistoryMainFormTest::shouldSayEachCauseOnceAndNoteTheDrawsNotKept()
{
    // Counts every draw that reached its end, whether it was kept or not.
    QSignalSpy finished(m_form.get(), &MainForm::drawFinished);
    MessageCatcher catcher;
    QList<QStringList> shown;
    // Runs the given number of draws and keeps both series' labels of each, 7 + 7 = 14 per draw.
    const auto draw = [&](int times) {
        for (int i = 0; i < times; ++i) {
            m_form->newSerie();
            shown << shownRow(0) + shownRow(1);
        }
    };
    // Each caught message reads as title|text; the cause follows this fixed prefix.
    const QString saved = QStringLiteral("Drawlark|The history could not be saved: ");
    // A folder that cannot be written: said once for two draws.
    QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::ExeOwner));
    {
        PermissionsBindRoot bound;
        draw(2);
    }
    QCOMPARE(catcher.messages, QStringList{saved + "Permission denied"});
    // Another cause is news, once; the first one again is not.
    QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A folder under the history file's name makes the write fail with a different cause, Is a
    // directory.
    QVERIFY(QDir().mkpath(QStringLiteral("config/history.csv")));
    draw(2);
    QVERIFY(QDir(QStringLiteral("config/history.csv")).removeRecursively());
    // Back to the first cause: no third message may follow, so only a cause not yet said is
    // reported.
    QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::ExeOwner));
    {
        PermissionsBindRoot bound;
        draw(1);
    }
    QCOMPARE(catcher.messages, (QStringList{saved + "Permission denied", saved + "Is a directory"}));
    // 2 + 2 + 1 = 5 draws, each finishing although none was kept.
    QCOMPARE(finished.count(), 5);
    // Every draw showed its numbers all the same.
    for (const QStringList &row : shown)
        QCOMPARE(row.filter(QRegularExpression(QStringLiteral("^\\d+$"))).size(), 14);

    // The history window says that draws of this session were not kept.
    QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    FIND_CHILD(QAction, history, m_form.get(), QStringLiteral("mnuHistory"));
    history->trigger();
    FIND_CHILD(QWidget, window, m_form.get(), QStringLiteral("frmHistory"));
    FIND_CHILD(QLabel, notice, window, QStringLiteral("lblNotice"));
    QVERIFY(notice->isVisibleTo(window));
    // The notice joins the count of draws not kept with a cause on a second line.
    QCOMPARE(notice->text(), QStringLiteral("Draws of this session that could not be kept in the history: 5\n"
                                            "The history could not be saved: Permission denied"));
    // It counts on after each draw while it is open; a kept draw adds none.
    m_form->newSerie();
    QVERIFY(notice->text().startsWith(
        QStringLiteral("Draws of this session that could not be kept in the history: 5\n")));
    // The history file went with the directory, so the kept draw makes it anew: the header and two
    // records.
    QCOMPARE(historyLines().size(), 3);
}

void HistoryMainFormTest::shouldSayOnceThatTheHistoryCannotBeCutDown()
{
    // More records than the file keeps, in a folder where the file can be
    // appended to but no file can be made: the trim fails, the draws are kept.
    QByteArray file = kHeader.toLatin1() + "\r\n";
    // The records are all one fixed line; only their count, kHistoryTrimAbove, matters.
    const QByteArray record = "2026-12-01T10:00:00+01:00,NoConditions,1,1,2,3,4,5,6,7,\r\n";
    for (int i = 0; i < kHistoryTrimAbove; ++i)
        file += record;
    writeFile(QStringLiteral("config/history.csv"), file);
    // The lock file is made now, while files can still be created in config.
    writeFile(QStringLiteral("config/history.csv.lock"), {});
    QVERIFY(QFile::setPermissions(QStringLiteral("config"), QFile::ReadOwner | QFile::ExeOwner));
    MessageCatcher catcher;
    {
        PermissionsBindRoot bound;
        for (int draw = 0; draw < 3; ++draw)
            m_form->newSerie();
    }
    // Three draws, each over the limit, yet one message only.
    QCOMPARE(catcher.messages,
             QStringList{"Drawlark|The history could not be cut down to its newest records: Permission denied"});
    const QStringList lines = historyLines();
    // Nothing was cut: the header, the kHistoryTrimAbove old records and three draws' six new
    // ones, with the old bytes unchanged at the front.
    QCOMPARE(lines.size(), 1 + kHistoryTrimAbove + 6);
    QCOMPARE(readFile(QStringLiteral("config/history.csv")).left(file.size()), file);
}

void HistoryMainFormTest::shouldKeepCheckAndChartWhatWasShown()
{
    // Three numbers shown: the history holds those three, a check counts
    // matches among them only, and the chart counts three a series.
    ConditionSet set;
    // Only three of the six slots are shown for each series.
    set.ExtractCount = QStringLiteral("3");
    m_form->applyConditions(set);
    constexpr int kDraws = 10;
    for (int draw = 0; draw < kDraws; ++draw)
        m_form->newSerie();
    const QStringList records = historyLines().mid(1);
    QCOMPARE(records.size(), 2 * kDraws);
    for (const QString &line : records) {
        const QStringList fields = line.split(u',');
        // Field 5, the third number, must be filled and fields 6 to 8 empty, so hidden slots are
        // not recorded.
        QVERIFY2(!fields[5].isEmpty() && fields[6].isEmpty() && fields[7].isEmpty() && fields[8].isEmpty(),
                 qPrintable(line));
    }
    const QStringList last = shownRow(0); // the last draw's first series
    // The second-to-last record is the last draw's series 0: of 20 records, index 18.
    QCOMPARE(records[2 * kDraws - 2].split(u',').mid(3, 6), last.mid(0, 6));

    FIND_CHILD(QAction, history, m_form.get(), QStringLiteral("mnuHistory"));
    history->trigger();
    FIND_CHILD(QWidget, window, m_form.get(), QStringLiteral("frmHistory"));
    FIND_CHILD(QTableView, table, window, QStringLiteral("tblHistory"));
    // The table lists one row per series, 20 in all.
    QCOMPARE(table->model()->rowCount(), 2 * kDraws);

    // The official draw: the three numbers shown, and three that no series
    // of the last draw holds.
    QStringList official = last.mid(0, 3);
    // Counts up from 1, skipping numbers already chosen, any number in the last draw's series 1
    // and that draw's series-0 seventh label, until six are chosen. Example: first three 4 9 12,
    // series 1 holding 1 and 2: the filler is 3, 5, 6.
    for (int n = 1; official.size() < 6; ++n) {
        const QString number = QString::number(n);
        if (!official.contains(number) && !shownRow(1).contains(number) && number != last[6])
            official << number;
    }
    for (int i = 0; i < 6; ++i) {
        FIND_CHILD(QLineEdit, box, window, QStringLiteral("txtDraw(%1)").arg(i));
        box->setText(official[i]);
    }
    FIND_CHILD(QPushButton, check, window, QStringLiteral("cmdCheck"));
    check->click();
    // The match count sits in the last column.
    const int matches = table->model()->columnCount() - 1;
    // Best first: the series whose three numbers were all drawn.
    QCOMPARE(table->model()->index(0, matches).data().toString(), QStringLiteral("3"));
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        // A count may carry a suffix after '+', so only the part before it is read: "2+1" gives 2.
        const int count = table->model()->index(row, matches).data().toString().section(u'+', 0, 0).toInt();
        QVERIFY(count <= 3);
        for (int column = 6; column < 9; ++column)
            QVERIFY(table->model()->index(row, column).data().toString().isEmpty());
    }

    // The chart: three numbers for each of the 20 series, 60 in all.
    FIND_CHILD(QChartView, chart, window, QStringLiteral("chartFrequency"));
    // Each bar of the first set is how often a number was counted, so the bars add up to 3 × 20 =
    // 60.
    const auto bars = chart->chart()->series();
    QVERIFY(!bars.isEmpty());
    const auto *barSeries = qobject_cast<QBarSeries *>(bars.first());
    QVERIFY(barSeries);
    double total = 0;
    for (int i = 0; i < barSeries->barSets().first()->count(); ++i)
        total += barSeries->barSets().first()->at(i);
    QCOMPARE(total, 3.0 * 2 * kDraws);
    // 49 numbers need 245 numbers counted: 185 more, in series of three.
    QCOMPARE(chart->chart()->title(),
             m_form->state().historyTexts.text(HistoryText::MoreSeriesNeeded, QStringLiteral("62")));
}

void HistoryMainFormTest::shouldTakeAnyRangeOfTheSettingsFile_data()
{
    // Each row gives the bounds as typed into the settings file, whether a draw may run, and
    // whether the chart gets bars.
    QTest::addColumn<QByteArray>("high");
    QTest::addColumn<QByteArray>("low");
    QTest::addColumn<bool>("drawable");
    QTest::addColumn<bool>("bars");

    // Inverted bounds, equal bounds (one number) and 1 to 6 (six numbers) are all refused.
    QTest::newRow("inverted") << QByteArray("1") << QByteArray("49") << false << false;
    QTest::newRow("equal bounds") << QByteArray("10") << QByteArray("10") << false << false;
    QTest::newRow("six numbers") << QByteArray("6") << QByteArray("1") << false << false;
    // The high bound does not fit 16 bits and keeps the old 49, below the new low.
    QTest::newRow("old high below the new low") << QByteArray("99999") << QByteArray("60") << false << false;
    // From seven numbers on a draw runs; -49 to -1 shows negative ranges are taken as they stand.
    // The two widest rows run but get no bars.
    QTest::newRow("seven numbers") << QByteArray("7") << QByteArray("1") << true << true;
    QTest::newRow("below zero") << QByteArray("-1") << QByteArray("-49") << true << true;
    QTest::newRow("the 16-bit edges") << QByteArray("32767") << QByteArray("-32768") << true << false;
    QTest::newRow("wider than the chart draws") << QByteArray("500") << QByteArray("1") << true << false;
}

void HistoryMainFormTest::shouldTakeAnyRangeOfTheSettingsFile()
{
    QFETCH(QByteArray, high);
    QFETCH(QByteArray, low);
    QFETCH(bool, drawable);
    QFETCH(bool, bars);
    // A hand-edited settings file, read at start.
    m_form.reset();
    // The high and low bounds are the ninth and tenth lines of the file; the lines around them are
    // fixed.
    writeFile(QStringLiteral("config/drawlark.cfg"),
              "0\r\n0\r\n1\r\n0\r\n0\r\n\r\n\r\n\r\n" + high + "\r\n" + low + "\r\n6\r\n1\r\n0\r\n\r\n");
    // Made and started by hand rather than by startMainWindow, so Startup::start reads the file
    // written above.
    m_form = std::make_unique<MainForm>();
    Startup::start(*m_form);
    m_form->show();
    // The refusal text comes from the running state, so the check holds for whatever texts are
    // loaded.
    const QString refusal = m_form->state().ErrorText.message(Message::RangeTooSmall);

    // The history window at its first opening, on an empty history, then
    // after a draw (or its refusal).
    MessageCatcher catcher;
    FIND_CHILD(QAction, history, m_form.get(), QStringLiteral("mnuHistory"));
    history->trigger();
    FIND_CHILD(QWidget, window, m_form.get(), QStringLiteral("frmHistory"));
    FIND_CHILD(QChartView, chart, window, QStringLiteral("chartFrequency"));
    const QString waiting = QStringLiteral("The p-value shows once ");
    // Before any draw the chart title either waits for data or already gives the refusal.
    QVERIFY2(drawable ? chart->chart()->title().startsWith(waiting) : chart->chart()->title() == refusal,
             qPrintable(chart->chart()->title()));

    QSignalSpy finished(m_form.get(), &MainForm::drawFinished);
    m_form->newSerie();
    // A refused range finishes no draw, says only the refusal and leaves no history file; a
    // runnable one writes the header and two records.
    QCOMPARE(finished.count(), drawable ? 1 : 0);
    QCOMPARE(catcher.texts(), drawable ? QStringList() : QStringList{refusal});
    QCOMPARE(historyLines().size(), drawable ? 3 : 0);
    QVERIFY2(drawable ? chart->chart()->title().startsWith(waiting) : chart->chart()->title() == refusal,
             qPrintable(chart->chart()->title()));
    QCOMPARE(!chart->chart()->series().isEmpty(), bars);

    // A check of six numbers of the range, or its refusal.
    catcher.messages.clear();
    // Six numbers from the low bound up, which fit any drawable range since it holds at least
    // seven.
    const int first = m_form->range().Low;
    for (int i = 0; i < 6; ++i) {
        FIND_CHILD(QLineEdit, box, window, QStringLiteral("txtDraw(%1)").arg(i));
        box->setText(QString::number(first + i));
    }
    FIND_CHILD(QPushButton, check, window, QStringLiteral("cmdCheck"));
    check->click();
    QCOMPARE(catcher.texts(), drawable ? QStringList() : QStringList{refusal});
    FIND_CHILD(QTableView, table, window, QStringLiteral("tblHistory"));
    // The table holds the two series of the single draw.
    QCOMPARE(table->model()->rowCount(), drawable ? 2 : 0);
    if (drawable)
        QVERIFY(!table->model()->index(0, table->model()->columnCount() - 1).data().toString().isEmpty());
}

void HistoryMainFormTest::shouldOfferTheEntriesAtTheEndOfOptions()
{
    FIND_CHILD(QMenu, options, m_form.get(), QStringLiteral("op"));
    FIND_CHILD(QMenu, languages, m_form.get(), QStringLiteral("Cha"));
    FIND_CHILD(QMenu, games, m_form.get(), QStringLiteral("mnuGame"));
    QList<QAction *> actions = options->actions();
    // The language and game menus, the three entries, the news switch on its
    // own, and the numbers to leave out on their own.
    QCOMPARE(actions.size(), 9);
    QVERIFY(actions[7]->isSeparator());
    QCOMPARE(actions[8]->objectName(), QStringLiteral("mnuExclude"));
    // After takeAt(1) drops the game menu the list reads languages, History, Copy, Save,
    // separator, News, separator, Exclude, so the three entries sit at 1 to 3.
    QCOMPARE(actions[0], languages->menuAction());
    QCOMPARE(actions.takeAt(1), games->menuAction());
    QVERIFY(actions[4]->isSeparator());
    QCOMPARE(actions[5]->objectName(), QStringLiteral("mnuNews"));
    QCOMPARE(actions[5]->text(), QStringLiteral("&News"));
    QVERIFY(actions[5]->isCheckable());
    // The news entry starts checked.
    QVERIFY(actions[5]->isChecked());
    struct Expected { const char *name, *caption, *key; };
    const Expected expected[3] = {
        {"mnuHistory", "&History", "Ctrl+H"}, {"mnuCopy", "&Copy", "Ctrl+C"}, {"mnuSave", "&Save picture...", "Ctrl+S"}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions[i + 1]->objectName(), QString::fromLatin1(expected[i].name));
        QCOMPARE(actions[i + 1]->text(), QString::fromLatin1(expected[i].caption));
        QCOMPARE(actions[i + 1]->shortcut(), QKeySequence(QString::fromLatin1(expected[i].key)));
    }
    // History is the history window's business: the main window only asks.
    QSignalSpy asked(m_form.get(), &MainForm::historyRequested);
    // The shortcut and the menu entry each emit historyRequested once.
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(asked.count(), 1);
    actions[1]->trigger();
    QCOMPARE(asked.count(), 2);
}

void HistoryMainFormTest::shouldLabelTheEntriesFromTheLanguage()
{
    // Two language files in the working folder; FillLanguageMenu lists them, and the test takes
    // them as ln1(0) and ln1(1) in this order.
    writeLanguage(QStringLiteral("Deutsch"),
                  "*2Ende\r\n*HVerlauf\r\n*HKopieren\r\n*HBild speichern...\r\n*H\r\n**\r\n");
    writeLanguage(QStringLiteral("Kurz"), "*2Exit\r\n*HGeschichte\r\n**\r\n");
    m_form->FillLanguageMenu();
    QSignalSpy applied(m_form.get(), &MainForm::languageApplied);
    // Reads the three captions, with a placeholder for any entry that is missing.
    const auto captions = [this] {
        QStringList result;
        for (const char *name : {"mnuHistory", "mnuCopy", "mnuSave"}) {
            const auto *entry = m_form->findChild<QAction *>(QString::fromLatin1(name));
            result << (entry ? entry->text() : QStringLiteral("<none>"));
        }
        return result;
    };
    // Every language file is read anew, so the second one keeps only what it gives.
    FIND_CHILD(QAction, deutsch, m_form.get(), QStringLiteral("ln1(0)"));
    FIND_CHILD(QAction, kurz, m_form.get(), QStringLiteral("ln1(1)"));
    deutsch->trigger();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(captions(), (QStringList{"Verlauf", "Kopieren", "Bild speichern..."}));
    // With the first file applied the DateColumn text reads empty.
    QCOMPARE(m_form->state().historyTexts.text(HistoryText::DateColumn), QString());
    kurz->trigger();
    QCOMPARE(applied.count(), 2);
    // The second file gives only a History caption; Copy and Save show "&Copy" and "&Save
    // picture..." again and DateColumn reads "Date and time".
    QCOMPARE(captions(), (QStringList{"Geschichte", "&Copy", "&Save picture..."}));
    QCOMPARE(m_form->state().historyTexts.text(HistoryText::DateColumn), QStringLiteral("Date and time"));
}

void HistoryMainFormTest::shouldCopyTheSeriesOnDisplay_data()
{
    QTest::addColumn<SeventhBall>("seventh");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("shown");
    // A count above six still shows six slots, so 49 and 6 both leave all six visible, while 3 and
    // 1 show fewer.
    QTest::newRow("Jolly") << SeventhBall::ShowJolly << "49" << 6;
    QTest::newRow("colour") << SeventhBall::ShowRandomColor << "6" << 6;
    QTest::newRow("three shown, Jolly") << SeventhBall::ShowJolly << "3" << 3;
    QTest::newRow("one shown, colour") << SeventhBall::ShowRandomColor << "1" << 1;
}

void HistoryMainFormTest::shouldCopyTheSeriesOnDisplay()
{
    QFETCH(SeventhBall, seventh);
    QFETCH(QString, count);
    QFETCH(int, shown);
    ConditionSet set;
    set.seventhBall = seventh;
    set.ExtractCount = count;
    m_form->applyConditions(set);
    FIND_CHILD(QAction, copy, m_form.get(), QStringLiteral("mnuCopy"));
    for (int draw = 1; draw <= 2; ++draw) {
        m_form->newSerie();
        // Copy runs straight after each draw, while its series are on display.
        copy->trigger();
        // What the window shows: the visible slots, and the Jolly.
        QStringList lines;
        // The expected text: each series' visible labels joined by spaces, then "+" and the Jolly
        // when it is shown, the series on separate lines; three shown with the Jolly reads like "4
        // 17 33 + 21".
        for (int s = 0; s < 2; ++s) {
            QStringList visible;
            for (int k = 0; k < 6; ++k) {
                FIND_CHILD(QLabel, label, m_form.get(), QStringLiteral("Label1(%1)").arg(k + 9 * s));
                if (label->isVisibleTo(m_form.get()))
                    visible << label->text();
            }
            QCOMPARE(visible.size(), shown);
            if (seventh == SeventhBall::ShowJolly)
                visible << "+" << shownRow(s)[6];
            lines << visible.join(u' ');
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
        // The history keeps the numbers shown, the fields after them empty.
        const QStringList records = historyLines().mid(1);
        // Two records per draw so far.
        QCOMPARE(records.size(), 2 * draw);
        for (int s = 0; s < 2; ++s)
            QCOMPARE(records[2 * (draw - 1) + s].split(u',').mid(3, 6), shownRow(s).mid(0, 6));
    }
}

void HistoryMainFormTest::shouldCopyNothingWithoutSeriesOnDisplay()
{
    FIND_CHILD(QAction, copy, m_form.get(), QStringLiteral("mnuCopy"));
    // A text set by the test must survive every copy that has nothing to copy.
    const QString before = QStringLiteral("the user's own text");
    QGuiApplication::clipboard()->setText(before);
    copy->trigger(); // before the first draw
    QCOMPARE(QGuiApplication::clipboard()->text(), before);

    // During a draw, after one that left its series on display.
    m_form->newSerie();
    setConditions(Mode::OnlyEven, SeventhBall::ShowJolly);
    int copiesDuringDraw = 0;
    QTimer copier;
    // The zero-interval timer fires while newSerie handles events; it presses Ctrl+C only while
    // drawing and once label 9 shows something, so a copy mid-draw would find text to copy, yet
    // must leave the clipboard alone.
    connect(&copier, &QTimer::timeout, this, [&] {
        if (m_form->isDrawing() && !labelText(9).isEmpty()) {
            ++copiesDuringDraw;
            QTest::keyClick(m_form.get(), Qt::Key_C, Qt::ControlModifier);
        }
    });
    copier.start(0);
    m_form->newSerie();
    copier.stop();
    // At least one copy must have been tried mid-draw, or the clipboard check proves nothing.
    QVERIFY(copiesDuringDraw > 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), before);

    // After a draw that was refused: the reset left nothing on display.
    ConditionSet tooSmall;
    tooSmall.HighBound = QStringLiteral("5");
    m_form->applyConditions(tooSmall);
    MessageCatcher catcher;
    // A refused draw resets the display, so the copy after it has nothing to take.
    m_form->newSerie();
    QCOMPARE(catcher.messages.size(), 1);
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), before);
}

void HistoryMainFormTest::shouldSaveThePicture_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("pdf");
    // Answers are relative to the working folder. A pdf ending in any case gives PDF, no ending
    // gives .png, and another ending is kept with .png added: draw.jpg becomes draw.jpg.png.
    QTest::newRow("png") << "pictures/draw.png" << "pictures/draw.png" << false;
    QTest::newRow("pdf") << "pictures/draw.pdf" << "pictures/draw.pdf" << true;
    QTest::newRow("PDF in capitals") << "pictures/DRAW.PDF" << "pictures/DRAW.PDF" << true;
    QTest::newRow("no ending: png") << "pictures/draw" << "pictures/draw.png" << false;
    QTest::newRow("other ending: png added") << "pictures/draw.jpg" << "pictures/draw.jpg.png" << false;
}

void HistoryMainFormTest::shouldSaveThePicture()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    QFETCH(bool, pdf);
    QVERIFY(QDir().mkdir(QStringLiteral("pictures")));
    m_form->newSerie();
    QString proposed;
    QStringList types;
    // Stands in for the file dialog: records the proposed path and each offered type as
    // name|suffix, and answers an absolute path, or an empty string as a cancel.
    m_form->setSavePathQuestion([&](const QString &p, const QList<SaveFileType> &offered) {
        proposed = p;
        for (const SaveFileType &type : offered)
            types << type.name + u'|' + type.suffix;
        return answer.isEmpty() ? QString() : QDir::current().absoluteFilePath(answer);
    });
    MessageCatcher catcher;
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(catcher.messages, QStringList());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The first proposal lies in the standard Pictures folder and is named from a fixed prefix,
    // today's date and four digits, ending .png.
    QCOMPARE(QFileInfo(proposed).path(), pictures);
    QVERIFY2(QFileInfo(proposed).fileName().contains(QRegularExpression(
                 "^drawlark-" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + "-\\d{4}\\.png$")),
             qPrintable(proposed));
    QCOMPARE(types, (QStringList{"PNG picture|png", "PDF document|pdf"}));
    // Exactly one file was written to pictures.
    QCOMPARE(QDir(QStringLiteral("pictures")).entryList(QDir::Files), QStringList{QFileInfo(saved).fileName()});
    // The next picture is proposed where this one went, a cancelled dialog
    // changing nothing.
    answer.clear();
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QFileInfo(proposed).path(), QDir(QStringLiteral("pictures")).absolutePath());
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QFileInfo(proposed).path(), QDir(QStringLiteral("pictures")).absolutePath());

    if (!pdf) {
        const QImage image(saved, "PNG");
        QVERIFY(!image.isNull());
        // A PNG has the size of the window's picture.
        QCOMPARE(image.size(), m_form->windowPicture().size());
        return;
    }
    // A PDF is checked by an external PDF inspection program for exactly one page, with a 30 s
    // limit.
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {saved});
    QVERIFY(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromLocal8Bit(pdfinfo.readAllStandardOutput());
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
}

void HistoryMainFormTest::shouldGiveTheNameItsEndingBeforeTheDialogCloses_data()
{
    QTest::addColumn<int>("type"); // 0 PNG, 1 PDF, as the dialog lists them
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("asked"); // the file the question names; "" for no question
    QTest::addColumn<int>("answer"); // to the question before replacing it
    QTest::addColumn<QString>("saved"); // "" for nothing saved

    // NoButton marks rows where no question is expected.
    const int none = QMessageBox::NoButton, yes = QMessageBox::Yes, no = QMessageBox::No;
    const QStringList nothing;
    // The ending follows the chosen type only when the name has none: draw.png with PDF chosen
    // stays PNG, and draw.jpg gets .png added.
    QTest::newRow("PDF chosen, bare name") << 1 << "draw" << nothing << "" << none << "draw.pdf";
    QTest::newRow("PNG chosen, bare name") << 0 << "draw" << nothing << "" << none << "draw.png";
    QTest::newRow("PDF chosen, named .png") << 1 << "draw.png" << nothing << "" << none << "draw.png";
    QTest::newRow("another ending") << 0 << "draw.jpg" << nothing << "" << none << "draw.jpg.png";
    // When the file that would be written exists, the dialog asks about that name; No saves
    // nothing, Yes replaces it.
    QTest::newRow("bare name of a file there, kept")
        << 1 << "draw" << QStringList{"draw.pdf"} << "draw.pdf" << no << "";
    QTest::newRow("bare name of a file there, replaced")
        << 1 << "draw" << QStringList{"draw.pdf"} << "draw.pdf" << yes << "draw.pdf";
    QTest::newRow("another ending, file there, kept")
        << 0 << "draw.jpg" << QStringList{"draw.jpg.png"} << "draw.jpg.png" << no << "";
    // The name typed is a file too, but not the one written: no question
    // about it, and it stays as it is.
    QTest::newRow("another ending, only the typed name there")
        << 0 << "draw.jpg" << QStringList{"draw.jpg"} << "" << none << "draw.jpg.png";
    QTest::newRow("another ending, both there, kept")
        << 0 << "draw.jpg" << QStringList{"draw.jpg", "draw.jpg.png"} << "draw.jpg.png" << no << "";
    QTest::newRow("another ending, both there, replaced")
        << 0 << "draw.jpg" << QStringList{"draw.jpg", "draw.jpg.png"} << "draw.jpg.png" << yes << "draw.jpg.png";
}

void HistoryMainFormTest::shouldGiveTheNameItsEndingBeforeTheDialogCloses()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QStringList, existing);
    QFETCH(QString, asked);
    QFETCH(int, answer);
    QFETCH(QString, saved);
    QVERIFY(QDir().mkdir(QStringLiteral("pictures")));
    // Existing files get known bytes so the test can prove which were left untouched.
    const QByteArray old = "the user's own file";
    for (const QString &file : existing)
        writeFile(QStringLiteral("pictures/") + file, old);
    m_form->newSerie();

    // Qt's own file dialog, driven as a user would: the type, the name, Enter;
    // then the dialog's question, if it asks one.
    QString proposedAfterType;
    QStringList questions;
    bool typedIn = false;
    bool typedInTheBox = false; // the name box had the focus at Enter
    QTimer user;
    // Polled every 10 ms during the save: a message box is recorded and answered, and a file
    // dialog is filled in once.
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            questions << box->text();
            // NoButton maps to No, so an unexpected question still closes and then fails the
            // comparison of questions.
            box->button(QMessageBox::StandardButton(answer == QMessageBox::NoButton ? QMessageBox::No : answer))
                ->click();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        if (typedIn) { // still open: the question was answered No
            dialog->reject();
            return;
        }
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(types && name);
        // Key_Down moves the type box from PNG, first in the list, to PDF.
        if (type == 1)
            QTest::keyClick(types, Qt::Key_Down);
        // Read after the type change, to show the proposed name's ending followed the type.
        proposedAfterType = name->text();
        // An absolute path, so the save lands in pictures whatever folder the dialog opened in.
        name->setText(QDir::current().absoluteFilePath(QStringLiteral("pictures/") + typed));
        typedIn = true;
        // From the event loop, not from within this timer, which must go on
        // to answer the question that Enter may bring.
        name->setFocus();
        QMetaObject::invokeMethod(
            name,
            [name, &typedInTheBox] {
                typedInTheBox = name->hasFocus();
                QTest::keyClick(name, Qt::Key_Return);
            },
            Qt::QueuedConnection);
    });
    user.start(10);
    // Ctrl+S opens Qt's dialog, and the click returns once the dialog has closed, after which the
    // timer is stopped.
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    user.stop();

    QVERIFY(typedIn);
    // The proposed name took the ending of the type chosen.
    QVERIFY2(proposedAfterType.endsWith(type == 1 ? QStringLiteral(".pdf") : QStringLiteral(".png")),
             qPrintable(proposedAfterType));
    // Enter must have reached the name box and not another widget.
    QVERIFY(typedInTheBox);
    // One question at most, about the file that would be replaced.
    if (asked.isEmpty())
        QCOMPARE(questions, QStringList());
    else
        QCOMPARE(questions, QStringList{asked + " already exists.\nDo you want to replace it?"});
    // The folder must hold the existing files plus the saved one if new, sorted for comparison
    // with the listing.
    QStringList expected = existing;
    if (!saved.isEmpty() && !existing.contains(saved))
        expected << saved;
    expected.sort();
    QCOMPARE(QDir(QStringLiteral("pictures")).entryList(QDir::Files), expected);
    // Every file other than the saved one keeps its old bytes, so a typed name that was not
    // written stays as it was.
    for (const QString &file : existing) {
        if (file != saved)
            QCOMPARE(readFile(QStringLiteral("pictures/") + file), old);
    }
    if (saved.isEmpty())
        return;
    const QByteArray picture = readFile(QStringLiteral("pictures/") + saved);
    // The saved file must start with the PDF or PNG signature matching its ending.
    QVERIFY(picture.startsWith(saved.endsWith(u"pdf") ? QByteArray("%PDF") : QByteArray("\x89PNG")));
}

void HistoryMainFormTest::shouldNotSaveWhenCancelledOrDrawing()
{
    // The question is counted and always answers empty, as a cancel.
    int asked = 0;
    m_form->setSavePathQuestion([&](const QString &, const QList<SaveFileType> &) {
        ++asked;
        return QString();
    });
    MessageCatcher catcher;
    // A cancelled save must leave the working folder's listing unchanged.
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    FIND_CHILD(QAction, save, m_form.get(), QStringLiteral("mnuSave"));
    save->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    setConditions(Mode::OnlyEven, SeventhBall::ShowJolly);
    int triesDuringDraw = 0;
    QTimer saver;
    // Save is tried on each tick while drawing; it must ask no question and show no message.
    connect(&saver, &QTimer::timeout, this, [&] {
        if (m_form->isDrawing()) {
            ++triesDuringDraw;
            save->trigger();
        }
    });
    saver.start(0);
    m_form->newSerie();
    saver.stop();
    QVERIFY(triesDuringDraw > 0);
    // Still one: no question was asked mid-draw.
    QCOMPARE(asked, 1);
    QCOMPARE(catcher.messages, QStringList());
}

void HistoryMainFormTest::shouldSayWhyThePictureCannotBeSaved_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reason");
    // Each answer fails a different way; the message gives the system's reason followed by the
    // answered path in brackets.
    QTest::newRow("a folder") << "afolder.png" << "Filename refers to a directory (afolder.png)";
    QTest::newRow("a missing folder") << "missing/draw.pdf" << "No such file or directory (missing/draw.pdf)";
    QTest::newRow("a read-only folder") << "readonly/draw.png" << "Permission denied (readonly/draw.png)";
}

void HistoryMainFormTest::shouldSayWhyThePictureCannotBeSaved()
{
    QFETCH(QString, answer);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkdir(QStringLiteral("afolder.png")));
    QVERIFY(QDir().mkdir(QStringLiteral("readonly")));
    // readonly loses write access, so no file can be made inside it.
    QVERIFY(QFile::setPermissions(QStringLiteral("readonly"), QFile::ReadOwner | QFile::ExeOwner));
    m_form->setSavePathQuestion([&](const QString &, const QList<SaveFileType> &) { return answer; });
    MessageCatcher catcher;
    {
        PermissionsBindRoot bound;
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    }
    // Write access returns before any check, so a failed check cannot leave a folder that cleanup
    // is unable to empty.
    QFile::setPermissions(QStringLiteral("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(catcher.messages.size(), 1);
    QCOMPARE(catcher.messages[0], QStringLiteral("Drawlark|The picture could not be saved: ") + reason);
    // Nothing was written inside either folder, and the missing folder was not made.
    QCOMPARE(QDir(QStringLiteral("readonly")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(QStringLiteral("afolder.png")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(QStringLiteral("missing")));
}

// QTEST_MAIN calls initMain before making the application, then runs every private slot with init
// and cleanup around each.
QTEST_MAIN(HistoryMainFormTest)
#include "tst_history_mainform.moc"
