// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/history/historywindow.h"

#include "core/files/filereplace.h"
#include "core/files/keptfiles.h"
#include "core/history/fairness.h"
#include "core/history/historyfile.h"
#include "core/history/odds.h"
#include "core/history/ticketcheck.h"
#include "core/program/programstate.h"
#include "widgets/messagebox.h"
#include "windows/history/historymodel.h"
#include "windows/history/seasonview.h"

#include <QAccessible>
#include <QCheckBox>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The odds table's columns.
enum OddsColumn : quint8 { OddsMatches, OddsFound, OddsExpected, OddsChance, OddsColumnCount };

// numbers: how many the draw's boxes take in all (the extras' among them);
// range: that of the box at fault.
QString problemText(const ProgramState &state, const DrawProblem &problem, int numbers, Range range)
{
    const HistoryTexts &texts = state.historyTexts;
    switch (problem.kind) {
    case DrawProblem::TooFew:
        // The history's own wording asks for six.
        return numbers == 6 ? texts.text(HistoryText::TooFewNumbers)
                            : state.gameTexts.text(GameText::TooFewNumbers, QString::number(numbers));
    case DrawProblem::NotANumber:
        // With the numbers the box can hold, so that the user sees the way.
        return texts.text(HistoryText::NotANumber, problem.value, QString::number(range.Low),
                          QString::number(range.High));
    case DrawProblem::Repeated:
        return texts.text(HistoryText::Repeated, problem.value);
    case DrawProblem::RangeRefused:
        break;
    }
    return state.ErrorText.message(Message::RangeTooSmall);
}

// A draw as the odds caption gives it, as lotteries print it: "1 2 3 4 5 6
// + 7", "5 12 23 34 45 + 2 9".
QString drawText(const OfficialDraw &draw)
{
    QStringList parts;
    for (const int n : draw.drawnNumbers())
        parts << QString::number(n);
    if (draw.bonus)
        parts << QStringLiteral("+") << QString::number(*draw.bonus);
    if (draw.extraCount > 0)
        parts << QStringLiteral("+");
    for (const int n : draw.drawnExtras())
        parts << QString::number(n);
    return parts.join(u' ');
}

QPushButton *addButton(QWidget *parent, const char *name, QBoxLayout *layout)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

// The chart's caption: the p-value, how many more series it needs, or why
// nothing is counted.
QString chartCaption(const HistoryTexts &texts, const ErrorTexts &errors, const LanguageFormats &formats,
                     const Frequency &frequency)
{
    switch (frequency.state) {
    case Frequency::State::Refused:
        break;
    case Frequency::State::Waiting:
        return texts.text(HistoryText::MoreSeriesNeeded, formats.count(frequency.moreSeriesNeeded));
    case Frequency::State::Tested:
        return texts.text(HistoryText::PValueCaption, formats.pValue(frequency.pValue));
    }
    return errors.message(Message::RangeTooSmall);
}

// The places (0 for the range's low end) of the numbers the chart's number
// axis names: all of a range of up to 20; on a wider one the first, every
// multiple of the step (5, or 10 beyond 50 numbers) and the last, leaving out
// a multiple too close to either end for two labels.
QList<int> axisLabelPlaces(Range range)
{
    const int size = range.size();
    QList<int> places;
    if (size <= 20) {
        for (int i = 0; i < size; ++i)
            places << i;
        return places;
    }
    const int step = size <= 50 ? 5 : 10;
    places << 0;
    // The first multiple above the low end, for a negative one too.
    const int firstMultiple = (range.Low >= 0 ? range.Low / step : -((-range.Low + step - 1) / step)) * step + step;
    for (int number = firstMultiple; number < range.High; number += step) {
        const int place = number - range.Low;
        if (place >= step / 2 && range.High - number >= step / 2)
            places << place;
    }
    places << size - 1;
    return places;
}

