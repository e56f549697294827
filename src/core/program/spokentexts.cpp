// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/spokentexts.h"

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
