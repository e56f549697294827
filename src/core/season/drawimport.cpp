// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawimport.h"

#include "core/season/drawnumbers.h"

#include <QHash>

#include <algorithm>

namespace {

// The rows that hold draws: the header line too when it is a draw.
QList<CsvRow> rowsOfDraws(const CsvTable &table, const ColumnLayout &layout)
{
    // When the header line is itself a draw, allRows is taken so that line is dated and checked
    // like any other row.
    return layout.firstLineIsDraw ? table.allRows() : table.rows;
}

} // namespace

int DrawImport::linesNotRead() const
{
    int lost = 0;
    for (const ImportProblem &problem : problems) {
        if (problem.kind == ImportProblem::RowsNotRead)
            lost += problem.value.toInt();
        else if (!problem.isNote())
            lost += problem.lastLine > problem.line ? problem.lastLine - problem.line + 1 : 1;
    }
    return lost;
}

DateOrderFinding findDateOrder(const CsvTable &table, const ColumnLayout &layout)
{
    // With no date column the default finding (NoNeed, order Unknown) is returned, as there is
    // nothing to settle.
    if (layout.date < 0)
        return {};
    QStringList dates, weekdays;
    const QList<CsvRow> rows = rowsOfDraws(table, layout);
    dates.reserve(rows.size());
    for (const CsvRow &row : rows) {
        dates << row.fields.value(layout.date);
        // Weekday fields are gathered only when a weekday column exists; otherwise the list stays
        // empty and findDateOrder gets none.
        if (layout.weekday >= 0)
            weekdays << row.fields.value(layout.weekday);
    }
    // A first line that is a draw means the file has no headings, so no language can suggest the
    // order.
    return findDateOrder(dates, weekdays, layout.firstLineIsDraw ? DateOrder::Unknown : layout.headingOrder);
}

ImportGame importGameOf(const Game &game, Range range)
{
    return ImportGame{range, game.drawn, game.drawsBonus(), game.extras};
}

bool findsExtras(const ColumnLayout &layout, int extraCount)
{
    // True for a game without extras, for a layout with any column of extras, or for a lone number
    // column, whose field importDraws may split into the draw and then its extras.
    return extraCount <= 0 || !layout.extras.isEmpty() || layout.numbers.size() == 1;
}

DrawImport importDraws(const CsvTable &table, const ColumnLayout &layout, Range range)
{
    return importDraws(table, layout, ImportGame{range});
}

