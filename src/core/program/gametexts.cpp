// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/gametexts.h"

#include "core/text/accesskeys.h"

#include <iterator>

namespace {

// In the order of the GameText values.
constexpr const char *kEnglish[] = {
    "&Game",
    "&Custom",
    "Please enter all the numbers of the official draw: %1 in all.",
};
static_assert(std::size(kEnglish) == GameTexts::kRows, "one English text for every row");

} // namespace

GameTexts::GameTexts(const QStringList &rows) : m_texts(rows, kEnglish) {}

QString GameTexts::text(GameText row) const
{
    const QString text = m_texts.text(int(row));
    return row == GameText::GameMenu || row == GameText::CustomGame ? AccessKeys::plainWords(text) : text;
}

bool GameTexts::takesValue(GameText row)
{
    return QByteArrayView(kEnglish[int(row)]).contains("%1");
}
