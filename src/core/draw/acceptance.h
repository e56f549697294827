// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/seriesdraw.h"

// The outcome of testing a drawn pair against the draw mode.
enum class Verdict : quint8 {
    Accepted, // the pair meets the mode (or the mode always accepts)
    Rejected, // draw again
    Untested, // no test applies: the pair stands, without the ball animation
};

// The acceptance test of a draw mode. It tests the six shown numbers of each
// series, never the Jolly numbers. The required numbers are read out of their
// texts once, when the test is made, not at every attempt.
class ModeTest
{
public:
    explicit ModeTest(const ConditionSet &conditions);
    Verdict operator()(const OrderedSeries &one, const OrderedSeries &two) const;

private:
    Mode m_mode;
    int m_r1;
    int m_r2;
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
    TooFewEven,           // fewer than six even numbers in the range
    TooFewOdd,            // fewer than six odd numbers in the range
    TooUnlikely,          // possible, but the expected attempts exceed the bound
};

// Draws whose expected number of attempts lies above this are refused: each
// attempt shows twelve numbers, so this many attempts already keep the window
// busy for seconds. Every condition that the conditions dialog accepts needs
// fewer than 1,000 on average; only a hand-edited settings file with a huge
// range gets near the bound.
inline constexpr double kMaxExpectedAttempts = 10000.0;

// The probability that one attempt is accepted (1 for the modes without a
// test, 0 when no pair can ever pass). The six shown numbers of a series are
// a uniform 6-subset of the range, and the two series are independent.
double acceptanceProbability(const ConditionSet &conditions, Range range);

// The one feasibility test, for the main window before drawing and for the
// conditions dialog before saving.
Feasibility checkFeasibility(const ConditionSet &conditions, Range range,
                             double maxExpectedAttempts = kMaxExpectedAttempts);
