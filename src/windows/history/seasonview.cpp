// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/history/seasonview.h"

#include "core/files/filereplace.h"
#include "core/files/keptfiles.h"
#include "core/history/historyfile.h"
#include "core/program/programstate.h"
#include "widgets/bandheader.h"
#include "widgets/messagebox.h"
#include "windows/history/columndialog.h"
#include "windows/history/seasonmodel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

// Every problem kind maps to its text; NumbersLeftOut breaks out to the final return, so a value
// outside the listed kinds also gets a text.
QString reasonText(const SeasonTexts &texts, const LanguageFormats &formats, const ImportProblem &problem)
{
    switch (problem.kind) {
    case ImportProblem::MissingFields:
        return texts.text(SeasonText::MissingFields);
    case ImportProblem::NoDate:
        return texts.text(SeasonText::NoDate, problem.value);
    case ImportProblem::NotANumber:
        return texts.text(SeasonText::NotANumber, problem.value);
    case ImportProblem::OutOfRange:
        return texts.text(SeasonText::OutOfRange, problem.value);
    case ImportProblem::Repeated:
        return texts.text(SeasonText::Repeated, problem.value);
    case ImportProblem::OtherDrawSameDay:
        return texts.text(SeasonText::OtherDrawSameDay);
    case ImportProblem::RowsNotRead:
        return texts.text(SeasonText::RowsNotRead, problem.value);
    case ImportProblem::UnclosedQuote:
        return texts.text(SeasonText::UnclosedQuote);
    case ImportProblem::ColumnsCut:
        // The value of ColumnsCut holds a count as text and is written in the language's digits.
        return texts.text(SeasonText::ColumnsCut, formats.count(problem.value.toLongLong()));
    case ImportProblem::AmbiguousDate:
        return texts.text(SeasonText::AmbiguousDate, problem.value);
    case ImportProblem::WeekdayMismatch:
        return texts.text(SeasonText::WeekdayMismatch, problem.value);
    case ImportProblem::Headings:
        return texts.text(SeasonText::HeadingsLine);
    case ImportProblem::BonusLeftOut:
        return texts.text(SeasonText::BonusLeftOut, problem.value);
    case ImportProblem::SpansLines:
        return texts.text(SeasonText::SpansLines);
    case ImportProblem::ExtrasMissing:
        return texts.text(SeasonText::ExtrasMissing);
    case ImportProblem::ExtraOutOfRange:
        return texts.text(SeasonText::ExtraOutOfRange, problem.value);
    case ImportProblem::NumbersLeftOut:
        break;
    }
    return texts.text(SeasonText::NumbersLeftOut, problem.value);
}

// "Line 7: ..." or, for a row on several lines, "Lines 7–9: ...".
QString problemLine(const SeasonTexts &texts, const LanguageFormats &formats, const ImportProblem &problem)
{
    const QString where =
        problem.lastLine > problem.line
            ? texts.text(SeasonText::LineRange, formats.count(problem.line) + u'\u2013' + formats.count(problem.lastLine))
            : texts.text(SeasonText::LineNumber, formats.count(problem.line));
    return formats.labelled(where, reasonText(texts, formats, problem));
}

// None gives an empty text; OnlyHeader breaks out to the final return, as reasonText does.
QString failureText(const SeasonTexts &texts, const CsvTable &table)
{
    switch (table.failure) {
    case ImportFailure::None:
        return {};
    case ImportFailure::Unreadable:
        return texts.text(SeasonText::ReadFailed, table.reason);
    case ImportFailure::TooLarge:
        return texts.text(SeasonText::TooLarge);
    case ImportFailure::NotText:
        return texts.text(SeasonText::NotText);
    case ImportFailure::Empty:
        return texts.text(SeasonText::Empty);
    case ImportFailure::OnlyHeader:
        break;
    }
    return texts.text(SeasonText::OnlyHeader);
}

