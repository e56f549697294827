// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/generator.h"
#include "core/draw/seriesdraw.h"
#include "core/history/fairness.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A generator whose clock and entropy are fixed, so the clock-seeded path
// gives the same values on every run.
Generator fixedGenerator(float seconds = 43200.25f, quint64 entropy = 0x5eed)
{
    return Generator([seconds] { return seconds; }, entropy);
}

QList<int> seriesOf(const NumberSlots &numbers, int first)
{
    return QList<int>(numbers.begin() + first, numbers.begin() + first + 7);
}

} // namespace

class SeriesDrawTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldDrawSevenDistinctNumbersInRange_data();
    void shouldDrawSevenDistinctNumbersInRange();
    void shouldOrderAndTakeSixNumbers_data();
    void shouldOrderAndTakeSixNumbers();
    void shouldShowTheSameSixAsEver_data();
    void shouldShowTheSameSixAsEver();
    void shouldShowAFairChoiceOfK_data();
    void shouldShowAFairChoiceOfK();
    void shouldOrderEveryPermutation();
    void shouldSeedFromUpperCasedName_data();
    void shouldSeedFromUpperCasedName();
    void shouldKeepTheSeriesOfAName();
    void shouldDrawFairlyFromTheClock();
    void shouldNeverRepeatAClockSeed();
    void shouldStayWithinUnitInterval();
    void shouldPickEveryBallColour();
    void shouldDrawFairExtrasApartFromTheMainNumbers_data();
    void shouldDrawFairExtrasApartFromTheMainNumbers();
};

void SeriesDrawTest::shouldDrawSevenDistinctNumbersInRange_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    QTest::newRow("1 to 49") << 1 << 49;
    QTest::newRow("10 to 20") << 10 << 20;
    QTest::newRow("1 to 7") << 1 << 7;
    QTest::newRow("-3 to 10") << -3 << 10;
    QTest::newRow("0 to 6") << 0 << 6;
    QTest::newRow("all negative") << -20 << -14;
    QTest::newRow("whole 16-bit range") << -32768 << 32767;
}

void SeriesDrawTest::shouldDrawSevenDistinctNumbersInRange()
{
    QFETCH(int, low);
    QFETCH(int, high);
    const Range range{qint16(low), qint16(high)};
    Generator generator = fixedGenerator();
    QSet<int> seen;
    NumberSlots numbers{};
    for (int draw = 0; draw < 2000; ++draw) {
        generator.seedFromClock();
        drawTwoSeries(numbers, range, generator);
        for (const int first : {kSeriesOneFirst, kSeriesTwoFirst}) {
            const QList<int> series = seriesOf(numbers, first);
            const QSet<int> distinct(series.begin(), series.end());
            QCOMPARE(distinct.size(), 7);
            for (const int n : series) {
                QVERIFY2(n >= low && n <= high, qPrintable(QString::number(n)));
                seen.insert(n);
            }
        }
        QVERIFY(std::all_of(numbers.begin() + 14, numbers.end(), [](qint16 n) { return n == 0; }));
    }
    // Over many draws both ends and everything between turn up; on the
    // widest range, numbers near both ends.
    if (range.size() <= 100) {
        QCOMPARE(seen.size(), range.size());
    } else {
        QVERIFY(*std::min_element(seen.begin(), seen.end()) < low + range.size() / 100);
        QVERIFY(*std::max_element(seen.begin(), seen.end()) > high - range.size() / 100);
    }
}

void SeriesDrawTest::shouldOrderAndTakeSixNumbers_data()
{
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("ordered");

    QTest::newRow("mixed") << QList<int>{42, 7, 19, 3, 33, 25} << 6 << QList<int>{3, 7, 19, 25, 33, 42};
    QTest::newRow("already ascending") << QList<int>{1, 2, 3, 4, 5, 6} << 6 << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("descending") << QList<int>{49, 48, 47, 46, 45, 44} << 6 << QList<int>{44, 45, 46, 47, 48, 49};
    QTest::newRow("zero and negatives kept") << QList<int>{4, -1, 0, -3, 5, 2} << 6 << QList<int>{-3, -1, 0, 2, 4, 5};
    // Fewer shown: the first ones drawn, in order, not the smallest.
    QTest::newRow("three of mixed") << QList<int>{42, 7, 19, 3, 33, 25} << 3 << QList<int>{7, 19, 42, 0, 0, 0};
    QTest::newRow("one of mixed") << QList<int>{42, 7, 19, 3, 33, 25} << 1 << QList<int>{42, 0, 0, 0, 0, 0};
    QTest::newRow("five of descending") << QList<int>{49, 48, 47, 46, 45, 44} << 5 << QList<int>{45, 46, 47, 48, 49, 0};
    QTest::newRow("two at the 16-bit ends") << QList<int>{32767, -32768, 0, 1, 2, 3} << 2 << QList<int>{-32768, 32767, 0, 0, 0, 0};
    QTest::newRow("none") << QList<int>{42, 7, 19, 3, 33, 25} << 0 << QList<int>{0, 0, 0, 0, 0, 0};
}

