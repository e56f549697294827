// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/rowtexts.h"

#include <QStringList>

// The texts of the import of official draws, the season's table and the
// dialog that names a file's columns. A language file gives them on the rows
// of its season lines ("*S"), in the order of these values; a row the file
// lacks shows the built-in English.
enum class SeasonText : quint8 {
    ImportCommand,     // row 1: the history window's button
    OpenTitle,         // row 2: the title of the file dialog that opens the file
    ExportCommand,     // row 3: the button that exports the season table
    SeasonTable,       // row 4: the season table's name for screen readers
    DrawDateColumn,    // rows 5 to 8: the season table's headings
    DrawColumn,
    SeriesColumn,
    MatchesColumn,     // over the columns of each number of matches
    TotalRow,          // row 9: the first cell of the row of all draws
    DrawsKept,         // row 10: %1 is how many official draws are kept
    DrawsAdded,        // row 11: %1 is how many draws the import added
    AlreadyKept,       // row 12: %1 is how many draws of the file were kept already
    NotYetDrawn,       // row 13: %1 is how many series came after the last draw
    OutsideRange,      // row 14: %1 is how many series or draws lie outside the range
    LinesNotRead,      // row 15: %1 is how many lines of the file gave no draw
    LineNumber,        // row 16: %1 is a line's number; the reason follows it
    MissingFields,     // rows 17 to 23: why a line gave no draw
    NoDate,            // %1 is the text of the date's field
    NotANumber,        // %1 is the text of the field
    OutOfRange,        // %1 is the number
    Repeated,          // %1 is the number
    OtherDrawSameDay,
    RowsNotRead,       // %1 is how many more lines were not read
    ReadFailed,        // row 24: %1 is the system's reason
    TooLarge,          // rows 25 to 28: files that hold no draws to read
    NotText,
    Empty,
    OnlyHeader,
    NoDrawRead,        // row 29: no line of the file gave a draw
    KeepFailed,        // row 30: %1 is the reason
    DrawsUnreadable,   // row 31: %1 is the reason
    DrawsSkipped,      // row 32: %1 is how many lines of the draws file are no draws
    ExportFailed,      // row 33: %1 is the reason
    ColumnsTitle,      // rows 34 to 40: the dialog that names the columns
    ColumnsIntro,
    FirstLines,
    DateCaption,
    NumbersCaption,
    BonusCaption,
    NoBonus,
    ColumnName,        // row 41: %1 is a column's number, for a column without heading
    ColumnsIncomplete, // row 42: the dialog's choice lacks the date or the numbers
    ProblemsList,      // row 43: the list of the lines not read, for screen readers
    HeadingsLine,      // rows 44 to 50: what a line gave instead of a draw, or beside it
    UnclosedQuote,
    ColumnsCut,        // %1 is how many columns the line has
    AmbiguousDate,     // %1 is the date's field
    WeekdayMismatch,   // %1 is the date's field
    BonusLeftOut,      // %1 is the bonus field
    NumbersLeftOut,    // %1 is the numbers left out
    LineRange,         // row 51: %1 is the first and last line of a row on several lines
    ColumnsLeftOut,    // row 52: %1 names the columns
    NewBeyondLimit,    // row 53: %1 is how many draws of the file the limit left out
    KeptBeyondLimit,   // row 54: %1 is how many kept draws lie beyond the limit
    FirstLineIsDraw,   // rows 55 to 60: the column dialog
    Example,           // %1 is a field of the column
    DateOrderCaption,
    DayFirst,          // %1 is the first dates read day first
    MonthFirst,        // %1 is the first dates read month first
    DateOrderChoose,
    DateOrderHint,     // row 61: the dates read both ways and nothing settles it
    DateOrderContradicted, // row 62: the file holds dates of both orders
    ChooseColumns,     // row 63: the check box beside Import
    Reading,           // row 64: while a large file is read
    ExportOntoKept,    // row 65: an export was pointed at a file the program keeps
    SpansLines,        // row 66: a quoted field ran over several lines, read as one
    SeasonFileName,    // row 67: the name Export season proposes, before ".csv"
    ExtrasCaption,     // row 68: the column dialog's list of the extra numbers' columns
    ExtrasIncomplete,  // row 69: the dialog's choice lacks the extras' columns
    ExtrasMissing,     // rows 70 and 71: why a line gave no draw, for a game with extras
    ExtraOutOfRange,   // %1 is the extra number
    NoTierColumn,      // row 72: the season table's column of the series that won no prize tier
    OtherDraw,         // rows 73 and 74: %1 is how many series the table by tier leaves out
    OtherCount,
    DrawsCompleted,    // row 75: %1 is how many kept draws the import gave their extras
};

class SeasonTexts
{
public:
    static constexpr int kRows = int(SeasonText::DrawsCompleted) + 1;

    // The rows of a language file's season lines, texts not yet cut.
    explicit SeasonTexts(const QStringList &rows = {});

    QString text(SeasonText row) const { return m_texts.text(int(row)); }
    QString text(SeasonText row, const QString &value) const { return m_texts.text(int(row), value); }

    // How many values a row takes (%1, %2...).
    static int valueCount(SeasonText row);

private:
    RowTexts m_texts;
};
