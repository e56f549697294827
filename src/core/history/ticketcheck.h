// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/game.h"
#include "core/history/historyrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <variant>

// The official draw a history is checked against: the numbers a game draws
// (six for most, five for Italy's Lotto wheels), in numbers[0..drawn-1].
struct OfficialDraw
{
    std::array<int, 6> numbers{};
    std::optional<int> bonus;
    int drawn = 6;
    // The extra numbers of a game that draws them from a range of their own,
    // in extras[0..extraCount-1], in the order drawn.
    std::array<int, 2> extras{};
    int extraCount = 0;

    std::span<const int> drawnNumbers() const { return {numbers.data(), size_t(drawn)}; }
    std::span<const int> drawnExtras() const { return {extras.data(), size_t(extraCount)}; }
    bool holds(int number) const { return std::ranges::find(drawnNumbers(), number) != drawnNumbers().end(); }
};

// Why the typed numbers are no draw.
struct DrawProblem
{
    // RangeRefused: the current range cannot be drawn from (fewer than seven
    // numbers, or its low bound above its high one), so no draw is checked.
    enum Kind : quint8 { TooFew, NotANumber, Repeated, RangeRefused } kind = TooFew;
    QString value; // the text that is no number, or the number given twice
};

// Reads the boxes of a draw (one to six of them, as many as the game draws)
// and the bonus box: every box a whole number within the range, none twice;
// the bonus empty or one more such number, not among them. A range that
// cannot be drawn from is refused before the boxes are read. Then the
// extras' boxes, as many as the game draws (none for most): each a whole
// number of the extras' range, none twice, all needed.
std::variant<OfficialDraw, DrawProblem> readOfficialDraw(const QStringList &boxes, const QString &bonus,
                                                         Range range, const QStringList &extraBoxes = {},
                                                         Range extraRange = {});

// How a record fares against a draw.
struct TicketMatch
{
    int count = 0;       // how many of the numbers it showed the draw holds
    bool bonus = false;  // its Jolly equals the draw's bonus
    quint8 matched = 0;  // bit k: the draw holds numbers[k]
    // How many of its extras the draw's extras hold, and which (bit k:
    // extras[k]).
    int extras = 0;
    quint8 extrasMatched = 0;
    // The draw had extras: the text then always gives them.
    bool withExtras = false;
    // One of the numbers it showed is the draw's bonus: the Jolly of a prize
    // tier such as "5 + Jolly", which the player plays with the main numbers.
    bool bonusPlayed = false;

    // "4", or "5+1" with the bonus; "3 + 1" with extras.
    QString text() const;
    // Best first: more numbers, then the bonus, then the extras.
    int rank() const { return count * 8 + (bonus ? 4 : 0) + extras; }
};

// The match as a game with prize tiers counts it: the index of its tier in
// the list, -1 when it wins none. A game without a list: -1.
int tierOfMatch(const QList<Tier> &tiers, const TicketMatch &match);
// What the check shows for a match: its tier's text in a game with tiers
// ("5 + Jolly", "3 + 1"; "" for no tier), else TicketMatch::text().
QString matchText(const QList<Tier> &tiers, bool gameHasExtras, const TicketMatch &match);

TicketMatch checkTicket(const HistoryRecord &record, const OfficialDraw &draw);
// Every record at once, in their order.
QList<TicketMatch> checkTickets(const QList<HistoryRecord> &records, const OfficialDraw &draw);
// How many series hold at least this many of the draw's numbers (the
// bonus aside): what a check tells in a sentence.
int seriesWithMatches(const QList<TicketMatch> &matches, int least);