void SeriesDrawTest::shouldOrderAndTakeSixNumbers()
{
    QFETCH(QList<int>, drawn);
    QFETCH(int, shown);
    QFETCH(QList<int>, ordered);
    for (const int first : {kSeriesOneFirst, kSeriesTwoFirst}) {
        NumberSlots numbers{};
        std::copy(drawn.begin(), drawn.end(), numbers.begin() + first);
        numbers[first + 6] = 11; // the Jolly number
        const OrderedSeries series = takeOrderedSeries(numbers, first, shown);
        QCOMPARE(QList<int>(series.begin(), series.end()), ordered);
        QCOMPARE(seriesOf(numbers, first), (QList<int>{0, 0, 0, 0, 0, 0, 11}));
    }
}

void SeriesDrawTest::shouldShowTheSameSixAsEver_data()
{
    QTest::addColumn<QString>("word"); // empty: the seed alone
    QTest::addColumn<double>("seed");
    QTest::addColumn<int>("high");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");

    // What six shown numbers were before a row could show fewer; a word's
    // series in particular must never change.
    QTest::newRow("seed 0") << "" << 0.0 << 90 << QList<int>{31, 35, 42, 60, 68, 80, 34}
                            << QList<int>{5, 17, 18, 23, 67, 73, 56};
    QTest::newRow("seed 1") << "" << 1.0 << 90 << QList<int>{27, 30, 33, 40, 43, 82, 10}
                            << QList<int>{3, 8, 32, 45, 46, 68, 11};
    QTest::newRow("seed 12345") << "" << 12345.0 << 90 << QList<int>{9, 11, 12, 17, 37, 76, 67}
                                << QList<int>{46, 53, 59, 62, 64, 73, 47};
    QTest::newRow("ANNA") << "ANNA" << 0.0 << 49 << QList<int>{4, 18, 21, 34, 38, 40, 42}
                          << QList<int>{17, 22, 25, 33, 34, 44, 32};
    QTest::newRow("LUCKY") << "LUCKY" << 0.0 << 49 << QList<int>{1, 2, 8, 9, 24, 45, 16}
                           << QList<int>{6, 7, 8, 25, 30, 36, 46};
    QTest::newRow("MARIO ROSSI") << "MARIO ROSSI" << 0.0 << 49 << QList<int>{2, 4, 9, 14, 15, 23, 47}
                                 << QList<int>{9, 13, 19, 25, 37, 39, 3};
    QTest::newRow("DRAWLARK") << "DRAWLARK" << 0.0 << 49 << QList<int>{15, 17, 22, 34, 41, 44, 9}
                              << QList<int>{1, 4, 24, 28, 34, 38, 20};
}

void SeriesDrawTest::shouldShowTheSameSixAsEver()
{
    QFETCH(QString, word);
    QFETCH(double, seed);
    QFETCH(int, high);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    Generator generator = fixedGenerator();
    generator.seed(word.isEmpty() ? seed : nameSeed(word));
    NumberSlots numbers{};
    drawTwoSeries(numbers, Range{1, qint16(high)}, generator);
    const QList<int> expected[2] = {first, second};
    for (const int s : {0, 1}) {
        const int firstSlot = s == 0 ? kSeriesOneFirst : kSeriesTwoFirst;
        const int jolly = numbers[firstSlot + 6];
        const OrderedSeries series = takeOrderedSeries(numbers, firstSlot, 6);
        QCOMPARE(QList<int>(series.begin(), series.end()) << jolly, expected[s]);
    }
}

void SeriesDrawTest::shouldShowAFairChoiceOfK_data()
{
    QTest::addColumn<int>("shown");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("five") << 5;
    QTest::newRow("six") << 6;
}

