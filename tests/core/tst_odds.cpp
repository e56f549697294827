// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/gamesfile.h"
#include "core/history/odds.h"
#include "support/historyrecords.h"

#include <QTest>

#include <cmath>

// The odds of each number of matches between a series and an official draw,
// and the tally of a check that the history window sets beside them.
class OddsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldGiveTheChanceOfEachNumberOfMatches_data();
    void shouldGiveTheChanceOfEachNumberOfMatches();
    void shouldListEveryNumberOfMatchesWithChancesAddingUpToOne_data();
    void shouldListEveryNumberOfMatchesWithChancesAddingUpToOne();
    void shouldRefuseAGameThatCannotBePlayed_data();
    void shouldRefuseAGameThatCannotBePlayed();
    void shouldTallyOnlySeriesOfTheGame_data();
    void shouldTallyOnlySeriesOfTheGame();
    void shouldGiveThePublishedOddsOfGamesWithExtras_data();
    void shouldGiveThePublishedOddsOfGamesWithExtras();
    void shouldShareEveryDrawAmongTheTiers();
    void shouldGiveEachShippedTierItsPublishedOdds_data();
    void shouldGiveEachShippedTierItsPublishedOdds();
    void shouldListEveryCombinationForAGameWithoutTiers();
    void shouldTallySeriesByTier();
};

