// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawdate.h"

#include "core/text/folded.h"

#include <QList>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// A field longer than this is no date.
constexpr qsizetype kDateFieldLimit = 256;

// The months' names, folded: English, Italian, French, Romanian, Hungarian.
// A word names a month when it begins one of them (three letters at least)
// and no other month's.
constexpr std::array<std::array<const char *, 5>, 12> kMonths = {{
    {"january", "gennaio", "janvier", "ianuarie", "januar"},
    {"february", "febbraio", "fevrier", "februarie", "februar"},
    {"march", "marzo", "mars", "martie", "marcius"},
    {"april", "aprile", "avril", "aprilie", "aprilis"},
    {"may", "maggio", "mai", "mai", "majus"},
    {"june", "giugno", "juin", "iunie", "junius"},
    {"july", "luglio", "juillet", "iulie", "julius"},
    {"august", "agosto", "aout", "august", "augusztus"},
    {"september", "settembre", "septembre", "septembrie", "szeptember"},
    {"october", "ottobre", "octobre", "octombrie", "oktober"},
    {"november", "novembre", "novembre", "noiembrie", "november"},
    {"december", "dicembre", "decembre", "decembrie", "december"},
}};

// The weekdays' names, folded, Monday first, in the same languages. A word
// names a weekday when it begins one of them (two letters at least).
constexpr std::array<std::array<const char *, 5>, 7> kWeekdays = {{
    {"monday", "lunedi", "lundi", "luni", "hetfo"},
    {"tuesday", "martedi", "mardi", "marti", "kedd"},
    {"wednesday", "mercoledi", "mercredi", "miercuri", "szerda"},
    {"thursday", "giovedi", "jeudi", "joi", "csutortok"},
    {"friday", "venerdi", "vendredi", "vineri", "pentek"},
    {"saturday", "sabato", "samedi", "sambata", "szombat"},
    {"sunday", "domenica", "dimanche", "duminica", "vasarnap"},
}};

// Hungarian calendars abbreviate four weekdays to one letter.
constexpr std::array<std::pair<char, int>, 4> kHungarianLetters = {{{'h', 1}, {'k', 2}, {'p', 5}, {'v', 7}}};

template<std::size_t Languages, std::size_t Count>
int uniqueStart(const std::array<std::array<const char *, Languages>, Count> &table, const QString &word)
{
    int found = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        for (const char *name : table[i]) {
            if (QLatin1StringView(name).startsWith(word)) {
                if (found != 0 && found != int(i) + 1)
                    return -1;
                found = int(i) + 1;
                break;
            }
        }
    }
    return found;
}

// The month a folded word names, 0 for none or for a start of two months'
// names ("jui": juin or juillet).
int monthOf(const QString &word)
{
    if (word.size() < 3)
        return 0;
    return std::max(uniqueStart(kMonths, word), 0);
}

int foldedWeekday(const QString &word)
{
    if (word.size() == 1) {
        for (const auto &[letter, day] : kHungarianLetters) {
            if (word[0] == QLatin1Char(letter))
                return day;
        }
        return 0;
    }
    if (word.isEmpty())
        return 0;
    return uniqueStart(kWeekdays, word);
}

bool isNumber(const QString &token)
{
    return !token.isEmpty() && std::ranges::all_of(token, [](QChar c) { return c.isDigit(); });
}

// The words and numbers of a field, folded; marks and blanks between them,
// and a change from digits to letters ("13Dec2026", "20h00").
QStringList tokensOf(const QString &text)
{
    QStringList tokens;
    QString token;
    const auto endToken = [&] {
        if (!token.isEmpty())
            tokens << folded(token);
        token.clear();
    };
    for (const QChar c : text.left(kDateFieldLimit)) {
        if (c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing) {
            if (!token.isEmpty() && token.back().isDigit() != c.isDigit() && c.isLetterOrNumber())
                endToken();
            token += c;
        } else {
            endToken();
        }
    }
    endToken();
    return tokens;
}

int yearOf(const QString &digits)
{
    if (digits.size() == 2)
        return 2000 + digits.toInt();
    return digits.size() == 4 ? digits.toInt() : 0;
}

bool isYear(const QString &token)
{
    return isNumber(token) && (token.size() == 2 || token.size() == 4);
}

bool isDayOrMonth(const QString &token)
{
    return isNumber(token) && token.size() <= 2;
}

// Whether the dates keep one direction: all on or after the one before, or
// all on or before it.
bool inOrder(const QList<QDate> &dates)
{
    const bool rising = std::ranges::is_sorted(dates);
    const bool falling = std::ranges::is_sorted(dates, std::greater<>());
    return rising || falling;
}

} // namespace

std::optional<QDate> DateField::in(DateOrder order) const
{
    switch (shape) {
    case NoDate:
        return std::nullopt;
    case OneReading:
        return date;
    case TwoOrders:
        break;
    }
    const QDate reading = order == DateOrder::DayFirst     ? dayFirst
                          : order == DateOrder::MonthFirst ? monthFirst
                          : dayFirst.isValid() == monthFirst.isValid() ? QDate()
                          : dayFirst.isValid()                         ? dayFirst
                                                                       : monthFirst;
    return reading.isValid() ? std::optional<QDate>(reading) : std::nullopt;
}

int weekdayOf(const QString &text)
{
    return foldedWeekday(folded(text));
}

