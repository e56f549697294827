// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/seasoncheck.h"

#include <algorithm>
#include <array>
#include <numeric>

// Grows this figure's columns to the other's count, zero-filled, before summing column by column;
// a shorter other adds only to its own columns. For example, three columns plus five gives five,
// the last two being the other's values. Expected is resized to found's length, so the two lists
// are taken to be kept equally long.
void SeasonFigures::add(const SeasonFigures &other)
{
    series += other.series;
    if (found.size() < other.found.size()) {
        found.resize(other.found.size(), 0);
        expected.resize(other.found.size(), 0.0);
    }
    for (qsizetype c = 0; c < other.found.size(); ++c) {
        found[c] += other.found[c];
        expected[c] += other.expected[c];
    }
}

namespace {

// Checks only the numbers drawNumbers gives, so a draw giving none passes.
bool drawWithin(const OfficialDraw &draw, Range range)
{
    return std::ranges::all_of(draw.drawnNumbers(), [range](int n) { return range.contains(n); });
}

// A game with tiers or extras is counted by tier; any other game is counted by plain match counts.
bool byTier(const Game &game)
{
    return !game.tiers.isEmpty() || !game.extras.isEmpty();
}

// The rows of draws some series was counted against, and the total.
void addRows(SeasonCheck &season, const QList<SeasonDraw> &draws, const QList<SeasonFigures> &figures)
{
    // Figures hold one entry per draw by index; draws no series was counted against give no row
    // and add nothing to the total.
    for (qsizetype d = 0; d < draws.size(); ++d) {
        if (figures[d].series == 0)
            continue;
        season.rows << SeasonRow{draws[d], figures[d]};
        season.total.add(figures[d]);
    }
}

// A game without tiers or extras: every series, each number of matches,
// the odds of its own count against its draw's.
void checkByMatches(SeasonCheck &season, const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                    Range range)
{
    // The odds of each count shown (0..6) against each count drawn (1..6),
    // made once.
    std::array<std::array<QList<MatchOdds>, 7>, 7> odds;
    // Index 0 of drawn is left empty; each list gives the chance of every match count for that
    // pair, computed once instead of once per record.
    for (int shown = 0; shown <= 6; ++shown) {
        for (int drawn = 1; drawn <= 6; ++drawn)
            odds[shown][drawn] = matchOdds(range.size(), shown, drawn);
    }
    // Checked once per draw, so each record's test is a lookup.
    std::vector<bool> within(draws.size());
    for (qsizetype d = 0; d < draws.size(); ++d)
        within[d] = drawWithin(draws[d].draw, range);
    // Seven columns here, column c holding 6 - c matches.
    QList<SeasonFigures> figures(draws.size(), SeasonFigures(season.columnCount()));

    for (qsizetype i = 0; i < records.size(); ++i) {
        const HistoryRecord &record = records[i];
        // The first ten characters of drawnAt, read as an ISO date; an unreadable day counts as
        // not yet drawn.
        const QDate day = QDate::fromString(record.drawnAt.left(10), Qt::ISODate);
        // Draws are oldest first, so this finds the first draw on or after the series' day: a
        // series of 2026-12-10 with draws on 12-09 and 12-12 is checked against 12-12, and one
        // after the newest draw is not yet drawn.
        const auto found = std::ranges::lower_bound(draws, day, {}, &SeasonDraw::date);
        if (!day.isValid() || found == draws.end()) {
            ++season.notYetDrawn;
            continue;
        }
        const auto d = qsizetype(found - draws.begin());
        // Shown must stay within 0..6 to index the odds table.
        if (!within[d] || !record.shownWithin(range) || record.shown < 0 || record.shown > 6) {
            ++season.outsideRange;
            continue;
        }
        const TicketMatch match = checkTicket(record, found->draw);
        // Kept per record for seasonSeries, which tallies from them later.
        season.drawOf[i] = int(d);
        season.matches[i] = match;
        SeasonFigures &row = figures[d];
        ++row.series;
        // The column of m matches: 6 - m.
        ++row.found[6 - std::clamp(match.count, 0, 6)];
        // Each possible match count adds its chance to that count's column, so expected sums the
        // series' odds over the row.
        for (const MatchOdds &entry : odds[record.shown][found->draw.drawn])
            row.expected[6 - entry.matches] += entry.chance;
    }
    addRows(season, draws, figures);
}

// A game with tiers or extras: the series of its count against draws of
// its shape, by tier.
void checkByTier(SeasonCheck &season, const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                 const Game &game)
{
    const Range range = game.range;
    const Extras &extras = game.extras;
    // The chance of each column for a series of the game against its draw;
    // what the tiers leave is the chance of none.
    QList<double> chances(season.columnCount(), 0.0);
    // Only the first columns that have both odds and a tier take a chance; the rest stay 0.
    const QList<TierOdds> odds = tierOdds(game, range.size(), game.count, game.drawn);
    for (qsizetype c = 0; c < std::min(odds.size(), season.tiers.size()); ++c)
        chances[c] = odds[c].chance;
    if (season.noTierColumn) {
        // Sums every column but the last; the max keeps rounding from making the none column
        // negative, e.g. tiers summing to 0.02 leave 0.98.
        const double won = std::accumulate(chances.cbegin(), chances.cend() - 1, 0.0);
        chances.last() = std::max(0.0, 1.0 - won);
    }
    // Takes any range of numbers, so it checks both a draw's extras and a series' shown extras.
    const auto extrasWithin = [&extras](auto numbers) {
        return std::ranges::all_of(numbers, [&extras](int n) { return extras.range.contains(n); });
    };
    std::vector<bool> within(draws.size()), shaped(draws.size());
    for (qsizetype d = 0; d < draws.size(); ++d) {
        const OfficialDraw &draw = draws[d].draw;
        shaped[d] = drawOfGame(draw, game);
        // Extras are checked only on draws of the game's shape in a game that has extras; other
        // draws need only their main numbers within range.
        within[d] = drawWithin(draw, range) && (!shaped[d] || extras.isEmpty() || extrasWithin(draw.drawnExtras()));
    }
    QList<SeasonFigures> figures(draws.size(), SeasonFigures(season.columnCount()));

    for (qsizetype i = 0; i < records.size(); ++i) {
        const HistoryRecord &record = records[i];
        const QDate day = QDate::fromString(record.drawnAt.left(10), Qt::ISODate);
        const auto found = std::ranges::lower_bound(draws, day, {}, &SeasonDraw::date);
        if (!day.isValid() || found == draws.end()) {
            ++season.notYetDrawn;
            continue;
        }
        const auto d = qsizetype(found - draws.begin());
        const bool sameCount = record.shown == game.count && record.extraCount == extras.count;
        // Only a series of the game's own count, against a draw of its shape, must also have its
        // extras within range.
        if (!within[d] || !record.shownWithin(range) || record.shown < 0 || record.shown > 6
            || (sameCount && shaped[d] && !extrasWithin(record.shownExtras()))) {
            ++season.outsideRange;
            continue;
        }
        // Recorded before the other-draw and other-count cases, so those series still carry their
        // draw and match for the tallies.
        const TicketMatch match = checkTicket(record, found->draw);
        season.drawOf[i] = int(d);
        season.matches[i] = match;
        if (!shaped[d]) {
            ++season.otherDraw;
            continue;
        }
        if (!sameCount) {
            ++season.otherCount;
            continue;
        }
        SeasonFigures &row = figures[d];
        ++row.series;
        // A match no tier holds goes to the last column.
        const int tier = tierOfMatch(season.tiers, match);
        ++row.found[tier >= 0 ? tier : season.columnCount() - 1];
        // Every counted series has the game's count, so each adds the same chances.
        for (qsizetype c = 0; c < chances.size(); ++c)
            row.expected[c] += chances[c];
    }
    addRows(season, draws, figures);
}

} // namespace

