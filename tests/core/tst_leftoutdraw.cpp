// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/acceptance.h"
#include "core/draw/exclusions.h"
#include "core/draw/generator.h"
#include "core/draw/seriesdraw.h"

#include <QSet>
#include <QTest>

#include <map>
#include <vector>

Q_DECLARE_METATYPE(ConditionSet)

// Draws with numbers left out: never one of them, in any mode, the Jolly
// included; the rest as fair as ever; a name still deterministic; and with
// nothing of the range left out, exactly the draws of old.
namespace {

Generator fixedGenerator(float seconds = 43200.25f, quint64 entropy = 0x5eed)
{
    return Generator([seconds] { return seconds; }, entropy);
}

Exclusions listOf(const char *text)
{
    return *Exclusions::fromText(QString::fromLatin1(text));
}

// Twenty numbers of 1..49, spread over it.
const char *const kTwenty = "1 3 7 10-12 13 17 21 22 28 30 33 35 39 40 41 44 47 49";

ConditionSet conditionsFor(Mode mode, const QString &required1 = {}, const QString &required2 = {},
                           const QString &shown = QStringLiteral("6"))
{
    ConditionSet set;
    set.mode = mode;
    set.RequiredNumber1 = required1;
    set.RequiredNumber2 = required2;
    set.ExtractCount = shown;
    return set;
}

struct Drawn
{
    OrderedSeries series[2];
    qint16 jolly[2];
    int attempts;
};

// One draw as the main window makes it: seed, draw from the pool, order,
// test, again until the mode accepts the pair.
Drawn drawAccepted(const ConditionSet &set, NumberPool &pool, Generator &generator, const QString &word = {})
{
    const ModeTest test(set);
    Drawn drawn{};
    for (;;) {
        ++drawn.attempts;
        if (word.isEmpty())
            generator.seedFromClock();
        else
            generator.seed(nameSeed(word));
        NumberSlots numbers{};
        drawTwoSeries(numbers, pool, generator);
        drawn.jolly[0] = numbers[kSeriesOneFirst + 6];
        drawn.jolly[1] = numbers[kSeriesTwoFirst + 6];
        drawn.series[0] = takeOrderedSeries(numbers, kSeriesOneFirst, test.shown());
        drawn.series[1] = takeOrderedSeries(numbers, kSeriesTwoFirst, test.shown());
        if (test(drawn.series[0], drawn.series[1]) != Verdict::Rejected)
            return drawn;
    }
}

} // namespace

class LeftOutDrawTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldDrawAsEverWhenNothingOfTheRangeIsLeftOut_data();
    void shouldDrawAsEverWhenNothingOfTheRangeIsLeftOut();
    void shouldNeverShowANumberLeftOut_data();
    void shouldNeverShowANumberLeftOut();
    void shouldDrawTheRestFairly();
    void shouldKeepTheSeriesOfANameForEachList();
};

void LeftOutDrawTest::shouldDrawAsEverWhenNothingOfTheRangeIsLeftOut_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("no list") << "";
    QTest::newRow("a list outside the range") << "-20-0 50-90";
}

void LeftOutDrawTest::shouldDrawAsEverWhenNothingOfTheRangeIsLeftOut()
{
    QFETCH(QString, list);
    NumberPool pool(Range{1, 49}, *Exclusions::fromText(list));
    QVERIFY(pool.isContiguous());
    Generator byRange = fixedGenerator(), byPool = fixedGenerator();
    for (int draw = 0; draw < 5000; ++draw) {
        const double seed = draw % 2 ? draw * 7.0 : -1;
        NumberSlots a{}, b{};
        if (seed < 0) {
            byRange.seedFromClock();
            byPool.seedFromClock();
        } else {
            byRange.seed(seed);
            byPool.seed(seed);
        }
        drawTwoSeries(a, Range{1, 49}, byRange);
        drawTwoSeries(b, pool, byPool);
        QCOMPARE(b, a);
    }
}

void LeftOutDrawTest::shouldNeverShowANumberLeftOut_data()
{
    QTest::addColumn<ConditionSet>("conditions");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    const QString twenty = QString::fromLatin1(kTwenty);
    QTest::newRow("no conditions") << conditionsFor(Mode::NoConditions) << twenty << 1 << 49;
    QTest::newRow("no mode") << conditionsFor(Mode::None) << twenty << 1 << 49;
    QTest::newRow("by name, no word") << conditionsFor(Mode::ByName) << twenty << 1 << 49;
    QTest::newRow("only even") << conditionsFor(Mode::OnlyEven) << twenty << 1 << 49;
    QTest::newRow("only odd") << conditionsFor(Mode::OnlyOdd) << twenty << 1 << 49;
    QTest::newRow("must contain 5") << conditionsFor(Mode::MustContain, "5") << twenty << 1 << 49;
    QTest::newRow("must contain 5 and 9, three shown")
        << conditionsFor(Mode::MustContain, "5", "9", "3") << twenty << 1 << 49;
    QTest::newRow("seven left, one shown") << conditionsFor(Mode::NoConditions, {}, {}, "1") << "1-42" << 1 << 49;
    QTest::newRow("only even, holes and negatives") << conditionsFor(Mode::OnlyEven) << "-8--4 0 2 9-12" << -10 << 20;
    QTest::newRow("wide range, the middle left out")
        << conditionsFor(Mode::NoConditions) << "-30000-30000" << -32768 << 32767;
}

