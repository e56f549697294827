// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Reading a CSV file as spreadsheets and web sites write one: the first
// line that is not blank names the columns and sets the separator (comma,
// semicolon or tab, the most frequent of them outside quotes on that line);
// UTF-8 with or without a byte order mark, or Windows-1252; quoted fields
// with doubled quotes and line breaks inside; any line ends. Nothing here
// knows what the columns mean.

// A file larger than this is refused whole.
inline constexpr qint64 kImportReadLimit = 4 * 1024 * 1024;
// Rows after this many are not read (and said so).
inline constexpr int kImportRowLimit = 100000;
// A field longer than this is cut.
inline constexpr int kImportFieldLimit = 256;
// Fields of a row beyond this many are not read (and said so): no table a
// person reads is wider, and the columns are offered to choose from.
inline constexpr int kImportColumnLimit = 256;

// One row of the file: its fields, and the lines of the file it starts and
// ends on (the first line is 1; a quoted line break makes a row span lines).
struct CsvRow
{
    int line = 0;
    int lastLine = 0;
    QStringList fields;
};

// Why a file gives no rows to read.
enum class ImportFailure : quint8 {
    None,
    Unreadable, // the system's reason in CsvTable::reason
    TooLarge,   // beyond kImportReadLimit
    NotText,    // NUL bytes or other control characters: no CSV file
    Empty,      // no line that is not blank
    OnlyHeader, // its first line and nothing after it
};

// What the reader met that the rows alone do not show.
struct CsvNote
{
    enum Kind : quint8 {
        // A quote that no quote closes before the end of the file: the row
        // it opened on is cut at its line end and reading goes on after it.
        UnclosedQuote,
        // The row has more fields than kImportColumnLimit; value: how many.
        ColumnsCut,
    } kind = UnclosedQuote;
    int line = 0;
    int value = 0;

    friend bool operator==(const CsvNote &, const CsvNote &) = default;
};

struct CsvTable
{
    QStringList header;        // the first line that is not blank
    int headerLine = 0;        // the line it starts on
    QList<CsvRow> rows;        // after the header, blank rows left out
    QChar separator = u',';
    int rowsNotRead = 0;       // rows beyond kImportRowLimit
    int firstRowNotRead = 0;   // the line the first of them starts on
    QList<CsvNote> notes;      // in line order
    ImportFailure failure = ImportFailure::None;
    QString reason;            // the system's text for Unreadable

    // The header line as a row, followed by the rows: for a file whose first
    // line holds data.
    QList<CsvRow> allRows() const;
};

// The bytes of a CSV file as a table (the byte order mark dropped).
CsvTable parseCsv(const QByteArray &data);
// Reads a file and parses it; only a regular file of at most
// kImportReadLimit bytes is read, never a pipe or a device.
CsvTable readCsvFile(const QString &path);
