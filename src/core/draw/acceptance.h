// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/seriesdraw.h"

#include <array>

// The outcome of testing a drawn pair against the draw mode.
enum class Verdict : quint8 {
    Accepted, // the pair meets the mode (or the mode always accepts)
    Rejected, // draw again
    Untested, // no test applies: the pair stands, without the ball animation
};

// The acceptance test of a draw mode. It tests the numbers each series shows
// (the count of shown slots of the conditions), never the numbers drawn but
// not shown nor the Jolly numbers. The required numbers and the count are read
// out of their texts once, when the test is made, not at every attempt.
class ModeTest
{
public:
    explicit ModeTest(const ConditionSet &conditions);
    Verdict operator()(const OrderedSeries &one, const OrderedSeries &two) const;
    // How many numbers of each series are shown and tested, 0 to 6.
    int shown() const { return m_shown; }

private:
    // all: every position is shown, so no mask is needed.
    template <bool all>
    Verdict test(const OrderedSeries &one, const OrderedSeries &two) const;

    Mode m_mode;
    int m_r1;
    int m_r2;
    int m_shown;
    std::array<int, 6> m_mask; // -1 for a position shown, 0 for one not shown
};

inline Verdict acceptanceTest(const ConditionSet &conditions, const OrderedSeries &one, const OrderedSeries &two)
{
    return ModeTest(conditions)(one, two);
}

// Whether a draw under the conditions can finish, and why not.
enum class Feasibility : quint8 {
    Feasible,
    RangeTooSmall,        // fewer than seven numbers, or Low above High
    RequiredOutOfRange,   // a required number above 0 lies outside the range
    TooFewShown,          // more required numbers than a series shows
    TooFewEven,           // fewer even numbers in the range than a series shows
    TooFewOdd,            // fewer odd numbers in the range than a series shows
    TooUnlikely,          // possible, but the expected attempts exceed the bound
    // The same for the numbers left once a list is left out of the range
    // (the range itself would do):
    LeftTooSmall,         // fewer than seven numbers left
    RequiredLeftOut,      // a required number lies in the range but is left out
    TooFewEvenLeft,       // fewer even numbers left than a series shows
    TooFewOddLeft,        // fewer odd numbers left than a series shows
    TooUnlikelyLeft,      // too unlikely over the numbers left, not over the range
};

// Whether a refusal is owed to the numbers left out: the same conditions
// over the whole range would be drawn, or at least could (a draw too unlikely
// over the range that the list makes impossible is the list's doing).
bool isOwedToLeftOut(Feasibility feasibility);

// Draws whose expected number of attempts lies above this are refused: each
// attempt shows twelve numbers, so this many attempts already keep the window
// busy for seconds. With six numbers shown, every condition over a range of
// up to 90 numbers needs fewer than 1,000 on average (only even over 1..13,
// six even numbers among thirteen, needs the most: 858); with one number
// shown, a required number needs N * N attempts over N numbers, so such a
// condition is refused above 100 numbers.
inline constexpr double kMaxExpectedAttempts = 10000.0;

// The probability that one attempt is accepted (1 for the modes without a
// test, 0 when no pair can ever pass). The k numbers a series shows are a
// uniform k-subset of the range, and the two series are independent.
double acceptanceProbability(const ConditionSet &conditions, Range range);
// The same over the numbers left in a pool: N is how many are left, the even
// and odd numbers are those left, and a required number left out is never
// drawn.
double acceptanceProbability(const ConditionSet &conditions, const NumberPool &pool);

// The one feasibility test: for the main window before drawing, for the
// conditions dialog before it saves conditions and for the dialog of the
// numbers left out before it saves a list (which it refuses when
// isOwedToLeftOut).
Feasibility checkFeasibility(const ConditionSet &conditions, Range range,
                             double maxExpectedAttempts = kMaxExpectedAttempts);
// The same for a draw from the numbers left in a pool. The refusals come in
// the order the user's guide gives them: first what the conditions over the
// whole range earn (the range too small, a required number outside it, more
// required numbers than shown, too few even or odd numbers), then what the
// list earns (too few numbers left, a required number left out, too few even
// or odd numbers left), and only then "too unlikely", which counts the
// numbers left: TooUnlikelyLeft when the range alone would be likely enough.
Feasibility checkFeasibility(const ConditionSet &conditions, const NumberPool &pool,
                             double maxExpectedAttempts = kMaxExpectedAttempts);
