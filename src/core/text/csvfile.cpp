// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/csvfile.h"

#include "core/files/filereplace.h"
#include "core/files/regularfile.h"
#include "core/text/cp1252.h"

#include <QStringDecoder>

#include <algorithm>


namespace {

// After this many quotes left open, the rest of the file is read as the
// last of them leaves it: each costs a pass over the rest of the file.
constexpr int kReopenLimit = 64;

QString decodeText(const QByteArray &data)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(data.size());
    for (const char c : data)
        text.append(QChar(Cp1252::toUnicode(static_cast<unsigned char>(c))));
    return text;
}

// Whether the bytes are text: no NUL, and few other control characters
// (tab and line ends aside).
bool looksLikeText(const QByteArray &data)
{
    qsizetype controls = 0;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return false;
        if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n')
            ++controls;
    }
    return controls * 100 <= data.size();
}

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The separator of the header line (the first line with more than blanks
// on it): the most frequent of comma, semicolon and tab outside quotes; a
// comma when there is none. Lines after it do not count: a column of notes
// may hold any of them.
QChar separatorOf(const QString &text)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    // Past the blank lines before the header.
    for (qsizetype i = 0; i < size; ++i) {
        if (isLineEnd(text[i]))
            start = i + 1;
        else if (!text[i].isSpace())
            break;
    }
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (qsizetype i = start; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && isLineEnd(c))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return u';';
    if (tabs > commas && tabs > semicolons)
        return u'\t';
    return u',';
}

} // namespace

QList<CsvRow> CsvTable::allRows() const
{
    QList<CsvRow> all;
    if (headerLine == 0)
        return rows;
    all.reserve(rows.size() + 1);
    all << CsvRow{headerLine, headerLine, header};
    all += rows;
    return all;
}

CsvTable parseCsv(const QByteArray &bytes)
{
    CsvTable table;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    if (!looksLikeText(data)) {
        table.failure = ImportFailure::NotText;
        return table;
    }
    const QString text = decodeText(data);
    table.separator = separatorOf(text);

    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    int fieldCount = 0;         // fields of the row, those beyond the limit too
    bool quoted = false;
    bool fieldStarted = false;  // something of the field, or its quotes, was read
    int line = 1;
    row.line = 1;
    // Where an open quote first met a line end: the row is taken back to
    // there when no quote closes it.
    struct OpenQuote
    {
        qsizetype at = -1; // the line end
        int line = 0;      // the line it ends
        QStringList fields;
        QString field;
        int fieldCount = 0;
    } open;
    int reopened = 0;
    bool columnsCutSaid = false;
    const auto endField = [&] {
        if (fieldCount < kImportColumnLimit)
            row.fields << field.trimmed();
        ++fieldCount;
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        row.lastLine = line;
        if (fieldCount > kImportColumnLimit && !columnsCutSaid) {
            table.notes << CsvNote{CsvNote::ColumnsCut, row.line, fieldCount};
            columnsCutSaid = true;
        }
        const bool blank = std::ranges::all_of(row.fields, [](const QString &f) { return f.isEmpty(); });
        if (!blank) {
            if (rows.size() <= kImportRowLimit) {
                rows << row;
            } else {
                if (table.rowsNotRead == 0)
                    table.firstRowNotRead = row.line;
                ++table.rowsNotRead;
            }
        }
        row.fields.clear();
        fieldCount = 0;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text[i + 1] == u'"') {
                    if (field.size() < kImportFieldLimit)
                        field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    open.at = -1;
                }
            } else {
                if (isLineEnd(c) && open.at < 0 && reopened < kReopenLimit)
                    open = {i, line, row.fields, field, fieldCount};
                if (c == u'\n' || (c == u'\r' && !(i + 1 < size && text[i + 1] == u'\n')))
                    ++line;
                if (field.size() < kImportFieldLimit)
                    field += c;
            }
            if (quoted && i + 1 == size && open.at >= 0) {
                // No quote closes it: the row ends where its line ends, and
                // the lines after it are read again as rows of their own.
                table.notes << CsvNote{CsvNote::UnclosedQuote, row.line, 0};
                row.fields = open.fields;
                field = open.field;
                fieldCount = open.fieldCount;
                line = open.line;
                quoted = false;
                i = open.at - 1; // the line end comes next
                open.at = -1;
                ++reopened;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted && field.trimmed().isEmpty()) {
            quoted = true;
            fieldStarted = true;
            field.clear();
        } else if (c == table.separator) {
            endField();
        } else if (isLineEnd(c)) {
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            endRow();
            ++line;
            row.line = line;
        } else if (field.size() < kImportFieldLimit) {
            field += c;
        }
    }
    if (quoted && open.at < 0)
        table.notes << CsvNote{CsvNote::UnclosedQuote, row.line, 0};
    if (fieldStarted || !field.isEmpty() || !row.fields.isEmpty() || fieldCount > 0)
        endRow();
    std::ranges::stable_sort(table.notes, {}, &CsvNote::line);

    if (rows.isEmpty()) {
        table.failure = ImportFailure::Empty;
        return table;
    }
    const CsvRow first = rows.takeFirst();
    table.header = first.fields;
    table.headerLine = first.line;
    table.rows = std::move(rows);
    if (table.rows.isEmpty())
        table.failure = ImportFailure::OnlyHeader;
    return table;
}

CsvTable readCsvFile(const QString &path)
{
    CsvTable table;
    const WholeFile file = readWholeRegularFile(path, kImportReadLimit);
    if (file.error != 0) {
        table.failure = ImportFailure::Unreadable;
        table.reason = FileReplace::systemMessage(file.error);
        return table;
    }
    if (file.tooLarge) {
        table.failure = ImportFailure::TooLarge;
        return table;
    }
    return parseCsv(file.data);
}