// The step between the count axis's ticks: the least of 1, 2, 5, 10, 20, ...
// that marks 0..top in at most five steps, which the chart's height holds.
int countInterval(double top)
{
    constexpr int kMostSteps = 5;
    for (int decade = 1;; decade *= 10) {
        for (const int step : {decade, 2 * decade, 5 * decade}) {
            if (top / step <= kMostSteps)
                return step;
        }
    }
}

} // namespace

HistoryWindow::HistoryWindow(const ProgramState &state, QWidget *parent)
    : QWidget(parent, Qt::Window), m_state(state), m_model(new HistoryModel(this))
{
    setObjectName(QStringLiteral("frmHistory"));
    resize(960, 720);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tblHistory"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    // Fixed widths: measuring the contents would visit every record.
    const QFontMetrics metrics = m_table->fontMetrics();
    const int digits = metrics.horizontalAdvance(QStringLiteral("0000"));
    for (int column = HistoryModel::FirstNumber; column < HistoryModel::SeventhBall; ++column)
        m_table->setColumnWidth(column, digits + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto *drawRow = new QHBoxLayout;
    const auto addBox = [&](const QString &name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(6);
        box->setFixedWidth(digits + 12);
        drawRow->addWidget(box);
        connect(box, &QLineEdit::returnPressed, this, &HistoryWindow::check);
        return box;
    };
    m_drawCaption = new QLabel(this);
    m_drawCaption->setObjectName(QStringLiteral("lblDraw"));
    drawRow->addWidget(m_drawCaption);
    for (int i = 0; i < 6; ++i)
        m_draw[i] = addBox(QStringLiteral("txtDraw(%1)").arg(i));
    m_drawCaption->setBuddy(m_draw[0]);
    m_bonusCaption = new QLabel(this);
    m_bonusCaption->setObjectName(QStringLiteral("lblBonus"));
    drawRow->addWidget(m_bonusCaption);
    m_bonus = addBox(QStringLiteral("txtBonus"));
    m_bonusCaption->setBuddy(m_bonus);
    m_extrasCaption = new QLabel(this);
    m_extrasCaption->setObjectName(QStringLiteral("lblExtras"));
    drawRow->addWidget(m_extrasCaption);
    for (int i = 0; i < int(m_extras.size()); ++i)
        m_extras[i] = addBox(QStringLiteral("txtExtra(%1)").arg(i));
    m_extrasCaption->setBuddy(m_extras[0]);
    m_check = addButton(this, "cmdCheck", drawRow);
    drawRow->addStretch();
    m_clear = addButton(this, "cmdClear", drawRow);
    m_export = addButton(this, "cmdExport", drawRow);
    connect(m_check, &QPushButton::clicked, this, &HistoryWindow::check);
    connect(m_clear, &QPushButton::clicked, this, &HistoryWindow::clearHistory);
    connect(m_export, &QPushButton::clicked, this, &HistoryWindow::exportHistoryFile);

    // One row for each prize tier (each number of matches), the best first;
    // as tall and as wide as its cells, which are only read.
    m_odds = new QTableWidget(0, OddsColumnCount, this);
    m_odds->setObjectName(QStringLiteral("tblOdds"));
    m_odds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_odds->setSelectionMode(QAbstractItemView::NoSelection);
    m_odds->setWordWrap(false);
    m_odds->verticalHeader()->hide();
    const int rowHeight = metrics.height() + 4;
    m_odds->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_odds->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_odds->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_odds->horizontalHeader()->setHighlightSections(false);
    m_odds->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_odds->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_odds->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_odds->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_chartView = new QChartView(this);
    m_chartView->setObjectName(QStringLiteral("chartFrequency"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    // The count axis's title whole in every language.
    m_chartView->setMinimumHeight(240);

    m_oddsCaption = new QLabel(this);
    m_oddsCaption->setObjectName(QStringLiteral("lblOdds"));
    m_oddsCaption->setWordWrap(true);
    m_oddsCaption->setTextFormat(Qt::PlainText);

    m_season = new SeasonView(
        this, m_state,
        [this] {
            const QString path = chooseImportPath(m_folders.folder(FileFolders::DrawsImport, QDir::homePath()));
            m_folders.remember(FileFolders::DrawsImport, path);
            return path;
        },
        [this](const QString &title, const QString &fileName, const SaveFileType &type) {
            const QString path = chooseExportPath(
                title, m_folders.proposal(FileFolders::SeasonExport, QDir::homePath(), fileName), type);
            m_folders.remember(FileFolders::SeasonExport, path);
            return path;
        });
    connect(m_season, &SeasonView::imported, this, [this] {
        m_seasonInOdds = true;
        updateOdds();
        // What the import gave is in its tab.
        m_tabs->setCurrentIndex(SeasonTab);
    });

    // Each view in a tab of its own, with the room the window has: the
    // history, the season (its summary, what the last import could not read,
    // its commands and its table, once draws are kept), the odds under their
    // caption, and the chart.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabsHistory"));
    m_tabs->setDocumentMode(true);
    const auto addTab = [this](const char *name) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        m_tabs->addTab(page, QString());
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 6, 0, 0);
        return layout;
    };
    addTab("tabHistory")->addWidget(m_table);

    QVBoxLayout *seasonPage = addTab("tabSeason");
    auto *seasonCommands = new QHBoxLayout;
    seasonCommands->addWidget(m_season->importButton());
    seasonCommands->addWidget(m_season->chooseColumnsBox());
    seasonCommands->addStretch();
    seasonCommands->addWidget(m_season->exportButton());
    seasonPage->addLayout(seasonCommands);
    seasonPage->addWidget(m_season->summary());
    seasonPage->addWidget(m_season->problems());
    seasonPage->addWidget(m_season->table(), 1);
    // Takes the room while there is no season table to show.
    seasonPage->addStretch();

    QVBoxLayout *oddsPage = addTab("tabOdds");
    oddsPage->addWidget(m_oddsCaption);
    oddsPage->addWidget(m_odds, 0, Qt::AlignLeft | Qt::AlignTop);
    oddsPage->addStretch();

    addTab("tabChart")->addWidget(m_chartView);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(drawRow);
    layout->addWidget(m_notice);
    layout->addWidget(m_tabs, 1);

    chooseExportPath = [this](const QString &title, const QString &proposedPath, const SaveFileType &type) {
        return SaveFileDialog::ask(this, title, proposedPath, {type});
    };
    chooseImportPath = [this](const QString &folder) {
        const SeasonTexts &texts = m_state.seasonTexts;
        return QFileDialog::getOpenFileName(this, texts.text(SeasonText::OpenTitle), folder,
                                            m_state.historyTexts.text(HistoryText::CsvFiles)
                                                + QStringLiteral(" (*.csv *.txt *.CSV *.TXT)"));
    };
    tellScreenReaders = [](QAccessibleEvent *event) { QAccessible::updateAccessibility(event); };
    showGameBoxes();
    applyLanguage();
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::setGame(const Game &played)
{
    Game game = played;
    game.drawn = std::clamp(game.drawn, 1, int(m_draw.size()));
    game.extras.count = std::clamp(game.extras.count, 0, int(m_extras.size()));
    m_season->setGame(game);
    if (game == m_game)
        return;
    m_game = game;
    m_model->setGame(m_game);
    showGameBoxes();
    nameExtras();
    // A check made for another game would be counted against this game's
    // odds and tiers, from boxes no longer shown: it is made again with what
    // the boxes show now, or forgotten when they hold no draw of this game.
    if (m_model->isChecked()) {
        const auto read = readBoxes();
        if (const auto *draw = std::get_if<OfficialDraw>(&read))
            m_model->check(*draw);
        else
            m_model->clearCheck();
    }
    updateNotice();
    m_season->recheck(m_readFailure.isEmpty() ? m_model->records() : QList<HistoryRecord>(), m_game.range);
    updateChart();
    updateOdds();
}

void HistoryWindow::showGameBoxes()
{
    // The boxes of the game's draw; those beyond it are hidden, and what
    // they hold is not read.
    for (int i = 0; i < int(m_draw.size()); ++i)
        m_draw[i]->setVisible(i < m_game.drawn);
    const bool bonus = m_game.drawsBonus();
    m_bonusCaption->setVisible(bonus);
    m_bonus->setVisible(bonus);
    m_extrasCaption->setVisible(!m_game.extras.isEmpty());
    for (int i = 0; i < int(m_extras.size()); ++i)
        m_extras[i]->setVisible(i < m_game.extras.count);
}

void HistoryWindow::nameExtras()
{
    // Named as the game calls them: "Star 1" and "Star 2", or "Powerball"
    // for the one extra of a game; a screen reader tells them apart by
    // their place, as the draw's boxes.
    const SpokenTexts &spoken = m_state.spokenTexts;
    const QString word = spoken.extraWord(m_game.extras.kind);
    const int count = m_game.extras.count;
    m_extrasCaption->setText(word);
    for (int i = 0; i < int(m_extras.size()); ++i)
        m_extras[i]->setAccessibleName(count > 1 ? word + u' ' + QString::number(i + 1) : word);
    // The table's columns of the extras, the game's word over them (a
    // record's extras of another game under the plain word).
    const int columns = m_model->extraColumns();
    const QString columnWord = count > 0 ? word : spoken.extraWord(ExtraKind::Extra);
    QStringList headings;
    for (int i = 0; i < columns; ++i)
        headings << (columns > 1 ? columnWord + u' ' + QString::number(i + 1) : columnWord);
    m_model->setExtraHeadings(headings);
    const QFontMetrics metrics = m_table->fontMetrics();
    const int digits = metrics.horizontalAdvance(QStringLiteral("0000")) + 8;
    for (int i = 0; i < int(m_extras.size()); ++i) {
        const int column = HistoryModel::FirstExtra + i;
        m_table->setColumnHidden(column, i >= columns);
        m_table->setColumnWidth(column, std::max(digits, metrics.horizontalAdvance(headings.value(i)) + 16));
    }
}

void HistoryWindow::refresh()
{
    HistoryRead read = readHistory();
    m_readFailure = read.failure;
    m_skipped = read.skipped;
    m_olderNotRead = read.olderNotRead;
    m_model->setRecords(std::move(read.records));
    // Records of a game with extras may have come.
    nameExtras();
    // The kept draws are read again too, and the history, new draws or none
    // left, checked against them.
    m_season->reload(m_readFailure.isEmpty() ? m_model->records() : QList<HistoryRecord>(), m_game.range);
    updateNotice();
    updateCommands();
    updateChart();
    updateOdds();
}

void HistoryWindow::showNewest()
{
    const int row = m_model->newestRow();
    if (row < 0)
        return;
    // Its second series too, right under it before a check.
    if (row + 1 < m_model->rowCount())
        m_table->scrollTo(m_model->index(row + 1, 0));
    m_table->scrollTo(m_model->index(row, 0));
}

void HistoryWindow::applyLanguage()
{
    const HistoryTexts &texts = m_state.historyTexts;
    setWindowTitle(texts.text(HistoryText::HistoryEntry));
    const HistoryText tabs[] = {HistoryText::HistoryTab, HistoryText::SeasonTab, HistoryText::OddsTab,
                                HistoryText::ChartTab};
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->setTabText(tab, texts.menuText(tabs[tab])); // with the access key
    m_drawCaption->setText(texts.text(HistoryText::OfficialDraw));
    m_bonusCaption->setText(texts.text(HistoryText::Bonus));
    // A screen reader tells the six boxes apart by their place.
    for (int i = 0; i < 6; ++i)
        m_draw[i]->setAccessibleName(texts.text(HistoryText::OfficialDraw) + u' ' + QString::number(i + 1));
    m_bonus->setAccessibleName(texts.text(HistoryText::Bonus));
    nameExtras();
    // Neither has a caption of its own: the table is the window's history,
    // the chart shows how often each number was proposed.
    m_table->setAccessibleName(texts.text(HistoryText::HistoryEntry));
    m_chartView->setAccessibleName(texts.text(HistoryText::CountAxis));
    m_odds->setAccessibleName(texts.text(HistoryText::OddsTable));
    m_odds->setHorizontalHeaderLabels(
        {texts.text(HistoryText::OddsMatchesColumn), texts.text(HistoryText::OddsSeriesColumn),
         texts.text(HistoryText::OddsExpectedColumn), texts.text(HistoryText::OddsColumn)});
    m_check->setText(texts.text(HistoryText::CheckCommand));
    m_clear->setText(texts.text(HistoryText::ClearCommand));
    m_export->setText(texts.text(HistoryText::ExportCommand));
    QStringList colours;
    for (int index = 1; index <= 6; ++index)
        colours << m_state.spokenTexts.colourName(index);
    // In the order of Mode's values after None.
    const QStringList modes = {texts.text(HistoryText::MustContainMode), texts.text(HistoryText::ByNameMode),
                               texts.text(HistoryText::NoConditionsMode), texts.text(HistoryText::OnlyEvenMode),
                               texts.text(HistoryText::OnlyOddMode)};
    m_model->setTexts({texts.text(HistoryText::DateColumn), texts.text(HistoryText::ModeColumn),
                       texts.text(HistoryText::SeriesColumn), texts.text(HistoryText::JollyColumn),
                       texts.text(HistoryText::MatchesColumn)},
                      modes, colours);
    // The mode and series columns as wide as this language's words.
    const QFontMetrics metrics = m_table->fontMetrics();
    int modeWidth = metrics.horizontalAdvance(texts.text(HistoryText::ModeColumn));
    for (const QString &mode : modes)
        modeWidth = std::max(modeWidth, metrics.horizontalAdvance(mode));
    m_table->setColumnWidth(HistoryModel::ModeName, modeWidth + 16);
    const int series = metrics.horizontalAdvance(texts.text(HistoryText::SeriesColumn));
    m_table->setColumnWidth(HistoryModel::Series, series + 16);
    m_formats = LanguageFormats(m_state.languageCode);
    m_model->setLanguage(m_formats, m_state.spokenTexts.text(Spoken::Matched));
    m_season->applyLanguage(m_formats);
    fitDateColumn();
    updateNotice();
    updateChart();
    updateOdds();
}

void HistoryWindow::fitDateColumn()
{
    // Every month (its name may be written out) at an hour of each half of
    // the day, with two-digit fields.
    const QFontMetrics metrics = m_table->fontMetrics();
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        for (const int hour : {10, 22}) {
            const QDateTime sample(QDate(2026, month, 28), QTime(hour, 58, 58));
            widest = std::max(widest, metrics.horizontalAdvance(m_formats.dateTime(sample)));
        }
    }
    m_table->setColumnWidth(HistoryModel::Date, widest + 16);
}

void HistoryWindow::check()
{
    if (!m_readFailure.isEmpty())
        return;
    Range problemRange = m_game.range;
    const auto read = readBoxes(&problemRange);
    if (const auto *problem = std::get_if<DrawProblem>(&read)) {
        showMessage(this, problemText(m_state, *problem, m_game.drawn + m_game.extras.count, problemRange));
        return;
    }
    m_model->check(std::get<OfficialDraw>(read));
    m_seasonInOdds = false;
    m_tabs->setCurrentIndex(HistoryTab);
    m_table->scrollToTop();
    updateNotice();
    updateOdds();
    // The notice tells the result. Qt 6.4 has no event that only announces,
    // so its name is said to have changed: a label does so itself only when
    // its text changes, and a second check with the same result is news too.
    QAccessibleEvent changed(m_notice, QAccessible::NameChanged);
    tellScreenReaders(&changed);
}

std::variant<OfficialDraw, DrawProblem> HistoryWindow::readBoxes(Range *problemRange) const
{
    // Only the boxes shown: a number left in a hidden one counts for nothing.
    QStringList boxes;
    for (int i = 0; i < m_game.drawn; ++i)
        boxes << m_draw[i]->text();
    const QString bonus = m_game.drawsBonus() ? m_bonus->text() : QString();
    // The main numbers first, so that a problem of theirs names their range.
    auto read = readOfficialDraw(boxes, bonus, m_game.range);
    if (problemRange)
        *problemRange = m_game.range;
    if (std::holds_alternative<DrawProblem>(read) || m_game.extras.isEmpty())
        return read;
    QStringList extras;
    for (int i = 0; i < m_game.extras.count; ++i)
        extras << m_extras[i]->text();
    if (problemRange)
        *problemRange = m_game.extras.range;
    return readOfficialDraw(boxes, bonus, m_game.range, extras, m_game.extras.range);
}

void HistoryWindow::clearHistory()
{
    if (!m_readFailure.isEmpty())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Drawlark"),
                         m_state.historyTexts.text(HistoryText::ClearQuestion), QMessageBox::Yes | QMessageBox::No,
                         this);
    question.setObjectName(QStringLiteral("question"));
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    const QString failure = HistoryFile().clear();
    if (!failure.isEmpty()) {
        showMessage(this, m_state.historyTexts.text(HistoryText::ClearFailed, failure));
        return;
    }
    refresh();
}

