// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The dates of draws as results files write them, in English, Italian,
// French, Hungarian and Romanian, whatever the language of the program:
//   ISO 8601 and the year first as Hungarian writes it ("2026-12-13",
//   "2026.12.13.", a time after it aside), eight digits ("20261213"), a
//   month's name or its abbreviation with a day and a year ("13-Dec-2026",
//   "13 décembre 2026", "Dec 13, 2026", "2026. dec. 13."), and three
//   numbers with the year last ("13/12/2026", "12/13/26"), whose day and
//   month may come in either order: the file settles it (findDateOrder).
// A two-digit year is of this century. A weekday's name or abbreviation
// may stand before the date or after it ("mar 15/12/2026", "Samedi 13
// décembre 2026"); any other word before the date makes the field no date.
// A date is never invented: what reads two ways or names a weekday of
// another day is no date.

enum class DateOrder : quint8 {
    Unknown,    // not settled
    DayFirst,   // 13/12/2026
    MonthFirst, // 12/13/2026
};

// What a date field holds.
struct DateField
{
    enum Shape : quint8 {
        NoDate,
        OneReading, // date
        TwoOrders,  // three numbers, year last, day and month apart: dayFirst and monthFirst, either may be invalid
    } shape = NoDate;
    QDate date;
    QDate dayFirst;
    QDate monthFirst;
    // The weekday the field names: 1 (Monday) to 7, -1 for a name that
    // fits two days ("sz"), 0 for none.
    int weekday = 0;

    // The date in an order; nothing when there is none, or when the order
    // is not known and both readings are days of the calendar.
    std::optional<QDate> in(DateOrder order) const;
};

DateField readDateField(const QString &text);

// The date a field names in an order; see DateField::in.
std::optional<QDate> parseDrawDate(const QString &text, DateOrder order = DateOrder::Unknown);

// The weekday a word names in the five languages or English, whole or
// abbreviated ("mardi", "Tue", "szo", "Sâ"): 1 (Monday) to 7, -1 when it
// fits two days, 0 when it names none. Blanks, case and accents aside.
int weekdayOf(const QString &text);

// How the dates of a column settle the order of day and month.
struct DateOrderFinding
{
    enum Reason : quint8 {
        NoNeed,      // no date of the column reads two ways
        LargeValue,  // a day above 12 in one place
        Weekday,     // the weekday named agrees with one reading only
        Heading,     // the headings are in a language that writes the day first
        Sequence,    // one reading alone keeps the draws in order
        Unsettled,   // nothing settles it: ask
        Contradicted // the column holds evidence for both: ask
    } reason = NoNeed;
    DateOrder order = DateOrder::Unknown;

    // Whether the user must be asked.
    bool mustAsk() const { return reason == Unsettled || reason == Contradicted; }
};

// dates: the date fields of a column, in file order; weekdays: the fields
// of a weekday column beside them, or none; heading: the order the language
// of the headings suggests. Evidence of the dates themselves (a value above
// 12, a weekday) comes first, then the heading's language, then the order of
// the draws in the file.
DateOrderFinding findDateOrder(const QStringList &dates, const QStringList &weekdays = {},
                               DateOrder heading = DateOrder::Unknown);
