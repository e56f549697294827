// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/history/historyrecord.h"

#include <QList>

// How often each number was proposed in a history, against what a fair draw
// would give, and whether the difference is more than chance.
//
// Only series drawn without conditions and without numbers left out are
// counted, and only those whose numbers shown all lie in the current range:
// the other modes and the lists are uneven by design, and the counts are over
// exactly the current range. A series counts
// the numbers it showed, however many: six, or fewer for a game of fewer.
struct Frequency
{
    enum class State : quint8 {
        Refused, // the range cannot be drawn from: nothing counted
        Waiting, // counted, but too few series for the test: moreSeriesNeeded says how many more
        Tested,  // counted, with a p-value
    };

    State state = State::Refused;
    Range range;            // the range asked for, as it was given
    QList<int> counts;      // counts[i]: how often range.Low + i was proposed (the numbers
                            // shown, not the seventh); empty when refused
    int series = 0;         // the series counted
    int numbers = 0;        // the numbers they showed, all together
    double expected = 0;    // numbers / size of the range, the same for every number
    double chiSquare = 0;   // Pearson's statistic of the counts
    double statistic = 0;   // chiSquare rescaled to follow chi-square with `degrees` degrees
    int degrees = 0;        // size of the range - 1
    int moreSeriesNeeded = 0; // while Waiting: series still to draw before the p-value shows
    double pValue = 1;      // when Tested: P(X >= statistic) for chi-square with `degrees` degrees
};

// The least number of series of `shown` numbers for a test over a range of
// this many numbers: each number's expected count must be at least 5.
int seriesForTest(int rangeSize, int shown = 6);

// The counts of a history over a range. `shown` is how many numbers a series
// shows now: it tells how many more series the test still needs.
Frequency frequencyOf(const QList<HistoryRecord> &records, Range range, int shown = 6);
// The upper tail of the chi-square distribution.
double chiSquarePValue(double statistic, int degrees);
