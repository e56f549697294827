// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/history/historyrecord.h"
#include "core/history/odds.h"
#include "core/history/ticketcheck.h"
#include "core/season/drawsfile.h"

#include <QList>

#include <array>

// The season: every proposal of the history checked against the first
// official draw made on or after the day it was proposed (its time stamp's
// own date), one ticket, one draw.

// The figures of one official draw, or of all of them together.
struct SeasonFigures
{
    int series = 0; // series checked
    // found[m]: series with exactly m matches (the bonus aside), m = 0..6.
    std::array<int, 7> found{};
    // expected[m]: what chance alone gives: the sum over the series checked
    // of matchOdds(range size, the count it showed, the draw's count)[m].
    std::array<double, 7> expected{};

    void add(const SeasonFigures &other);
};

struct SeasonRow
{
    SeasonDraw draw;
    SeasonFigures figures;
};

struct SeasonCheck
{
    // The draws some series was checked against, oldest first.
    QList<SeasonRow> rows;
    SeasonFigures total;
    // Series proposed after the last official draw kept: no draw yet.
    int notYetDrawn = 0;
    // Series not checked because a number of theirs, or of their draw, lies
    // outside the current range: their odds are those of another game.
    int outsideRange = 0;
    // For each record, the index of its draw in the draws checked against
    // (-1: not checked) and its match.
    QList<int> drawOf;
    QList<TicketMatch> matches;

    bool isEmpty() const { return rows.isEmpty(); }
};

// Checks the records against the draws (oldest first, one a day, as the
// draws file keeps them) within the range. A range that cannot be drawn
// from checks nothing.
SeasonCheck checkSeason(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws, Range range);

// The season as the odds table tallies a check: the series checked against
// draws of `drawn` numbers that showed `shown` numbers (tallyMatches).
MatchTally seasonTally(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                       const SeasonCheck &season, Range range, int shown, int drawn);

// The season as a CSV file for the user, one row per draw then the total:
//   draw_date,n1,...,n6,bonus,series,found_6,expected_6,...,found_0,expected_0
// The total's date field is "total"; expected counts have four decimals.
QByteArray exportSeason(const SeasonCheck &season);