// A game with a jolly tier also needs a bonus in the draw; extra counts are compared only when the
// game has extras.
bool drawOfGame(const OfficialDraw &draw, const Game &game)
{
    const bool jollyTier = std::ranges::any_of(game.tiers, &Tier::jolly);
    return draw.drawn == game.drawn && (game.extras.isEmpty() || draw.extraCount == game.extras.count)
           && (!jollyTier || draw.bonus.has_value());
}

Game plainGame(Range range, int count, int drawn, bool seventh)
{
    Game game;
    game.range = range;
    game.count = count;
    game.drawn = drawn;
    game.seventh = seventh;
    return game;
}

SeasonCheck checkSeason(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws, Range range)
{
    // The arguments plainGame is not given take their defaults.
    return checkSeason(records, draws, plainGame(range));
}

SeasonCheck checkSeason(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws, const Game &game)
{
    SeasonCheck season;
    season.byTier = byTier(game);
    season.gameHasExtras = !game.extras.isEmpty();
    if (season.byTier) {
        // The tiers of a game with them get a last column for no tier.
        season.tiers = tableTiers(game);
        season.noTierColumn = !game.tiers.isEmpty();
    } else {
        // Seven tiers from 6 down to 0 matches, so column c stands for 6 - c matches, as
        // checkByMatches counts.
        for (int m = 6; m >= 0; --m)
            season.tiers << Tier{m, 0, false};
    }
    season.total = SeasonFigures(season.columnCount());
    // Every record starts with no draw (-1) and a default match; only records that are checked get
    // a draw and a match.
    season.drawOf.fill(-1, records.size());
    season.matches.resize(records.size());
    // An undrawable range or no draws gives the columns and a zero total but no rows.
    if (!game.range.isDrawable() || draws.isEmpty())
        return season;
    if (season.byTier)
        checkByTier(season, records, draws, game);
    else
        checkByMatches(season, records, draws, game.range);
    return season;
}

