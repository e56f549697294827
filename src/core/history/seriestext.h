// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/historyrecord.h"

#include <QString>

// The two series of a draw as text for the clipboard, one line each: the
// numbers shown, ascending, separated by blanks, then " + " and the Jolly
// when it is shown ("3 11 19 24 38 45 + 7", "3 11 19 + 7"), or the extras
// of a game that draws them, as lotteries print them ("5 12 23 34 45 + 2 9");
// a colour is left out. The lines are joined by "\n", with none after the last.
QString seriesText(const HistoryPair &pair);
