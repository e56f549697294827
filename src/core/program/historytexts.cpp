// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/historytexts.h"

#include "core/text/accesskeys.h"

#include <iterator>

namespace {

// In the order of the HistoryText values.
constexpr const char *kEnglish[] = {
    "&History",
    "&Copy",
    "&Save picture...",
    "Date and time",
    "Mode",
    "Series",
    "Jolly",
    "Matches",
    "Official draw",
    "Bonus",
    "Check",
    "Clear",
    "Export...",
    "Clear the whole history? This cannot be undone.",
    "Please enter all six numbers of the official draw.",
    "%1 is not a number a series can hold: the numbers run from %2 to %3.",
    "%1 is given more than once.",
    "The history file is larger than the window reads: older records were not read.",
    "Lines that are not records were skipped: %1",
    "Proposed",
    "Expected",
    "Chi-square p-value of the draws without conditions: %1",
    "The history could not be saved: %1",
    "The history could not be cleared: %1",
    "The history could not be exported: %1",
    "The picture could not be saved: %1",
    "No conditions",
    "Must contain",
    "By name",
    "Only even",
    "Only odd",
    "PNG picture",
    "PDF document",
    "CSV file",
    "Number",
    "Times proposed",
    "The history cannot be read: %1",
    "The history cannot be exported onto its own file.",
    "The history could not be cut down to its newest records: %1",
    "Draws of this session that could not be kept in the history: %1",
    "The p-value shows once %1 more series are drawn without conditions.",
    "Series with three or more matches: %1",
    "&News",
    "The choice could not be kept for the next start: %1",
    "Matches",
    "Your series",
    "By chance",
    "Odds",
    "1 in %1",
    "Odds of each number of matches",
    "Odds of a series of %1 against a draw of %2",
    "Check %1: %2 series of %3",
    "Season: %1 series of %2",
    "Not counted (another count of numbers): %1",
    "Not counted (numbers outside the current range): %1",
    "Not counted (checked against draws of another size): %1",
    "&History",
    "&Season",
    "&Odds",
    "C&hart",
    "history",
    "No prize",
};
static_assert(std::size(kEnglish) == HistoryTexts::kRows, "one English text for every row");

} // namespace

HistoryTexts::HistoryTexts(const QStringList &rows) : m_texts(rows, kEnglish) {}

QString HistoryTexts::text(HistoryText row) const
{
    const QString text = m_texts.text(int(row));
    switch (row) {
    case HistoryText::HistoryEntry:
    case HistoryText::CopyEntry:
    case HistoryText::SaveEntry:
    case HistoryText::NewsEntry:
        return AccessKeys::plainWords(text);
    default:
        return text;
    }
}

int HistoryTexts::valueCount(HistoryText row)
{
    return RowTexts({}, kEnglish).valueCount(int(row));
}