void OddsTest::shouldGiveTheChanceOfEachNumberOfMatches_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("matches");
    // The chance is ways / all: ways = C(drawn, m) C(size - drawn, shown - m)
    // of all = C(size, shown) draws.
    QTest::addColumn<double>("ways");
    QTest::addColumn<double>("all");
    QTest::addColumn<double>("oneIn"); // -1: it cannot happen

    // Six of 90: all = 90*89*88*87*86*85 / 720 = 622,614,630; of the 84
    // numbers outside the draw, C(84,2) = 3,486, C(84,3) = 95,284,
    // C(84,4) = 1,929,501, C(84,5) = 30,872,016, C(84,6) = 406,481,544.
    const double all90of6 = 622614630;
    QTest::newRow("6 of 90: six") << 90 << 6 << 6 << 6 << 1.0 << all90of6 << 622614630.0;
    // 6 * 84 = 504; 622,614,630 / 504 = 1,235,346.49
    QTest::newRow("6 of 90: five") << 90 << 6 << 6 << 5 << 504.0 << all90of6 << 1235346.0;
    // 15 * 3,486 = 52,290; / = 11,906.95
    QTest::newRow("6 of 90: four") << 90 << 6 << 6 << 4 << 52290.0 << all90of6 << 11907.0;
    // 20 * 95,284 = 1,905,680; / = 326.72
    QTest::newRow("6 of 90: three") << 90 << 6 << 6 << 3 << 1905680.0 << all90of6 << 327.0;
    // 15 * 1,929,501 = 28,942,515; / = 21.51
    QTest::newRow("6 of 90: two") << 90 << 6 << 6 << 2 << 28942515.0 << all90of6 << 22.0;
    // Below 10 to one decimal. 6 * 30,872,016 = 185,232,096; / = 3.36
    QTest::newRow("6 of 90: one") << 90 << 6 << 6 << 1 << 185232096.0 << all90of6 << 3.4;
    // 406,481,544; / = 1.53
    QTest::newRow("6 of 90: none") << 90 << 6 << 6 << 0 << 406481544.0 << all90of6 << 1.5;

    // Five of 90: all = 90*89*88*87*86 / 120 = 43,949,268; of the 85 others,
    // C(85,2) = 3,570, C(85,3) = 98,770, C(85,4) = 2,024,785, C(85,5) = 32,801,517.
    const double all90of5 = 43949268;
    QTest::newRow("5 of 90: five") << 90 << 5 << 5 << 5 << 1.0 << all90of5 << 43949268.0;
    // 5 * 85 = 425; / = 103,410.04
    QTest::newRow("5 of 90: four") << 90 << 5 << 5 << 4 << 425.0 << all90of5 << 103410.0;
    // 10 * 3,570 = 35,700; / = 1,231.07
    QTest::newRow("5 of 90: three") << 90 << 5 << 5 << 3 << 35700.0 << all90of5 << 1231.0;
    // 10 * 98,770 = 987,700; / = 44.497, just under the half
    QTest::newRow("5 of 90: two") << 90 << 5 << 5 << 2 << 987700.0 << all90of5 << 44.0;
    // 5 * 2,024,785 = 10,123,925; / = 4.34
    QTest::newRow("5 of 90: one") << 90 << 5 << 5 << 1 << 10123925.0 << all90of5 << 4.3;
    // 32,801,517; / = 1.34
    QTest::newRow("5 of 90: none") << 90 << 5 << 5 << 0 << 32801517.0 << all90of5 << 1.3;

    // Six of 49: all = 49*48*47*46*45*44 / 720 = 13,983,816; of the 43
    // others, C(43,2) = 903, C(43,3) = 12,341, C(43,4) = 123,410,
    // C(43,5) = 962,598, C(43,6) = 6,096,454.
    const double all49of6 = 13983816;
    QTest::newRow("6 of 49: six") << 49 << 6 << 6 << 6 << 1.0 << all49of6 << 13983816.0;
    // 6 * 43 = 258; / = 54,200.84
    QTest::newRow("6 of 49: five") << 49 << 6 << 6 << 5 << 258.0 << all49of6 << 54201.0;
    // 15 * 903 = 13,545; / = 1,032.40
    QTest::newRow("6 of 49: four") << 49 << 6 << 6 << 4 << 13545.0 << all49of6 << 1032.0;
    // 20 * 12,341 = 246,820; / = 56.66
    QTest::newRow("6 of 49: three") << 49 << 6 << 6 << 3 << 246820.0 << all49of6 << 57.0;
    // 15 * 123,410 = 1,851,150; / = 7.55
    QTest::newRow("6 of 49: two") << 49 << 6 << 6 << 2 << 1851150.0 << all49of6 << 7.6;
    // 6 * 962,598 = 5,775,588; / = 2.42
    QTest::newRow("6 of 49: one") << 49 << 6 << 6 << 1 << 5775588.0 << all49of6 << 2.4;
    // 6,096,454; / = 2.29
    QTest::newRow("6 of 49: none") << 49 << 6 << 6 << 0 << 6096454.0 << all49of6 << 2.3;

    // A draw larger than the series: three of 10 against a draw of five,
    // all = C(10,3) = 120.
    // C(5,3) C(5,0) = 10; 120 / 10 = 12
    QTest::newRow("3 of 10, draw of 5: three") << 10 << 3 << 5 << 3 << 10.0 << 120.0 << 12.0;
    // C(5,2) C(5,1) = 50; 120 / 50 = 2.4
    QTest::newRow("3 of 10, draw of 5: two") << 10 << 3 << 5 << 2 << 50.0 << 120.0 << 2.4;
    // C(5,0) C(5,3) = 10
    QTest::newRow("3 of 10, draw of 5: none") << 10 << 3 << 5 << 0 << 10.0 << 120.0 << 12.0;
    // A draw smaller than the series: three of 10 against a draw of two
    // cannot match three. C(2,2) C(8,1) = 8; 120 / 8 = 15
    QTest::newRow("3 of 10, draw of 2: two") << 10 << 3 << 2 << 2 << 8.0 << 120.0 << 15.0;
    QTest::newRow("3 of 10, draw of 2: three") << 10 << 3 << 2 << 3 << 0.0 << 120.0 << -1.0;
    // Six of seven: any two series of six share at least five numbers.
    // C(6,5) C(1,1) = 6; 7 / 6 = 1.17
    QTest::newRow("6 of 7: five") << 7 << 6 << 6 << 5 << 6.0 << 7.0 << 1.2;
    QTest::newRow("6 of 7: six") << 7 << 6 << 6 << 6 << 1.0 << 7.0 << 7.0;
    // No match of two against a draw of six from 90: 87 %, 1 in 1.15.
    // C(84,2) = 3,486 of C(90,2) = 4,005.
    QTest::newRow("2 of 90: none") << 90 << 2 << 6 << 0 << 3486.0 << 4005.0 << 1.1;
    // Near 10 it reads as a whole number, never "10.0": one of 997 against a
    // draw of 100 is 1 in 9.97.
    QTest::newRow("1 of 997, draw of 100: one") << 997 << 1 << 100 << 1 << 100.0 << 997.0 << 10.0;
    // Just below: one of 198 is 1 in 9.9.
    QTest::newRow("1 of 198, draw of 20: one") << 198 << 1 << 20 << 1 << 20.0 << 198.0 << 9.9;
    QTest::newRow("6 of 7: four") << 7 << 6 << 6 << 4 << 0.0 << 7.0 << -1.0;
    QTest::newRow("6 of 7: none") << 7 << 6 << 6 << 0 << 0.0 << 7.0 << -1.0;
    // One of 49: 48 of the 49 draws miss it.
    QTest::newRow("1 of 49: one") << 49 << 1 << 1 << 1 << 1.0 << 49.0 << 49.0;
    QTest::newRow("1 of 49: none") << 49 << 1 << 1 << 0 << 48.0 << 49.0 << 1.0;
    // A series of six against a draw of one: 1 in 8.2 (49 / 6).
    QTest::newRow("6 of 49, draw of 1: one") << 49 << 6 << 1 << 1 << 6.0 << 49.0 << 8.2;
    // The widest range: all = 32767*32766*32765*32764*32763*32762 / 720
    // = 1,718,259,560,349,531,542,937,601, beyond the whole numbers a double
    // holds exactly. Three matches: 20 C(32761,3) = 20 * 5,859,768,090,540
    // = 117,195,361,810,800 ways, 1 in 14,661,497,979.1.
    const double allWide = 1718259560349531542937601.0;
    QTest::newRow("6 of 32767: six") << 32767 << 6 << 6 << 6 << 1.0 << allWide << allWide;
    QTest::newRow("6 of 32767: three") << 32767 << 6 << 6 << 3 << 117195361810800.0 << allWide << 14661497979.0;
}