void HistoryWindow::exportHistoryFile()
{
    if (!m_readFailure.isEmpty())
        return;
    const HistoryTexts &texts = m_state.historyTexts;
    const SaveFileType csv{texts.text(HistoryText::CsvFiles), QStringLiteral("csv")};
    const QString name = SaveFileDialog::fileNameOf(texts.text(HistoryText::HistoryFileName),
                                                    QStringLiteral("history"), csv.suffix);
    const QString path = chooseExportPath(SaveFileDialog::titleOf(m_export->text()),
                                          m_folders.proposal(FileFolders::HistoryExport, QDir::homePath(), name), csv);
    if (path.isEmpty())
        return;
    m_folders.remember(FileFolders::HistoryExport, path);
    // The export goes to the file the system reaches through the path's
    // links, the one checked here. QSaveFile follows a link its own way: it
    // cleans "d/.." in a link's target away as text, where the system goes up
    // from the folder d links to, and would write elsewhere than checked.
    const FileReplace::Resolved target = FileReplace::resolve(path);
    // The live history keeps its own format and is changed only under its
    // lock: an export never replaces it, nor its lock file.
    if (isHistoryFile(target.error == 0 ? target.file : path)) {
        showMessage(this, m_state.historyTexts.text(HistoryText::ExportOntoHistory));
        return;
    }
    // Nor any other file the program keeps (the kept draws, the settings...).
    if (isKeptFile(target.error == 0 ? target.file : path)) {
        showMessage(this, m_state.seasonTexts.text(SeasonText::ExportOntoKept));
        return;
    }
    if (target.error != 0) {
        showMessage(this,
                    m_state.historyTexts.text(HistoryText::ExportFailed, FileReplace::systemMessage(target.error)));
        return;
    }
    QSaveFile file(target.file);
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.write(exportHistory(m_model->shownRecords(), m_model->shownMatches())) >= 0
                         && file.commit();
    if (!written)
        showMessage(this, m_state.historyTexts.text(HistoryText::ExportFailed, file.errorString()));
}

