// SPDX-License-Identifier: GPL-3.0-or-later
// The importer of official results and the reader of the kept draws on any
// bytes. The importer must not fail; its rows start on lines in order after
// the header; it gives no more draws and problems than rows (and one more
// for rows not read); every draw holds distinct numbers of the range, a bonus
// not among them, a day of its own, and written as the draws file writes it
// reads back the same. The reader keeps its draws oldest first, one a day,
// no more than the bytes have lines, each one read back the same, and what it
// writes of them (its other lines as they stand) reads back the same.
#include "core/season/drawimport.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

void checkDraw(const SeasonDraw &draw, Range range)
{
    if (draw.draw.drawn < 1 || draw.draw.drawn > 6 || !draw.date.isValid())
        std::abort();
    for (int i = 0; i < draw.draw.drawn; ++i) {
        const int n = draw.draw.numbers[i];
        if (!range.contains(n) || std::count(draw.draw.numbers.begin(), draw.draw.numbers.begin() + draw.draw.drawn, n) != 1)
            std::abort();
    }
    if (draw.draw.bonus && (!range.contains(*draw.draw.bonus) || draw.draw.holds(*draw.draw.bonus)))
        std::abort();
    const QByteArray line = formatDraw(draw);
    const std::optional<SeasonDraw> again = parseDrawLine(line.chopped(2));
    if (!line.endsWith("\r\n") || !again || !(*again == draw))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const CsvTable table = parseCsv(bytes);
    if (table.failure == ImportFailure::None && (table.header.isEmpty() || table.rows.isEmpty()))
        std::abort();
    int lastLine = 1;
    for (const CsvRow &row : table.rows) {
        if (row.line <= lastLine || row.fields.isEmpty())
            std::abort();
        lastLine = row.line;
        for (const QString &field : row.fields) {
            if (field.size() > kImportFieldLimit)
                std::abort();
        }
    }
    const Range range{1, 90};
    // The columns the headings name, and the first eight as a user may set them.
    const ColumnLayout named = findColumns(table.header);
    // And as the import plans it, with the first line read as a draw.
    const ImportPlan plan = planImport(table, range);
    if (plan.mustAsk == (plan.layout.isComplete() && !plan.layout.firstLineIsDraw && !plan.dateOrder.mustAsk()))
        std::abort();
    ColumnLayout firstEight;
    firstEight.date = 0;
    firstEight.numbers = {1, 2, 3, 4, 5, 6};
    firstEight.bonus = 7;
    ColumnLayout firstLine = firstEight;
    firstLine.firstLineIsDraw = true;
    for (const ColumnLayout &layout : {named, firstEight, plan.layout, firstLine}) {
        if (!layout.isComplete())
            continue;
        const DrawImport imported = importDraws(table, layout, range);
        const auto lineProblems = std::ranges::count_if(imported.problems, [](const ImportProblem &problem) {
            return !problem.isNote() && problem.kind != ImportProblem::RowsNotRead;
        });
        if (imported.draws.size() != imported.lines.size()
            || imported.draws.size() + lineProblems + imported.repeatedRows
                   > table.rows.size() + (layout.firstLineIsDraw ? 1 : 0))
            std::abort();
        QSet<qint64> days;
        for (const SeasonDraw &draw : imported.draws) {
            checkDraw(draw, range);
            if (days.contains(draw.date.toJulianDay()))
                std::abort();
            days.insert(draw.date.toJulianDay());
        }
    }

    const DrawsRead read = parseDraws(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    if (read.draws.size() + read.skipped + read.beyondLimit > lines || !read.failure.isEmpty()
        || read.otherLines.size() != read.skipped + read.beyondLimit)
        std::abort();
    for (qsizetype i = 0; i < read.draws.size(); ++i) {
        checkDraw(read.draws[i], {-32768, 32767});
        if (i > 0 && !(read.draws[i - 1].date < read.draws[i].date))
            std::abort();
    }
    // What a write makes of it reads back the same: the lines that are no
    // draws are kept as they stand.
    QByteArray written = drawsHeader();
    for (const SeasonDraw &draw : read.draws)
        written += formatDraw(draw);
    for (const QByteArray &line : read.otherLines)
        written += line + "\r\n";
    const DrawsRead again = parseDraws(written);
    if (!(again.draws == read.draws) || again.otherLines.size() != read.otherLines.size())
        std::abort();
    return 0;
}