void OddsTest::shouldGiveTheChanceOfEachNumberOfMatches()
{
    QFETCH(int, size);
    QFETCH(int, shown);
    QFETCH(int, drawn);
    QFETCH(int, matches);
    QFETCH(double, ways);
    QFETCH(double, all);
    QFETCH(double, oneIn);

    const QList<MatchOdds> odds = matchOdds(size, shown, drawn);
    QCOMPARE(odds.size(), shown + 1);
    const MatchOdds &entry = odds[matches];
    QCOMPARE(entry.matches, matches);
    const double expected = ways / all;
    QVERIFY2(std::abs(entry.chance - expected) <= 1e-13 * expected,
             qPrintable(QStringLiteral("%1, not %2").arg(entry.chance, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    if (oneIn < 0) {
        QCOMPARE(entry.chance, 0.0);
        QVERIFY(!entry.oneIn);
        return;
    }
    QVERIFY(entry.oneIn);
    // Below 10 the odds show one decimal, from 10 on none.
    QCOMPARE(entry.oneInDecimals, oneIn < 10 ? 1 : 0);
    // Odds compare exactly while a double holds them as the table writes them.
    if (oneIn < 0x1p53)
        QCOMPARE(*entry.oneIn, oneIn);
    else
        QVERIFY2(std::abs(*entry.oneIn - oneIn) <= 1e-13 * oneIn, qPrintable(QString::number(*entry.oneIn, 'g', 17)));
}

void OddsTest::shouldListEveryNumberOfMatchesWithChancesAddingUpToOne_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("drawn");

    QTest::newRow("6 of 90") << 90 << 6 << 6;
    QTest::newRow("2 of 90") << 90 << 2 << 2;
    QTest::newRow("6 of 7") << 7 << 6 << 6;
    QTest::newRow("6 of 90 against 20") << 90 << 6 << 20;
    QTest::newRow("6 of 90 against 3") << 90 << 6 << 3;
    QTest::newRow("6 of 32767") << 32767 << 6 << 6;
    QTest::newRow("6 of 65536") << 65536 << 6 << 6;
    // Nothing shown matches nothing, surely.
    QTest::newRow("none of 49") << 49 << 0 << 6;
    QTest::newRow("against no draw") << 49 << 6 << 0;
}

void OddsTest::shouldListEveryNumberOfMatchesWithChancesAddingUpToOne()
{
    QFETCH(int, size);
    QFETCH(int, shown);
    QFETCH(int, drawn);
    const QList<MatchOdds> odds = matchOdds(size, shown, drawn);
    QCOMPARE(odds.size(), shown + 1);
    double sum = 0;
    for (int m = 0; m <= shown; ++m) {
        QCOMPARE(odds[m].matches, m);
        QVERIFY(odds[m].chance >= 0);
        // A figure exactly when there is a chance.
        QCOMPARE(odds[m].oneIn.has_value(), odds[m].chance > 0);
        sum += odds[m].chance;
    }
    QVERIFY2(std::abs(sum - 1) < 1e-12, qPrintable(QString::number(sum, 'g', 17)));
}

void OddsTest::shouldRefuseAGameThatCannotBePlayed_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("drawn");

    QTest::newRow("no numbers") << 0 << 0 << 0;
    QTest::newRow("negative size") << -5 << 1 << 1;
    QTest::newRow("more shown than the range holds") << 5 << 6 << 5;
    QTest::newRow("a larger draw than the range holds") << 49 << 6 << 50;
    QTest::newRow("negative shown") << 49 << -1 << 6;
    QTest::newRow("negative draw") << 49 << 6 << -1;
}

void OddsTest::shouldRefuseAGameThatCannotBePlayed()
{
    QFETCH(int, size);
    QFETCH(int, shown);
    QFETCH(int, drawn);
    QVERIFY(matchOdds(size, shown, drawn).isEmpty());
}

void OddsTest::shouldTallyOnlySeriesOfTheGame_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("series");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("otherCount");
    QTest::addColumn<int>("outsideRange");

    // The records of shouldTallyOnlySeriesOfTheGame against 1 2 3 4 5 6:
    // four series of six inside 1..49 with 3, 0, 3 and 6 matches; the series
    // of three has two, and the one with 60 is left out.
    // Each series left out is counted with why: the odds table says so.
    QTest::newRow("six shown") << 6 << true << 4 << QList<int>{1, 0, 0, 2, 0, 0, 1} << 1 << 1;
    QTest::newRow("three shown") << 3 << true << 1 << QList<int>{0, 0, 1, 0} << 5 << 0;
    QTest::newRow("one shown: none of that count") << 1 << true << 0 << QList<int>{0, 0} << 6 << 0;
    QTest::newRow("before a check") << 6 << false << 0 << QList<int>(7, 0) << 0 << 0;
    QTest::newRow("more than six shown") << 7 << true << 0 << QList<int>() << 0 << 0;
    QTest::newRow("negative count") << -1 << true << 0 << QList<int>() << 0 << 0;
}