void SeriesDrawTest::shouldShowAFairChoiceOfK()
{
    // The numbers a row shows, over 1 to 90, each as often as any other: a
    // player of k numbers gets a uniform choice of k, not the smallest k of
    // six (whose two smallest average 13 and 26).
    QFETCH(int, shown);
    constexpr int N = 90;
    float seconds = 50000.0f;
    Generator generator([&seconds] { return seconds += 0.001f; }, 0xB1A5);
    std::vector<int> counts(N + 1, 0);
    NumberSlots numbers{};
    double sum = 0;
    int drawn = 0;
    for (int pair = 0; pair < 30000; ++pair) {
        generator.seedFromClock();
        drawTwoSeries(numbers, Range{1, N}, generator);
        for (const int first : {kSeriesOneFirst, kSeriesTwoFirst}) {
            const OrderedSeries series = takeOrderedSeries(numbers, first, shown);
            for (int k = 0; k < shown; ++k) {
                QVERIFY(series[k] >= 1 && series[k] <= N);
                ++counts[series[k]];
                sum += series[k];
                ++drawn;
            }
            for (int k = shown; k < 6; ++k)
                QCOMPARE(series[k], qint16(0));
        }
    }
    const double expected = double(drawn) / N;
    double chiSquare = 0;
    for (int n = 1; n <= N; ++n)
        chiSquare += (counts[n] - expected) * (counts[n] - expected) / expected;
    // A series holds k distinct numbers: (N - 1)/(N - k) makes the statistic
    // chi-square with 89 degrees, whose 0.1% critical value is 136.0.
    const double statistic = chiSquare * (N - 1) / (N - shown);
    QVERIFY2(statistic < 136.0, qPrintable(QStringLiteral("statistic %1").arg(statistic)));
    // The mean of a uniform number of 1..90 is 45.5, with a standard
    // deviation of 26 / sqrt(drawn).
    const double mean = sum / drawn;
    QVERIFY2(std::abs(mean - 45.5) < 5 * 26 / std::sqrt(double(drawn)), qPrintable(QString::number(mean)));
}

void SeriesDrawTest::shouldOrderEveryPermutation()
{
    QList<int> drawn = {-2, 0, 5, 17, 33, 49};
    const QList<int> ordered = drawn;
    int permutations = 0;
    do {
        NumberSlots numbers{};
        std::copy(drawn.begin(), drawn.end(), numbers.begin() + kSeriesTwoFirst);
        const OrderedSeries series = takeOrderedSeries(numbers, kSeriesTwoFirst);
        QCOMPARE(QList<int>(series.begin(), series.end()), ordered);
        ++permutations;
    } while (std::next_permutation(drawn.begin(), drawn.end()));
    QCOMPARE(permutations, 720);
}

void SeriesDrawTest::shouldSeedFromUpperCasedName_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("seed");

    QTest::newRow("anna") << "anna" << 286.0;
    QTest::newRow("Anna") << "Anna" << 286.0;
    QTest::newRow("ANNA") << "ANNA" << 286.0;
    QTest::newRow("blanks count") << " a " << 32.0 + 65 + 32;
    QTest::newRow("accented letter by its code page byte") << QString::fromUtf8("é") << 201.0;
    QTest::newRow("euro sign") << QString::fromUtf8("€") << 128.0;
    QTest::newRow("outside the code page counts as ?") << QString::fromUtf8("中") << 63.0;
}

void SeriesDrawTest::shouldSeedFromUpperCasedName()
{
    QFETCH(QString, word);
    QFETCH(double, seed);
    QCOMPARE(nameSeed(word.toUpper()), seed);
}

void SeriesDrawTest::shouldKeepTheSeriesOfAName()
{
    // What a name gives must not change from one version to the next.
    Generator generator = fixedGenerator();
    NumberSlots numbers{};
    generator.seed(nameSeed(QStringLiteral("ANNA")));
    drawTwoSeries(numbers, Range{1, 49}, generator);
    const QList<int> first = seriesOf(numbers, kSeriesOneFirst);
    const QList<int> second = seriesOf(numbers, kSeriesTwoFirst);
    QCOMPARE(first, (QList<int>{34, 38, 4, 21, 18, 40, 42}));
    QCOMPARE(second, (QList<int>{25, 34, 17, 44, 33, 22, 32}));

    // The same seed again, after other draws, gives the same pair.
    generator.seedFromClock();
    drawTwoSeries(numbers, Range{1, 49}, generator);
    generator.seed(286);
    drawTwoSeries(numbers, Range{1, 49}, generator);
    QCOMPARE(seriesOf(numbers, kSeriesOneFirst), first);
    QCOMPARE(seriesOf(numbers, kSeriesTwoFirst), second);
}

