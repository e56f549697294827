// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyrecord.h"

#include <algorithm>
#include <iterator>

namespace {

// A draw made with numbers left out has one field more, left_out: lines
// of every draw without stay as they were, for any reader of the file.
constexpr int kFields = 11;
constexpr int kLeftOutFields = kFields + 1;
// Extras come after left_out, which is then there even when empty.
constexpr int kMostFields = kLeftOutFields + 2;

struct ModeName
{
    Mode mode;
    QByteArrayView name;
};

constexpr ModeName kModeNames[] = {
    {Mode::NoConditions, "NoConditions"}, {Mode::MustContain, "MustContain"}, {Mode::ByName, "ByName"},
    {Mode::OnlyEven, "OnlyEven"},         {Mode::OnlyOdd, "OnlyOdd"},
};

// The value of n digits at text[at], or -1 when one is no digit.
int digits(QByteArrayView text, qsizetype at, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "YYYY-MM-DDTHH:MM:SS" and "Z", "+HH:MM" or "-HH:MM": a real date and time.
// Checked by hand: the reader meets ten thousand of them at a time.
bool isTimeStamp(QByteArrayView text)
{
    if (text.size() != 20 && text.size() != 25)
        return false;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return false;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        return false;
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !isLeapYear(year)))
        return false;
    if (text.size() == 20)
        return text[19] == 'Z';
    const int offsetHours = digits(text, 20, 2), offsetMinutes = digits(text, 23, 2);
    return (text[19] == '+' || text[19] == '-') && text[22] == ':' && offsetHours >= 0 && offsetHours <= 23
           && offsetMinutes >= 0 && offsetMinutes <= 59;
}

// A whole number that fits qint16: an optional minus and one to five digits.
std::optional<qint16> smallInteger(QByteArrayView text)
{
    const bool negative = text.startsWith('-');
    const QByteArrayView number = negative ? text.sliced(1) : text;
    if (number.isEmpty() || number.size() > 5)
        return std::nullopt;
    const int value = digits(number, 0, int(number.size()));
    if (value < 0)
        return std::nullopt;
    const int signedValue = negative ? -value : value;
    if (signedValue < -32768 || signedValue > 32767)
        return std::nullopt;
    return qint16(signedValue);
}

// Splits an RFC 4180 line into its fields. A quoted field is given without
// its quotes; one holding a quote ("a""b") or a line break makes the line no
// record: no field of a record ever holds one (nor does an unquoted field,
// whose value no column accepts then). The count of fields, or 0 when the
// line is no record for that reason or has more than kMostFields fields.
int splitFields(QByteArrayView line, QByteArrayView (&fields)[kMostFields])
{
    int count = 0;
    qsizetype at = 0;
    for (;;) {
        if (count == kMostFields)
            return 0;
        QByteArrayView field;
        qsizetype end;
        if (at < line.size() && line[at] == '"') {
            const qsizetype close = line.indexOf('"', at + 1);
            if (close < 0)
                return 0;
            field = line.sliced(at + 1, close - at - 1);
            end = close + 1;
            if (end < line.size() && line[end] != ',')
                return 0; // "a""b" or "a"b: the value would hold a quote
        } else {
            end = line.indexOf(',', at);
            if (end < 0)
                end = line.size();
            field = line.sliced(at, end - at);
        }
        if (field.contains('\r') || field.contains('\n'))
            return 0;
        fields[count++] = field;
        if (end >= line.size())
            return count;
        at = end + 1;
    }
}

} // namespace

QByteArray historyHeader()
{
    return QByteArrayLiteral("drawn_at,mode,series,n1,n2,n3,n4,n5,n6,jolly,colour\r\n");
}

QByteArray historyModeName(Mode mode)
{
    for (const ModeName &known : kModeNames) {
        if (known.mode == mode)
            return known.name.toByteArray();
    }
    return QByteArrayLiteral("NoConditions"); // Mode::None
}

QString historyTimeStamp(const QDateTime &when)
{
    // Local time alone would be written without its offset; a fixed offset
    // always shows it, and local time at UTC shows "+00:00" rather than "Z".
    QString stamp = when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate);
    if (stamp.endsWith(u'Z'))
        stamp.replace(stamp.size() - 1, 1, QStringLiteral("+00:00"));
    return stamp;
}