void OddsTest::shouldTallyOnlySeriesOfTheGame()
{
    QFETCH(int, shown);
    QFETCH(bool, checked);
    QFETCH(int, series);
    QFETCH(QList<int>, counts);
    QFETCH(int, otherCount);
    QFETCH(int, outsideRange);

    const QList<HistoryRecord> records = {
        makeShownRecord({1, 2, 3, 10, 11, 12}),     // 3
        makeShownRecord({10, 11, 12, 13, 14, 15}),  // 0
        makeShownRecord({4, 5, 6, 20, 21, 22}),     // 3
        makeShownRecord({1, 2, 30}),                // 2 of three
        makeShownRecord({1, 20, 30, 40, 45, 60}),   // 1, but 60 lies outside 1..49
        makeShownRecord({1, 2, 3, 4, 5, 6}),        // 6
    };
    const OfficialDraw draw{{1, 2, 3, 4, 5, 6}, std::nullopt};
    const QList<TicketMatch> matches = checked ? checkTickets(records, draw) : QList<TicketMatch>();
    const MatchTally tally = tallyMatches(records, matches, Range{1, 49}, shown);
    QCOMPARE(tally.series, series);
    QCOMPARE(tally.counts, counts);
    QCOMPARE(tally.otherCount, otherCount);
    QCOMPARE(tally.outsideRange, outsideRange);
    // Every series checked is counted or said not counted.
    if (checked && !counts.isEmpty())
        QCOMPARE(tally.series + tally.otherCount + tally.outsideRange, records.size());
}