void SeriesDrawTest::shouldDrawFairlyFromTheClock()
{
    // 100,000 series (50,000 clock-seeded pairs) on 1 to 49, the clock
    // ticking in realistic small steps.
    float seconds = 36000.0f;
    Generator generator([&seconds] { return seconds += 0.001f; }, 0xC0FFEE);
    std::vector<int> counts(50, 0);
    NumberSlots numbers{};
    for (int pair = 0; pair < 50000; ++pair) {
        generator.seedFromClock();
        drawTwoSeries(numbers, Range{1, 49}, generator);
        for (int i = 0; i < 14; ++i)
            ++counts[numbers[i]];
    }
    const double expected = 50000.0 * 14 / 49;
    double chiSquare = 0;
    for (int n = 1; n <= 49; ++n)
        chiSquare += (counts[n] - expected) * (counts[n] - expected) / expected;
    // 48 degrees of freedom: 84.0 is the 0.1% critical value.
    QVERIFY2(chiSquare < 84.0, qPrintable(QStringLiteral("chi-square %1").arg(chiSquare)));
}

void SeriesDrawTest::shouldNeverRepeatAClockSeed()
{
    // The clock stands still: every re-seed must still start somewhere new.
    Generator generator = fixedGenerator();
    QSet<QByteArray> starts;
    for (int i = 0; i < 20000; ++i) {
        generator.seedFromClock();
        QByteArray start;
        for (int k = 0; k < 4; ++k) {
            const float value = generator.next();
            start.append(reinterpret_cast<const char *>(&value), sizeof value);
        }
        starts.insert(start);
    }
    QCOMPARE(starts.size(), 20000);

    // Two draws in the same tick differ.
    NumberSlots first{}, second{};
    generator.seedFromClock();
    drawTwoSeries(first, Range{1, 49}, generator);
    generator.seedFromClock();
    drawTwoSeries(second, Range{1, 49}, generator);
    QVERIFY(first != second);
}

void SeriesDrawTest::shouldStayWithinUnitInterval()
{
    Generator generator = fixedGenerator();
    generator.seed(1);
    float low = 1, high = 0;
    double sum = 0;
    constexpr int count = 1'000'000;
    for (int i = 0; i < count; ++i) {
        const float r = generator.next();
        low = std::min(low, r);
        high = std::max(high, r);
        sum += r;
    }
    QVERIFY(low >= 0.0f && low < 1e-4f);
    QVERIFY(high < 1.0f && high > 1.0f - 1e-4f);
    QVERIFY(qAbs(sum / count - 0.5) < 0.002);
}

void SeriesDrawTest::shouldPickEveryBallColour()
{
    const ColourTable colours = makeBallColours();
    QCOMPARE(colours[1], 32768.0);
    QCOMPARE(colours[6], 33023.0);
    QCOMPARE(std::count(colours.begin(), colours.end(), 0.0), 15);

    Generator generator = fixedGenerator();
    generator.seed(7);
    std::vector<int> picks(8, 0);
    for (int i = 0; i < 6000; ++i)
        ++picks[drawColourIndex(generator)];
    QCOMPARE(picks[0], 0);
    QCOMPARE(picks[7], 0);
    for (int index = 1; index <= 6; ++index)
        QVERIFY(picks[index] > 850 && picks[index] < 1150);
}

void SeriesDrawTest::shouldDrawFairExtrasApartFromTheMainNumbers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("mainHigh");

    QTest::newRow("two stars of 1..12, 5 of 50") << 2 << 1 << 12 << 5 << 50;
    QTest::newRow("a Powerball of 1..26, 5 of 69") << 1 << 1 << 26 << 5 << 69;
    QTest::newRow("a SuperStar of 1..90, 6 of 90") << 1 << 1 << 90 << 6 << 90;
    QTest::newRow("two of a range of their own, -5..4") << 2 << -5 << 4 << 5 << 50;
}