void HistoryWindow::updateNotice()
{
    const HistoryTexts &texts = m_state.historyTexts;
    QStringList lines;
    // The answer to what the user just did comes first.
    if (m_model->isChecked() && m_readFailure.isEmpty())
        lines << texts.text(HistoryText::CheckResult, m_formats.count(seriesWithMatches(m_model->matches(), 3)));
    if (!m_readFailure.isEmpty())
        lines << texts.text(HistoryText::HistoryUnreadable, m_readFailure);
    if (const auto &trouble = m_state.historyTrouble; trouble.drawsNotKept > 0) {
        lines << texts.text(HistoryText::DrawsNotKept, m_formats.count(trouble.drawsNotKept))
              << texts.text(HistoryText::AppendFailed, trouble.lastReason);
    }
    if (m_olderNotRead)
        lines << m_state.historyTexts.text(HistoryText::OlderNotRead);
    if (m_skipped > 0)
        lines << m_state.historyTexts.text(HistoryText::LinesSkipped, m_formats.count(m_skipped));
    m_notice->setText(lines.join(u'\n'));
    m_notice->setVisible(!lines.isEmpty());
}

void HistoryWindow::updateCommands()
{
    // What cannot be read can be neither checked, cleared nor exported: the
    // table would be an empty history, and Clear would replace the file.
    const bool readable = m_readFailure.isEmpty();
    for (QLineEdit *box : m_draw)
        box->setEnabled(readable);
    for (QLineEdit *box : m_extras)
        box->setEnabled(readable);
    m_bonus->setEnabled(readable);
    for (QPushButton *button : {m_check, m_clear, m_export})
        button->setEnabled(readable);
    m_season->setEnabled(readable);
}

