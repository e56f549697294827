// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/acceptance.h"

#include "core/text/textvalue.h"

#include <algorithm>
#include <cmath>

namespace {

// A required number as the test sees it. A value that does not fit 16 bits
// can never be drawn: a positive one is kept as an impossible 32768, a
// negative one counts as "below 0" like any other negative number.
int requiredNumber(const QString &text)
{
    const double value = TextValue(text);
    if (const auto n = roundToInt16(value))
        return *n;
    return value > 0 ? 32768 : -1;
}

// The positions a series shows: all bits set in the first `shown` of the six,
// none after them. The tests run over all six positions without branches,
// masking out those not shown: they run for every attempt.
using ShownMask = std::array<int, 6>;

ShownMask shownMask(int shown)
{
    ShownMask mask{};
    for (int i = 0; i < 6; ++i)
        mask[i] = i < shown ? -1 : 0;
    return mask;
}

// With all six shown (the common case) the masks are left out at compile
// time: `all` says so.
template <bool all>
int at(const OrderedSeries &s, const ShownMask &m, int i)
{
    if constexpr (all)
        return s[i];
    else
        return s[i] & m[i];
}

template <bool all>
int countOf(const OrderedSeries &s, const ShownMask &m, int n)
{
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        if constexpr (all)
            count += s[i] == n;
        else
            count += (s[i] == n) & m[i];
    }
    return count;
}

// The lowest bit tells even from odd, for negative numbers too (two's
// complement): all shown numbers are even when none has it, odd when all
// have it.
template <bool all>
bool allEven(const OrderedSeries &s, const ShownMask &m)
{
    return ((at<all>(s, m, 0) | at<all>(s, m, 1) | at<all>(s, m, 2) | at<all>(s, m, 3) | at<all>(s, m, 4)
             | at<all>(s, m, 5))
            & 1)
           == 0;
}

template <bool all>
bool allOdd(const OrderedSeries &s, const ShownMask &m)
{
    // A position not shown counts as odd here.
    const auto odd = [&](int i) { return all ? int(s[i]) : s[i] | ~m[i]; };
    return (odd(0) & odd(1) & odd(2) & odd(3) & odd(4) & odd(5) & 1) != 0;
}

struct Required
{
    int r1;
    int r2;
    bool tested() const { return (r1 > 0 && r2 >= 0) || (r1 >= 0 && r2 > 0); }
    // How many numbers one series must show for the test to pass: both when
    // they differ, else the one.
    int leastShown() const { return r1 > 0 && r2 > 0 && r1 != r2 ? 2 : 1; }
};

Required requiredOf(const ConditionSet &conditions)
{
    return {requiredNumber(conditions.RequiredNumber1), requiredNumber(conditions.RequiredNumber2)};
}

// C(n, k) / C(N, k): the chance that a uniform k-subset of N numbers lies
// within a given n of them.
double allWithin(int n, int N, int k)
{
    if (n < k)
        return 0.0;
    double p = 1.0;
    for (int i = 0; i < k; ++i)
        p *= double(n - i) / double(N - i);
    return p;
}

// At least one of two independent series passes.
double eitherSeries(double p)
{
    return 1.0 - (1.0 - p) * (1.0 - p);
}

} // namespace

ModeTest::ModeTest(const ConditionSet &conditions)
    : m_mode(conditions.mode),
      m_r1(requiredNumber(conditions.RequiredNumber1)),
      m_r2(requiredNumber(conditions.RequiredNumber2)),
      m_shown(shownSlots(conditions.ExtractCount)),
      m_mask(shownMask(m_shown))
{
}

Verdict ModeTest::operator()(const OrderedSeries &one, const OrderedSeries &two) const
{
    return m_shown == 6 ? test<true>(one, two) : test<false>(one, two);
}

template <bool all>
Verdict ModeTest::test(const OrderedSeries &one, const OrderedSeries &two) const
{
    switch (m_mode) {
    case Mode::MustContain: {
        const Required req{m_r1, m_r2};
        if (!req.tested())
            return Verdict::Untested;
        const auto count = [this](const OrderedSeries &series, int n) { return countOf<all>(series, m_mask, n); };
        if (req.r2 == 0)
            return count(one, req.r1) + count(two, req.r1) >= 2 ? Verdict::Accepted : Verdict::Rejected;
        if (req.r1 == 0)
            return count(one, req.r2) + count(two, req.r2) >= 2 ? Verdict::Accepted : Verdict::Rejected;
        const int c1 = count(one, req.r1) + count(one, req.r2);
        const int c2 = count(two, req.r1) + count(two, req.r2);
        return c1 >= 2 || c2 >= 2 ? Verdict::Accepted : Verdict::Rejected;
    }
    case Mode::OnlyEven:
        return allEven<all>(one, m_mask) || allEven<all>(two, m_mask) ? Verdict::Accepted : Verdict::Rejected;
    case Mode::OnlyOdd:
        return allOdd<all>(one, m_mask) || allOdd<all>(two, m_mask) ? Verdict::Accepted : Verdict::Rejected;
    case Mode::NoConditions:
    case Mode::ByName:
        return Verdict::Accepted;
    case Mode::None:
        break;
    }
    return Verdict::Untested;
}

