// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/spokentexts.h"

#include <algorithm>
#include <iterator>

namespace {

// In the order of the Spoken values.
constexpr const char *kEnglish[] = {
    "Jolly number %1",
    "Jolly ball, colour %1",
    "green",
    "red",
    "blue",
    "yellow",
    "purple",
    "orange",
    "first number",
    "second number",
    "lowest number",
    "highest number",
    "The news cannot be shown now.",
    "matched",
    "Donate",
    "Donate a coffee",
    "The news is switched off.",
    "Extra number",
    "Star",
    "Euro number",
    "Chance number",
    "Joker",
    "Thunderball",
    "Life Ball",
    "Powerball",
    "Mega Ball",
    "SuperStar",
    "%1 %2: %3",
    "%1: %2",
};
static_assert(std::size(kEnglish) == SpokenTexts::kRows, "one English text for every row");

} // namespace

SpokenTexts::SpokenTexts(const QStringList &rows) : m_texts(rows, kEnglish) {}

QString SpokenTexts::colourName(int colourIndex) const
{
    if (colourIndex < 1 || colourIndex > 6)
        return {};
    return text(Spoken(int(Spoken::Green) + colourIndex - 1));
}

QString SpokenTexts::extraWord(ExtraKind kind) const
{
    const int index = std::clamp(int(kind), 0, kExtraKinds - 1);
    return text(Spoken(int(Spoken::ExtraNumber) + index));
}

QString SpokenTexts::extraBall(ExtraKind kind, int position, int count, const QString &number) const
{
    if (count <= 1)
        return m_texts.text(int(Spoken::OnlyExtraBall), extraWord(kind), number);
    return m_texts.text(int(Spoken::ExtraBall), extraWord(kind), QString::number(position), number);
}
