// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/seasonview.h"

#include "core/files/filereplace.h"
#include "core/history/historyfile.h"
#include "core/program/programstate.h"
#include "widgets/messagebox.h"
#include "windows/columndialog.h"
#include "windows/seasonmodel.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>

#include <algorithm>

namespace {

// Maps each kind of import problem to its line in the current language, passing along the
// problem's value where the text takes one. RowsNotRead, and any kind not listed, reaches the
// final return, whose value is a count of rows; updateSummary reads that count with toInt.
QString reasonText(const SeasonTexts &texts, const ImportProblem &problem)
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
        break;
    }
    return texts.text(SeasonText::RowsNotRead, problem.value);
}

// Yields an empty string for a table that was read without trouble. Unreadable passes on the
// system's reason, and OnlyHeader, like any value not listed, reaches the final return.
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

} // namespace

// Every widget is a child of the window, and this object is parented to it too, so all of them
// live exactly as long as the window. The model belongs to this object. The closing
// updateVisibility makes the first shown or hidden state follow the same rules as every later
// update.
SeasonView::SeasonView(QWidget *window, const ProgramState &state, std::function<QString()> askImportPath,
                       std::function<QString(const QString &, const SaveFileType &)> askExportPath)
    : QObject(window), m_window(window), m_state(state), m_askImportPath(std::move(askImportPath)),
      m_askExportPath(std::move(askExportPath)), m_model(new SeasonModel(this))
{
    m_import = new QPushButton(window);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    m_export = new QPushButton(window);
    m_export->setObjectName(QStringLiteral("cmdExportSeason"));
    connect(m_import, &QPushButton::clicked, this, &SeasonView::importDraws);
    connect(m_export, &QPushButton::clicked, this, &SeasonView::exportSeason);

    m_summary = new QLabel(window);
    m_summary->setObjectName(QStringLiteral("lblSeason"));
    m_summary->setWordWrap(true);

    m_table = new QTableView(window);
    m_table->setObjectName(QStringLiteral("tblSeason"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    // The text height plus a small margin is both the default and the minimum row height, so rows
    // never shrink below their text.
    const int rowHeight = m_table->fontMetrics().height() + 4;
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);

    m_problems = new QListWidget(window);
    m_problems->setObjectName(QStringLiteral("lstImport"));
    // Three lines in sight; the list scrolls through the rest.
    m_problems->setFixedHeight(m_problems->fontMetrics().height() * 3 + 2 * m_problems->frameWidth() + 6);
    updateVisibility();
}

// Rereads the kept draws from their file. The skipped count and any read failure are kept for the
// summary, and then the season is rechecked against the records.
void SeasonView::reload(const QList<HistoryRecord> &records, Range range)
{
    DrawsRead read = readDraws();
    m_draws = std::move(read.draws);
    m_drawsSkipped = read.skipped;
    m_drawsFailure = read.failure;
    recheck(records, range);
}

// Keeps the records and range for later use by tally and importDraws, then rebuilds the season
// from the draws already held, without rereading the file.
void SeasonView::recheck(const QList<HistoryRecord> &records, Range range)
{
    m_records = records;
    m_range = range;
    m_model->setSeason(checkSeason(records, m_draws, range));
    updateSummary();
    updateVisibility();
}

const SeasonCheck &SeasonView::season() const
{
    return m_model->season();
}

// Counts against the records and draws held since the last reload, recheck or import, not against
// the file.
MatchTally SeasonView::tally(Range range, int shown, int drawn) const
{
    return seasonTally(m_records, m_draws, m_model->season(), range, shown, drawn);
}

// Export can only be used while the view is enabled and the season has rows. updateVisibility
// reads the import button's state as this same switch.
void SeasonView::setEnabled(bool enabled)
{
    m_import->setEnabled(enabled);
    m_export->setEnabled(enabled && !m_model->season().isEmpty());
}

// Stores the formats, which the summary counts and the import's locale depend on. Then it resets
// every caption, the column widths and the problem list. importDraws calls this to rebuild those
// lines after an import.
void SeasonView::applyLanguage(const LanguageFormats &formats)
{
    const SeasonTexts &texts = m_state.seasonTexts;
    m_formats = formats;
    m_import->setText(texts.text(SeasonText::ImportCommand));
    m_export->setText(texts.text(SeasonText::ExportCommand));
    m_table->setAccessibleName(texts.text(SeasonText::SeasonTable));
    m_problems->setAccessibleName(texts.text(SeasonText::ProblemsList));
    m_model->setTexts({texts.text(SeasonText::DrawDateColumn), texts.text(SeasonText::DrawColumn),
                       texts.text(SeasonText::SeriesColumn)},
                      texts.text(SeasonText::MatchesColumn), texts.text(SeasonText::TotalRow));
    m_model->setFormats(formats);
    // Fixed widths from the language's words and the widest figures.
    const QFontMetrics metrics = m_table->fontMetrics();
    // The widest line of the samples (a heading has two).
    const auto widest = [&](const QStringList &samples) {
        int width = 0;
        for (const QString &sample : samples) {
            for (const QString &line : sample.split(u'\n'))
                width = std::max(width, metrics.horizontalAdvance(line));
        }
        return width + 16;
    };
    // The date column must fit the total row's caption, its heading and a short date from each
    // month, so the longest month form in this locale sets the width.
    QStringList dates = {texts.text(SeasonText::TotalRow), m_model->headerData(SeasonModel::Date, Qt::Horizontal).toString()};
    for (int month = 1; month <= 12; ++month)
        dates << formats.locale().toString(QDate(2026, month, 28), QLocale::ShortFormat);
    m_table->setColumnWidth(SeasonModel::Date, widest(dates));
    // Sized for six two-digit numbers plus one more after the plus sign.
    m_table->setColumnWidth(SeasonModel::Draw,
                            widest({m_model->headerData(SeasonModel::Draw, Qt::Horizontal).toString(),
                                    QStringLiteral("88 88 88 88 88 88 + 88")}));
    // Sized for a count in the tens of thousands, formatted as this language writes it.
    m_table->setColumnWidth(SeasonModel::Series,
                            widest({m_model->headerData(SeasonModel::Series, Qt::Horizontal).toString(),
                                    formats.count(10000)}));
    // The match classes share what is left, each at least as wide as its
    // heading and a cell of thousands.
    int classWidth = 0;
    // One width serves every class column: the widest of their headings and of a sample cell that
    // holds a count and a one-decimal figure in brackets.
    for (int column = SeasonModel::FirstClass; column < SeasonModel::ColumnCount; ++column) {
        classWidth = std::max(classWidth, widest({m_model->headerData(column, Qt::Horizontal).toString(),
                                                  formats.count(88) + QStringLiteral(" (")
                                                      + formats.oneDecimal(88.8) + u')'}));
    }
    // The header's minimum applies to every section, so the stretched class columns cannot be
    // squeezed below this width. It is capped at the date column's width so the date column is
    // never forced wider than it was set.
    m_table->horizontalHeader()->setMinimumSectionSize(std::min(classWidth, m_table->columnWidth(SeasonModel::Date)));
    // Each class column starts at the shared width and then stretches to split whatever table
    // width remains.
    for (int column = SeasonModel::FirstClass; column < SeasonModel::ColumnCount; ++column) {
        m_table->setColumnWidth(column, classWidth);
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // The list's lines again in this language.
    m_problems->clear();
    // Shows no more than kShownProblems lines. The count is clamped to the list's size because
    // first() needs a count no larger than that.
    for (const ImportProblem &problem : m_last.problems.first(std::min<qsizetype>(m_last.problems.size(), kShownProblems)))
        m_problems->addItem(texts.text(SeasonText::LineNumber, formats.count(problem.line)) + QStringLiteral(": ")
                            + reasonText(texts, problem));
    updateSummary();
}

void SeasonView::updateSummary()
{
    const SeasonTexts &texts = m_state.seasonTexts;
    const SeasonCheck &season = m_model->season();
    QStringList lines;
    if (!m_drawsFailure.isEmpty())
        lines << texts.text(SeasonText::DrawsUnreadable, m_drawsFailure);
    // Shows the kept count as soon as an import has run, even when nothing is kept, so an import
    // that added nothing still reports zero.
    if (!m_draws.isEmpty() || m_last.made)
        lines << texts.text(SeasonText::DrawsKept, m_formats.count(m_draws.size()));
    if (m_last.made) {
        lines << texts.text(SeasonText::DrawsAdded, m_formats.count(m_last.added));
        if (m_last.alreadyKept > 0)
            lines << texts.text(SeasonText::AlreadyKept, m_formats.count(m_last.alreadyKept));
        if (!m_last.problems.isEmpty()) {
            // A RowsNotRead problem stands for the many rows in its value, and every other problem
            // stands for one line. For example, one NotANumber and one RowsNotRead with value 12
            // make 13 lines.
            int lost = 0;
            for (const ImportProblem &problem : m_last.problems)
                lost += problem.kind == ImportProblem::RowsNotRead ? problem.value.toInt() : 1;
            lines << texts.text(SeasonText::LinesNotRead, m_formats.count(lost));
        }
    }
    if (m_drawsSkipped > 0)
        lines << texts.text(SeasonText::DrawsSkipped, m_formats.count(m_drawsSkipped));
    // Not-yet-drawn entries are mentioned only when there are draws to compare them against.
    if (!m_draws.isEmpty() && season.notYetDrawn > 0)
        lines << texts.text(SeasonText::NotYetDrawn, m_formats.count(season.notYetDrawn));
    if (season.outsideRange > 0)
        lines << texts.text(SeasonText::OutsideRange, m_formats.count(season.outsideRange));
    m_summary->setText(lines.join(u'\n'));
}

void SeasonView::updateVisibility()
{
    // The summary appears once there is anything to report: kept draws, an import made, a read
    // failure or skipped draws.
    const bool any = !m_draws.isEmpty() || m_last.made || !m_drawsFailure.isEmpty() || m_drawsSkipped > 0;
    m_summary->setVisible(any);
    const bool shown = !m_model->season().isEmpty();
    // Acts only on a change. Equality here means the table's state differs from what is wanted:
    // with rows present and the table hidden, both sides are true, so the table is shown and true
    // is emitted.
    if (shown == m_table->isHidden()) {
        m_table->setVisible(shown);
        emit tableShown(shown);
    }
    m_problems->setVisible(!m_last.problems.isEmpty());
    m_export->setEnabled(m_import->isEnabled() && !m_model->season().isEmpty());
}

void SeasonView::importDraws()
{
    const SeasonTexts &texts = m_state.seasonTexts;
    // The kept draws are replaced by kept and new together: a file that could
    // not be read now would lose what it holds.
    const DrawsRead kept = readDraws();
    // A kept file that cannot be read stops the import before any path is asked for. Its failure
    // goes into the summary and a message.
    if (!kept.failure.isEmpty()) {
        m_drawsFailure = kept.failure;
        updateSummary();
        updateVisibility();
        showMessage(m_window, texts.text(SeasonText::DrawsUnreadable, kept.failure));
        return;
    }
    const QString path = m_askImportPath();
    // An empty path means the user cancelled the file choice.
    if (path.isEmpty())
        return;
    const CsvTable table = readCsvFile(path);
    if (table.failure != ImportFailure::None) {
        showMessage(m_window, failureText(texts, table));
        return;
    }
    // When the header does not reveal every column, the user picks them. Cancelling that dialog
    // ends the import and leaves nothing changed.
    ColumnLayout layout = findColumns(table.header);
    if (!layout.isComplete()) {
        const std::optional<ColumnLayout> chosen = ColumnDialog::ask(m_window, texts, table, layout);
        if (!chosen)
            return;
        layout = *chosen;
    }
    // Calls the free function of this name, not this method. Rows are checked against the current
    // range and read in the current language's locale.
    const DrawImport read = ::importDraws(table, layout, m_range, m_formats.locale());
    const DrawsMerge merge = mergeDraws(kept.draws, read.draws);
    // The file is written only when the merge added draws. If that write fails, the message is the
    // only effect and the view keeps its old state.
    if (merge.added > 0) {
        if (const QString failure = writeDraws(merge.draws); !failure.isEmpty()) {
            showMessage(m_window, texts.text(SeasonText::KeepFailed, failure));
            return;
        }
    }
    QList<ImportProblem> problems = read.problems;
    // Each conflict indexes the imported draws and becomes an OtherDrawSameDay problem at its
    // source line. The stable sort keeps problems that share a line in their existing order.
    for (const qsizetype conflict : merge.conflicts)
        problems << ImportProblem{ImportProblem::OtherDrawSameDay, read.lines[conflict], {}};
    std::ranges::stable_sort(problems, {}, &ImportProblem::line);
    // The already-kept count covers both draws the file held before and rows repeated within the
    // imported file itself.
    m_last = {true, merge.added, merge.alreadyKept + read.repeatedRows, std::move(problems)};
    m_draws = merge.draws;
    m_drawsSkipped = kept.skipped;
    m_drawsFailure.clear();
    m_model->setSeason(checkSeason(m_records, m_draws, m_range));
    // Rebuilds the problem list and the summary from the new m_last.
    applyLanguage(m_formats);
    updateVisibility();
    emit imported();
    // A file that yielded no draw at all is reported only after the view has been updated.
    if (read.draws.isEmpty())
        showMessage(m_window, texts.text(SeasonText::NoDrawRead));
}

void SeasonView::exportSeason()
{
    if (m_model->season().isEmpty())
        return;
    const SeasonTexts &texts = m_state.seasonTexts;
    const SaveFileType csv{m_state.historyTexts.text(HistoryText::CsvFiles), QStringLiteral("csv")};
    const QString path = m_askExportPath(QDir::home().filePath(QStringLiteral("season.csv")), csv);
    if (path.isEmpty())
        return;
    // As the history's export: the file the path's links lead to, never the
    // history nor the kept draws.
    const FileReplace::Resolved target = FileReplace::resolve(path);
    // When resolving fails, the given path is still checked against the history and draws files
    // before the error is reported.
    const QString file = target.error == 0 ? target.file : path;
    if (isHistoryFile(file) || isHistoryFile(file, drawsPath())) {
        showMessage(m_window, m_state.historyTexts.text(HistoryText::ExportOntoHistory));
        return;
    }
    if (target.error != 0) {
        showMessage(m_window, texts.text(SeasonText::ExportFailed, FileReplace::systemMessage(target.error)));
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure at
    // open, write or commit is reported with its error string.
    QSaveFile out(target.file);
    const bool written =
        out.open(QIODevice::WriteOnly) && out.write(::exportSeason(m_model->season())) >= 0 && out.commit();
    if (!written)
        showMessage(m_window, texts.text(SeasonText::ExportFailed, out.errorString()));
}
