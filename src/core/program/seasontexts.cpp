// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/seasontexts.h"

#include <iterator>

namespace {

// In the order of the SeasonText values.
constexpr const char *kEnglish[] = {
    "Import official draws...",
    "Import official draws",
    "Export season...",
    "Season: your series against the official draws",
    "Draw date",
    "Official draw",
    "Series checked",
    "Matches",
    "Total",
    "Official draws kept: %1",
    "Draws added by this import: %1",
    "Draws of the file that were kept already: %1",
    "Series proposed after the last official draw, not yet checked: %1",
    "Series not checked because they or their draw hold numbers outside the current range: %1",
    "Lines of the file that gave no draw: %1",
    "Line %1",
    "fewer fields than the columns need",
    "%1 is no date",
    "%1 is not a number",
    "%1 lies outside the current range of numbers",
    "%1 is given more than once",
    "another draw of the same day was read or kept already",
    "%1 more lines were not read",
    "The file could not be read: %1",
    "The file is larger than 4 MB: it cannot be a list of draws.",
    "The file is not a text file.",
    "The file is empty.",
    "The file holds only its header line, no draws.",
    "No line of the file gave a draw.",
    "The official draws could not be kept: %1",
    "The kept official draws cannot be read: %1",
    "Lines of the kept official draws that are no draws were skipped: %1",
    "The season could not be exported: %1",
    "Columns of the file",
    "Say which column holds the date of the draw, which hold its numbers and which its bonus.",
    "The first lines of the file:",
    "Date:",
    "Numbers drawn:",
    "Bonus:",
    "(none)",
    "Column %1",
    "Choose the date's column and one to six columns of numbers.",
    "Lines of the file that gave no draw",
    "read as the column headings",
    "a quote that is never closed: the line was read up to its end",
    "%1 columns: only the first 256 were read",
    "%1 reads both day first and month first",
    "%1 does not fall on the weekday the line names",
    "bonus %1 left out, as it is no other number of the range: the draw was kept",
    "%1 left out: more numbers than the game draws",
    "Lines %1",
    "Columns left out, as no part of the draw: %1",
    "Draws of the file left out, older than the 20,000 newest: %1",
    "Kept draws older than the 20,000 newest, left in the file but not checked: %1",
    "The first line holds a draw",
    "e.g. %1",
    "Day and month:",
    "Day first: %1",
    "Month first: %1",
    "(choose the order of day and month)",
    "Some dates read both ways: say whether the day or the month comes first.",
    "Some dates fit only day first, others only month first: the lines that do not fit the order chosen are listed.",
    "Choose the columns myself",
    "Reading the file...",
    "Drawlark keeps its own data in that file: choose another.",
    "a quoted field runs over these lines: they were read as one",
    "season",
    "Extra numbers:",
    "Choose the columns of the extra numbers: one for each, or one that holds them all.",
    "the extra numbers are missing",
    "extra number %1 lies outside the range of the extra numbers",
    "No prize",
    "Series not counted because their draw holds another count of numbers or extra numbers than the game's: %1",
    "Series not counted because they show another count of numbers or extra numbers than the game: %1",
    "Kept draws completed with their extra numbers: %1",
};
static_assert(std::size(kEnglish) == SeasonTexts::kRows, "one English text for every row");

} // namespace

SeasonTexts::SeasonTexts(const QStringList &rows) : m_texts(rows, kEnglish) {}

int SeasonTexts::valueCount(SeasonText row)
{
    return RowTexts({}, kEnglish).valueCount(int(row));
}