DrawImport importDraws(const CsvTable &table, const ColumnLayout &layout, const ImportGame &game)
{
    DrawImport result;
    // CSV notes become problems before the layout is checked, so they are reported even when no
    // row can be read.
    for (const CsvNote &note : table.notes) {
        if (note.kind == CsvNote::UnclosedQuote)
            result.problems << ImportProblem{ImportProblem::UnclosedQuote, note.line, {}};
        else
            result.problems << ImportProblem{ImportProblem::ColumnsCut, note.line, QString::number(note.value)};
    }
    // An incomplete layout reads no rows: only the notes come back.
    if (!layout.isComplete())
        return result;
    // The header line is reported as a Headings note so the user sees it was not read as a draw.
    if (!layout.firstLineIsDraw && table.headerLine > 0)
        result.problems << ImportProblem{ImportProblem::Headings, table.headerLine, {}};

    // A bonus column is read only when the user chose one and the game draws a seventh number from
    // its range.
    const bool bonusKept = layout.bonus >= 0 && game.seventhNumber;
    const int extraCount = std::clamp(game.extras.count, 0, Extras::kMost);
    // The columns the game's extras are read from: one each, in order, or a
    // lone one that holds them all. None: they follow the numbers of a lone
    // column of every number ("04 19 33 52 67 13", the Powerball last).
    QList<int> extraColumns;
    if (extraCount > 0) {
        // A lone extras column is kept alone and split in each row; otherwise the first extraCount
        // columns are read: with three extras columns and two extras, the third is left out.
        const qsizetype taken = layout.extras.size() == 1 ? 1 : std::min<qsizetype>(layout.extras.size(), extraCount);
        extraColumns = layout.extras.first(taken);
    }
    const bool extrasInOneColumn = extraColumns.size() == 1;
    // A column the user chose for the date, a number or the bonus is read
    // as that, whatever its heading.
    for (const int column : layout.extras) {
        // An extras column also chosen as the date, a number or the bonus is read as that, so only
        // extras columns with no use are listed as left out.
        if (column != layout.date && column != layout.bonus && !layout.numbers.contains(column)
            && !extraColumns.contains(column))
            result.columnsLeftOut << column;
    }
    if (layout.bonus >= 0 && !bonusKept)
        result.columnsLeftOut << layout.bonus;
    std::ranges::sort(result.columnsLeftOut);

    const DateOrder order = layout.dateOrder;
    // One column of numbers may hold the whole draw in one field.
    const bool oneColumn = layout.numbers.size() == 1;
    // needed is one past the highest column read by index: date 0 and numbers 1 to 6 give 7. The
    // bonus and weekday columns are read with value(), which yields an empty field, so they do not
    // count.
    int needed = layout.date;
    for (const int column : layout.numbers + extraColumns)
        needed = std::max(needed, column);
    ++needed;
    // The first row of a day wins; later rows of that day are compared with it.
    QHash<qint64, qsizetype> days; // a day's draw in result.draws
    for (const CsvRow &row : rowsOfDraws(table, layout)) {
        const auto problem = [&](ImportProblem::Kind kind, const QString &value = {}) {
            // lastLine is passed only when the row spans lines, else 0, as ImportProblem expects.
            result.problems << ImportProblem{kind, row.line, value, row.lastLine > row.line ? row.lastLine : 0};
        };
        if (row.fields.size() < needed) {
            problem(ImportProblem::MissingFields);
            continue;
        }
        const QString &dateText = row.fields[layout.date];
        const DateField dateField = readDateField(dateText);
        const std::optional<QDate> date = dateField.in(order);
        if (!date) {
            // A date is ambiguous only while the order is Unknown and both readings are real days
            // ("05/06/2026"); any other failure, such as "31/31/2026", is NoDate.
            const bool twoWays = dateField.shape == DateField::TwoOrders && order == DateOrder::Unknown
                                 && dateField.dayFirst.isValid() && dateField.monthFirst.isValid();
            problem(twoWays ? ImportProblem::AmbiguousDate : ImportProblem::NoDate, dateText);
            continue;
        }
        // The weekday named in the date field comes first, then the weekday column; -1 (fits two
        // days) and 0 skip the check, since only a positive weekday is compared.
        const int weekday = dateField.weekday != 0 ? dateField.weekday
                            : layout.weekday >= 0  ? weekdayOf(row.fields.value(layout.weekday))
                                                   : 0;
        if (weekday > 0 && date->dayOfWeek() != weekday) {
            problem(ImportProblem::WeekdayMismatch, dateText);
            continue;
        }
        QStringList numbers;
        QStringList extras;
        QStringList leftOut;
        if (oneColumn) {
            numbers = numbersOfField(row.fields[layout.numbers.first()]);
            // With drawn 5 and one extra, "04 19 33 52 67 13" gives five numbers and extra 13; a
            // seventh part would go to leftOut. Extras come from here only when no column of them
            // is known.
            if (numbers.size() > game.drawn) {
                if (extraCount > 0 && extraColumns.isEmpty())
                    extras = numbers.mid(game.drawn, extraCount);
                leftOut = numbers.mid(game.drawn + extras.size());
                numbers.resize(game.drawn);
            }
            // An empty field still yields one empty number, so the row is reported as NotANumber
            // rather than read as a draw with no numbers.
            if (numbers.isEmpty())
                numbers << QString();
        } else {
            for (const int column : layout.numbers)
                numbers << row.fields[column];
        }
        if (extrasInOneColumn) {
            extras = numbersOfField(row.fields[extraColumns.first()]);
            // Parts beyond the game's extras count are kept as a note, not read.
            if (extras.size() > extraCount) {
                leftOut += extras.mid(extraCount);
                extras.resize(extraCount);
            }
        } else {
            for (const int column : extraColumns)
                extras << row.fields[column];
        }
        SeasonDraw draw;
        draw.date = *date;
        // drawn grows with the numbers read, so that a number is compared
        // with those before it only (the slots after them hold 0).
        draw.draw.drawn = 0;
        bool valid = true;
        // The first bad number ends the row with a single problem; checks run in order: not a
        // number, out of range, repeated.
        for (const QString &field : numbers) {
            const std::optional<int> number = wholeNumber(field);
            if (!number) {
                problem(ImportProblem::NotANumber, field);
            } else if (!game.range.contains(*number)) {
                problem(ImportProblem::OutOfRange, QString::number(*number));
            } else if (draw.draw.holds(*number)) {
                problem(ImportProblem::Repeated, QString::number(*number));
            } else {
                draw.draw.numbers[draw.draw.drawn++] = *number;
                continue;
            }
            valid = false;
            break;
        }
        if (!valid)
            continue;
        // The extras, as many as the game draws, each of their own range;
        // one may equal a main number (another drum).
        for (const QString &field : std::as_const(extras)) {
            const std::optional<int> number = wholeNumber(field);
            const auto drawnExtras = draw.draw.drawnExtras();
            // A blank extra is reported as missing, not as NotANumber.
            if (field.trimmed().isEmpty()) {
                problem(ImportProblem::ExtrasMissing);
            } else if (!number) {
                problem(ImportProblem::NotANumber, field);
            } else if (!game.extras.range.contains(*number)) {
                problem(ImportProblem::ExtraOutOfRange, QString::number(*number));
            } else if (std::ranges::find(drawnExtras, *number) != drawnExtras.end()) {
                problem(ImportProblem::Repeated, QString::number(*number));
            } else {
                draw.draw.extras[draw.draw.extraCount++] = *number;
                continue;
            }
            valid = false;
            break;
        }
        if (!valid)
            continue;
        // The row gave fewer extras than the game draws, as when a lone field held only the main
        // numbers.
        if (draw.draw.extraCount < extraCount) {
            problem(ImportProblem::ExtrasMissing);
            continue;
        }
        if (bonusKept) {
            const QString bonusText = row.fields.value(layout.bonus);
            const std::optional<int> bonus = wholeNumber(bonusText);
            // A bonus outside the range or equal to a drawn number is dropped with a note, and the
            // draw is still kept; an empty bonus field is not reported.
            if (bonus && game.range.contains(*bonus) && !draw.draw.holds(*bonus))
                draw.draw.bonus = bonus;
            else if (!bonusText.isEmpty())
                problem(ImportProblem::BonusLeftOut, bonusText);
        }
        if (!leftOut.isEmpty())
            problem(ImportProblem::NumbersLeftOut, leftOut.join(u' '));
        if (row.lastLine > row.line)
            problem(ImportProblem::SpansLines);
        // An identical draw of the same day only counts as a repeated row; a different one is a
        // problem. In either case the first draw stays.
        if (const auto same = days.constFind(date->toJulianDay()); same != days.cend()) {
            if (result.draws[*same] == draw)
                ++result.repeatedRows;
            else
                problem(ImportProblem::OtherDrawSameDay);
            continue;
        }
        days.insert(date->toJulianDay(), result.draws.size());
        result.draws << draw;
        result.lines << row.line;
    }
    if (table.rowsNotRead > 0)
        result.problems << ImportProblem{ImportProblem::RowsNotRead, table.firstRowNotRead,
                                         QString::number(table.rowsNotRead)};
    // Stable sorting merges the CSV notes with the row problems by line and keeps each row's
    // problems in the order they were raised.
    std::ranges::stable_sort(result.problems, {}, &ImportProblem::line);
    return result;
}

