// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/gamesfile.h"
#include "core/season/seasoncheck.h"

#include <QTest>

#include <cmath>
#include <numeric>

// The season: each proposal checked against the first official draw on or
// after its own day, per draw and in total, beside what chance gives; by
// number of matches, or by the prize tiers of a game with tiers or extras.
class SeasonCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldCheckEachSeriesAgainstItsDraw();
    void shouldLeaveOutWhatLiesOutsideTheRange();
    void shouldTallyTheSeasonForTheOddsTable();
    void shouldExportOneRowPerDrawAndTheTotal();
    void shouldCheckNothingWithoutDrawsOrARange();
    void shouldCountTheSeriesOfAGameWithExtrasByTier();
    void shouldCountTheJollyTierAndTheSeriesOfNoTier();
    void shouldTallyTheSeasonByTierForTheOddsTable();
    void shouldExportTheColumnsOfTheGame();

private:
    QList<Game> m_games = GamesFile::read(QStringLiteral(DRAWLARK_LANGUAGES "/games.txt"));
    Game shipped(const QString &name) const;
};

namespace {

SeasonDraw drawOf(const QDate &date, const QList<int> &numbers, std::optional<int> bonus = std::nullopt,
                  const QList<int> &extras = {})
{
    SeasonDraw draw;
    draw.date = date;
    draw.draw.drawn = int(numbers.size());
    std::copy(numbers.begin(), numbers.end(), draw.draw.numbers.begin());
    draw.draw.bonus = bonus;
    draw.draw.extraCount = int(extras.size());
    std::copy(extras.begin(), extras.end(), draw.draw.extras.begin());
    return draw;
}

HistoryRecord recordOf(const QString &drawnAt, const QList<int> &numbers, std::optional<qint16> jolly = {},
                       const QList<int> &extras = {})
{
    HistoryRecord record;
    record.drawnAt = drawnAt;
    std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
    record.shown = int(numbers.size());
    record.jolly = jolly;
    record.extraCount = int(extras.size());
    std::copy(extras.begin(), extras.end(), record.extras.begin());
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

// found and expected by number of matches, 0 to 6; the season's columns go
// from 6 down to 0.
void compareFigures(const SeasonFigures &figures, int series, const std::array<int, 7> &found,
                    const std::array<double, 7> &expected)
{
    QCOMPARE(figures.series, series);
    QCOMPARE(figures.found.size(), 7);
    QCOMPARE(figures.expected.size(), 7);
    for (int m = 0; m <= 6; ++m) {
        QCOMPARE(figures.found[6 - m], found[m]);
        const double got = figures.expected[6 - m];
        QVERIFY2(std::abs(got - expected[m]) < 1e-9,
                 qPrintable(QStringLiteral("%1 matches: %2, not %3").arg(m).arg(got).arg(expected[m])));
    }
}

double choose(int n, int k)
{
    double ways = 1;
    for (int i = 1; i <= k; ++i)
        ways = ways * (n - k + i) / i;
    return ways;
}

// EuroMillions, five of 50 and two stars of 12: the chance of m numbers and
// j stars, C(5,m) C(45,5-m) / C(50,5) x C(2,j) C(10,2-j) / C(12,2).
double euroMillionsChance(int m, int j)
{
    return choose(5, m) * choose(45, 5 - m) / choose(50, 5) * choose(2, j) * choose(10, 2 - j) / choose(12, 2);
}

QStringList headings(const SeasonCheck &season)
{
    QStringList texts;
    for (const Tier &tier : season.tiers)
        texts << tier.text(season.gameHasExtras);
    return texts;
}

// EuroMillions draws: two of the game, then one of six numbers (another
// game's) and one without its stars.
const QList<SeasonDraw> kStarDraws = {drawOf({2026, 12, 1}, {1, 2, 3, 4, 5}, {}, {1, 2}),
                                      drawOf({2026, 12, 4}, {10, 20, 30, 40, 50}, {}, {11, 12}),
                                      drawOf({2026, 12, 8}, {1, 2, 3, 4, 5, 6}),
                                      drawOf({2026, 12, 11}, {1, 2, 3, 4, 5})};

// In file order, each with what the season makes of it.
const QList<HistoryRecord> kStarRecords = {
    recordOf("2026-11-30T10:00:00+01:00", {1, 2, 3, 4, 5}, {}, {1, 2}),     // 5 + 2 on the 1st
    recordOf("2026-12-01T10:00:00+01:00", {1, 2, 3, 40, 41}, {}, {1, 3}),   // 3 + 1
    recordOf("2026-12-01T11:00:00+01:00", {1, 44, 45, 46, 47}, {}, {5, 6}), // 1 + 0: no tier
    recordOf("2026-12-02T10:00:00+01:00", {10, 20, 11, 12, 13}, {}, {11, 12}), // 2 + 2 on the 4th
    recordOf("2026-12-02T11:00:00+01:00", {1, 2, 3, 4, 5, 6}),              // six, no stars: another count
    recordOf("2026-12-02T12:00:00+01:00", {10, 20, 30, 1, 2}, {}, {11}),    // one star: another count
    recordOf("2026-12-03T10:00:00+01:00", {10, 20, 30, 40, 50}, {}, {11, 13}), // a star of 13: outside
    recordOf("2026-12-05T10:00:00+01:00", {1, 2, 3, 4, 5}, {}, {1, 2}),     // a draw of six: another draw
    recordOf("2026-12-09T10:00:00+01:00", {1, 2, 3, 4, 5}, {}, {1, 2}),     // a draw without stars
    recordOf("2026-12-12T10:00:00+01:00", {1, 2, 3, 4, 5}, {}, {1, 2}),     // not yet drawn
};

} // namespace

Game SeasonCheckTest::shipped(const QString &name) const
{
    for (const Game &game : m_games) {
        if (game.neutralName == name)
            return game;
    }
    qWarning("no shipped game %s", qPrintable(name));
    return {};
}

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
    QCOMPARE(season.total.found[0], 1);
    QVERIFY(std::abs(season.total.expected[0] - 1.0 / 924) < 1e-12);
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
    // A draw kept with extras (imported while a game with them was played)
    // writes no more fields for a game without them.
    QList<SeasonDraw> withExtras = kDraws;
    withExtras[1].draw.extras = {3, 4};
    withExtras[1].draw.extraCount = 2;
    QCOMPARE(exportSeason(checkSeason({recordOf("2026-12-02T10:00:00+01:00", {10, 11, 12})}, withExtras, {1, 49})),
             exportSeason(season));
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

void SeasonCheckTest::shouldCountTheSeriesOfAGameWithExtrasByTier()
{
    const Game game = shipped(QStringLiteral("EuroMillions 5/50 + 2/12"));
    QCOMPARE(game.extras.count, 2);
    const SeasonCheck season = checkSeason(kStarRecords, kStarDraws, game);
    // Its thirteen tiers, best first, then the series of none.
    QCOMPARE(headings(season), (QStringList{"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2", "4 + 0", "2 + 2",
                                            "3 + 1", "3 + 0", "1 + 2", "2 + 1", "2 + 0"}));
    QVERIFY(season.byTier && season.noTierColumn && season.gameHasExtras);
    QCOMPARE(season.columnCount(), 14);
    const int none = 13, fivePlusTwo = 0, twoPlusTwo = 7, threePlusOne = 8;

    QCOMPARE(season.rows.size(), 2);
    QCOMPARE(season.notYetDrawn, 1);
    QCOMPARE(season.outsideRange, 1);
    QCOMPARE(season.otherCount, 2);
    QCOMPARE(season.otherDraw, 2);
    // Checked but not counted: a match all the same; outside: not checked.
    QCOMPARE(season.drawOf, (QList<int>{0, 0, 0, 1, 1, 1, -1, 2, 3, -1}));
    QCOMPARE(season.matches[1].extras, 1);

    QList<int> first(14, 0), second(14, 0);
    first[fivePlusTwo] = first[threePlusOne] = first[none] = 1;
    second[twoPlusTwo] = 1;
    QCOMPARE(season.rows[0].figures.series, 3);
    QCOMPARE(season.rows[0].figures.found, first);
    QCOMPARE(season.rows[1].figures.series, 1);
    QCOMPARE(season.rows[1].figures.found, second);
    QCOMPARE(season.total.series, 4);

    // What chance gives: each series its tier's chance; the series of no
    // tier whatever the tiers leave: one number and fewer than two stars,
    // or no number.
    const SeasonFigures &total = season.total;
    QVERIFY(std::abs(total.expected[fivePlusTwo] - 4 * euroMillionsChance(5, 2)) < 1e-15);
    QVERIFY(std::abs(total.expected[threePlusOne] - 4 * euroMillionsChance(3, 1)) < 1e-12);
    QVERIFY(std::abs(total.expected[twoPlusTwo] - 4 * euroMillionsChance(2, 2)) < 1e-12);
    const double noTier = euroMillionsChance(1, 1) + euroMillionsChance(1, 0) + euroMillionsChance(0, 2)
                          + euroMillionsChance(0, 1) + euroMillionsChance(0, 0);
    QVERIFY2(std::abs(total.expected[none] - 4 * noTier) < 1e-9, qPrintable(QString::number(total.expected[none])));
    QVERIFY(std::abs(std::accumulate(total.expected.cbegin(), total.expected.cend(), 0.0) - 4) < 1e-9);

    // The same season for a game of those numbers and no extras: by number
    // of matches, every series of the game's draws and the draw of six, the
    // stars aside; the series with a star of 13 too.
    const SeasonCheck plain = checkSeason(kStarRecords, kStarDraws, Range{1, 50});
    QVERIFY(!plain.byTier);
    QCOMPARE(plain.total.series, 9);
    QCOMPARE(plain.otherCount + plain.otherDraw + plain.outsideRange, 0);
}

void SeasonCheckTest::shouldCountTheJollyTierAndTheSeriesOfNoTier()
{
    // SuperEnalotto: 6, 5 + Jolly, 5, 4, 3, 2; the Jolly is the draw's
    // bonus among the numbers played.
    const Game game = shipped(QStringLiteral("SuperEnalotto 6/90 + Jolly"));
    const QList<SeasonDraw> draws = {drawOf({2026, 12, 1}, {1, 2, 3, 4, 5, 6}, 7),
                                     drawOf({2026, 12, 3}, {1, 2, 3, 4, 5, 6})};
    const QList<HistoryRecord> records = {
        recordOf("2026-12-01T10:00:00+01:00", {1, 2, 3, 4, 5, 7}),      // 5 + Jolly
        recordOf("2026-12-01T11:00:00+01:00", {1, 2, 3, 4, 5, 8}, 7),   // 5: the Jolly shown is not played
        recordOf("2026-12-01T12:00:00+01:00", {1, 40, 41, 42, 43, 44}), // 1: no tier
        recordOf("2026-12-02T10:00:00+01:00", {1, 2, 3, 4, 5, 7}),      // a draw without its Jolly
    };
    const SeasonCheck season = checkSeason(records, draws, game);
    QCOMPARE(headings(season), (QStringList{"6", "5 + Jolly", "5", "4", "3", "2"}));
    QVERIFY(season.noTierColumn && !season.gameHasExtras);
    QCOMPARE(season.rows.size(), 1);
    QCOMPARE(season.total.found, (QList<int>{0, 1, 1, 0, 0, 0, 1}));
    QCOMPARE(season.otherDraw, 1);
    // 5 + Jolly: C(6,5) C(84,1) / C(90,6) draws hold five, and the Jolly is
    // the sixth number played in 1 of the 84 numbers left.
    const double fiveOfSix = 6 * 84 / choose(90, 6);
    QVERIFY(std::abs(season.total.expected[1] - 3 * fiveOfSix / 84) < 1e-15);
    QVERIFY(std::abs(season.total.expected[2] - 3 * fiveOfSix * 83 / 84) < 1e-12);
    QVERIFY(std::abs(std::accumulate(season.total.expected.cbegin(), season.total.expected.cend(), 0.0) - 3) < 1e-9);
}

void SeasonCheckTest::shouldTallyTheSeasonByTierForTheOddsTable()
{
    const Game game = shipped(QStringLiteral("EuroMillions 5/50 + 2/12"));
    const SeasonCheck season = checkSeason(kStarRecords, kStarDraws, game);
    const TierTally tally = seasonTierTally(kStarRecords, kStarDraws, season, game, 5);
    // The table's series and the odds table's agree, each left out with why.
    QCOMPARE(tally.series, season.total.series);
    QCOMPARE(tally.counts, season.total.found.first(13));
    QCOMPARE(tally.noTier, season.total.found.last());
    QCOMPARE(tally.otherCount, season.otherCount);
    QCOMPARE(tally.otherDraw, season.otherDraw);
}

void SeasonCheckTest::shouldExportTheColumnsOfTheGame()
{
    // EuroMillions: the stars after the bonus, a pair of columns per tier,
    // then the series of no tier; the one series of the 1st won 5 + 2.
    const Game game = shipped(QStringLiteral("EuroMillions 5/50 + 2/12"));
    const SeasonCheck season = checkSeason({kStarRecords.first()}, kStarDraws, game);
    const QByteArray figures = ",1,1,0.0000,0,0.0000,0,0.0000,0,0.0000,0,0.0000,0,0.0001,0,0.0001,0,0.0010,0,0.0014,"
                               "0,0.0032,0,0.0053,0,0.0203,0,0.0457,0,0.9229\r\n";
    QCOMPARE(exportSeason(season),
             "draw_date,n1,n2,n3,n4,n5,n6,bonus,extra1,extra2,series,found_5+2,expected_5+2,found_5+1,expected_5+1,"
             "found_5+0,expected_5+0,found_4+2,expected_4+2,found_4+1,expected_4+1,found_3+2,expected_3+2,"
             "found_4+0,expected_4+0,found_2+2,expected_2+2,found_3+1,expected_3+1,found_3+0,expected_3+0,"
             "found_1+2,expected_1+2,found_2+1,expected_2+1,found_2+0,expected_2+0,found_none,expected_none\r\n"
             "2026-12-01,1,2,3,4,5,,,1,2" + figures + "total,,,,,,,,," + figures);

    // Tiers without extras: the Jolly by name, no extras' fields.
    const Game superEnalotto = shipped(QStringLiteral("SuperEnalotto 6/90 + Jolly"));
    const QByteArray jolly = exportSeason(
        checkSeason({recordOf("2026-12-01T10:00:00+01:00", {1, 2, 3, 4, 5, 7})},
                    {drawOf({2026, 12, 1}, {1, 2, 3, 4, 5, 6}, 7)}, superEnalotto));
    QVERIFY2(jolly.startsWith("draw_date,n1,n2,n3,n4,n5,n6,bonus,series,found_6,expected_6,found_5+jolly,"
                              "expected_5+jolly,found_5,"),
             jolly.constData());
    QVERIFY2(jolly.contains("\r\n2026-12-01,1,2,3,4,5,6,7,1,0,0.0000,1,0.0000,0,"), jolly.constData());

    // Extras without tiers: every m + j, none left for a column of no tier.
    Game twoAndAStar;
    twoAndAStar.range = {1, 20};
    twoAndAStar.count = twoAndAStar.drawn = 2;
    twoAndAStar.extras = {1, {1, 5}, ExtraKind::Star};
    const SeasonCheck mj = checkSeason({recordOf("2026-12-01T10:00:00+01:00", {1, 9}, {}, {3})},
                                       {drawOf({2026, 12, 1}, {1, 2}, {}, {3})}, twoAndAStar);
    QCOMPARE(headings(mj), (QStringList{"2 + 1", "2 + 0", "1 + 1", "1 + 0", "0 + 1", "0 + 0"}));
    QVERIFY(!mj.noTierColumn);
    QCOMPARE(mj.total.found, (QList<int>{0, 0, 1, 0, 0, 0}));
    QVERIFY(exportSeason(mj).startsWith("draw_date,n1,n2,n3,n4,n5,n6,bonus,extra1,extra2,series,found_2+1,"));
    QVERIFY(exportSeason(mj).contains("\r\n2026-12-01,1,2,,,,,,3,,1,"));
    QVERIFY(!exportSeason(mj).contains("none"));
}

QTEST_GUILESS_MAIN(SeasonCheckTest)
#include "tst_seasoncheck.moc"
