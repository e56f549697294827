// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/languageformats.h"

#include <algorithm>
#include <cmath>

namespace {

// The language's locale; QLocale takes an unknown code for the C locale, and
// "" would be the system's, which the program never shows.
QLocale localeOf(const QString &code)
{
    return code.isEmpty() ? QLocale::c() : QLocale(code);
}

} // namespace

QString timeFormatWithSeconds(const QString &shortFormat)
{
    // The letters of the format's fields, and where its minutes end, outside
    // quoted text.
    int hourEnd = -1;
    int minutesStart = -1;
    int minutesEnd = -1;
    bool quoted = false;
    for (int i = 0; i < shortFormat.size(); ++i) {
        const QChar c = shortFormat[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u's')
            return shortFormat;
        if ((c == u'h' || c == u'H') && minutesStart < 0)
            hourEnd = i + 1;
        if (c == u'm' && minutesEnd < 0) {
            minutesStart = i;
            while (i + 1 < shortFormat.size() && shortFormat[i + 1] == u'm')
                ++i;
            minutesEnd = i + 1;
        }
    }
    if (minutesEnd < 0)
        return shortFormat + QStringLiteral(":ss");
    // The hours' separator when it is a mark or two ("." or ":"); words
    // between the fields ("h 'heures' mm") would read wrong before seconds.
    QString separator = hourEnd >= 0 ? shortFormat.mid(hourEnd, minutesStart - hourEnd) : QString();
    const bool mark = !separator.isEmpty() && separator.size() <= 2
                      && std::ranges::none_of(separator, [](QChar c) { return c.isLetter() || c == u'\''; });
    if (!mark)
        separator = QStringLiteral(":");
    return shortFormat.left(minutesEnd) + separator + QStringLiteral("ss") + shortFormat.mid(minutesEnd);
}

LanguageFormats::LanguageFormats(const QString &languageCode)
    : m_locale(localeOf(languageCode)),
      m_dateTimeFormat(m_locale.dateFormat(QLocale::ShortFormat) + u' '
                       + timeFormatWithSeconds(m_locale.timeFormat(QLocale::ShortFormat))),
      m_colon(m_locale.language() == QLocale::French ? QStringLiteral("\u00a0: ") : QStringLiteral(": "))
{
}

QString LanguageFormats::labelled(const QString &label, const QString &text) const
{
    return label + m_colon + text;
}

QString LanguageFormats::dateTime(const QDateTime &when) const
{
    return m_locale.toString(when.toLocalTime(), m_dateTimeFormat);
}

QString LanguageFormats::stamp(const QString &isoStamp) const
{
    const QDateTime when = QDateTime::fromString(isoStamp, Qt::ISODate);
    return when.isValid() ? dateTime(when) : isoStamp;
}

QString LanguageFormats::whole(double value) const
{
    if (!std::isfinite(value) || std::abs(value) < 1e15)
        return m_locale.toString(value, 'f', 0);
    // Fifteen significant digits, "1.71825956034953e+24", as the digits and
    // zeros of a whole number, grouped in threes as the language groups.
    const QString scientific = QString::number(std::abs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    digits += QString(scientific.mid(e + 1).toInt() - 14, u'0');
    const bool grouped = !(m_locale.numberOptions() & QLocale::OmitGroupSeparator);
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0)
            text += m_locale.groupSeparator();
        text += digits[i];
    }
    return value < 0 ? m_locale.negativeSign() + text : text;
}
