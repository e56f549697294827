// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/fairness.h"
#include "support/historyrecords.h"

#include <QTest>

// Whether the proposals look fair: the counts per number, Pearson's
// chi-square and its p-value.
class FairnessTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldGiveTheUpperTailOfChiSquare_data();
    void shouldGiveTheUpperTailOfChiSquare();
    void shouldCountTheSixNumbersOfEveryRecord();
    void shouldWidenTheRangeToEveryNumberSeen();
    void shouldCallAnEvenHistoryFairAndALopsidedOneNot();
    void shouldSayNothingWithoutRecords();
};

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

void FairnessTest::shouldCountTheSixNumbersOfEveryRecord()
{
    // Range 1..10; the Jolly numbers are not counted.
    const QList<HistoryRecord> records = {makeRecord({1, 2, 3, 4, 5, 6}, 10), makeRecord({1, 2, 3, 7, 8, 9}, 10),
                                          makeRecord({1, 4, 5, 6, 8, 10})};
    const Frequency f = frequencyOf(records, {1, 10});
    QCOMPARE(f.range, (Range{1, 10}));
    QCOMPARE(f.counts, (QList<int>{3, 2, 2, 2, 2, 2, 1, 2, 1, 1}));
    QCOMPARE(f.expected, 1.8);
    QCOMPARE(f.degrees, 9);
    // sum (c - 1.8)^2 / 1.8 = (1.44 + 6 * 0.04 + 3 * 0.64) / 1.8
    QVERIFY(std::abs(f.chiSquare - 3.6 / 1.8) < 1e-12);
    QVERIFY(std::abs(f.pValue - chiSquarePValue(2.0, 9)) < 1e-15);
    QVERIFY(std::abs(f.pValue - 0.99146761) < 1e-6);
}

void FairnessTest::shouldWidenTheRangeToEveryNumberSeen()
{
    // Proposals made under a wider range than today's still count.
    const QList<HistoryRecord> records = {makeRecord({3, 4, 5, 6, 7, 8}), makeRecord({10, 11, 12, 13, 14, 60})};
    const Frequency f = frequencyOf(records, {5, 20});
    QCOMPARE(f.range, (Range{3, 60}));
    QCOMPARE(f.counts.size(), 58);
    QCOMPARE(f.counts.front(), 1);
    QCOMPARE(f.counts.back(), 1);
    QCOMPARE(f.counts[20 - 3], 0);
    QCOMPARE(f.expected, 12.0 / 58);
    QCOMPARE(f.degrees, 57);
}

void FairnessTest::shouldCallAnEvenHistoryFairAndALopsidedOneNot()
{
    // 1..12 proposed in turn: every number exactly as often as expected.
    const QList<HistoryRecord> even = {makeRecord({1, 2, 3, 4, 5, 6}), makeRecord({7, 8, 9, 10, 11, 12})};
    const Frequency fair = frequencyOf(QList<HistoryRecord>(even) << even << even, {1, 12});
    QCOMPARE(fair.chiSquare, 0.0);
    QCOMPARE(fair.pValue, 1.0);

    // The same six numbers every time.
    const Frequency lopsided = frequencyOf(QList<HistoryRecord>(30, makeRecord({1, 2, 3, 4, 5, 6})), {1, 12});
    QCOMPARE(lopsided.expected, 15.0);
    QCOMPARE(lopsided.chiSquare, 180.0);
    // Far in the tail, where 1 - P(a, x) would round to 0.
    QVERIFY(std::abs(lopsided.pValue - 1.0250537318152416e-32) < 1e-38);
}

void FairnessTest::shouldSayNothingWithoutRecords()
{
    const Frequency f = frequencyOf({}, {1, 49});
    QCOMPARE(f.range, (Range{1, 49}));
    QCOMPARE(f.counts, QList<int>(49, 0));
    QCOMPARE(f.expected, 0.0);
    QCOMPARE(f.chiSquare, 0.0);
    QCOMPARE(f.pValue, 1.0);
}

QTEST_GUILESS_MAIN(FairnessTest)
#include "tst_fairness.moc"
