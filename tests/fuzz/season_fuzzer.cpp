// SPDX-License-Identifier: GPL-3.0-or-later
// The importer of official results and the reader of the kept draws on any
// bytes. The importer must not fail; its rows start on lines in order after
// the header; it gives no more draws and problems than rows (and one more
// for rows not read); every draw holds distinct numbers of the range, a bonus
// not among them, a day of its own, for a game with extras exactly its
// extras, distinct and of their own range (none for a game without), and
// written as the draws file writes it reads back the same. The reader keeps
// its draws oldest first, one a day, no more than the bytes have lines, each
// one read back the same (its extras too), and what it writes of them (its
// other lines as they stand) reads back the same.
#include "core/season/drawimport.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

// extraCount -1: any count of extras, each of the 16 bits.
void checkDraw(const SeasonDraw &draw, Range range, int extraCount = -1, Range extraRange = {-32768, 32767})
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
    const int extras = draw.draw.extraCount;
    if (extras < 0 || extras > Extras::kMost || (extraCount >= 0 && extras != extraCount))
        std::abort();
    for (int i = 0; i < extras; ++i) {
        if (!extraRange.contains(draw.draw.extras[i]) || (i > 0 && draw.draw.extras[i] == draw.draw.extras[0]))
            std::abort();
    }
    const QByteArray line = formatDraw(draw);
    const std::optional<SeasonDraw> again = parseDrawLine(line.chopped(2));
    if (!line.endsWith("\r\n") || !again || !(*again == draw))
        std::abort();
}

// The draws of a table for a game: the columns its headings name, the
// first ten as a user may set them (a date, six numbers, a bonus, two
// stars), those the import plans, the first line read as a draw, and one
// field of every number (the stars after them).
void checkImports(const CsvTable &table, const ImportGame &game)
{
    const int extraCount = game.extras.count;
    const ColumnLayout named = findColumns(table.header);
    const ImportPlan plan = planImport(table, game);
    if (plan.mustAsk
        == (plan.layout.isComplete() && !plan.layout.firstLineIsDraw && !plan.dateOrder.mustAsk()
            && findsExtras(plan.layout, extraCount)))
        std::abort();
    ColumnLayout firstTen;
    firstTen.date = 0;
    firstTen.numbers = {1, 2, 3, 4, 5, 6};
    firstTen.bonus = 7;
    firstTen.extras = {8, 9};
    ColumnLayout firstLine = firstTen;
    firstLine.firstLineIsDraw = true;
    ColumnLayout oneField;
    oneField.date = 0;
    oneField.numbers = {1};
    for (const ColumnLayout &layout : {named, firstTen, plan.layout, firstLine, oneField}) {
        if (!layout.isComplete())
            continue;
        const DrawImport imported = importDraws(table, layout, game);
        const auto lineProblems = std::ranges::count_if(imported.problems, [](const ImportProblem &problem) {
            return !problem.isNote() && problem.kind != ImportProblem::RowsNotRead;
        });
        if (imported.draws.size() != imported.lines.size()
            || imported.draws.size() + lineProblems + imported.repeatedRows
                   > table.rows.size() + (layout.firstLineIsDraw ? 1 : 0))
            std::abort();
        QSet<qint64> days;
        for (const SeasonDraw &draw : imported.draws) {
            checkDraw(draw, game.range, extraCount, game.extras.range);
            if (days.contains(draw.date.toJulianDay()))
                std::abort();
            days.insert(draw.date.toJulianDay());
        }
    }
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
    // A game without extras, and one with two stars of 1..12 (EuroMillions'
    // extras beside six numbers of 1..90 and a bonus).
    const Range range{1, 90};
    checkImports(table, ImportGame{range});
    checkImports(table, ImportGame{range, 6, true, Extras{2, {1, 12}, ExtraKind::Star}});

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
