// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/history/historyrecord.h"

#include <QList>

// How often each number was proposed in a history, against what a fair draw
// would give: each series is six distinct numbers of the range, so each
// number is expected 6 * records / size of the range times.
struct Frequency
{
    Range range;            // the numbers counted: the range asked for, widened to every number seen
    QList<int> counts;      // counts[i]: how often range.Low + i was proposed (the six, not the Jolly)
    double expected = 0;    // the same for every number
    double chiSquare = 0;   // Pearson's statistic of the counts
    int degrees = 0;        // range size - 1
    double pValue = 1;      // P(X >= chiSquare) for chi-square with that many degrees; 1 without records
};

Frequency frequencyOf(const QList<HistoryRecord> &records, Range range);
// The upper tail of the chi-square distribution.
double chiSquarePValue(double statistic, int degrees);