void HistoryWindow::updateOdds()
{
    const HistoryTexts &texts = m_state.historyTexts;
    // The odds of what Check does: a series of the count shown against the
    // game's official draw, tier by tier (for a game without tiers, each
    // number of matches and extras matched). Nothing for a range the draw
    // refuses, nor for a series that shows no number.
    const QList<TierOdds> odds = m_game.range.isDrawable() && m_game.count > 0
                                     ? tierOdds(m_game, m_game.range.size(), m_game.count, m_game.drawn)
                                     : QList<TierOdds>();
    // The check typed in, or the season when an import came after it (or
    // none was made): its series against the draws of as many numbers.
    const bool readable = m_readFailure.isEmpty();
    const bool season = readable && !m_season->season().isEmpty() && (m_seasonInOdds || !m_model->isChecked());
    const bool checked = season || (m_model->isChecked() && readable);
    const TierTally tally =
        season    ? m_season->tierTally(m_game.count)
        : checked ? tallyTiers(m_model->records(), m_model->matches(), m_game, m_game.count)
                  : TierTally();
    m_oddsCaption->setText(odds.isEmpty() ? QString() : oddsCaption(season, checked, tally));
    m_oddsCaption->setVisible(!odds.isEmpty());
    m_odds->setAccessibleDescription(m_oddsCaption->text());
    // A game of prize tiers ends with the series that win none, so that the
    // rows add up to the series counted.
    const bool noPrizeRow = !odds.isEmpty() && !m_game.tiers.isEmpty();
    m_odds->setRowCount(int(odds.size()) + (noPrizeRow ? 1 : 0));
    const bool withExtras = !m_game.extras.isEmpty();
    for (int row = 0; row < m_odds->rowCount(); ++row) {
        TierOdds entry;
        QString tier;
        int count = 0;
        if (row < odds.size()) {
            entry = odds[row];
            tier = entry.tier.text(withExtras);
            count = tally.counts.value(row);
        } else {
            double prize = 0;
            for (const TierOdds &won : odds)
                prize += won.chance;
            entry.chance = std::max(0.0, 1 - prize);
            putOneIn(entry);
            tier = texts.text(HistoryText::NoPrize);
            count = tally.noTier;
        }
        QString found;
        QString expected;
        if (checked) {
            found = m_formats.count(count);
            expected = m_formats.oneDecimal(tally.series * entry.chance);
        }
        // A tier the game cannot give (a series of six from seven numbers
        // always matches five or six) has no odds: a dash.
        QString chance = QStringLiteral("\u2013");
        if (entry.oneIn) {
            chance = texts.text(HistoryText::OneIn, entry.oneInDecimals > 0 ? m_formats.oneDecimal(*entry.oneIn)
                                                                            : m_formats.whole(*entry.oneIn));
        }
        const QString cells[OddsColumnCount] = {tier, found, expected, chance};
        for (int column = 0; column < OddsColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == OddsMatches ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_odds->setItem(row, column, item);
        }
    }
    m_odds->setVisible(!odds.isEmpty());
}