void OddsTest::shouldGiveThePublishedOddsOfGamesWithExtras_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("picked"); // main numbers played and drawn
    QTest::addColumn<int>("extraRange");
    QTest::addColumn<int>("extras"); // extras played and drawn
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("extraMatches");
    QTest::addColumn<double>("oneIn"); // as the lotteries publish it

    // The top prizes: C(size, picked) C(extraRange, extras), whole.
    QTest::newRow("EuroMillions 5 + 2") << 50 << 5 << 12 << 2 << 5 << 2 << 139838160.0;
    QTest::newRow("Powerball 5 + 1") << 69 << 5 << 26 << 1 << 5 << 1 << 292201338.0;
    QTest::newRow("Loto (France) 5 + 1") << 49 << 5 << 10 << 1 << 5 << 1 << 19068840.0;
    QTest::newRow("Joker 5 + 1") << 45 << 5 << 20 << 1 << 5 << 1 << 24435180.0;
    QTest::newRow("Mega Millions 5 + 1") << 70 << 5 << 24 << 1 << 5 << 1 << 290472336.0;
    QTest::newRow("Thunderball 5 + 1") << 39 << 5 << 14 << 1 << 5 << 1 << 8060598.0;
    // EuroMillions 2 + 1, "about 1 in 49": 10 C(45,3) / C(50,5) x 2 x 10 /
    // C(12,2) = 141,900 / 2,118,760 x 20 / 66, 1 in 49.27.
    QTest::newRow("EuroMillions 2 + 1") << 50 << 5 << 12 << 2 << 2 << 1 << 49.27;
    // Powerball 0 + 1: C(64,5) / C(69,5) x 1 / 26, 1 in 38.32.
    QTest::newRow("Powerball 0 + 1") << 69 << 5 << 26 << 1 << 0 << 1 << 38.32;
}

void OddsTest::shouldGiveThePublishedOddsOfGamesWithExtras()
{
    QFETCH(int, size);
    QFETCH(int, picked);
    QFETCH(int, extraRange);
    QFETCH(int, extras);
    QFETCH(int, matches);
    QFETCH(int, extraMatches);
    QFETCH(double, oneIn);
    const double chance = tierChance(size, picked, picked, matches, extraRange, extras, extraMatches);
    QVERIFY(chance > 0);
    // The published figures: whole ones exactly, the others to their
    // second decimal.
    const double tolerance = oneIn == std::round(oneIn) ? 1e-9 * oneIn : 0.005;
    QVERIFY2(std::abs(1 / chance - oneIn) <= tolerance, qPrintable(QString::number(1 / chance, 'f', 4)));
}

// Every draw gives exactly one combination of matches: over all of them the
// chances add up to one, and without extras they are those of matchOdds.
void OddsTest::shouldShareEveryDrawAmongTheTiers()
{
    double total = 0;
    for (int m = 0; m <= 5; ++m) {
        for (int j = 0; j <= 2; ++j)
            total += tierChance(50, 5, 5, m, 12, 2, j);
    }
    QVERIFY2(std::abs(total - 1) < 1e-12, qPrintable(QString::number(total, 'g', 17)));
    // A combination the game cannot give.
    QCOMPARE(tierChance(50, 5, 5, 6, 12, 2, 0), 0.0);
    QCOMPARE(tierChance(50, 5, 5, 5, 12, 2, 3), 0.0);
    QCOMPARE(tierChance(90, 6, 6, 6, 0, 0, 1), 0.0);
    // No such game: more extras than their range holds.
    QCOMPARE(tierChance(50, 5, 5, 5, 1, 2, 2), 0.0);
    const QList<MatchOdds> plain = matchOdds(90, 6, 6);
    for (const MatchOdds &entry : plain)
        QCOMPARE(tierChance(90, 6, 6, entry.matches, 0, 0, 0), entry.chance);
}

