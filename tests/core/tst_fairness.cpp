// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/fairness.h"
#include "support/historyrecords.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <span>

// Whether the proposals look fair: the counts per number, Pearson's
// chi-square and its p-value.
class FairnessTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldGiveTheUpperTailOfChiSquare_data();
    void shouldGiveTheUpperTailOfChiSquare();
    void shouldCountTheSixNumbersAndRescaleTheStatistic();
    void shouldScaleTheStatisticForSeriesOfAnyCount();
    void shouldCountOnlySeriesWithoutConditionsInsideTheRange_data();
    void shouldCountOnlySeriesWithoutConditionsInsideTheRange();
    void shouldWaitUntilEveryExpectedCountIsFive_data();
    void shouldWaitUntilEveryExpectedCountIsFive();
    void shouldTakeAnyRangeAndRefuseOneThatCannotBeDrawnFrom_data();
    void shouldTakeAnyRangeAndRefuseOneThatCannotBeDrawnFrom();
    void shouldSpreadThePValuesOfFairHistoriesEvenly_data();
    void shouldSpreadThePValuesOfFairHistoriesEvenly();
    void shouldCatchANumberProposedTwiceAsOften();
    void shouldCallAnEvenHistoryFairAndALopsidedOneNot();
};

namespace {

// Series that take the numbers of the range in turn, six at a time.
QList<HistoryRecord> inTurn(Range range, int series)
{
    QList<HistoryRecord> records;
    for (int i = 0; i < series; ++i) {
        OrderedSeries six;
        for (int k = 0; k < 6; ++k)
            six[k] = qint16(range.Low + (i * 6 + k) % range.size());
        std::ranges::sort(six);
        records << makeRecord(six);
    }
    return records;
}

} // namespace

void FairnessTest::shouldGiveTheUpperTailOfChiSquare_data()
{
    QTest::addColumn<double>("statistic");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<double>("expected");

    // References from closed forms, worked out apart from this code: for even
    // degrees 2m, exp(-x/2) * sum_{j<m} (x/2)^j / j!; for odd ones, erfc(sqrt(x/2))
    // plus the terms (x/2)^(k/2) exp(-x/2) / Gamma(k/2 + 1) for k = 1, 3, ...
    QTest::newRow("5% point, 1 degree") << 3.841458820694124 << 1 << 0.05;
    QTest::newRow("1 degree, x=1") << 1.0 << 1 << 0.31731050786291404;
    QTest::newRow("1 degree, small x (series)") << 0.5 << 1 << 0.4795001221869535;
    QTest::newRow("5% point, 3 degrees") << 7.8147279 << 3 << 0.050000000072855336;
    QTest::newRow("3 degrees, far tail") << 20.0 << 3 << 0.00016974243555282643;
    QTest::newRow("2 degrees, tiny x") << 0.001 << 2 << 0.99950012497916927;
    QTest::newRow("10, 10") << 10.0 << 10 << 0.44049328506521241;
    QTest::newRow("48 degrees at 48") << 48.0 << 48 << 0.47284972054774399;
    QTest::newRow("48 degrees at 60") << 60.0 << 48 << 0.11464591271427384;
    QTest::newRow("48 degrees at 100") << 100.0 << 48 << 0.000016020383909596242;
    QTest::newRow("60 degrees at 30") << 30.0 << 60 << 0.99958155033167231;
    QTest::newRow("4900 degrees at 5000") << 5000.0 << 4900 << 0.15622741374893659;
    QTest::newRow("no statistic") << 0.0 << 48 << 1.0;
    QTest::newRow("no degrees") << 5.0 << 0 << 1.0;
}

