// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/fairness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

constexpr double kPrecision = 1e-15;
constexpr int kMaxSteps = 100000;

// P(a, x), the lower regularized incomplete gamma function, by its series;
// converges quickly for x < a + 1.
double lowerBySeries(double a, double x)
{
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMaxSteps; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * kPrecision)
            break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x), the upper one, by its continued fraction (modified Lentz);
// converges quickly for x >= a + 1.
double upperByFraction(double a, double x)
{
    constexpr double tiny = std::numeric_limits<double>::min() / kPrecision;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int n = 1; n < kMaxSteps; ++n) {
        const double an = -n * (n - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < kPrecision)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// Whole series of `shown` numbers that hold at least this many numbers.
int seriesHolding(int numbers, int shown)
{
    shown = std::clamp(shown, 1, 6);
    return std::max(0, (numbers + shown - 1) / shown);
}

} // namespace

double chiSquarePValue(double statistic, int degrees)
{
    if (degrees <= 0 || !(statistic > 0))
        return 1;
    const double a = degrees / 2.0;
    const double x = statistic / 2;
    const double q = x < a + 1 ? 1 - lowerBySeries(a, x) : upperByFraction(a, x);
    return std::clamp(q, 0.0, 1.0);
}

int seriesForTest(int rangeSize, int shown)
{
    // shown * series / size >= 5, in whole series.
    return seriesHolding(5 * rangeSize, shown);
}

Frequency frequencyOf(const QList<HistoryRecord> &records, Range range, int shown)
{
    Frequency result;
    result.range = range;
    if (!range.isDrawable())
        return result;

    // A series drawn over a wider range, say 1..90 before the range became
    // 1..49, is still a fair series of the current range when all its numbers
    // lie in it: a uniform choice of k among the wider range, given that the
    // k fall in the narrower one, is a uniform choice of k among the narrower
    // one. So such series count; the others say nothing of today's range and
    // are left out.
    const int size = range.size();
    result.counts.fill(0, size);
    // The sum over the series counted of k * (size - k), for the statistic.
    double spread = 0;
    for (const HistoryRecord &record : records) {
        // Mode::None never reaches the file (it is kept as NoConditions), but
        // a draw without a mode is a draw without conditions all the same.
        if (record.mode != Mode::NoConditions && record.mode != Mode::None)
            continue;
        // A draw that left numbers out never proposed them: it is no fair
        // draw of the range.
        if (record.leftOut > 0)
            continue;
        if (record.shown == 0 || !record.shownWithin(range))
            continue;
        const std::span<const qint16> numbers = record.shownNumbers();
        for (const qint16 number : numbers)
            ++result.counts[number - range.Low];
        ++result.series;
        result.numbers += int(numbers.size());
        spread += double(numbers.size()) * double(size - int(numbers.size()));
    }
    result.degrees = size - 1;
    result.expected = double(result.numbers) / size;
    // Each number's expected count must reach 5: 5 * size numbers, in series
    // of the count shown now.
    result.moreSeriesNeeded = seriesHolding(5 * size - result.numbers, shown);
    if (result.moreSeriesNeeded > 0) {
        result.state = Frequency::State::Waiting;
        return result;
    }

    for (const int count : std::as_const(result.counts))
        result.chiSquare += (count - result.expected) * (count - result.expected) / result.expected;
    // Pearson's statistic assumes the numbers fall independently, like a
    // multinomial sample. They do not: a series holds k distinct numbers. For
    // one series of k, with p = k/N over N numbers, each number's indicator
    // has variance p(1 - p) and two numbers' indicators have covariance
    // k(k-1)/(N(N-1)) - p^2 = -p(1 - p)/(N - 1); the counts' covariance is
    // p(1 - p) N/(N - 1) times the projection I - J/N, that is (N - k)/(N - 1)
    // times a multinomial's of k drawings. Summed over series of any k, it is
    // c (I - J/N) with c = sum of k(N - k) / (N (N - 1)), while Pearson
    // divides by the expected count E = sum of k / N. So X^2 * E / c, that is
    // X^2 * (N - 1) * sum k / sum k(N - k), tends to chi-square with N - 1
    // degrees, exactly for every mixture of counts; with six numbers in every
    // series it is X^2 * (N - 1)/(N - 6). Unscaled, the p-values would lean
    // towards 1 and hide a bias.
    result.statistic = result.chiSquare * (size - 1) * result.numbers / spread;
    result.pValue = chiSquarePValue(result.statistic, result.degrees);
    result.state = Frequency::State::Tested;
    return result;
}