namespace {

const Game *shippedGame(const QList<Game> &games, const QString &name)
{
    for (const Game &game : games) {
        if (game.neutralName == name)
            return &game;
    }
    return nullptr;
}

} // namespace

void OddsTest::shouldGiveEachShippedTierItsPublishedOdds_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("tier"); // "" for any prize at all
    QTest::addColumn<double>("oneIn"); // as the lotteries publish it
    QTest::addColumn<double>("tolerance");

    const auto row = [](const char *game, const char *tier, double oneIn, double tolerance = 0.5) {
        QTest::addRow("%s %s", game, *tier ? tier : "any prize")
            << QString::fromUtf8(game) << QString::fromLatin1(tier) << oneIn << tolerance;
    };
    // The Jolly counts only with five: 5 + Jolly is C(6,5) 84 / C(90,6) x
    // 1/84, and plain five keeps the other 83/84.
    row("SuperEnalotto 6/90 + Jolly", "6", 622614630);
    row("SuperEnalotto 6/90 + Jolly", "5 + Jolly", 103769105);
    row("SuperEnalotto 6/90 + Jolly", "5", 1250230);
    row("SuperEnalotto 6/90 + Jolly", "4", 11907);
    row("SuperEnalotto 6/90 + Jolly", "2", 22);
    row("EuroMillions 5/50 + 2/12", "5 + 2", 139838160);
    row("EuroMillions 5/50 + 2/12", "2 + 1", 49.27, 0.005);
    row("EuroMillions 5/50 + 2/12", "", 13);
    row("Eurojackpot 5/50 + 2/12", "", 32);
    row("Powerball 5/69 + 1/26", "5 + 1", 292201338);
    row("Powerball 5/69 + 1/26", "", 24.87, 0.005);
    row("Mega Millions 5/70 + 1/24", "5 + 1", 290472336);
    row("Mega Millions 5/70 + 1/24", "", 23);
    row("Loto 5/49 + 1/10", "5 + 1", 19068840);
    row("Loto 5/49 + 1/10", "", 6);
    row("Joker 5/45 + 1/20", "5 + 1", 24435180);
    row("Thunderball 5/39 + 1/14", "5 + 1", 8060598);
    row("Thunderball 5/39 + 1/14", "0 + 1", 29);
}

void OddsTest::shouldGiveEachShippedTierItsPublishedOdds()
{
    QFETCH(QString, game);
    QFETCH(QString, tier);
    QFETCH(double, oneIn);
    QFETCH(double, tolerance);
    const QList<Game> games = GamesFile::read(QStringLiteral(DRAWLARK_LANGUAGES "/games.txt"));
    const Game *played = shippedGame(games, game);
    QVERIFY2(played, qPrintable(game));
    const QList<TierOdds> odds = tierOdds(*played, played->range.size(), played->count, played->drawn);
    QCOMPARE(odds.size(), played->tiers.size());
    double chance = 0;
    for (const TierOdds &entry : odds) {
        if (tier.isEmpty() || entry.tier.text(!played->extras.isEmpty()) == tier)
            chance += entry.chance;
    }
    QVERIFY2(chance > 0, qPrintable(tier));
    QVERIFY2(std::abs(1 / chance - oneIn) <= tolerance, qPrintable(QString::number(1 / chance, 'f', 4)));
}

// Without a list of tiers the table has a row for every combination, best
// first, and every draw falls in exactly one of them.
void OddsTest::shouldListEveryCombinationForAGameWithoutTiers()
{
    Game game;
    game.range = {1, 50};
    game.count = 5;
    game.drawn = 5;
    game.extras = {2, {1, 12}, ExtraKind::Star};
    const QList<TierOdds> odds = tierOdds(game, 50, 5, 5);
    QStringList texts;
    double total = 0;
    for (const TierOdds &entry : odds) {
        texts << entry.tier.text(true);
        total += entry.chance;
    }
    QCOMPARE(texts.size(), 18);
    QCOMPARE(texts.first(), QStringLiteral("5 + 2"));
    QCOMPARE(texts[3], QStringLiteral("4 + 2"));
    QCOMPARE(texts.last(), QStringLiteral("0 + 0"));
    QVERIFY(std::abs(total - 1) < 1e-12);

    // A plain game: the rows of matchOdds, best first.
    Game plain;
    plain.range = {1, 90};
    const QList<TierOdds> plainOdds = tierOdds(plain, 90, 6, 6);
    const QList<MatchOdds> matches = matchOdds(90, 6, 6);
    QCOMPARE(plainOdds.size(), matches.size());
    for (const TierOdds &entry : plainOdds) {
        QCOMPARE(entry.tier.text(false), QString::number(entry.tier.main));
        QCOMPARE(entry.chance, matches[entry.tier.main].chance);
    }
}