void LeftOutDrawTest::shouldNeverShowANumberLeftOut()
{
    QFETCH(ConditionSet, conditions);
    QFETCH(QString, list);
    QFETCH(int, low);
    QFETCH(int, high);
    const Exclusions leftOut = *Exclusions::fromText(list);
    const Range range{qint16(low), qint16(high)};
    NumberPool pool(range, leftOut);
    QCOMPARE(checkFeasibility(conditions, pool), Feasibility::Feasible);
    float seconds = 1000.0f;
    Generator generator([&seconds] { return seconds += 0.001f; }, 0x1EF7);
    QSet<int> seen;
    const int shown = shownSlots(conditions.ExtractCount);
    for (int draw = 0; draw < 3000; ++draw) {
        const Drawn drawn = drawAccepted(conditions, pool, generator);
        for (int s = 0; s < 2; ++s) {
            QSet<int> distinct;
            for (int k = 0; k < shown; ++k)
                distinct.insert(drawn.series[s][k]);
            distinct.insert(drawn.jolly[s]);
            QCOMPARE(distinct.size(), shown + 1);
            for (const int n : distinct) {
                if (!pool.contains(n))
                    QFAIL(qPrintable(QStringLiteral("%1 was shown (draw %2)").arg(n).arg(draw)));
                seen.insert(n);
            }
        }
    }
    // The numbers left all turn up, where there are few enough to see them all.
    if (pool.size() <= 100 && conditions.mode != Mode::OnlyEven && conditions.mode != Mode::OnlyOdd)
        QCOMPARE(seen.size(), pool.size());
}

void LeftOutDrawTest::shouldDrawTheRestFairly()
{
    // The numbers a row shows over the 29 of 1..49 left, Jolly apart: each as
    // often as any other.
    NumberPool pool(Range{1, 49}, listOf(kTwenty));
    QCOMPARE(pool.size(), 29);
    float seconds = 36000.0f;
    Generator generator([&seconds] { return seconds += 0.001f; }, 0xFA1E);
    std::vector<int> counts(50, 0), jollies(50, 0);
    const ConditionSet set = conditionsFor(Mode::NoConditions);
    constexpr int kPairs = 30000;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Drawn drawn = drawAccepted(set, pool, generator);
        for (int s = 0; s < 2; ++s) {
            for (const qint16 n : drawn.series[s])
                ++counts[n];
            ++jollies[drawn.jolly[s]];
        }
    }
    const int N = pool.size();
    const double expected = kPairs * 12.0 / N, expectedJolly = kPairs * 2.0 / N;
    double chiSquare = 0, jollyChiSquare = 0;
    for (int i = 0; i < N; ++i) {
        const int n = pool.at(i);
        chiSquare += (counts[n] - expected) * (counts[n] - expected) / expected;
        jollyChiSquare += (jollies[n] - expectedJolly) * (jollies[n] - expectedJolly) / expectedJolly;
    }
    // Six distinct numbers a series: (N - 1)/(N - 6) makes it chi-square with
    // 28 degrees, whose 0.1% critical value is 56.9. The Jolly is one number
    // a series: plain chi-square.
    const double statistic = chiSquare * (N - 1) / (N - 6);
    QVERIFY2(statistic < 56.9, qPrintable(QStringLiteral("statistic %1").arg(statistic)));
    QVERIFY2(jollyChiSquare < 56.9, qPrintable(QStringLiteral("Jolly chi-square %1").arg(jollyChiSquare)));
}

void LeftOutDrawTest::shouldKeepTheSeriesOfANameForEachList()
{
    const ConditionSet set = conditionsFor(Mode::ByName);
    const QString word = QStringLiteral("ANNA");
    // One pool per list, drawn from again and again, as the main window
    // draws from one pool at every attempt.
    std::map<QByteArray, NumberPool> pools;
    const auto drawOf = [&](const char *list) {
        Generator generator = fixedGenerator();
        NumberPool &pool = pools.try_emplace(list, Range{1, 49}, listOf(list)).first->second;
        const Drawn drawn = drawAccepted(set, pool, generator, word);
        QList<int> numbers;
        for (int s = 0; s < 2; ++s)
            numbers << QList<int>(drawn.series[s].begin(), drawn.series[s].end()) << drawn.jolly[s];
        return numbers;
    };
    // The name's pair of old without a list, as tst_seriesdraw keeps it.
    QCOMPARE(drawOf(""), (QList<int>{4, 18, 21, 34, 38, 40, 42, 17, 22, 25, 33, 34, 44, 32}));
    // A list gives the word a pair of its own, again and again, with none of
    // its numbers; another list another pair.
    QSet<QList<int>> pairs;
    for (const char *list : {kTwenty, "4 18 21", "34", "40-49"}) {
        const QList<int> first = drawOf(list);
        QCOMPARE(drawOf(list), first);
        const Exclusions leftOut = listOf(list);
        for (const int n : first)
            QVERIFY2(!leftOut.contains(n), qPrintable(QString::number(n)));
        pairs.insert(first);
    }
    pairs.insert(drawOf(""));
    QCOMPARE(pairs.size(), 5);
}

QTEST_GUILESS_MAIN(LeftOutDrawTest)
#include "tst_leftoutdraw.moc"