// As the main window draws: the pair of series, then each series' extras.
// Each extra is uniform on its range, two extras are a uniform pair, and the
// first extra tells nothing of the main numbers (chi-square, each at 0.1%).
// A seed gives the same extras every time.
void SeriesDrawTest::shouldDrawFairExtrasApartFromTheMainNumbers()
{
    QFETCH(int, count);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, shown);
    QFETCH(int, mainHigh);
    const Extras extras{count, {qint16(low), qint16(high)}, ExtraKind::Star};
    const int size = high - low + 1;
    float seconds = 20000.0f;
    Generator generator([&seconds] { return seconds += 0.001f; }, 0x77);
    NumberSlots numbers{};
    std::vector<double> values(size, 0);
    std::vector<double> pairs(size * size, 0);
    // By the first extra, and by whether the series' smallest main number lies
    // in the lower half of what it can be.
    std::vector<double> apart(size * 2, 0);
    constexpr int kPairs = 40000;
    for (int pair = 0; pair < kPairs; ++pair) {
        generator.seedFromClock();
        drawTwoSeries(numbers, Range{1, qint16(mainHigh)}, generator);
        const OrderedSeries one = takeOrderedSeries(numbers, kSeriesOneFirst, shown);
        takeOrderedSeries(numbers, kSeriesTwoFirst, shown);
        const std::array<qint16, 2> first = drawExtras(extras, generator);
        drawExtras(extras, generator);
        for (int k = 0; k < count; ++k) {
            QVERIFY(first[k] >= low && first[k] <= high);
            ++values[first[k] - low];
        }
        for (int k = count; k < 2; ++k)
            QCOMPARE(first[k], qint16(0));
        if (count == 2) {
            QVERIFY(first[0] < first[1]);
            ++pairs[(first[0] - low) * size + (first[1] - low)];
        }
        // The smallest of k numbers of 1..N is below N/(k+1) about as often as not.
        const int lowHalf = one[0] <= mainHigh / (shown + 1) ? 1 : 0;
        ++apart[(first[0] - low) * 2 + lowHalf];
    }
    const auto uniform = [](const std::vector<double> &counts, const std::vector<bool> &cells) {
        double total = 0;
        int used = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            if (cells[i]) {
                total += counts[i];
                ++used;
            }
        }
        double chi = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            if (cells[i])
                chi += (counts[i] - total / used) * (counts[i] - total / used) / (total / used);
        }
        return chiSquarePValue(chi, used - 1);
    };
    // Each extra: a position of two takes each value 2/size of the time, so
    // both together are uniform over the values.
    const double valuesP = uniform(values, std::vector<bool>(size, true));
    QVERIFY2(valuesP > 0.001, qPrintable(QStringLiteral("values: p %1").arg(valuesP)));
    if (count == 2) {
        std::vector<bool> cells(size * size, false);
        for (int a = 0; a < size; ++a) {
            for (int b = a + 1; b < size; ++b)
                cells[a * size + b] = true;
        }
        const double pairsP = uniform(pairs, cells);
        QVERIFY2(pairsP > 0.001, qPrintable(QStringLiteral("pairs: p %1").arg(pairsP)));
    }
    // Independence: the contingency table of the first extra against the
    // main numbers' low half, chi-square with size - 1 degrees.
    double rows[2] = {0, 0};
    std::vector<double> columns(size, 0);
    for (int v = 0; v < size; ++v) {
        for (int h = 0; h < 2; ++h) {
            rows[h] += apart[v * 2 + h];
            columns[v] += apart[v * 2 + h];
        }
    }
    double chi = 0;
    for (int v = 0; v < size; ++v) {
        for (int h = 0; h < 2; ++h) {
            const double expected = columns[v] * rows[h] / kPairs;
            if (expected > 0)
                chi += (apart[v * 2 + h] - expected) * (apart[v * 2 + h] - expected) / expected;
        }
    }
    const double apartP = chiSquarePValue(chi, size - 1);
    QVERIFY2(apartP > 0.001, qPrintable(QStringLiteral("independence: p %1").arg(apartP)));

    // A seed: the same extras every time.
    Generator seeded;
    seeded.seed(286);
    const std::array<qint16, 2> once = drawExtras(extras, seeded);
    seeded.seed(286);
    QCOMPARE(drawExtras(extras, seeded), once);
}

QTEST_GUILESS_MAIN(SeriesDrawTest)
#include "tst_seriesdraw.moc"
