// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/seasoncheck.h"

#include <QTest>

// The season: each proposal checked against the first official draw on or
// after its own day, per draw and in total, beside what chance gives.
class SeasonCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldCheckEachSeriesAgainstItsDraw();
    void shouldLeaveOutWhatLiesOutsideTheRange();
    void shouldTallyTheSeasonForTheOddsTable();
    void shouldExportOneRowPerDrawAndTheTotal();
    void shouldCheckNothingWithoutDrawsOrARange();
};

namespace {

SeasonDraw drawOf(const QDate &date, const QList<int> &numbers, std::optional<int> bonus = std::nullopt)
{
    SeasonDraw draw;
    draw.date = date;
    draw.draw.drawn = int(numbers.size());
    std::copy(numbers.begin(), numbers.end(), draw.draw.numbers.begin());
    draw.draw.bonus = bonus;
    return draw;
}

HistoryRecord recordOf(const QString &drawnAt, const QList<int> &numbers, std::optional<qint16> jolly = {})
{
    HistoryRecord record;
    record.drawnAt = drawnAt;
    std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
    record.shown = int(numbers.size());
    record.jolly = jolly;
    return record;
}

// Three draws: six of 49 with a bonus on the 1st, six on the 3rd, five (a
// Lotto wheel) on the 5th.
const QList<SeasonDraw> kDraws = {drawOf({2026, 12, 1}, {1, 2, 3, 4, 5, 6}, 7),
                                  drawOf({2026, 12, 3}, {10, 11, 12, 13, 14, 15}),
                                  drawOf({2026, 12, 5}, {20, 21, 22, 23, 24})};

// In file order.
const QList<HistoryRecord> kRecords = {
    // The day before the 1st's draw: six matches.
    recordOf("2026-11-30T23:59:00+01:00", {1, 2, 3, 4, 5, 6}, 40),
    // The draw's own day, earlier: three matches and the bonus.
    recordOf("2026-12-01T09:00:00+01:00", {1, 2, 3, 40, 41, 42}, 7),
    // Late on the 1st where it was made, the 2nd in UTC: the 1st's draw,
    // no match.
    recordOf("2026-12-01T23:30:00-05:00", {30, 31, 32, 33, 34, 35}, 8),
    // Three numbers shown, all matched by the 3rd's draw.
    recordOf("2026-12-02T10:00:00+01:00", {10, 11, 12}),
    // A number beyond the range 1..49: not checked.
    recordOf("2026-12-02T11:00:00+01:00", {1, 2, 3, 4, 5, 60}),
    // Against the wheel of five: two matches.
    recordOf("2026-12-04T10:00:00+01:00", {20, 21, 30, 31, 32, 33}),
    // After the last draw: not yet drawn.
    recordOf("2026-12-06T10:00:00+01:00", {1, 2, 3, 4, 5, 6}),
};

// C(49,6) = 13,983,816; with 6 drawn, C(6,m) C(43,6-m) for m = 0..6:
// 6,096,454  5,775,588  1,851,150  246,820  13,545  258  1.
const double kSixOfSix[7] = {6096454, 5775588, 1851150, 246820, 13545, 258, 1};
// Three shown against six drawn: C(6,m) C(43,3-m) of C(49,3) = 18,424:
// 12,341  5,418  645  20.
const double kThreeOfSix[4] = {12341, 5418, 645, 20};
// Six shown against five drawn: C(5,m) C(44,6-m) of C(49,6): 7,059,052
// 5,430,040  1,357,510  132,440  4,730  44  0.
const double kSixOfFive[7] = {7059052, 5430040, 1357510, 132440, 4730, 44, 0};

void compareFigures(const SeasonFigures &figures, int series, const std::array<int, 7> &found,
                    const std::array<double, 7> &expected)
{
    QCOMPARE(figures.series, series);
    QCOMPARE(figures.found, found);
    for (int m = 0; m <= 6; ++m)
        QVERIFY2(std::abs(figures.expected[m] - expected[m]) < 1e-9,
                 qPrintable(QStringLiteral("%1 matches: %2, not %3").arg(m).arg(figures.expected[m]).arg(expected[m])));
}

} // namespace

