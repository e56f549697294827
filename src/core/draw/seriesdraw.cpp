// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/seriesdraw.h"

#include "core/draw/generator.h"
#include "core/text/cp1252.h"

#include <algorithm>
#include <cmath>

ColourTable makeBallColours()
{
    ColourTable colours{};
    colours[1] = 32768;    // green
    colours[2] = 255;      // red
    colours[3] = 16711680; // blue
    colours[4] = 65535;    // yellow
    colours[5] = 12583104; // purple
    colours[6] = 33023;    // orange
    return colours;
}

double nameSeed(const QString &upperCasedWord)
{
    double sum = 0;
    for (const QChar c : upperCasedWord)
        sum += Cp1252::fromUnicode(c);
    return sum;
}

namespace {

// floor(r * size) for the next value r, computed exactly in integers: r is
// a multiple of 2^-24, so the result never reaches size.
int drawIndex(int size, Generator &generator)
{
    const quint64 r24 = generator.nextBits24();
    return static_cast<int>((r24 * quint64(size)) >> 24);
}

// number(index): the index-th number that can be drawn, of `size`.
template <typename Number>
void drawSeries(NumberSlots &numbers, int first, int size, Number number, Generator &generator)
{
    for (int i = first; i < first + 7; ++i) {
        qint16 n;
        bool repeated;
        do {
            n = number(drawIndex(size, generator));
            repeated = false;
            for (int j = first; j < i; ++j)
                repeated |= numbers[j] == n;
        } while (repeated);
        numbers[i] = n;
    }
}

} // namespace

void drawTwoSeries(NumberSlots &numbers, Range range, Generator &generator)
{
    Q_ASSERT(range.isDrawable());
    const auto number = [low = range.Low](int index) { return qint16(low + index); };
    drawSeries(numbers, kSeriesOneFirst, range.size(), number, generator);
    drawSeries(numbers, kSeriesTwoFirst, range.size(), number, generator);
}

void drawTwoSeries(NumberSlots &numbers, NumberPool &pool, Generator &generator)
{
    Q_ASSERT(pool.isDrawable());
    if (pool.isContiguous()) {
        drawTwoSeries(numbers, pool.range(), generator);
        return;
    }
    // Numbers left out: seven steps of a Fisher-Yates shuffle of the table
    // of the numbers left, each a uniform choice among those not yet taken,
    // so no number is drawn twice and none drawn again. The table is put
    // back as it was, so that a seed gives the same pair every time.
    qint16 *const table = pool.table().data();
    const int size = pool.size();
    for (const int first : {kSeriesOneFirst, kSeriesTwoFirst}) {
        int swapped[7];
        for (int i = 0; i < 7; ++i) {
            const int j = i + drawIndex(size - i, generator);
            std::swap(table[i], table[j]);
            swapped[i] = j;
            numbers[first + i] = table[i];
        }
        for (int i = 6; i >= 0; --i)
            std::swap(table[i], table[swapped[i]]);
    }
}

std::array<qint16, 2> drawExtras(const Extras &extras, Generator &generator)
{
    std::array<qint16, 2> drawn{};
    const int size = extras.range.size();
    if (extras.count < 1 || size < 1)
        return drawn;
    // The first uniformly of the range, the second uniformly of the others:
    // every pair equally likely.
    const int first = drawIndex(size, generator);
    drawn[0] = qint16(extras.range.Low + first);
    if (extras.count >= 2 && size >= 2) {
        int second = drawIndex(size - 1, generator);
        if (second >= first)
            ++second;
        drawn[1] = qint16(extras.range.Low + second);
        if (drawn[1] < drawn[0])
            std::swap(drawn[0], drawn[1]);
    }
    return drawn;
}

int drawColourIndex(Generator &generator)
{
    return 1 + static_cast<int>(std::floor(generator.next() * 6.0));
}

OrderedSeries takeOrderedSeries(NumberSlots &numbers, int firstSlot, int shown)
{
    shown = std::clamp(shown, 0, 6);
    // Positions past the numbers shown take a value above every 16-bit
    // number, so the sort leaves them at the end, where they become 0.
    constexpr int kPastShown = 0x10000;
    int v[6];
    if (shown == 6) {
        std::copy_n(numbers.begin() + firstSlot, 6, v);
    } else {
        for (int i = 0; i < 6; ++i)
            v[i] = i < shown ? numbers[firstSlot + i] : kPastShown;
    }
    std::fill_n(numbers.begin() + firstSlot, 6, 0);
    // An optimal sorting network for six: twelve compare-exchanges. Each is
    // done in arithmetic, without branches: on random numbers a branch would
    // be mispredicted half the time, and compilers turn std::min and std::max
    // into branches here.
    const auto exchange = [&v](int i, int j) {
        const int difference = v[j] - v[i];
        const int below = difference & (difference >> 31); // min(difference, 0)
        v[i] += below;
        v[j] -= below;
    };
    exchange(0, 5), exchange(1, 3), exchange(2, 4), exchange(1, 2), exchange(3, 4), exchange(0, 3);
    exchange(2, 5), exchange(0, 1), exchange(2, 3), exchange(4, 5), exchange(1, 2), exchange(3, 4);
    OrderedSeries series;
    for (int i = 0; i < 6; ++i)
        series[i] = qint16(i < shown ? v[i] : 0); // v[i] of a position not shown is kPastShown
    return series;
}
