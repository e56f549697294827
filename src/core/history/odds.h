// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/game.h"
#include "core/history/historyrecord.h"
#include "core/history/ticketcheck.h"

#include <QList>

#include <optional>

// The chance of one number of matches between a series and an official draw.
struct MatchOdds
{
    int matches = 0;
    // C(drawn, m) C(size - drawn, shown - m) / C(size, shown): the share of
    // all equally likely official draws that hold exactly m of the series'
    // numbers (hypergeometric).
    double chance = 0;
    // 1 / chance ("1 in oneIn"), as the odds table shows it: to one decimal
    // below 10, so that a likely event reads truly ("1 in 1.1", not "1 in
    // 1"), and to a whole number from 10 on; nothing when the chance is 0, as
    // for more matches than the draw has numbers. A double: over a range of
    // 32767 numbers six matches are about 1 in 1.7e24.
    std::optional<double> oneIn;
    // The decimals oneIn is rounded to: 1 below 10, else 0.
    int oneInDecimals = 0;
};

// 1 / chance rounded as MatchOdds::oneIn, with its decimals; the chance
// above 0.
struct OneIn
{
    double value = 0;
    int decimals = 0;
};
OneIn oneInOf(double chance);

// Fills an odds entry's oneIn and oneInDecimals from its chance: nothing for
// a chance of 0.
template <typename Entry>
void putOneIn(Entry &entry)
{
    if (entry.chance <= 0)
        return;
    const OneIn oneIn = oneInOf(entry.chance);
    entry.oneIn = oneIn.value;
    entry.oneInDecimals = oneIn.decimals;
}

// The odds of a series of `shown` numbers against an official draw of `drawn`
// numbers, both taken without repeats from the same `rangeSize` numbers: one
// entry for each number of matches from 0 to `shown`, in that order. Empty
// when no such game exists (a size below 1, or `shown` or `drawn` outside
// 0..rangeSize).
QList<MatchOdds> matchOdds(int rangeSize, int shown, int drawn);

// The chance that a series matches exactly `matches` of the main numbers and
// `extraMatches` of the extra numbers of an official draw, in a game whose
// extras come from a range of their own: `shown` main numbers played and
// `drawn` drawn from `rangeSize`, and `extras` extras played and drawn from
// `extraRange`, the two drums independent:
//   C(drawn, m) C(rangeSize - drawn, shown - m) / C(rangeSize, shown)
//   x C(extras, j) C(extraRange - extras, extras - j) / C(extraRange, extras).
// With no extras (extras 0) it is the chance of matchOdds. 0 for a
// combination the game cannot give or a game that does not exist.
double tierChance(int rangeSize, int shown, int drawn, int matches, int extraRange, int extras, int extraMatches);

// One row of a game's odds table: a prize tier and its chance.
struct TierOdds
{
    Tier tier;
    // The share of all equally likely official draws that give a series
    // exactly this tier (and no better one listed before it).
    double chance = 0;
    // As MatchOdds: nothing for a chance of 0.
    std::optional<double> oneIn;
    int oneInDecimals = 0;
};

// The rows an odds table of a game shows, best first: its prize tiers, or,
// for a game that lists none, every number of matches, m + j from all
// numbers and extras matched down to none (j only in a game with extras).
QList<Tier> tableTiers(const Game &game);

// The odds of each row of tableTiers(game) for a series of `shown` numbers
// against an official draw of `drawn` (the game's own count when it plays
// the game) from a range of `rangeSize` numbers, and the game's extras:
//   tierChance(...)                      for a tier without the Jolly,
//   tierChance(...) (shown - m) / (N - d)  for "m + Jolly": the Jolly is one
//                                           of the N - d numbers not drawn,
// and a tier without the Jolly that follows one with it for the same
// matches keeps what is left. Empty when no such game exists.
QList<TierOdds> tierOdds(const Game &game, int rangeSize, int shown, int drawn);

// How many of the checked series had each number of matches.
struct MatchTally
{
    // The series the odds hold for: those that showed `shown` numbers, all of
    // them inside the range. A series of another count, or with a number the
    // range no longer holds, plays another game.
    int series = 0;
    // counts[m]: how many of those series had exactly m matches, m = 0..shown.
    QList<int> counts;
    // The series checked but not counted, by why: another count of numbers
    // shown, a number outside the range, or (a season) a draw of another
    // size than the game's.
    int otherCount = 0;
    int outsideRange = 0;
    int otherDraw = 0;
};

// Tallies a check: `matches` are the records' matches in the same order as
// `records` (checkTickets). Empty counts for a `shown` outside 0..6.
MatchTally tallyMatches(const QList<HistoryRecord> &records, const QList<TicketMatch> &matches, Range range,
                        int shown);

// How many of the checked series won each row of an odds table.
struct TierTally
{
    // The series the odds hold for: those that showed `shown` numbers and
    // the game's extras, all inside their ranges.
    int series = 0;
    // counts[i]: how many of them won tiers[i]; noTier: how many won none.
    QList<int> counts;
    int noTier = 0;
    // Not counted, by why, as MatchTally's: another count of numbers or of
    // extras shown, a number (or extra) outside its range.
    int otherCount = 0;
    int outsideRange = 0;
    int otherDraw = 0;
};

// Tallies a check by the rows of tableTiers(game), a series counted as
// tallyMatches counts it, its extras too. `shown` is the count the odds
// hold for.
TierTally tallyTiers(const QList<HistoryRecord> &records, const QList<TicketMatch> &matches, const Game &game,
                     int shown);
