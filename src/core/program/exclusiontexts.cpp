// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/exclusiontexts.h"

#include "core/text/accesskeys.h"

#include <iterator>

namespace {

// In the order of the ExclusionText values.
constexpr const char *kEnglish[] = {
    "Numbers to leave &out...",
    "Numbers to leave out",
    "Numbers never to propose:",
    "For example 13 17 40-45: blanks or commas between them, a dash for a range. Empty: every number.",
    "Save and Exit",
    "Cancel",
    "This could not be read as a number or a range: %1",
    "Every number must lie between -32768 and 32767: %1",
    "The list could not be saved: %1",
    "Too few numbers are left once those left out are taken away: at least seven must remain.",
    "A number that the series must contain is one of the numbers left out.",
    "Once the numbers left out are taken away, fewer even numbers are left than the series shows.",
    "Once the numbers left out are taken away, fewer odd numbers are left than the series shows.",
    "Left out: %1",
    "Numbers left out",
};
static_assert(std::size(kEnglish) == ExclusionTexts::kRows, "one English text for every row");

} // namespace

ExclusionTexts::ExclusionTexts(const QStringList &rows) : m_texts(rows, kEnglish) {}

QString ExclusionTexts::text(ExclusionText row) const
{
    const QString text = m_texts.text(int(row));
    return row == ExclusionText::MenuEntry ? AccessKeys::plainWords(text) : text;
}

bool ExclusionTexts::takesValue(ExclusionText row)
{
    return QByteArrayView(kEnglish[int(row)]).contains("%1");
}

QString refusalText(Feasibility feasibility, const ErrorTexts &errors, const ExclusionTexts &exclusions)
{
    switch (feasibility) {
    case Feasibility::LeftTooSmall:
        return exclusions.text(ExclusionText::LeftTooSmall);
    case Feasibility::RequiredLeftOut:
        return exclusions.text(ExclusionText::RequiredLeftOut);
    case Feasibility::TooFewEvenLeft:
        return exclusions.text(ExclusionText::TooFewEvenLeft);
    case Feasibility::TooFewOddLeft:
        return exclusions.text(ExclusionText::TooFewOddLeft);
    default:
        break;
    }
    return errors.message(refusalMessage(feasibility));
}
