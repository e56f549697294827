// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// How times and numbers are shown to the user: in the conventions of the
// current language, the code of its file's "*L" line ("it"), or of the C
// locale when the file declares none. Files keep ISO 8601 and "." (they are
// read by programs); these are for the eye and the ear only.
class LanguageFormats
{
public:
    explicit LanguageFormats(const QString &languageCode = {});

    const QLocale &locale() const { return m_locale; }
    // The language's short date and time, with seconds ("03/12/26 14:00:00").
    QString dateTimeFormat() const { return m_dateTimeFormat; }

    // A moment in the local time zone.
    QString dateTime(const QDateTime &when) const;
    // A record's ISO 8601 stamp with its offset, in the local time zone; the
    // stamp as it is when it is no such stamp.
    QString stamp(const QString &isoStamp) const;
    // A count with the language's group separator ("10.000").
    QString count(qint64 value) const { return m_locale.toString(value); }
    // A p-value to three significant digits with the language's decimal mark.
    QString pValue(double value) const { return m_locale.toString(value, 'g', 3); }
    // An expected count to one decimal, grouped ("12,345.7").
    QString oneDecimal(double value) const { return m_locale.toString(value, 'f', 1); }
    // A whole number too large for a count, grouped like one: a double
    // rounded to no decimals ("622,614,630"). From 10^15 on, the digits after
    // the fifteenth are no longer the number's: they are written as zeros.
    QString whole(double value) const;
    // A label and what follows it, as the language joins them: "Line 5: 95",
    // and in French with a non-breaking space before the colon, "Ligne 5 : 95".
    QString labelled(const QString &label, const QString &text) const;

private:
    QLocale m_locale;
    QString m_dateTimeFormat;
    QString m_colon;
};

// The short time format of a locale with the seconds added after the minutes,
// with the separator it puts between hours and minutes ("H.mm" gives
// "H.mm.ss"); a format that has seconds is kept.
QString timeFormatWithSeconds(const QString &shortFormat);
