// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/game.h"
#include "core/season/drawdate.h"
#include "core/season/drawsfile.h"
#include "core/season/resultcolumns.h"
#include "core/text/csvfile.h"

#include <QList>
#include <QString>

// Official draws from a results file as lotteries and results sites publish
// it (read by parseCsv): the columns found by their headings, or chosen by
// the user; the order of day and month settled from the file; the extra
// numbers of a game that has them; every line that gives no draw reported
// with its reason, and reading goes on.

// The game the draws are read for.
struct ImportGame
{
    ImportGame(Range range = {}, int drawn = 6, bool seventhNumber = true, Extras extras = {})
        : range(range), drawn(drawn), seventhNumber(seventhNumber), extras(extras)
    {
    }

    Range range;
    // How many numbers its official draw holds (1 to 6): a field that holds
    // every number of a draw gives this many, the rest are left out.
    int drawn = 6;
    // Whether its draw holds a seventh number from the same range (the
    // Jolly, or a bonus a prize tier counts): only then is a bonus column
    // kept.
    bool seventhNumber = true;
    // Its extra numbers, from a range of their own: every draw must give
    // as many, each of that range; none, and the columns of extras are left
    // out.
    Extras extras;
};

// The draws of a game as an import reads them, its numbers within `range`
// (the range the season is checked within).
ImportGame importGameOf(const Game &game, Range range);

// What a line of the file gave instead of a draw, or beside it.
struct ImportProblem
{
    enum Kind : quint8 {
        MissingFields,    // fewer fields than the columns need
        NoDate,           // value: the date's field
        NotANumber,       // value: the field
        OutOfRange,       // value: the number
        Repeated,         // value: the number given twice
        OtherDrawSameDay, // another draw of the day was read or is kept
        RowsNotRead,      // value: how many rows after this line were not read
        UnclosedQuote,    // note: a quote no quote closes; the row ends with its line
        ColumnsCut,       // note: value: how many fields the line has
        AmbiguousDate,    // value: the date's field, which reads day first and month first
        WeekdayMismatch,  // value: the date's field, whose day is not the weekday the line names
        Headings,         // note: the line was read as the columns' headings
        BonusLeftOut,     // note: value: the bonus field, no number of the range beside the draw's; the draw is kept
        NumbersLeftOut,   // note: value: the numbers of a field of every number after the game's draw (and its extras)
        SpansLines,       // note: a quoted field ran over the row's lines, read as one that gave a draw
        ExtrasMissing,    // fewer extra numbers than the game draws
        ExtraOutOfRange,  // value: the extra number outside the extras' range
    } kind = MissingFields;
    int line = 0;
    QString value;
    int lastLine = 0; // the row's last line when it spans several, else 0

    // Whether the line gave its draw all the same (or is no draw by right).
    bool isNote() const
    {
        return kind == UnclosedQuote || kind == ColumnsCut || kind == Headings || kind == BonusLeftOut
               || kind == NumbersLeftOut || kind == SpansLines;
    }
    friend bool operator==(const ImportProblem &, const ImportProblem &) = default;
};

struct DrawImport
{
    QList<SeasonDraw> draws;        // in file order
    QList<int> lines;               // the line of each draw
    QList<ImportProblem> problems;  // in line order, notes among them
    int repeatedRows = 0;           // rows that gave a draw read before, the same
    // Columns read as no part of the draw: numbers from a range of their
    // own beyond the game's extras, and a bonus when the game has no seventh
    // number.
    QList<int> columnsLeftOut;

    // How many lines gave no draw (notes aside; the rows not read counted).
    int linesNotRead() const;
};

// The draws of a table in a layout. A row that gives no draw is a problem,
// and reading goes on. A date that reads both ways is read in
// layout.dateOrder (planImport settles it from the file, or the user
// chooses); while that is Unknown, such a date is a problem.
DrawImport importDraws(const CsvTable &table, const ColumnLayout &layout, const ImportGame &game);
DrawImport importDraws(const CsvTable &table, const ColumnLayout &layout, Range range);

// The date fields and the weekday fields of the rows a layout reads.
DateOrderFinding findDateOrder(const CsvTable &table, const ColumnLayout &layout);

// How to read a table: the columns its headings name, or those guessed from
// its first line when that is a draw; the order of its dates; and whether the
// user must be asked (the columns are not all known, the first line is a
// draw, or nothing settles the order of the dates).
struct ImportPlan
{
    ColumnLayout layout;
    DateOrderFinding dateOrder;
    bool mustAsk = false;
    // How many extra numbers the game reads from each line (0 to 2).
    int extraCount = 0;
};
// The user is asked too when the game has extras and no column of them is
// known, unless one column holds all the numbers (its extras after them).
ImportPlan planImport(const CsvTable &table, const ImportGame &game);
// drawn: how many numbers the game's draw holds, for the columns guessed.
ImportPlan planImport(const CsvTable &table, Range range, int drawn = 6);

// Where a layout finds the extras of a game with `extraCount` of them: one
// column each, or one that holds them all, or (no column of them) after the
// numbers of a lone column that holds every number.
bool findsExtras(const ColumnLayout &layout, int extraCount);

// The first lines of a table as the column dialog shows them, the header
// line first.
QList<QStringList> firstLines(const CsvTable &table, int count);
