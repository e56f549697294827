// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/historyrecord.h"

#include <QList>

#include <algorithm>

// A record of the history with the given numbers, made at a fixed time.
inline HistoryRecord makeRecord(OrderedSeries numbers, std::optional<qint16> jolly = std::nullopt, int colour = 0)
{
    HistoryRecord record;
    record.drawnAt = QStringLiteral("2026-12-13T15:30:00+01:00");
    record.numbers = numbers;
    record.jolly = jolly;
    record.colour = colour;
    return record;
}

// A record of a series that showed these numbers (none to six, ascending).
inline HistoryRecord makeShownRecord(const QList<int> &numbers, std::optional<qint16> jolly = std::nullopt)
{
    HistoryRecord record = makeRecord({}, jolly, jolly ? 0 : 1);
    std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
    record.shown = int(numbers.size());
    return record;
}