void OddsTest::shouldTallySeriesByTier()
{
    const QList<Game> games = GamesFile::read(QStringLiteral(DRAWLARK_LANGUAGES "/games.txt"));
    const Game *euroMillions = shippedGame(games, QStringLiteral("EuroMillions 5/50 + 2/12"));
    const Game *superEnalotto = shippedGame(games, QStringLiteral("SuperEnalotto 6/90 + Jolly"));
    QVERIFY(euroMillions && superEnalotto);

    const auto withExtras = [](const QList<int> &numbers, const QList<int> &extras) {
        HistoryRecord record = makeShownRecord(numbers);
        record.jolly.reset();
        record.colour = 0;
        record.extraCount = int(extras.size());
        for (qsizetype i = 0; i < extras.size(); ++i)
            record.extras[i] = qint16(extras[i]);
        return record;
    };
    const QList<HistoryRecord> records = {
        withExtras({1, 2, 3, 4, 5}, {1, 2}),      // 5 + 2
        withExtras({1, 2, 3, 40, 41}, {2, 12}),   // 3 + 1
        withExtras({1, 40, 41, 42, 43}, {3, 4}),  // 1 + 0: no prize
        withExtras({1, 2, 40, 41, 42}, {1, 3}),   // 2 + 1
        withExtras({1, 2, 40, 41, 42}, {1}),      // one extra: another game
        withExtras({1, 2, 3, 4, 5}, {1, 13}),     // a star outside 1..12
        makeShownRecord({1, 2, 3, 4, 5}),         // no extras: another game
    };
    OfficialDraw draw{{1, 2, 3, 4, 5}, std::nullopt, 5};
    draw.extras = {1, 2};
    draw.extraCount = 2;
    const TierTally tally = tallyTiers(records, checkTickets(records, draw), *euroMillions, 5);
    QCOMPARE(tally.series, 4);
    QCOMPARE(tally.noTier, 1);
    QCOMPARE(tally.otherCount, 2);
    QCOMPARE(tally.outsideRange, 1);
    const QList<Tier> tiers = tableTiers(*euroMillions);
    const auto countOf = [&](const char *text) {
        for (qsizetype i = 0; i < tiers.size(); ++i) {
            if (tiers[i].text(true) == QLatin1String(text))
                return tally.counts[i];
        }
        return -1;
    };
    QCOMPARE(countOf("5 + 2"), 1);
    QCOMPARE(countOf("3 + 1"), 1);
    QCOMPARE(countOf("2 + 1"), 1);
    QCOMPARE(countOf("2 + 0"), 0);

    // SuperEnalotto: the Jolly drawn among the six played makes 5 + Jolly,
    // whatever Jolly the series showed; never "6+1".
    const OfficialDraw jollyDraw{{1, 2, 3, 4, 5, 6}, 7};
    QList<HistoryRecord> six = {makeShownRecord({1, 2, 3, 4, 5, 7}), makeShownRecord({1, 2, 3, 4, 5, 8}),
                                makeShownRecord({1, 2, 3, 4, 5, 6})};
    six[2].jolly = 7;
    const QList<TicketMatch> matches = checkTickets(six, jollyDraw);
    const QStringList texts = {matchText(superEnalotto->tiers, false, matches[0]),
                               matchText(superEnalotto->tiers, false, matches[1]),
                               matchText(superEnalotto->tiers, false, matches[2])};
    QCOMPARE(texts, (QStringList{"5 + Jolly", "5", "6"}));
}

QTEST_GUILESS_MAIN(OddsTest)
#include "tst_odds.moc"