bool isOwedToLeftOut(Feasibility feasibility)
{
    switch (feasibility) {
    case Feasibility::LeftTooSmall:
    case Feasibility::RequiredLeftOut:
    case Feasibility::TooFewEvenLeft:
    case Feasibility::TooFewOddLeft:
    case Feasibility::TooUnlikelyLeft:
        return true;
    default:
        return false;
    }
}

double acceptanceProbability(const ConditionSet &conditions, Range range)
{
    return acceptanceProbability(conditions, NumberPool(range));
}

double acceptanceProbability(const ConditionSet &conditions, const NumberPool &pool)
{
    if (!pool.isDrawable())
        return 0.0;
    const int N = pool.size();
    const int k = shownSlots(conditions.ExtractCount);
    switch (conditions.mode) {
    case Mode::MustContain: {
        const Required req = requiredOf(conditions);
        if (!req.tested())
            return 1.0;
        const double inSeries = double(k) / N;
        if (req.r1 == 0 || req.r2 == 0 || req.r1 == req.r2) {
            const int r = std::max(req.r1, req.r2);
            if (!pool.contains(r))
                return 0.0;
            // Both series must hold r, unless r1 = r2, when one is enough.
            return req.r1 == req.r2 ? eitherSeries(inSeries) : inSeries * inSeries;
        }
        if (!pool.contains(req.r1) || !pool.contains(req.r2))
            return 0.0;
        return eitherSeries(double(k) * (k - 1) / (double(N) * (N - 1)));
    }
    case Mode::OnlyEven:
        return eitherSeries(allWithin(pool.evenCount(), N, k));
    case Mode::OnlyOdd:
        return eitherSeries(allWithin(N - pool.evenCount(), N, k));
    case Mode::NoConditions:
    case Mode::ByName:
    case Mode::None:
        break;
    }
    return 1.0;
}

Feasibility checkFeasibility(const ConditionSet &conditions, Range range, double maxExpectedAttempts)
{
    return checkFeasibility(conditions, NumberPool(range), maxExpectedAttempts);
}

Feasibility checkFeasibility(const ConditionSet &conditions, const NumberPool &pool, double maxExpectedAttempts)
{
    // The conditions over the whole range first: a refusal they earn alone
    // is told as such, whatever the list.
    const Range range = pool.range();
    if (!range.isDrawable())
        return Feasibility::RangeTooSmall;
    const double overRange = acceptanceProbability(conditions, range);
    const int shown = shownSlots(conditions.ExtractCount);
    const Required req = requiredOf(conditions);
    if (overRange == 0.0) {
        switch (conditions.mode) {
        case Mode::OnlyEven:
            return Feasibility::TooFewEven;
        case Mode::OnlyOdd:
            return Feasibility::TooFewOdd;
        default:
            break;
        }
        // A required number outside the range is the first thing to mend;
        // only then does it matter that a series shows too few numbers to
        // hold them.
        const auto outside = [range](int r) { return r > 0 && !range.contains(r); };
        return outside(req.r1) || outside(req.r2) || req.leastShown() <= shown ? Feasibility::RequiredOutOfRange
                                                                                : Feasibility::TooFewShown;
    }

    // Then the list: what it leaves could not be drawn from.
    if (!pool.isDrawable())
        return Feasibility::LeftTooSmall;
    const double p = acceptanceProbability(conditions, pool);
    if (p == 0.0) {
        switch (conditions.mode) {
        case Mode::OnlyEven:
            return Feasibility::TooFewEvenLeft;
        case Mode::OnlyOdd:
            return Feasibility::TooFewOddLeft;
        default:
            return Feasibility::RequiredLeftOut;
        }
    }

    // Last, how long it takes, over the numbers left.
    if (1.0 / p <= maxExpectedAttempts)
        return Feasibility::Feasible;
    return 1.0 / overRange <= maxExpectedAttempts ? Feasibility::TooUnlikelyLeft : Feasibility::TooUnlikely;
}
