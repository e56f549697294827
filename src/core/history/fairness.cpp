// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/fairness.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

Frequency frequencyOf(const QList<HistoryRecord> &records, Range range)
{
    Frequency result;
    int low = range.Low;
    int high = range.High;
    for (const HistoryRecord &record : records) {
        const auto [least, most] = std::ranges::minmax(record.numbers);
        low = std::min<int>(low, least);
        high = std::max<int>(high, most);
    }
    result.range = {qint16(low), qint16(high)};
    result.counts.fill(0, result.range.size());
    for (const HistoryRecord &record : records) {
        for (const qint16 number : record.numbers)
            ++result.counts[number - low];
    }
    result.degrees = result.range.size() - 1;
    if (records.isEmpty())
        return result;
    result.expected = 6.0 * records.size() / result.range.size();
    for (const int count : std::as_const(result.counts))
        result.chiSquare += (count - result.expected) * (count - result.expected) / result.expected;
    result.pValue = chiSquarePValue(result.chiSquare, result.degrees);
    return result;
}
