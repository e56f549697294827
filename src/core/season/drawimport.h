// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/season/drawsfile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// Reading official results as lotteries and results sites publish them: a
// CSV file whose first row names its columns, separated by commas, semicolons
// or tabs, in UTF-8 (with or without a byte order mark) or Windows-1252, with
// quoted fields and any line ends; columns the draw does not need are passed
// over, and the date and number columns may come in any order.

// A file larger than this is refused whole: fifteen years of draws with a
// dozen columns take about 200 KB.
inline constexpr qint64 kImportReadLimit = 4 * 1024 * 1024;
// Rows after this many are not read (and said so).
inline constexpr int kImportRowLimit = 100000;
// A field longer than this is cut: no date nor number is as long.
inline constexpr int kImportFieldLimit = 256;

// One row of the file: its fields, and the line of the file it starts on
// (the first line is 1).
struct CsvRow
{
    int line = 0;
    QStringList fields;
};

// Why a file gives no rows to read.
enum class ImportFailure : quint8 {
    None,
    Unreadable, // the system's reason in ImportFile::reason
    TooLarge,   // beyond kImportReadLimit
    NotText,    // NUL bytes or other control characters: no CSV file
    Empty,      // no line at all
    OnlyHeader, // its header and nothing after it
};

struct CsvTable
{
    QStringList header;
    QList<CsvRow> rows;        // after the header, blank rows left out
    QChar separator = u',';
    int rowsNotRead = 0;       // rows beyond kImportRowLimit
    int firstRowNotRead = 0;   // the line the first of them starts on
    ImportFailure failure = ImportFailure::None;
    QString reason;            // the system's text for Unreadable
};

// The bytes of a CSV file as a table (the byte order mark dropped).
CsvTable parseCsv(const QByteArray &data);
// Reads a file and parses it; only a regular file of at most
// kImportReadLimit bytes is read, never a pipe or a device.
CsvTable readCsvFile(const QString &path);

// Which columns (0-based) hold the date, the numbers drawn (one to six, in
// the order they were drawn) and the bonus (-1: none).
struct ColumnLayout
{
    int date = -1;
    QList<int> numbers;
    int bonus = -1;

    bool isComplete() const { return date >= 0 && !numbers.isEmpty() && numbers.size() <= 6; }
    friend bool operator==(const ColumnLayout &, const ColumnLayout &) = default;
};

// The columns found by their headings in English, Italian, French,
// Hungarian and Romanian ("Draw Date", "Ball 1", "Number Drawn 1", "N1",
// "Bonus Ball", "Data estrazione", "Boule 1", "1. szám", "Număr 1",
// "Jolly"...), letter case, accents, blanks and marks aside. A column not
// found stays -1 (or no numbers); numbered columns go in the order of their
// numbers, and only 1 to 6 count.
ColumnLayout findColumns(const QStringList &header);

// A date as such files write it: ISO 8601 ("2026-12-13", a time after it
// aside), a day, a month's English abbreviation or name (or the locale's)
// and a year ("13-Dec-2026", "13 December 2026", "Dec 13, 2026"), or three
// numbers in the order of the locale's short date ("13/12/2026", "12/13/26"
// in English); a two-digit year is of this century. A leading weekday's
// name is passed over.
std::optional<QDate> parseDrawDate(const QString &text, const QLocale &locale = QLocale::c());

// Why a row gave no draw.
struct ImportProblem
{
    enum Kind : quint8 {
        MissingFields, // fewer fields than the columns need
        NoDate,        // value: the date's field
        NotANumber,    // value: the field
        OutOfRange,    // value: the number
        Repeated,      // value: the number given twice (the bonus among the numbers too)
        OtherDrawSameDay, // another draw of the day was read or is kept
        RowsNotRead,   // value: how many rows after this line were not read
    } kind = MissingFields;
    int line = 0;
    QString value;

    friend bool operator==(const ImportProblem &, const ImportProblem &) = default;
};

struct DrawImport
{
    QList<SeasonDraw> draws; // in file order
    QList<int> lines;        // the line of each draw
    QList<ImportProblem> problems; // in line order
    int repeatedRows = 0;    // rows that gave a draw read before, the same
};

// The draws of a table in a layout: every number within the range. A row
// that gives no draw is a problem, and reading goes on.
DrawImport importDraws(const CsvTable &table, const ColumnLayout &layout, Range range,
                       const QLocale &locale = QLocale::c());
