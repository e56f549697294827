// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/rowtexts.h"

#include "core/files/languagefile.h"
#include "core/program/errortexts.h"

#include <algorithm>

RowTexts::RowTexts(const QStringList &rows, std::span<const char *const> english)
    : m_rows(rows.mid(0, qsizetype(english.size()))), m_english(english)
{
}

QString RowTexts::text(int row) const
{
    return row < m_rows.size() ? limitText(m_rows[row]) : QString::fromLatin1(m_english[row]);
}

QString RowTexts::text(int row, const QString &value) const
{
    return putValue(text(row), value);
}

namespace {

// The highest n of the markers %1 to %9 in a text, 0 for none.
int highestMarker(QStringView text)
{
    int highest = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'%' && text[i + 1] >= u'1' && text[i + 1] <= u'9')
            highest = std::max(highest, int(text[i + 1].unicode() - u'0'));
    }
    return highest;
}

bool holdsMarkers(const QString &text, int count)
{
    for (int n = 1; n <= count; ++n) {
        if (!text.contains(u'%' + QString::number(n)))
            return false;
    }
    return true;
}

} // namespace

QString RowTexts::text(int row, const QString &first, const QString &second, const QString &third) const
{
    const int count = valueCount(row);
    QString wording = text(row);
    if (!holdsMarkers(wording, count))
        wording = QString::fromLatin1(m_english[row]);
    // One pass: a value that holds "%2" itself stays as it is.
    return count >= 3 ? wording.arg(first, second, third) : wording.arg(first, second);
}

int RowTexts::valueCount(int row) const
{
    return highestMarker(QString::fromLatin1(m_english[row]));
}