namespace {

// The series of a season checked against a draw the test takes, with their
// matches, and how many were checked against another draw.
struct SeasonSeries
{
    QList<HistoryRecord> records;
    QList<TicketMatch> matches;
    int otherDraw = 0;
};

template <typename DrawTest>
SeasonSeries seasonSeries(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                          const SeasonCheck &season, DrawTest takes)
{
    SeasonSeries series;
    // The shorter of the two lists bounds the walk, so a season of fewer records is not read past
    // its end.
    const qsizetype count = std::min(records.size(), season.drawOf.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int d = season.drawOf[i];
        // Records never checked, or whose draw index is not in draws, are neither taken nor
        // counted.
        if (d < 0 || d >= draws.size())
            continue;
        if (!takes(draws[d].draw)) {
            ++series.otherDraw;
            continue;
        }
        series.records << records[i];
        series.matches << season.matches[i];
    }
    return series;
}

} // namespace

MatchTally seasonTally(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                       const SeasonCheck &season, Range range, int shown, int drawn)
{
    const SeasonSeries series =
        seasonSeries(records, draws, season, [drawn](const OfficialDraw &draw) { return draw.drawn == drawn; });
    MatchTally tally = tallyMatches(series.records, series.matches, range, shown);
    tally.otherDraw = series.otherDraw;
    return tally;
}

TierTally seasonTierTally(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                          const SeasonCheck &season, const Game &game, int shown)
{
    const SeasonSeries series =
        seasonSeries(records, draws, season, [&game](const OfficialDraw &draw) { return drawOfGame(draw, game); });
    TierTally tally = tallyTiers(series.records, series.matches, game, shown);
    tally.otherDraw = series.otherDraw;
    return tally;
}

namespace {

// A tier as an export's column name: "5+2", "5+jolly+1".
QByteArray tierName(const Tier &tier, bool gameHasExtras)
{
    // Spaces dropped and lower case, so "5 + 2" becomes "5+2".
    return tier.text(gameHasExtras).remove(u' ').toLower().toLatin1();
}

} // namespace

QByteArray exportSeason(const SeasonCheck &season)
{
    const qsizetype columns = season.columnCount();
    // The draws file's header, so a row's draw fields read like a line of that file.
    QByteArray csv = "draw_date,n1,n2,n3,n4,n5,n6,bonus";
    if (season.byTier && season.gameHasExtras)
        csv += ",extra1,extra2";
    csv += ",series";
    for (qsizetype c = 0; c < columns; ++c) {
        // A column beyond the tiers is the none column; without tiers the name is the match count.
        const QByteArray name = c >= season.tiers.size() ? QByteArray("none")
                                : season.byTier           ? tierName(season.tiers[c], season.gameHasExtras)
                                                          : QByteArray::number(season.tiers[c].main);
        csv += ",found_" + name + ",expected_" + name;
    }
    csv += "\r\n";
    const auto figuresOf = [columns](const SeasonFigures &figures) {
        QByteArray text = ',' + QByteArray::number(figures.series);
        for (qsizetype c = 0; c < columns; ++c) {
            // Value gives 0 for a column a figure lacks; expected is written with four decimals.
            text += ',' + QByteArray::number(figures.found.value(c)) + ','
                    + QByteArray::number(figures.expected.value(c), 'f', 4);
        }
        return text + "\r\n";
    };
    // The draw's fields: its extras' two fields always when the game has
    // extras (the draws counted have them all).
    const bool extraFields = season.byTier && season.gameHasExtras;
    for (const SeasonRow &row : season.rows) {
        SeasonDraw draw = row.draw;
        // No extras fields here, so formatDraw writes its eight fields.
        if (!extraFields)
            draw.draw.extraCount = 0;
        // Drops formatDraw's CR LF so the figures can follow on the same line.
        QByteArray line = formatDraw(draw).chopped(2);
        if (extraFields && draw.draw.extraCount == 0)
            line += ",,";
        csv += line + figuresOf(row.figures);
    }
    // "total" takes the date field, followed by the seven empty fields of n1 to bonus.
    csv += QByteArray("total,,,,,,,") + (extraFields ? ",," : "") + figuresOf(season.total);
    return csv;
}
