// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/exclusions.h"
#include "core/draw/game.h"

#include <QString>

#include <array>

class Generator;

// The 21 number slots of the main window. Slots 0..5 hold the six numbers of
// series 1 and slot 6 its Jolly number; slots 7..12 and 13 the same for
// series 2; slots 14..20 are never written.
using NumberSlots = std::array<qint16, 21>;

// The numbers of one series on display, smallest first. A row shows one to
// six of its slots; positions past the numbers shown hold 0.
using OrderedSeries = std::array<qint16, 6>;

inline constexpr int kSeriesOneFirst = 0;
inline constexpr int kSeriesTwoFirst = 7;

// The six colours (0x00BBGGRR) that a seventh ball takes in colour mode,
// as entries 1..6 of a 21-entry table; the other entries stay 0.
using ColourTable = std::array<double, 21>;
ColourTable makeBallColours();

// The seed of a name or word: the sum of the Windows-1252 codes of its
// characters (anna, Anna and ANNA are all upper-cased to ANNA first: 286).
double nameSeed(const QString &upperCasedWord);

// Fills slots 0..6 and then 7..13 with two series of seven distinct numbers
// in the range, drawing each slot anew until it differs from the slots of its
// series filled before it. The range must hold at least seven numbers.
void drawTwoSeries(NumberSlots &numbers, Range range, Generator &generator);
// The same from the numbers of a pool: never a number left out, the Jolly
// included. The pool must hold at least seven numbers. With nothing of its
// range left out it draws exactly what the range alone draws; with numbers
// left out, each slot is a uniform choice among the numbers left that its
// series has not taken, and a seed still gives one pair for one pool (a name
// keeps its series for as long as the list stays the same). The pool's table
// serves as scratch and is left as it was.
void drawTwoSeries(NumberSlots &numbers, NumberPool &pool, Generator &generator);

// The extras of one series: `extras.count` distinct numbers of their own
// range, each pair equally likely, ascending; the positions past the count
// hold 0. They take their values from the generator after the main numbers,
// so that a seed gives the same extras for the same series, and nothing of
// the main numbers decides them.
std::array<qint16, 2> drawExtras(const Extras &extras, Generator &generator);

// The index (1..6) of the colour table for one seventh ball.
int drawColourIndex(Generator &generator);

// Takes the numbers of a series out of its six slots (leaving 0 in all six)
// and returns the first `shown` of them in the order drawn, in ascending
// order; the other positions hold 0. The numbers drawn first are a uniform
// choice of `shown` numbers of the range, as a player of that many numbers
// needs: the smallest of six would lean towards the low end. The numbers
// drawn after them are not shown and play no part. The Jolly slot is left
// alone.
OrderedSeries takeOrderedSeries(NumberSlots &numbers, int firstSlot, int shown = 6);