void FairnessTest::shouldGiveTheUpperTailOfChiSquare()
{
    QFETCH(double, statistic);
    QFETCH(int, degrees);
    QFETCH(double, expected);
    const double p = chiSquarePValue(statistic, degrees);
    // Within 1e-6 of the value, and within a millionth of it in the far tail.
    QVERIFY2(std::abs(p - expected) <= std::min(1e-6, expected * 1e-6),
             qPrintable(QStringLiteral("%1 instead of %2").arg(p, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void FairnessTest::shouldCountTheSixNumbersAndRescaleTheStatistic()
{
    // Range 1..10; the Jolly numbers are not counted. Three series are six
    // short of the nine that give every number an expected count of 5.
    QList<HistoryRecord> records = {makeRecord({1, 2, 3, 4, 5, 6}, 10), makeRecord({1, 2, 3, 7, 8, 9}, 10),
                                    makeRecord({1, 4, 5, 6, 8, 10})};
    Frequency f = frequencyOf(records, {1, 10});
    QCOMPARE(f.state, Frequency::State::Waiting);
    QCOMPARE(f.range, (Range{1, 10}));
    QCOMPARE(f.counts, (QList<int>{3, 2, 2, 2, 2, 2, 1, 2, 1, 1}));
    QCOMPARE(f.series, 3);
    QCOMPARE(f.expected, 1.8);
    QCOMPARE(f.moreSeriesNeeded, 6);

    records << QList<HistoryRecord>(3, makeRecord({1, 2, 3, 4, 5, 6}))
            << QList<HistoryRecord>(3, makeRecord({1, 2, 3, 7, 8, 9}));
    f = frequencyOf(records, {1, 10});
    QCOMPARE(f.state, Frequency::State::Tested);
    QCOMPARE(f.counts, (QList<int>{9, 8, 8, 5, 5, 5, 4, 5, 4, 1}));
    QCOMPARE(f.expected, 5.4);
    QCOMPARE(f.degrees, 9);
    QCOMPARE(f.moreSeriesNeeded, 0);
    // sum (c - 5.4)^2 / 5.4 = 50.4 / 5.4; times (10 - 1) / (10 - 6).
    QVERIFY(std::abs(f.chiSquare - 50.4 / 5.4) < 1e-12);
    QVERIFY(std::abs(f.statistic - 21.0) < 1e-12);
    // The upper tail at 21 with 9 degrees, from the closed form (the
    // unscaled statistic would give 0.407).
    QVERIFY2(std::abs(f.pValue - 0.012650421350015529) < 1e-9, qPrintable(QString::number(f.pValue, 'g', 17)));
}

void FairnessTest::shouldScaleTheStatisticForSeriesOfAnyCount()
{
    // Range 1..10: five series of six and series of one number. Each number
    // needs an expected count of 5, that is 50 numbers.
    QList<HistoryRecord> records(5, makeRecord({1, 2, 3, 4, 5, 6}, 10));
    records << QList<HistoryRecord>(10, makeShownRecord({7}, 3)) << makeShownRecord({}, 8);
    Frequency f = frequencyOf(records, {1, 10}, 2);
    QCOMPARE(f.state, Frequency::State::Waiting);
    QCOMPARE(f.series, 15); // the series that showed none is not counted
    QCOMPARE(f.numbers, 40);
    QCOMPARE(f.expected, 4.0);
    // Ten numbers more: five series of the two a series shows now, or two of six.
    QCOMPARE(f.moreSeriesNeeded, 5);
    QCOMPARE(frequencyOf(records, {1, 10}, 6).moreSeriesNeeded, 2);

    records << QList<HistoryRecord>(10, makeShownRecord({7}, 3));
    f = frequencyOf(records, {1, 10}, 1);
    QCOMPARE(f.state, Frequency::State::Tested);
    QCOMPARE(f.counts, (QList<int>{5, 5, 5, 5, 5, 5, 20, 0, 0, 0}));
    QCOMPARE(f.expected, 5.0);
    // (20 - 5)^2 / 5 + 3 * 5^2 / 5 = 60; times (N - 1) sum k / sum k(N - k)
    // = 9 * 50 / (5 * 6 * 4 + 20 * 1 * 9) = 1.5. The scale of six numbers,
    // 9/4, would give 135.
    QVERIFY(std::abs(f.chiSquare - 60.0) < 1e-12);
    QVERIFY(std::abs(f.statistic - 90.0) < 1e-12);
}

void FairnessTest::shouldCountOnlySeriesWithoutConditionsInsideTheRange_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<OrderedSeries>("numbers");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("leftOut");

    // Range 11..60.
    QTest::newRow("no conditions, inside") << Mode::NoConditions << OrderedSeries{11, 20, 30, 40, 50, 60} << true << 6 << 0;
    QTest::newRow("no mode chosen") << Mode::None << OrderedSeries{11, 20, 30, 40, 50, 60} << true << 6 << 0;
    QTest::newRow("only even") << Mode::OnlyEven << OrderedSeries{12, 20, 30, 40, 50, 60} << false << 6 << 0;
    QTest::newRow("only odd") << Mode::OnlyOdd << OrderedSeries{11, 21, 31, 41, 51, 59} << false << 6 << 0;
    QTest::newRow("must contain") << Mode::MustContain << OrderedSeries{11, 20, 30, 40, 50, 60} << false << 6 << 0;
    QTest::newRow("by name") << Mode::ByName << OrderedSeries{11, 20, 30, 40, 50, 60} << false << 6 << 0;
    QTest::newRow("one below the range") << Mode::NoConditions << OrderedSeries{10, 20, 30, 40, 50, 60} << false << 6 << 0;
    QTest::newRow("one above the range") << Mode::NoConditions << OrderedSeries{11, 20, 30, 40, 50, 61} << false << 6 << 0;
    QTest::newRow("all beyond, from a wider range") << Mode::NoConditions << OrderedSeries{61, 70, 75, 80, 85, 90}
                                                    << false << 6 << 0;
    // A series of fewer numbers counts the numbers it showed, and only they
    // must lie in the range.
    QTest::newRow("two shown, inside") << Mode::NoConditions << OrderedSeries{11, 60} << true << 2 << 0;
    QTest::newRow("one shown, above") << Mode::NoConditions << OrderedSeries{61} << false << 1 << 0;
    QTest::newRow("none shown") << Mode::NoConditions << OrderedSeries{} << false << 0 << 0;
    // A draw that left numbers out never proposed them: no fair draw.
    QTest::newRow("numbers left out") << Mode::NoConditions << OrderedSeries{11, 20, 30, 40, 50, 60} << false << 6 << 20;
    QTest::newRow("one number left out, two shown") << Mode::NoConditions << OrderedSeries{11, 60} << false << 2 << 1;
}

void FairnessTest::shouldCountOnlySeriesWithoutConditionsInsideTheRange()
{
    QFETCH(Mode, mode);
    QFETCH(OrderedSeries, numbers);
    QFETCH(bool, counted);
    QFETCH(int, shown);
    QFETCH(int, leftOut);

    const Range range{11, 60};
    // Enough fair series around the one under test that the test runs.
    QList<HistoryRecord> records = inTurn(range, seriesForTest(range.size()));
    const Frequency before = frequencyOf(records, range);
    QCOMPARE(before.state, Frequency::State::Tested);

    HistoryRecord record = makeRecord(numbers);
    record.mode = mode;
    record.shown = shown;
    record.leftOut = leftOut;
    records.insert(records.size() / 2, record);
    const Frequency after = frequencyOf(records, range);
    QCOMPARE(after.range, range);
    QCOMPARE(after.counts.size(), range.size());
    QCOMPARE(after.series, before.series + (counted ? 1 : 0));
    QList<int> counts = before.counts;
    if (counted) {
        for (int k = 0; k < shown; ++k)
            ++counts[numbers[k] - range.Low];
    }
    QCOMPARE(after.counts, counts);
    QCOMPARE(after.numbers, before.numbers + (counted ? shown : 0));
    QCOMPARE(after.expected, double(after.numbers) / range.size());
    QCOMPARE(after.chiSquare == before.chiSquare, !counted);
}

void FairnessTest::shouldWaitUntilEveryExpectedCountIsFive_data()
{
    QTest::addColumn<Range>("range");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("moreNeeded");

    // 49 numbers: 5 * 49 / 6 = 40.8, so 41 series.
    QTest::newRow("49 numbers, none") << Range{1, 49} << 0 << 41;
    QTest::newRow("49 numbers, one short") << Range{1, 49} << 40 << 1;
    QTest::newRow("49 numbers, exactly enough") << Range{1, 49} << 41 << 0;
    QTest::newRow("49 numbers, more") << Range{1, 49} << 200 << 0;
    // 12 numbers: exactly 10 series give an expected count of exactly 5.
    QTest::newRow("12 numbers, one short") << Range{1, 12} << 9 << 1;
    QTest::newRow("12 numbers, exactly enough") << Range{1, 12} << 10 << 0;
    QTest::newRow("7 numbers, one short") << Range{-3, 3} << 5 << 1;
    QTest::newRow("7 numbers, exactly enough") << Range{-3, 3} << 6 << 0;
}

void FairnessTest::shouldWaitUntilEveryExpectedCountIsFive()
{
    QFETCH(Range, range);
    QFETCH(int, series);
    QFETCH(int, moreNeeded);

    const QList<HistoryRecord> records = inTurn(range, series);
    const Frequency f = frequencyOf(records, range);
    QCOMPARE(f.series, series);
    QCOMPARE(f.moreSeriesNeeded, moreNeeded);
    QCOMPARE(f.state, moreNeeded > 0 ? Frequency::State::Waiting : Frequency::State::Tested);
    // The counts and the expected line show while the test waits.
    QCOMPARE(std::accumulate(f.counts.begin(), f.counts.end(), 0), 6 * series);
    QCOMPARE(f.expected, 6.0 * series / range.size());
    if (moreNeeded == 0)
        QVERIFY(f.expected >= 5);
    else
        QVERIFY(6.0 * (series + moreNeeded - 1) / range.size() < 5);
}

void FairnessTest::shouldTakeAnyRangeAndRefuseOneThatCannotBeDrawnFrom_data()
{
    QTest::addColumn<Range>("range");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("series");

    QTest::newRow("inverted") << Range{49, 1} << true << 0;
    QTest::newRow("inverted, the widest") << Range{32767, -32768} << true << 0;
    QTest::newRow("equal bounds") << Range{5, 5} << true << 0;
    QTest::newRow("six numbers") << Range{1, 6} << true << 0;
    QTest::newRow("seven numbers") << Range{1, 7} << false << 2;
    QTest::newRow("16 bits, all of them") << Range{-32768, 32767} << false << 5;
    QTest::newRow("16 bits, the lowest seven") << Range{-32768, -32762} << false << 1;
    QTest::newRow("16 bits, the highest seven") << Range{32761, 32767} << false << 1;
    QTest::newRow("wider than the chart draws") << Range{1, 101} << false << 2;
}

void FairnessTest::shouldTakeAnyRangeAndRefuseOneThatCannotBeDrawnFrom()
{
    QFETCH(Range, range);
    QFETCH(bool, refused);
    QFETCH(int, series);

    const QList<HistoryRecord> records = {makeRecord({-32768, -32767, -32766, -32765, -32764, -32763}),
                                          makeRecord({1, 2, 3, 4, 5, 6}), makeRecord({2, 3, 4, 5, 6, 7}),
                                          makeRecord({32762, 32763, 32764, 32765, 32766, 32767}),
                                          makeRecord({-1, 0, 1, 2, 3, 4})};
    const Frequency f = frequencyOf(records, range);
    QCOMPARE(f.range, range);
    if (refused) {
        QCOMPARE(f.state, Frequency::State::Refused);
        QVERIFY(f.counts.isEmpty());
        QCOMPARE(f.series, 0);
        QCOMPARE(f.moreSeriesNeeded, 0);
        return;
    }
    QCOMPARE(f.counts.size(), range.size());
    QCOMPARE(f.series, series);
    QCOMPARE(std::accumulate(f.counts.begin(), f.counts.end(), 0), 6 * series);
    QCOMPARE(f.degrees, range.size() - 1);
    QCOMPARE(f.moreSeriesNeeded, seriesForTest(range.size()) - series);
    QCOMPARE(f.state, Frequency::State::Waiting);
    // The bounds themselves are counted.
    for (const int bound : {int(range.Low), int(range.High)}) {
        const bool proposed = std::ranges::any_of(records, [&](const HistoryRecord &record) {
            return std::ranges::all_of(record.numbers, [&](qint16 n) { return range.contains(n); })
                && std::ranges::find(record.numbers, bound) != record.numbers.end();
        });
        QCOMPARE(f.counts[bound - range.Low], proposed ? 1 : 0);
    }
}

namespace {

// Fair and unfair histories, the same at every run on every machine:
// std::mt19937 is defined to the bit, unlike the standard distributions.
class SeriesSource
{
public:
    explicit SeriesSource(std::uint32_t seed) : m_random(seed) {}

    // A number in 0..n-1.
    int below(int n) { return int((std::uint64_t(m_random()) * std::uint64_t(n)) >> 32); }

    // `shown` distinct numbers of the range, each equally likely, except that
    // `favoured` (when in the range) weighs twice as much as any other.
    OrderedSeries series(Range range, int favoured = std::numeric_limits<int>::min(), int shown = 6)
    {
        shown = std::clamp(shown, 0, 6);
        QList<int> left;
        for (int n = range.Low; n <= range.High; ++n)
            left << n;
        OrderedSeries six{};
        for (qint16 &number : std::span(six.data(), size_t(shown))) {
            const bool heavy = left.contains(favoured);
            int pick = below(int(left.size()) + (heavy ? 1 : 0));
            if (heavy && pick == left.size())
                pick = int(left.indexOf(favoured));
            number = qint16(left.takeAt(pick));
        }
        std::sort(six.begin(), six.begin() + shown);
        return six;
    }

    // Series of the counts in `shown`, taken in turn.
    QList<HistoryRecord> history(Range range, int series, int favoured = std::numeric_limits<int>::min(),
                                 const QList<int> &shown = {6})
    {
        QList<HistoryRecord> records;
        for (int i = 0; i < series; ++i) {
            const int count = shown[i % shown.size()];
            HistoryRecord record = makeRecord(this->series(range, favoured, count));
            record.shown = count;
            records << record;
        }
        return records;
    }

private:
    std::mt19937 m_random;
};

// The one-sample Kolmogorov-Smirnov statistic of values against the uniform
// distribution on 0..1.
double uniformDistance(QList<double> values)
{
    std::ranges::sort(values);
    const double n = double(values.size());
    double distance = 0;
    for (int i = 0; i < values.size(); ++i)
        distance = std::max({distance, (i + 1) / n - values[i], values[i] - i / n});
    return distance;
}

} // namespace

void FairnessTest::shouldSpreadThePValuesOfFairHistoriesEvenly_data()
{
    QTest::addColumn<Range>("range");
    QTest::addColumn<int>("series");
    QTest::addColumn<QList<int>>("shown"); // the counts of the series, in turn

    QTest::newRow("1..49, 100 series") << Range{1, 49} << 100 << QList<int>{6};
    QTest::newRow("1..49, as few as the test takes") << Range{1, 49} << 41 << QList<int>{6};
    QTest::newRow("1..90, 200 series") << Range{1, 90} << 200 << QList<int>{6};
    QTest::newRow("1..12, 60 series") << Range{1, 12} << 60 << QList<int>{6};
    // Series of fewer numbers, and histories that mix counts.
    QTest::newRow("1..90, 600 series of two") << Range{1, 90} << 600 << QList<int>{2};
    QTest::newRow("1..12, 200 series of one") << Range{1, 12} << 200 << QList<int>{1};
    QTest::newRow("1..12, 60 series of five") << Range{1, 12} << 60 << QList<int>{5};
    QTest::newRow("1..49, 150 series of 1, 6 and 3") << Range{1, 49} << 150 << QList<int>{1, 6, 3};
    QTest::newRow("1..10, 60 series of 6 and 1") << Range{1, 10} << 60 << QList<int>{6, 1};
}

void FairnessTest::shouldSpreadThePValuesOfFairHistoriesEvenly()
{
    QFETCH(Range, range);
    QFETCH(int, series);
    QFETCH(QList<int>, shown);

    // Under a fair draw the p-value is uniform on 0..1. Over 300 histories
    // the Kolmogorov-Smirnov distance from uniform stays below
    // 1.949 / sqrt(300) but for one time in a thousand; the unscaled
    // statistic's p-values, leaning towards 1, land far beyond it.
    constexpr int kHistories = 300;
    const double critical = 1.949 / std::sqrt(double(kHistories));
    SeriesSource source(20261213);
    QList<double> pValues;
    for (int h = 0; h < kHistories; ++h) {
        const Frequency f = frequencyOf(source.history(range, series, std::numeric_limits<int>::min(), shown), range);
        QCOMPARE(f.state, Frequency::State::Tested);
        pValues << f.pValue;
    }
    const double distance = uniformDistance(pValues);
    QVERIFY2(distance < critical, qPrintable(QStringLiteral("distance %1, critical %2").arg(distance).arg(critical)));
}

void FairnessTest::shouldCatchANumberProposedTwiceAsOften()
{
    // 500 draws, two series each, on 1..49, where 7 weighs twice as much as
    // any other number: caught, whichever the seed.
    const Range range{1, 49};
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SeriesSource source(seed);
        const Frequency biased = frequencyOf(source.history(range, 1000, 7), range);
        QCOMPARE(biased.state, Frequency::State::Tested);
        QVERIFY2(biased.pValue < 0.01, qPrintable(QStringLiteral("seed %1: p = %2").arg(seed).arg(biased.pValue)));
        QCOMPARE(std::ranges::max_element(biased.counts) - biased.counts.begin(), 7 - range.Low);
    }
}

void FairnessTest::shouldCallAnEvenHistoryFairAndALopsidedOneNot()
{
    // 1..12 proposed in turn: every number exactly as often as expected.
    const QList<HistoryRecord> even = {makeRecord({1, 2, 3, 4, 5, 6}), makeRecord({7, 8, 9, 10, 11, 12})};
    QList<HistoryRecord> fairRecords;
    for (int i = 0; i < 5; ++i)
        fairRecords << even;
    const Frequency fair = frequencyOf(fairRecords, {1, 12});
    QCOMPARE(fair.state, Frequency::State::Tested);
    QCOMPARE(fair.chiSquare, 0.0);
    QCOMPARE(fair.pValue, 1.0);

    // The same six numbers every time.
    const Frequency lopsided = frequencyOf(QList<HistoryRecord>(30, makeRecord({1, 2, 3, 4, 5, 6})), {1, 12});
    QCOMPARE(lopsided.expected, 15.0);
    QCOMPARE(lopsided.chiSquare, 180.0);
    QCOMPARE(lopsided.statistic, 180.0 * 11 / 6);
    // Far in the tail, where 1 - P(a, x) would round to 0; from the closed
    // form for 330 and 11 degrees.
    QVERIFY2(std::abs(lopsided.pValue - 4.103604238782811e-64) < 1e-70,
             qPrintable(QString::number(lopsided.pValue, 'g', 17)));
}

QTEST_GUILESS_MAIN(FairnessTest)
#include "tst_fairness.moc"