ImportPlan planImport(const CsvTable &table, Range range, int drawn)
{
    return planImport(table, ImportGame{range, drawn});
}

ImportPlan planImport(const CsvTable &table, const ImportGame &game)
{
    ImportPlan plan;
    plan.extraCount = std::clamp(game.extras.count, 0, Extras::kMost);
    plan.layout = findColumns(table.header);
    // Headings are tried first. Only when they leave columns unknown and the header line holds a
    // draw are the columns guessed from the first 8 lines, header included.
    if (!plan.layout.isComplete() && holdsDraw(table.header, game.range)) {
        plan.layout = guessColumns(firstLines(table, 8), game.range, game.drawn, plan.extraCount, game.extras.range);
    }
    plan.dateOrder = findDateOrder(table, plan.layout);
    // The finding's order becomes the layout's order, so importDraws reads two-way dates in it.
    plan.layout.dateOrder = plan.dateOrder.order;
    plan.mustAsk = !plan.layout.isComplete() || plan.layout.firstLineIsDraw || plan.dateOrder.mustAsk()
                   || !findsExtras(plan.layout, plan.extraCount);
    return plan;
}

QList<QStringList> firstLines(const CsvTable &table, int count)
{
    QList<QStringList> lines;
    if (count <= 0)
        return lines;
    if (table.headerLine > 0)
        lines << table.header;
    // The header counts against count: 8 lines with a header give the header and 7 rows.
    for (const CsvRow &row : table.rows.first(std::min<qsizetype>(table.rows.size(), count - lines.size())))
        lines << row.fields;
    return lines;
}