// Shown while a file to import is read: busy, modal, without Cancel, and it
// goes only when the import is done with it.
class ReadingDialog : public QProgressDialog
{
public:
    // A range of 0 to 0 makes the bar a busy indicator with no progress.
    ReadingDialog(QWidget *window, const QString &label) : QProgressDialog(label, QString(), 0, 0, window)
    {
        setObjectName(QStringLiteral("dlgReading"));
        setCancelButton(nullptr);
        setWindowModality(Qt::ApplicationModal);
        // Shown at once rather than after the default delay, and kept up when the bar's value
        // reaches its maximum.
        setMinimumDuration(0);
        setAutoClose(false);
        setAutoReset(false);
        show();
    }
    // Escape does nothing, so only the import's own code removes the dialog.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

ReadingDialog *readingDialog(const QWidget *window)
{
    // Found by object name among the window's direct children; null when no import is reading,
    // which is how importDraws refuses a second one.
    return static_cast<ReadingDialog *>(
        window->findChild<QProgressDialog *>(QStringLiteral("dlgReading"), Qt::FindDirectChildrenOnly));
}

// Runs work on a thread of its own, then done with what it gave on the
// thread of context; not at all when context is gone by then. work must
// touch nothing that the interface's thread uses meanwhile; what it holds is
// freed on its thread.
template<typename Work, typename Done>
void runAside(QObject *context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    // Shared by the worker and the finished handler: the worker fills it, and the handler reads it
    // only after the thread has finished.
    auto result = std::make_shared<std::optional<Result>>();
    QThread *thread = QThread::create([result, work = std::move(work)]() mutable {
        // Moved into a local so the work and what it captured are destroyed when this lambda
        // returns on the worker thread, not when the thread object is later deleted.
        auto job = std::move(work);
        result->emplace(job());
    });
    // With context as receiver the handler runs on context's thread, and Qt drops the connection
    // if context is destroyed first.
    QObject::connect(thread, &QThread::finished, context,
                     [result, done = std::move(done)]() mutable { done(std::move(**result)); });
    // The thread object deletes itself once it has finished; no one keeps a pointer to it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

// What is read from the file aside: the table, how to read it, and its draws
// when no one is asked about the columns (then the table keeps its header
// alone).
struct FileRead
{
    CsvTable table;
    ImportPlan plan;
    // Set only when the draws were read on the worker thread; otherwise the column dialog comes
    // first.
    std::optional<DrawImport> draws;
};

} // namespace

SeasonView::SeasonView(QWidget *window, const ProgramState &state, std::function<QString()> askImportPath,
                       ExportQuestion askExportPath)
    : QObject(window), m_window(window), m_state(state), m_askImportPath(std::move(askImportPath)),
      m_askExportPath(std::move(askExportPath)), m_model(new SeasonModel(this))
{
    // The widgets are children of the window; SeasonView itself is a QObject child of the window,
    // not a widget.
    m_import = new QPushButton(window);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    m_chooseColumns = new QCheckBox(window);
    m_chooseColumns->setObjectName(QStringLiteral("chkColumns"));
    m_export = new QPushButton(window);
    m_export->setObjectName(QStringLiteral("cmdExportSeason"));
    connect(m_import, &QPushButton::clicked, this, &SeasonView::importDraws);
    connect(m_export, &QPushButton::clicked, this, &SeasonView::exportSeason);

    m_summary = new QLabel(window);
    m_summary->setObjectName(QStringLiteral("lblSeason"));
    m_summary->setWordWrap(true);

    m_table = new QTableView(window);
    m_table->setObjectName(QStringLiteral("tblSeason"));
    // "Matches" over the columns of each number of matches.
    m_table->setHorizontalHeader(new BandHeader(m_table));
    // The columns of a plain game until a game is given: 6 down to 0.
    m_model->setSeason(checkSeason({}, {}, m_game));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Four pixels above the font's height.
    const int rowHeight = m_table->fontMetrics().height() + 4;
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);

    m_problems = new QListWidget(window);
    m_problems->setObjectName(QStringLiteral("lstImport"));
    // Three lines in sight; the list scrolls through the rest.
    m_problems->setFixedHeight(m_problems->fontMetrics().height() * 3 + 2 * m_problems->frameWidth() + 6);
    // Hides the summary, the table and the problem list until there is something to show.
    updateVisibility();
}

void SeasonView::reload(const QList<HistoryRecord> &records, Range range)
{
    // reload reads the kept draws file anew; recheck reuses the draws already held.
    DrawsRead read = readDraws();
    m_draws = std::move(read.draws);
    m_drawsSkipped = read.skipped;
    m_drawsBeyondLimit = read.beyondLimit;
    m_drawsFailure = read.failure;
    recheck(records, range);
}

