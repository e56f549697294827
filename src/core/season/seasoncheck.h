// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/game.h"
#include "core/history/historyrecord.h"
#include "core/history/odds.h"
#include "core/history/ticketcheck.h"
#include "core/season/drawsfile.h"

#include <QList>

// The season: every proposal of the history checked against the first
// official draw made on or after the day it was proposed (its time stamp's
// own date), one ticket, one draw.
//
// Its figures come in columns, best first:
//  - a game without prize tiers or extras: each number of matches, 6 down
//    to 0 (the bonus aside), for series of any count against draws of any
//    size, each with its own odds;
//  - a game with prize tiers or extras: the rows of its odds table
//    (tableTiers: its tiers, or every m + j), then, for a game that lists
//    its tiers, the series that won none of them. Only series of the game's
//    count of numbers and extras against draws of the game's size (its
//    extras, and its bonus when a tier counts the Jolly) are counted: the
//    odds of the others are another game's.

// The figures of one official draw, or of all of them together.
struct SeasonFigures
{
    int series = 0; // series counted
    // found[c]: series of the c-th column of the season; expected[c]: what
    // chance alone gives, the sum over the series counted of their chance of
    // that column.
    QList<int> found;
    QList<double> expected;

    explicit SeasonFigures(qsizetype columns = 0) : found(columns, 0), expected(columns, 0.0) {}
    void add(const SeasonFigures &other);
};

struct SeasonRow
{
    SeasonDraw draw;
    SeasonFigures figures;
};

struct SeasonCheck
{
    // What the columns count, best first: a number of matches (Tier{m}) for
    // a game without tiers or extras, else the rows of the game's odds
    // table; and after them, when noTierColumn, the series that won none.
    QList<Tier> tiers;
    bool byTier = false;        // the game's tiers or extras make the columns
    bool noTierColumn = false;  // the last column counts the series of no tier
    bool gameHasExtras = false; // a tier's text gives its extras
    // The draws some series was counted against, oldest first.
    QList<SeasonRow> rows;
    SeasonFigures total;
    // Series proposed after the last official draw kept: no draw yet.
    int notYetDrawn = 0;
    // Series not checked because a number of theirs, or of their draw, lies
    // outside the current range (or an extra outside the extras' range):
    // their odds are those of another game.
    int outsideRange = 0;
    // By tier only: series checked but not counted, as their draw holds
    // another count of numbers or extras than the game's (or no bonus where
    // a tier counts the Jolly), or they show another count of numbers or
    // extras than the game plays.
    int otherDraw = 0;
    int otherCount = 0;
    // For each record, the index of its draw in the draws checked against
    // (-1: not checked) and its match.
    QList<int> drawOf;
    QList<TicketMatch> matches;

    bool isEmpty() const { return rows.isEmpty(); }
    qsizetype columnCount() const { return tiers.size() + (noTierColumn ? 1 : 0); }
};

// Checks the records against the draws (oldest first, one a day, as the
// draws file keeps them) for a game, within its range. A range that cannot
// be drawn from checks nothing.
SeasonCheck checkSeason(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws, const Game &game);
// The same for a game of that range without tiers or extras.
SeasonCheck checkSeason(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws, Range range);

// A game of a range without tiers or extras: `count` numbers played against
// a draw of `drawn`, perhaps with a seventh number (the Jolly).
Game plainGame(Range range, int count = 6, int drawn = 6, bool seventh = false);

// Whether a draw has the shape of the game's: as many numbers and extras,
// and a bonus where a tier counts the Jolly.
bool drawOfGame(const OfficialDraw &draw, const Game &game);

// The season as the odds table tallies a check: the series checked against
// draws of `drawn` numbers that showed `shown` numbers (tallyMatches).
MatchTally seasonTally(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                       const SeasonCheck &season, Range range, int shown, int drawn);
// The same by the rows of the game's odds table (tallyTiers): the series
// checked against draws of the game's shape; the others are otherDraw.
TierTally seasonTierTally(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                          const SeasonCheck &season, const Game &game, int shown);

// The season as a CSV file for the user, one row per draw then the total.
// For a game without tiers or extras:
//   draw_date,n1,...,n6,bonus,series,found_6,expected_6,...,found_0,expected_0
// For a game with tiers or extras, the draw's extras after its bonus when
// the game has them, and one pair of columns per tier, named as the tier
// without blanks, the Jolly in small letters ("found_5+2", "found_5+jolly"),
// then found_none and expected_none for the series of no tier:
//   draw_date,n1,...,n6,bonus,extra1,extra2,series,found_5+2,expected_5+2,...
// The total's date field is "total"; expected counts have four decimals.
QByteArray exportSeason(const SeasonCheck &season);