void SeasonCheckTest::shouldCheckEachSeriesAgainstItsDraw()
{
    const SeasonCheck season = checkSeason(kRecords, kDraws, {1, 49});
    QCOMPARE(season.rows.size(), 3);
    QCOMPARE(season.notYetDrawn, 1);
    QCOMPARE(season.outsideRange, 1);
    QCOMPARE(season.drawOf, (QList<int>{0, 0, 0, 1, -1, 2, -1}));
    QCOMPARE(season.matches[1].count, 3);
    QVERIFY(season.matches[1].bonus);

    std::array<double, 7> first{}, second{}, third{}, total{};
    for (int m = 0; m <= 6; ++m) {
        first[m] = 3 * kSixOfSix[m] / 13983816;
        third[m] = kSixOfFive[m] / 13983816;
        second[m] = m <= 3 ? kThreeOfSix[m] / 18424 : 0;
        total[m] = first[m] + second[m] + third[m];
    }
    QCOMPARE(season.rows[0].draw.date, QDate(2026, 12, 1));
    compareFigures(season.rows[0].figures, 3, {1, 0, 0, 1, 0, 0, 1}, first);
    compareFigures(season.rows[1].figures, 1, {0, 0, 0, 1, 0, 0, 0}, second);
    compareFigures(season.rows[2].figures, 1, {0, 0, 1, 0, 0, 0, 0}, third);
    compareFigures(season.total, 5, {1, 0, 1, 2, 0, 0, 1}, total);
}

void SeasonCheckTest::shouldLeaveOutWhatLiesOutsideTheRange()
{
    // On 1..12 the 3rd's draw (13, 14, 15) and the wheel lie outside, and so
    // do the series with numbers above 12; 1..6 alone is checked, with
    // C(12,6) = 924 draws: six matches 1 in 924.
    const SeasonCheck season = checkSeason(kRecords, kDraws, {1, 12});
    QCOMPARE(season.rows.size(), 1);
    QCOMPARE(season.total.series, 1);
    QCOMPARE(season.total.found[6], 1);
    QVERIFY(std::abs(season.total.expected[6] - 1.0 / 924) < 1e-12);
    QCOMPARE(season.outsideRange, 5);
    QCOMPARE(season.notYetDrawn, 1);
    // A draw holding a number beyond the range takes its series out, whole.
    const SeasonCheck wide = checkSeason(kRecords, {drawOf({2026, 12, 1}, {1, 2, 3, 4, 5, 50})}, {1, 49});
    QVERIFY(wide.rows.isEmpty());
    QCOMPARE(wide.outsideRange, 3); // the three of the 1st
    QCOMPARE(wide.notYetDrawn, 4);  // the four after it, the one beyond 49 among them
}

void SeasonCheckTest::shouldTallyTheSeasonForTheOddsTable()
{
    const SeasonCheck season = checkSeason(kRecords, kDraws, {1, 49});
    // Six shown against six drawn: the three series of the 1st.
    const MatchTally six = seasonTally(kRecords, kDraws, season, {1, 49}, 6, 6);
    QCOMPARE(six.series, 3);
    QCOMPARE(six.counts, (QList<int>{1, 0, 0, 1, 0, 0, 1}));
    // The rest of the season's series, each with why: the odds table's
    // figures add up to the season table's total.
    QCOMPARE(six.otherCount, 1);
    QCOMPARE(six.otherDraw, 1);
    QCOMPARE(six.outsideRange, 0);
    QCOMPARE(six.series + six.otherCount + six.otherDraw + six.outsideRange, season.total.series);
    // Against five drawn: the wheel's one series.
    const MatchTally five = seasonTally(kRecords, kDraws, season, {1, 49}, 6, 5);
    QCOMPARE(five.series, 1);
    QCOMPARE(five.counts, (QList<int>{0, 0, 1, 0, 0, 0, 0}));
    const MatchTally three = seasonTally(kRecords, kDraws, season, {1, 49}, 3, 6);
    QCOMPARE(three.counts, (QList<int>{0, 0, 0, 1}));
}

void SeasonCheckTest::shouldExportOneRowPerDrawAndTheTotal()
{
    // One series of three shown, all matched: found_3 1, and the chances of
    // three of 49 against six drawn (see above) to four decimals.
    const SeasonCheck season = checkSeason({recordOf("2026-12-02T10:00:00+01:00", {10, 11, 12})}, kDraws, {1, 49});
    const QByteArray figures = ",1,0,0.0000,0,0.0000,0,0.0000,1,0.0011,0,0.0350,0,0.2941,0,0.6698\r\n";
    QCOMPARE(exportSeason(season),
             "draw_date,n1,n2,n3,n4,n5,n6,bonus,series,found_6,expected_6,found_5,expected_5,found_4,expected_4,"
             "found_3,expected_3,found_2,expected_2,found_1,expected_1,found_0,expected_0\r\n"
             "2026-12-03,10,11,12,13,14,15," + figures + "total,,,,,,," + figures);
}

void SeasonCheckTest::shouldCheckNothingWithoutDrawsOrARange()
{
    const SeasonCheck none = checkSeason(kRecords, {}, {1, 49});
    QVERIFY(none.isEmpty());
    QCOMPARE(none.drawOf, QList<int>(kRecords.size(), -1));
    const SeasonCheck narrow = checkSeason(kRecords, kDraws, {1, 6});
    QVERIFY(narrow.isEmpty());
    QCOMPARE(narrow.total.series, 0);
}

QTEST_GUILESS_MAIN(SeasonCheckTest)
#include "tst_seasoncheck.moc"