DateField readDateField(const QString &text)
{
    DateField field;
    const QStringList tokens = tokensOf(text);
    // The parts of the date: numbers as they stand, a month's name as "M"
    // followed by its number.
    QStringList parts;
    int monthPart = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens[i];
        if (parts.size() == 3) {
            // After the date: a weekday's name (three letters at least, so
            // that the "h" of "20h00" is none); times and zones pass.
            if (field.weekday == 0 && !isNumber(token) && token.size() >= 3 && monthOf(token) == 0)
                field.weekday = foldedWeekday(token);
            continue;
        }
        if (isNumber(token)) {
            if (parts.isEmpty() && token.size() == 8) {
                // Eight digits: year, month, day.
                field.date = QDate(token.left(4).toInt(), token.mid(4, 2).toInt(), token.right(2).toInt());
                parts = {token.left(4), token.mid(4, 2), token.right(2)};
                monthPart = -2; // read already
                continue;
            }
            parts << token;
            continue;
        }
        const int month = monthOf(token);
        const int weekday = foldedWeekday(token);
        bool isWeekday = weekday != 0 && month == 0;
        if (weekday != 0 && month != 0) {
            // "mar": Tuesday before three numbers, March otherwise.
            const QString next = tokens.value(i + 1);
            isWeekday = parts.isEmpty() && isNumber(next)
                        && (next.size() == 8 || (isNumber(tokens.value(i + 2)) && isNumber(tokens.value(i + 3))));
        }
        if (isWeekday) {
            if (field.weekday == 0)
                field.weekday = weekday;
        } else if (month != 0 && monthPart == -1) {
            monthPart = int(parts.size());
            parts << QString::number(month);
        } else {
            return {}; // a word that is neither, or a second month
        }
    }
    if (parts.size() != 3)
        return {};
    if (monthPart == -2) {
        if (!field.date.isValid())
            return {};
        field.shape = DateField::OneReading;
        return field;
    }
    const QString &a = parts[0], &b = parts[1], &c = parts[2];
    if (monthPart == -1) {
        if (a.size() == 4 && isDayOrMonth(b) && isDayOrMonth(c)) {
            field.date = QDate(a.toInt(), b.toInt(), c.toInt());
        } else if (isDayOrMonth(a) && isDayOrMonth(b) && isYear(c)) {
            field.dayFirst = QDate(yearOf(c), b.toInt(), a.toInt());
            field.monthFirst = QDate(yearOf(c), a.toInt(), b.toInt());
            if (a.toInt() != b.toInt()) {
                if (!field.dayFirst.isValid() && !field.monthFirst.isValid())
                    return {};
                field.shape = DateField::TwoOrders;
                return field;
            }
            field.date = field.dayFirst;
        }
    } else if (monthPart == 1 && isDayOrMonth(a) && isYear(c)) {
        field.date = QDate(yearOf(c), b.toInt(), a.toInt());  // 13 Dec 2026
    } else if (monthPart == 1 && a.size() == 4 && isDayOrMonth(c)) {
        field.date = QDate(a.toInt(), b.toInt(), c.toInt());  // 2026. dec. 13.
    } else if (monthPart == 0 && isDayOrMonth(b) && isYear(c)) {
        field.date = QDate(yearOf(c), a.toInt(), b.toInt());  // Dec 13, 2026
    }
    if (!field.date.isValid())
        return {};
    field.shape = DateField::OneReading;
    return field;
}

std::optional<QDate> parseDrawDate(const QString &text, DateOrder order)
{
    const DateField field = readDateField(text);
    const std::optional<QDate> date = field.in(order);
    if (date && field.weekday > 0 && date->dayOfWeek() != field.weekday)
        return std::nullopt;
    return date;
}

DateOrderFinding findDateOrder(const QStringList &dates, const QStringList &weekdays, DateOrder heading)
{
    bool needed = false;
    int dayFirstVotes = 0, monthFirstVotes = 0;
    QList<QDate> dayFirstDates, monthFirstDates;
    bool largeValueSeen = false;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const DateField field = readDateField(dates[i]);
        if (field.shape == DateField::OneReading) {
            dayFirstDates << field.date;
            monthFirstDates << field.date;
            continue;
        }
        if (field.shape != DateField::TwoOrders)
            continue;
        needed = true;
        const bool dayValid = field.dayFirst.isValid(), monthValid = field.monthFirst.isValid();
        if (dayValid)
            dayFirstDates << field.dayFirst;
        if (monthValid)
            monthFirstDates << field.monthFirst;
        if (dayValid != monthValid) {
            (dayValid ? dayFirstVotes : monthFirstVotes) += 1;
            largeValueSeen = true;
            continue;
        }
        const int weekday = field.weekday != 0 ? field.weekday : weekdayOf(weekdays.value(i));
        if (weekday <= 0)
            continue;
        const bool dayFits = field.dayFirst.dayOfWeek() == weekday;
        const bool monthFits = field.monthFirst.dayOfWeek() == weekday;
        if (dayFits != monthFits)
            (dayFits ? dayFirstVotes : monthFirstVotes) += 1;
    }
    DateOrderFinding finding;
    if (!needed)
        return finding;
    if (dayFirstVotes > 0 && monthFirstVotes > 0) {
        finding.reason = DateOrderFinding::Contradicted;
    } else if (dayFirstVotes > 0 || monthFirstVotes > 0) {
        finding.reason = largeValueSeen ? DateOrderFinding::LargeValue : DateOrderFinding::Weekday;
        finding.order = dayFirstVotes > 0 ? DateOrder::DayFirst : DateOrder::MonthFirst;
    } else if (heading != DateOrder::Unknown) {
        finding.reason = DateOrderFinding::Heading;
        finding.order = heading;
    } else if (const bool dayInOrder = inOrder(dayFirstDates), monthInOrder = inOrder(monthFirstDates);
               dayInOrder != monthInOrder) {
        finding.reason = DateOrderFinding::Sequence;
        finding.order = dayInOrder ? DateOrder::DayFirst : DateOrder::MonthFirst;
    } else {
        finding.reason = DateOrderFinding::Unsettled;
    }
    return finding;
}