QString HistoryWindow::oddsCaption(bool season, bool checked, const TierTally &tally) const
{
    const HistoryTexts &texts = m_state.historyTexts;
    const QString shown = m_formats.count(m_game.count);
    QStringList lines;
    if (season) {
        lines << texts.text(HistoryText::OddsOfSeason, m_formats.count(tally.series), shown);
    } else if (const std::optional<OfficialDraw> &draw = m_model->checkedDraw(); checked && draw) {
        lines << texts.text(HistoryText::OddsOfCheck, drawText(*draw), m_formats.count(tally.series), shown);
    } else {
        return texts.text(HistoryText::OddsOfGame, shown, m_formats.count(m_game.drawn));
    }
    // The series checked that the figures leave out, each with why: another
    // count of numbers or of extras, a number outside its range, a draw of
    // another size.
    const std::pair<int, HistoryText> leftOut[] = {{tally.otherCount, HistoryText::NotCountedOtherCount},
                                                   {tally.outsideRange, HistoryText::NotCountedOutsideRange},
                                                   {tally.otherDraw, HistoryText::NotCountedOtherDraw}};
    for (const auto &[count, text] : leftOut) {
        if (count > 0)
            lines << texts.text(text, m_formats.count(count));
    }
    return lines.join(u'\n');
}

