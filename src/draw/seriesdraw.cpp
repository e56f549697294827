#include "draw/seriesdraw.h"

#include "draw/generator.h"
#include "i18n/cp1252.h"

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

qint16 drawNumber(Range range, Generator &generator)
{
    // In double the product is exact (24-bit fraction times at most 2^16),
    // so the result never reaches High + 1.
    const double r = generator.next();
    return static_cast<qint16>(range.Low + static_cast<int>(std::floor(r * range.size())));
}

void drawSeries(NumberSlots &numbers, int first, Range range, Generator &generator)
{
    for (int i = first; i < first + 7; ++i) {
        qint16 n;
        do {
            n = drawNumber(range, generator);
        } while (std::find(numbers.begin() + first, numbers.begin() + i, n) != numbers.begin() + i);
        numbers[i] = n;
    }
}

} // namespace

void drawTwoSeries(NumberSlots &numbers, Range range, Generator &generator)
{
    Q_ASSERT(range.size() >= 7);
    drawSeries(numbers, kSeriesOneFirst, range, generator);
    drawSeries(numbers, kSeriesTwoFirst, range, generator);
}

int drawColourIndex(Generator &generator)
{
    return 1 + static_cast<int>(std::floor(generator.next() * 6.0));
}

OrderedSeries takeOrderedSeries(NumberSlots &numbers, int firstSlot)
{
    OrderedSeries series;
    std::copy_n(numbers.begin() + firstSlot, 6, series.begin());
    std::fill_n(numbers.begin() + firstSlot, 6, 0);
    std::sort(series.begin(), series.end());
    return series;
}