void SeasonView::recheck(const QList<HistoryRecord> &records, Range range)
{
    m_records = records;
    m_range = range;
    // The season is checked against the game with the range given with the records.
    setSeason(checkSeason(records, m_draws, checkedGame()));
    updateSummary();
    updateVisibility();
}

Game SeasonView::checkedGame() const
{
    // The records' range replaces the game's own, so numbers are judged by the range the records
    // were made in.
    Game game = m_game;
    game.range = m_range;
    return game;
}

void SeasonView::setSeason(SeasonCheck season)
{
    // Widths are worked out again only when the class columns change; new rows alone keep the
    // widths.
    const bool sameColumns = season.tiers == m_model->season().tiers
                             && season.noTierColumn == m_model->season().noTierColumn
                             && season.gameHasExtras == m_model->season().gameHasExtras;
    m_model->setSeason(std::move(season));
    if (!sameColumns)
        updateColumns();
}

const SeasonCheck &SeasonView::season() const
{
    return m_model->season();
}

MatchTally SeasonView::tally(Range range, int shown, int drawn) const
{
    return seasonTally(m_records, m_draws, m_model->season(), range, shown, drawn);
}

TierTally SeasonView::tierTally(int shown) const
{
    return seasonTierTally(m_records, m_draws, m_model->season(), checkedGame(), shown);
}

void SeasonView::setGame(const Game &game)
{
    // The season counts by what the game plays and draws, its names aside.
    const bool sameCheck = game.count == m_game.count && game.drawn == m_game.drawn && game.seventh == m_game.seventh
                           && game.extras.sameNumbers(m_game.extras) && game.tiers == m_game.tiers;
    m_game = game;
    if (!sameCheck && !m_draws.isEmpty())
        recheck(m_records, m_range);
}

void SeasonView::setEnabled(bool enabled)
{
    m_import->setEnabled(enabled);
    m_chooseColumns->setEnabled(enabled);
    // Export also needs a season with draws.
    m_export->setEnabled(enabled && !m_model->season().isEmpty());
}

void SeasonView::applyLanguage(const LanguageFormats &formats)
{
    const SeasonTexts &texts = m_state.seasonTexts;
    m_formats = formats;
    m_import->setText(texts.text(SeasonText::ImportCommand));
    m_chooseColumns->setText(texts.text(SeasonText::ChooseColumns));
    m_export->setText(texts.text(SeasonText::ExportCommand));
    m_table->setAccessibleName(texts.text(SeasonText::SeasonTable));
    m_problems->setAccessibleName(texts.text(SeasonText::ProblemsList));
    m_model->setTexts({texts.text(SeasonText::DrawDateColumn), texts.text(SeasonText::DrawColumn),
                       texts.text(SeasonText::SeriesColumn)},
                      texts.text(SeasonText::MatchesColumn), texts.text(SeasonText::TotalRow),
                      texts.text(SeasonText::NoTierColumn));
    m_model->setFormats(formats);
    updateColumns();
    // The list's lines again in this language.
    m_problems->clear();
    // At most kShownProblems lines; the min lets first() take a shorter list whole.
    for (const ImportProblem &problem : m_last.problems.first(std::min<qsizetype>(m_last.problems.size(), kShownProblems)))
        m_problems->addItem(problemLine(texts, formats, problem));
    updateSummary();
}