void HistoryWindow::updateChart()
{
    const HistoryTexts &texts = m_state.historyTexts;
    // A chart of its own each time: axes taken off a chart leave their
    // drawing behind.
    auto *chart = new QChart;
    // The count axis's title stands upright beside the plot and is cut to
    // its height: the legend goes to the side and the margins shrink, so
    // that the longest of the languages' titles fits at the window's size.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(8, 4, 8, 4));
    QChart *old = m_chartView->chart();
    m_chartView->setChart(chart);
    delete old;
    if (!m_readFailure.isEmpty()) {
        m_chartView->setAccessibleDescription(QString());
        return;
    }
    const Frequency frequency = frequencyOf(m_model->records(), m_game.range, m_game.count);
    const QString caption = chartCaption(texts, m_state.ErrorText, m_formats, frequency);
    chart->setTitle(caption);
    // A screen reader gets from the chart what the eye gets from its title.
    m_chartView->setAccessibleDescription(caption);
    if (frequency.state == Frequency::State::Refused || frequency.range.size() > kMaxChartNumbers)
        return;

    auto *proposed = new QBarSet(texts.text(HistoryText::ProposedSeries));
    int most = 0;
    for (const int count : frequency.counts) {
        *proposed << count;
        most = std::max(most, count);
    }
    auto *bars = new QBarSeries;
    bars->setBarWidth(0.8);
    bars->append(proposed);
    auto *expected = new QLineSeries;
    expected->setName(texts.text(HistoryText::ExpectedSeries));
    expected->append(0, frequency.expected);
    expected->append(frequency.counts.size() - 1, frequency.expected);
    chart->addSeries(bars);
    chart->addSeries(expected);

    // Bar i stands at i. Every number is named on a short range; on a longer
    // one the first, the last and every fifth or tenth, upright and apart.
    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int count = int(frequency.counts.size());
    x->setRange(-0.5, count - 0.5);
    for (const int i : axisLabelPlaces(frequency.range))
        x->append(QString::number(frequency.range.Low + i), i);
    x->setTitleText(texts.text(HistoryText::NumberAxis));
    x->setGridLineVisible(false);
    auto *y = new QValueAxis;
    // Counts are whole numbers: ticks a whole number apart from 0, up to the
    // first tick above the highest bar and the line, so that no two labels
    // round to the same number.
    const double top = std::max<double>(most, frequency.expected);
    const int interval = countInterval(top);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(interval);
    y->setRange(0, (std::floor(top / interval) + 1) * interval);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTitleText(texts.text(HistoryText::CountAxis));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(bars), static_cast<QAbstractSeries *>(expected)}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}
