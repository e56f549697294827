// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/odds.h"

#include <algorithm>
#include <cmath>

namespace {

// C(n, r) as a product of r' = min(r, n - r) factors. Each partial product
// is itself a binomial coefficient, C(n - r' + i, i), so the result is exact
// while it stays below 2^53 (C(90, 6) does) and within a rounding or two of
// it above that (C(32767, 6) is about 1.7e24). 0 for r outside 0..n.
double binomial(int n, int r)
{
    // A range of r outside 0..n holds no such choice, so callers get 0 rather than a stray
    // product; matchOdds and tierChance rely on this for impossible match counts.
    if (r < 0 || r > n)
        return 0;
    // Using the smaller of r and n - r keeps the loop short: C(90, 84) takes the six steps of
    // C(90, 6), not 84.
    r = std::min(r, n - r);
    double result = 1;
    for (int i = 1; i <= r; ++i)
        result = result * double(n - r + i) / double(i);
    return result;
}

} // namespace

OneIn oneInOf(double chance)
{
    // A chance of 0.25 gives exact 4, kept as 4.0 with one decimal.
    const double exact = 1 / chance;
    // 9.95 and above would round to "10.0": a whole number from there on.
    if (exact < 9.95)
        return {std::round(exact * 10) / 10, 1};
    // A chance of 0.011 gives 90.909..., shown as 91 with no decimals.
    return {std::round(exact), 0};
}

QList<MatchOdds> matchOdds(int rangeSize, int shown, int drawn)
{
    if (rangeSize < 1 || shown < 0 || shown > rangeSize || drawn < 0 || drawn > rangeSize)
        return {};
    // C(rangeSize, shown) is at least 1 here, since shown lies in 0..rangeSize, so the division
    // below never divides by 0.
    const double all = binomial(rangeSize, shown);
    QList<MatchOdds> odds;
    odds.reserve(shown + 1);
    for (int m = 0; m <= shown; ++m) {
        MatchOdds entry;
        entry.matches = m;
        // For m above drawn, binomial(drawn, m) is 0, so the chance is 0 and putOneIn leaves oneIn
        // empty; 90 numbers, 6 shown, 6 drawn and m 6 give 1 / 622614630.
        entry.chance = binomial(drawn, m) * binomial(rangeSize - drawn, shown - m) / all;
        putOneIn(entry);
        odds << entry;
    }
    return odds;
}

double tierChance(int rangeSize, int shown, int drawn, int matches, int extraRange, int extras, int extraMatches)
{
    // extraRange is checked only when extras are played; with none, any extraRange passes.
    if (rangeSize < 1 || shown < 0 || shown > rangeSize || drawn < 0 || drawn > rangeSize || extras < 0
        || (extras > 0 && extras > extraRange))
        return 0;
    const double main = binomial(drawn, matches) * binomial(rangeSize - drawn, shown - matches)
                        / binomial(rangeSize, shown);
    if (extras == 0)
        return extraMatches == 0 ? main : 0;
    // The chances multiply because the drums are independent: one extra of 10, matched, gives main
    // x C(1, 1) x C(9, 0) / C(10, 1), main / 10.
    return main * binomial(extras, extraMatches) * binomial(extraRange - extras, extras - extraMatches)
           / binomial(extraRange, extras);
}

MatchTally tallyMatches(const QList<HistoryRecord> &records, const QList<TicketMatch> &matches, Range range,
                        int shown)
{
    MatchTally tally;
    if (shown < 0 || shown > 6)
        return tally;
    // One slot for each number of matches: shown 3 gives four slots, for 0 to 3.
    tally.counts.fill(0, shown + 1);
    // Only indices present in both lists are checked; records past the end of a shorter matches
    // list are counted nowhere.
    const qsizetype checked = std::min(records.size(), matches.size());
    for (qsizetype i = 0; i < checked; ++i) {
        const HistoryRecord &record = records[i];
        if (record.shown != shown) {
            ++tally.otherCount;
            continue;
        }
        if (!record.shownWithin(range)) {
            ++tally.outsideRange;
            continue;
        }
        ++tally.series;
        // The clamp keeps a count outside 0..shown from indexing past counts.
        ++tally.counts[std::clamp(matches[i].count, 0, shown)];
    }
    return tally;
}

QList<Tier> tableTiers(const Game &game)
{
    if (!game.tiers.isEmpty())
        return game.tiers;
    QList<Tier> tiers;
    // Rows run best first: five numbers and two extras give 5 + 2, 5 + 1, 5 + 0, 4 + 2 and so on
    // down to 0 + 0, (count + 1) x (extras + 1) rows, none with the Jolly.
    for (int m = game.count; m >= 0; --m) {
        for (int j = game.extras.count; j >= 0; --j)
            tiers << Tier{m, j, false};
    }
    return tiers;
}

QList<TierOdds> tierOdds(const Game &game, int rangeSize, int shown, int drawn)
{
    if (rangeSize < 1 || shown < 0 || shown > rangeSize || drawn < 0 || drawn > rangeSize)
        return {};
    const int extraRange = game.extras.range.size();
    const QList<Tier> tiers = tableTiers(game);
    QList<TierOdds> odds;
    odds.reserve(tiers.size());
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        const Tier &tier = tiers[i];
        TierOdds entry;
        entry.tier = tier;
        const double matches = tierChance(rangeSize, shown, drawn, tier.main, extraRange, game.extras.count,
                                          tier.extras);
        // The bonus is one of the numbers not drawn, each as likely.
        const double bonusPlayed = rangeSize > drawn ? double(shown - tier.main) / double(rangeSize - drawn) : 0;
        // A row after a Jolly row for the same matches keeps only the draws whose bonus the series
        // did not play, so the two rows split one chance instead of counting it twice.
        const bool jollyBefore = std::any_of(tiers.cbegin(), tiers.cbegin() + i, [&tier](const Tier &earlier) {
            return earlier.jolly && earlier.main == tier.main && earlier.extras == tier.extras;
        });
        if (tier.jolly)
            entry.chance = matches * std::clamp(bonusPlayed, 0.0, 1.0);
        else if (jollyBefore)
            entry.chance = matches * (1 - std::clamp(bonusPlayed, 0.0, 1.0));
        else
            entry.chance = matches;
        putOneIn(entry);
        odds << entry;
    }
    return odds;
}

TierTally tallyTiers(const QList<HistoryRecord> &records, const QList<TicketMatch> &matches, const Game &game,
                     int shown)
{
    TierTally tally;
    const QList<Tier> tiers = tableTiers(game);
    tally.counts.fill(0, tiers.size());
    const qsizetype checked = std::min(records.size(), matches.size());
    for (qsizetype i = 0; i < checked; ++i) {
        const HistoryRecord &record = records[i];
        // A record must match both the count of numbers the odds are for and the number of extras
        // the game draws.
        if (record.shown != shown || record.extraCount != game.extras.count) {
            ++tally.otherCount;
            continue;
        }
        const auto extras = record.shownExtras();
        if (!record.shownWithin(game.range)
            || !std::ranges::all_of(extras, [&game](qint16 n) { return game.extras.range.contains(n); })) {
            ++tally.outsideRange;
            continue;
        }
        ++tally.series;
        // Placed by the same count, extras and bonusPlayed that tierOfMatch uses; -1 is counted in
        // noTier.
        const int tier = tierOf(tiers, matches[i].count, matches[i].extras, matches[i].bonusPlayed);
        if (tier < 0)
            ++tally.noTier;
        else
            ++tally.counts[tier];
    }
    return tally;
}