void SeasonView::updateColumns()
{
    const SeasonTexts &texts = m_state.seasonTexts;
    const LanguageFormats &formats = m_formats;
    const int columns = m_model->columns();
    // The band spans every class column, from FirstClass to the last.
    static_cast<BandHeader *>(m_table->horizontalHeader())
        ->setBand(SeasonModel::FirstClass, columns - 1, texts.text(SeasonText::MatchesColumn));
    // Fixed widths from the language's words and the widest figures.
    const QFontMetrics metrics = m_table->fontMetrics();
    // The widest line of the samples (a heading has two).
    const auto widest = [&](const QStringList &samples) {
        int width = 0;
        for (const QString &sample : samples) {
            for (const QString &line : sample.split(u'\n'))
                width = std::max(width, metrics.horizontalAdvance(line));
        }
        // Sixteen pixels of margin beyond the text.
        return width + 16;
    };
    QStringList dates = {texts.text(SeasonText::TotalRow), m_model->headerData(SeasonModel::Date, Qt::Horizontal).toString()};
    for (int month = 1; month <= 12; ++month)
        dates << formats.locale().toString(QDate(2026, month, 28), QLocale::ShortFormat);
    m_table->setColumnWidth(SeasonModel::Date, widest(dates));
    // The widest draw of the game: six numbers and a bonus, or its numbers,
    // a bonus where it draws one and its extras.
    QString widestDraw = QStringLiteral("88 88 88 88 88 88 + 88");
    if (!m_game.extras.isEmpty()) {
        // Five numbers, no bonus and two extras give "88 88 88 88 88 + 88 88".
        widestDraw = QStringList(m_game.drawn, QStringLiteral("88")).join(u' ')
                     + (m_game.drawsBonus() ? QStringLiteral(" + 88") : QString()) + QStringLiteral(" + ")
                     + QStringList(m_game.extras.count, QStringLiteral("88")).join(u' ');
    }
    m_table->setColumnWidth(SeasonModel::Draw,
                            widest({m_model->headerData(SeasonModel::Draw, Qt::Horizontal).toString(), widestDraw}));
    m_table->setColumnWidth(SeasonModel::Series,
                            widest({m_model->headerData(SeasonModel::Series, Qt::Horizontal).toString(),
                                    formats.count(10000)}));
    // The match classes share what is left, each at least as wide as its
    // heading and a cell of thousands.
    int classWidth = 0;
    for (int column = SeasonModel::FirstClass; column < columns; ++column) {
        classWidth = std::max(classWidth, widest({m_model->headerData(column, Qt::Horizontal).toString(),
                                                  formats.count(88) + QStringLiteral(" (")
                                                      + formats.oneDecimal(88.8) + u')'}));
    }
    // The header's minimum width is the classes' width, but no more than the date column's.
    m_table->horizontalHeader()->setMinimumSectionSize(std::min(classWidth, m_table->columnWidth(SeasonModel::Date)));
    for (int column = SeasonModel::FirstClass; column < columns; ++column) {
        m_table->setColumnWidth(column, classWidth);
        // The stretched class columns share what the fixed columns leave of the table's width.
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
}

void SeasonView::updateSummary()
{
    const SeasonTexts &texts = m_state.seasonTexts;
    const SeasonCheck &season = m_model->season();
    QStringList lines;
    if (!m_drawsFailure.isEmpty())
        lines << texts.text(SeasonText::DrawsUnreadable, m_drawsFailure);
    // After an import the number of kept draws is shown even when it is zero.
    if (!m_draws.isEmpty() || m_last.made)
        lines << texts.text(SeasonText::DrawsKept, m_formats.count(m_draws.size()));
    if (m_last.made) {
        lines << texts.text(SeasonText::DrawsAdded, m_formats.count(m_last.added));
        if (m_last.completed > 0)
            lines << texts.text(SeasonText::DrawsCompleted, m_formats.count(m_last.completed));
        if (m_last.alreadyKept > 0)
            lines << texts.text(SeasonText::AlreadyKept, m_formats.count(m_last.alreadyKept));
        if (m_last.newBeyondLimit > 0)
            lines << texts.text(SeasonText::NewBeyondLimit, m_formats.count(m_last.newBeyondLimit));
        if (m_last.linesNotRead > 0)
            lines << texts.text(SeasonText::LinesNotRead, m_formats.count(m_last.linesNotRead));
        if (!m_last.columnsLeftOut.isEmpty())
            lines << texts.text(SeasonText::ColumnsLeftOut, m_last.columnsLeftOut.join(QStringLiteral(", ")));
    }
    if (m_drawsSkipped > 0)
        lines << texts.text(SeasonText::DrawsSkipped, m_formats.count(m_drawsSkipped));
    if (m_drawsBeyondLimit > 0)
        lines << texts.text(SeasonText::KeptBeyondLimit, m_formats.count(m_drawsBeyondLimit));
    // Series not yet drawn are counted only when some draws are kept.
    if (!m_draws.isEmpty() && season.notYetDrawn > 0)
        lines << texts.text(SeasonText::NotYetDrawn, m_formats.count(season.notYetDrawn));
    if (season.outsideRange > 0)
        lines << texts.text(SeasonText::OutsideRange, m_formats.count(season.outsideRange));
    if (season.otherDraw > 0)
        lines << texts.text(SeasonText::OtherDraw, m_formats.count(season.otherDraw));
    if (season.otherCount > 0)
        lines << texts.text(SeasonText::OtherCount, m_formats.count(season.otherCount));
    m_summary->setText(lines.join(u'\n'));
}

void SeasonView::updateVisibility()
{
    // The summary shows whenever any of its lines could have something to say.
    const bool any = !m_draws.isEmpty() || m_last.made || !m_drawsFailure.isEmpty() || m_drawsSkipped > 0
                     || m_drawsBeyondLimit > 0;
    m_summary->setVisible(any);
    m_table->setVisible(!m_model->season().isEmpty());
    m_problems->setVisible(!m_last.problems.isEmpty());
    // Export follows Import's state, and also needs a season with draws.
    m_export->setEnabled(m_import->isEnabled() && !m_model->season().isEmpty());
}

void SeasonView::importDraws()
{
    const SeasonTexts &texts = m_state.seasonTexts;
    // One import at a time: the last one's file is still being read.
    if (readingDialog(m_window))
        return;
    // Kept and new draws are written together: a kept file that cannot be
    // read now is said before the user chooses a file for nothing.
    if (const DrawsRead kept = readDraws(); !kept.failure.isEmpty()) {
        m_drawsFailure = kept.failure;
        updateSummary();
        updateVisibility();
        showMessage(m_window, texts.text(SeasonText::DrawsUnreadable, kept.failure));
        return;
    }
    const QString path = m_askImportPath();
    // An empty path means the user cancelled; nothing has been shown yet.
    if (path.isEmpty())
        return;

    // The file (up to kImportReadLimit bytes) is read and parsed aside, and
    // its draws read there too unless the user is asked about its columns;
    // the dialog keeps the window from commands until the import is done.
    auto *reading = new ReadingDialog(m_window, texts.text(SeasonText::Reading));
    // The game and range are copied now, so the worker uses values and never this object's
    // members.
    const ImportGame game = importGameOf(m_game, m_range);
    const bool choose = m_chooseColumns->isChecked();

    // The draws read, kept with those of the file and checked against.
    const auto keepRead = [this, reading](const QStringList &header, const ColumnLayout &layout,
                                          const DrawImport &read) {
        // The dialog goes first, before any message, so a later import is not refused while a
        // message is open.
        delete reading;
        const SeasonTexts &texts = m_state.seasonTexts;
        // Read again under the lock and written only with what it held.
        const DrawsKeep keep = keepDraws(read.draws);
        if (!keep.kept.failure.isEmpty()) {
            m_drawsFailure = keep.kept.failure;
            updateSummary();
            updateVisibility();
            showMessage(m_window, texts.text(SeasonText::DrawsUnreadable, keep.kept.failure));
            return;
        }
        if (!keep.failure.isEmpty()) {
            showMessage(m_window, texts.text(SeasonText::KeepFailed, keep.failure));
            return;
        }
        QList<ImportProblem> problems = read.problems;
        // Each conflict index picks its file line from read.lines and is reported as another draw
        // on the same day.
        for (const qsizetype conflict : keep.merge.conflicts)
            problems << ImportProblem{ImportProblem::OtherDrawSameDay, read.lines[conflict], {}};
        // A stable sort by line: problems on the same line keep their order, and conflicts fall in
        // among the file's own problems.
        std::ranges::stable_sort(problems, {}, &ImportProblem::line);
        QStringList leftOut;
        for (const int column : read.columnsLeftOut) {
            // A file whose first line is a draw has no headings, so its columns are named by
            // number counted from 1: index 2 becomes "3".
            const QString heading = layout.firstLineIsDraw ? QString() : header.value(column).trimmed();
            leftOut << (heading.isEmpty() ? texts.text(SeasonText::ColumnName, QString::number(column + 1)) : heading);
        }
        // Repeated rows within the file count as already kept, and merge conflicts count as lines
        // not read.
        m_last = {true,
                  keep.merge.added,
                  keep.merge.alreadyKept + read.repeatedRows,
                  keep.merge.completed,
                  std::move(problems),
                  read.linesNotRead() + int(keep.merge.conflicts.size()),
                  keep.merge.newBeyondLimit,
                  leftOut};
        m_draws = keep.merge.draws;
        m_drawsSkipped = keep.kept.skipped;
        m_drawsBeyondLimit = keep.kept.beyondLimit + int(keep.merge.keptBeyondLimit.size());
        m_drawsFailure.clear();
        setSeason(checkSeason(m_records, m_draws, checkedGame()));
        // applyLanguage fills the problem list from m_last and sets the columns and the summary
        // again.
        applyLanguage(m_formats);
        updateVisibility();
        emit imported();
        // Said after the season is shown, so the empty result is already visible behind the
        // message.
        if (read.draws.isEmpty())
            showMessage(m_window, texts.text(SeasonText::NoDrawRead));
    };

    // The file read: why it cannot be imported, or its draws; the column
    // dialog first when the user is to choose, and the draws read aside again.
    const auto fileRead = [this, reading, game, keepRead](FileRead file) {
        const SeasonTexts &texts = m_state.seasonTexts;
        // A failed read ends the import before any question about columns.
        if (file.table.failure != ImportFailure::None) {
            delete reading;
            showMessage(m_window, failureText(texts, file.table));
            return;
        }
        if (file.draws) {
            keepRead(file.table.header, file.plan.layout, *file.draws);
            return;
        }
        // Hidden while the column dialog is open, so the two do not compete for the window.
        reading->hide();
        const std::optional<ColumnLayout> chosen =
            ColumnDialog::ask(m_window, texts, file.table, file.plan, m_formats.locale());
        if (!chosen) {
            delete reading;
            return;
        }
        reading->show();
        // The draws are read on a worker thread a second time, now with the columns the user
        // chose.
        runAside(
            this, [table = file.table, layout = *chosen, game] { return ::importDraws(table, layout, game); },
            [keepRead, header = file.table.header, layout = *chosen](const DrawImport &read) {
                keepRead(header, layout, read);
            });
    };

    runAside(
        this,
        [path, game, choose] {
            FileRead file;
            file.table = readCsvFile(path);
            // A file of one line may be a single draw without headings.
            if (file.table.failure == ImportFailure::OnlyHeader && holdsDraw(file.table.header, game.range))
                file.table.failure = ImportFailure::None;
            if (file.table.failure == ImportFailure::None) {
                file.plan = planImport(file.table, game);
                if (!file.plan.mustAsk && !choose) {
                    file.draws = ::importDraws(file.table, file.plan.layout, game);
                    // The rows are freed on the worker thread; the header stays for naming the
                    // columns left out.
                    file.table.rows = {}; // freed here, not on the interface's thread
                }
            }
            return file;
        },
        fileRead);
}

void SeasonView::exportSeason()
{
    // Export is enabled only with a season, but a click may reach this before its state is
    // updated.
    if (m_model->season().isEmpty())
        return;
    const SeasonTexts &texts = m_state.seasonTexts;
    const SaveFileType csv{m_state.historyTexts.text(HistoryText::CsvFiles), QStringLiteral("csv")};
    const QString name =
        SaveFileDialog::fileNameOf(texts.text(SeasonText::SeasonFileName), QStringLiteral("season"), csv.suffix);
    const QString path = m_askExportPath(SaveFileDialog::titleOf(m_export->text()), name, csv);
    if (path.isEmpty())
        return;
    // As the history's export: the file the path's links lead to, never a
    // file the program keeps.
    const FileReplace::Resolved target = FileReplace::resolve(path);
    // The file the links resolve to is checked when resolving worked, otherwise the path as typed.
    if (isKeptFile(target.error == 0 ? target.file : path)) {
        showMessage(m_window, texts.text(SeasonText::ExportOntoKept));
        return;
    }
    if (target.error != 0) {
        showMessage(m_window, texts.text(SeasonText::ExportFailed, FileReplace::systemMessage(target.error)));
        return;
    }
    QSaveFile out(target.file);
    // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves any
    // existing file as it was; write() gives -1 on error.
    const bool written =
        out.open(QIODevice::WriteOnly) && out.write(::exportSeason(m_model->season())) >= 0 && out.commit();
    if (!written)
        showMessage(m_window, texts.text(SeasonText::ExportFailed, out.errorString()));
}