QByteArray formatRecord(const HistoryRecord &record)
{
    QByteArray line = csvField(record.drawnAt.toUtf8());
    line += ',' + historyModeName(record.mode) + ',' + QByteArray::number(record.series);
    for (int i = 0; i < 6; ++i) {
        line += ',';
        if (i < record.shown)
            line += QByteArray::number(record.numbers[i]);
    }
    line += ',';
    if (record.jolly)
        line += QByteArray::number(*record.jolly);
    line += ',';
    if (record.colour != 0)
        line += QByteArray::number(record.colour);
    if (record.leftOut > 0 || record.extraCount > 0)
        line += ',';
    if (record.leftOut > 0)
        line += QByteArray::number(record.leftOut);
    if (record.extraCount > 0) {
        for (int i = 0; i < 2; ++i) {
            line += ',';
            if (i < record.extraCount)
                line += QByteArray::number(record.extras[i]);
        }
    }
    return line + "\r\n";
}

std::optional<HistoryRecord> parseRecord(QByteArrayView line)
{
    QByteArrayView fields[kMostFields];
    const int count = splitFields(line, fields);
    if ((count != kFields && count != kLeftOutFields && count != kMostFields) || !isTimeStamp(fields[0]))
        return std::nullopt;
    HistoryRecord record;
    record.drawnAt = QString::fromLatin1(fields[0]);
    const auto mode = std::find_if(std::begin(kModeNames), std::end(kModeNames),
                                   [&](const ModeName &known) { return known.name == fields[1]; });
    if (mode == std::end(kModeNames))
        return std::nullopt;
    record.mode = mode->mode;
    if (fields[2] != "1" && fields[2] != "2")
        return std::nullopt;
    record.series = fields[2][0] - '0';
    // The numbers shown, ascending, then empty fields up to n6.
    record.shown = 0;
    for (int i = 0; i < 6; ++i) {
        const QByteArrayView field = fields[3 + i];
        if (field.isEmpty())
            continue;
        const std::optional<qint16> number = smallInteger(field);
        if (!number || i != record.shown || (i > 0 && *number <= record.numbers[i - 1]))
            return std::nullopt;
        record.numbers[i] = *number;
        ++record.shown;
    }
    if (!fields[9].isEmpty()) {
        record.jolly = smallInteger(fields[9]);
        const auto shown = record.shownNumbers();
        if (!record.jolly || std::ranges::find(shown, *record.jolly) != shown.end())
            return std::nullopt;
    }
    if (!fields[10].isEmpty()) {
        if (fields[10].size() != 1 || fields[10][0] < '1' || fields[10][0] > '6' || record.jolly)
            return std::nullopt;
        record.colour = fields[10][0] - '0';
    }
    // extra1 and extra2: the first always, ascending, none twice; the
    // series then shows no seventh ball.
    if (count == kMostFields) {
        for (int i = 0; i < 2; ++i) {
            const QByteArrayView field = fields[kLeftOutFields + i];
            if (field.isEmpty())
                continue;
            const std::optional<qint16> number = smallInteger(field);
            if (!number || i != record.extraCount || (i > 0 && *number <= record.extras[0]))
                return std::nullopt;
            record.extras[i] = *number;
            ++record.extraCount;
        }
        if (record.extraCount == 0 || record.jolly || record.colour != 0)
            return std::nullopt;
    }
    // Every other draw shows a seventh ball, a number or a colour. Without
    // either the line is cut short: a torn colour record that a later append
    // ended with its line break stays no record.
    if (record.extraCount == 0 && !record.jolly && record.colour == 0)
        return std::nullopt;
    // left_out, when there: how many numbers were left out, written only
    // for a draw that left some out, so never 0, and empty only before
    // extras.
    if (count >= kLeftOutFields && !(count == kMostFields && fields[kFields].isEmpty())) {
        const QByteArrayView field = fields[kFields];
        if (field.isEmpty() || field.size() > 5 || field[0] == '0')
            return std::nullopt;
        const int value = digits(field, 0, int(field.size()));
        if (value < 1 || value > kMostLeftOut)
            return std::nullopt;
        record.leftOut = quint16(value);
    }
    return record;
}

bool HistoryRecord::shownWithin(Range range) const
{
    return std::ranges::all_of(shownNumbers(), [range](qint16 n) { return range.contains(n); });
}

QByteArray csvField(const QByteArray &value)
{
    if (!value.contains(',') && !value.contains('"') && !value.contains('\r') && !value.contains('\n'))
        return value;
    QByteArray quoted = value;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}
