// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/rowtexts.h"

#include "core/files/languagefile.h"
#include "core/program/errortexts.h"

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
