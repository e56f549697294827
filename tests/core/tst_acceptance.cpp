// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/acceptance.h"
#include "core/draw/generator.h"

#include <QTest>

#include <cmath>

// Each enum used as a data column needs a metatype, so that QTest::addColumn and QFETCH can hold
// its values in the rows.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(Feasibility)

namespace {

// Builds a condition set the same way a user's entries would: the required numbers stay text, so
// rows can test empty, negative, fractional and trailing-text entries, and the shown count is
// stored as its decimal text. With no arguments but the mode, there are no required numbers and
// six are shown.
ConditionSet conditionsOf(Mode mode, const QString &r1 = {}, const QString &r2 = {}, int shown = 6)
{
    ConditionSet set;
    set.mode = mode;
    set.RequiredNumber1 = r1;
    set.RequiredNumber2 = r2;
    set.ExtractCount = QString::number(shown);
    return set;
}

// The series is value-initialised before the copy, so positions the list doesn't reach stay zero.
// The fewer-shown rows rely on this and on zeros past the shown count being ignored.
OrderedSeries seriesOf(const QList<int> &numbers)
{
    OrderedSeries series{};
    std::copy(numbers.begin(), numbers.end(), series.begin());
    return series;
}

} // namespace

// Covers the verdict on a pair of drawn series, the refusal of condition sets a draw can't meet,
// and the predicted acceptance rate, each with and without a list of left-out numbers.
class AcceptanceTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldTestTheDrawMode_data();
    void shouldTestTheDrawMode();
    void shouldRefuseDrawsThatCannotFinish_data();
    void shouldRefuseDrawsThatCannotFinish();
    void shouldPredictTheAcceptanceRate_data();
    void shouldPredictTheAcceptanceRate();
    void shouldRefuseWhatTheListLeavesImpossible_data();
    void shouldRefuseWhatTheListLeavesImpossible();
};

// The rows pin down how MustContain reads its numbers. A single required number, whether r1 or r2,
// must appear in both series. Two required numbers must both appear in the same one series. When
// r1 equals r2 they count as that pair, so one series holding 7 is enough.
void AcceptanceTest::shouldTestTheDrawMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<QList<int>>("one");
    QTest::addColumn<QList<int>>("two");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("shown");

    const QList<int> with7 = {3, 7, 19, 25, 33, 42};
    const QList<int> with7and12 = {1, 7, 12, 20, 30, 40};
    const QList<int> without = {2, 4, 6, 8, 10, 14};
    const QList<int> odd = {1, 3, 5, 9, 11, 13};
    const QList<int> mixed = {1, 2, 3, 4, 5, 6};

    QTest::newRow("r1 in both series") << Mode::MustContain << "7" << "" << with7 << with7and12 << Verdict::Accepted << 6;
    QTest::newRow("r1 in one series only") << Mode::MustContain << "7" << "" << with7 << without << Verdict::Rejected << 6;
    // A second required number of 0 counts as absent, so this behaves like r1 alone and needs 7 in
    // both series.
    QTest::newRow("r1 with r2 of 0") << Mode::MustContain << "7" << "0" << with7 << with7 << Verdict::Accepted << 6;
    QTest::newRow("r2 alone in both") << Mode::MustContain << "" << "7" << with7 << with7and12 << Verdict::Accepted << 6;
    QTest::newRow("r2 alone in one") << Mode::MustContain << "" << "7" << without << with7 << Verdict::Rejected << 6;
    QTest::newRow("r1 and r2 in one series") << Mode::MustContain << "7" << "12" << without << with7and12 << Verdict::Accepted << 6;
    QTest::newRow("r1 and r2 split") << Mode::MustContain << "7" << "12" << with7 << QList<int>{12, 13, 14, 15, 16, 17} << Verdict::Rejected << 6;
    QTest::newRow("r1 = r2 in one series") << Mode::MustContain << "7" << "7" << without << with7 << Verdict::Accepted << 6;
    QTest::newRow("r1 = r2 in none") << Mode::MustContain << "7" << "7" << without << without << Verdict::Rejected << 6;
    // With no usable required number, MustContain gives no verdict at all, rather than accepting.
    // The same holds for both numbers 0 and for either number below 0.
    QTest::newRow("no required number") << Mode::MustContain << "" << "" << without << without << Verdict::Untested << 6;
    QTest::newRow("both 0") << Mode::MustContain << "0" << "0" << without << without << Verdict::Untested << 6;
    QTest::newRow("r1 below 0") << Mode::MustContain << "-7" << "7" << without << without << Verdict::Untested << 6;
    QTest::newRow("r2 below 0") << Mode::MustContain << "7" << "-1" << without << without << Verdict::Untested << 6;
    // A fractional entry is expected to match a number within 1 to 6; neither series holds 7.
    QTest::newRow("rounded required number") << Mode::MustContain << "6.5" << "" << mixed << mixed << Verdict::Accepted << 6;
    // Only the leading number of the text counts, so "7x" is read as 7.
    QTest::newRow("text after the number") << Mode::MustContain << "7x" << "" << with7 << with7 << Verdict::Accepted << 6;
    QTest::newRow("even in one series") << Mode::OnlyEven << "" << "" << mixed << without << Verdict::Accepted << 6;
    QTest::newRow("even in none") << Mode::OnlyEven << "" << "" << mixed << odd << Verdict::Rejected << 6;
    // Zero and negative even numbers count as even; the first series is wholly even, which is
    // enough even though the second isn't.
    QTest::newRow("negative and zero even") << Mode::OnlyEven << "" << "" << QList<int>{-4, -2, 0, 2, 4, 6} << mixed << Verdict::Accepted << 6;
    QTest::newRow("odd in one series") << Mode::OnlyOdd << "" << "" << odd << mixed << Verdict::Accepted << 6;
    QTest::newRow("negative odd") << Mode::OnlyOdd << "" << "" << mixed << QList<int>{-5, -3, -1, 1, 3, 5} << Verdict::Accepted << 6;
    QTest::newRow("odd in none") << Mode::OnlyOdd << "" << "" << mixed << without << Verdict::Rejected << 6;
    // NoConditions and ByName accept any draw and ignore r1. A None mode leaves the draw untested
    // even with r1 set.
    QTest::newRow("no conditions") << Mode::NoConditions << "7" << "" << without << without << Verdict::Accepted << 6;
    QTest::newRow("by name") << Mode::ByName << "" << "" << without << without << Verdict::Accepted << 6;
    QTest::newRow("no mode") << Mode::None << "7" << "" << without << without << Verdict::Untested << 6;
    // Fewer numbers shown: only they are tested, whatever the positions past
    // them hold.
    QTest::newRow("r1 in a position not shown") << Mode::MustContain << "7" << "" << with7 << with7 << Verdict::Rejected << 1;
    // Shown 2 with with7and12 keeps {1, 7}, and with7 keeps {3, 7}, so 7 is in both. Shown 1 keeps
    // only 3, which is why the row above is rejected.
    QTest::newRow("r1 among two shown") << Mode::MustContain << "7" << "" << with7 << with7and12 << Verdict::Accepted << 2;
    QTest::newRow("r2 of a pair not shown") << Mode::MustContain << "7" << "12" << without << with7and12 << Verdict::Rejected << 2;
    QTest::newRow("pair among three shown") << Mode::MustContain << "7" << "12" << without << with7and12 << Verdict::Accepted << 3;
    QTest::newRow("even among those shown") << Mode::OnlyEven << "" << "" << QList<int>{2, 4, 5, 7, 9, 11} << odd << Verdict::Accepted << 2;
    // With three shown, the zeros in positions four to six are never looked at.
    QTest::newRow("odd among those shown") << Mode::OnlyOdd << "" << "" << QList<int>{1, 3, 5, 0, 0, 0} << mixed << Verdict::Accepted << 3;
    QTest::newRow("odd not among those shown") << Mode::OnlyOdd << "" << "" << QList<int>{1, 3, 4, 5, 7, 9} << without << Verdict::Rejected << 3;
    // With nothing shown, no series can hold the required number, so the draw is rejected rather
    // than untested.
    QTest::newRow("required, none shown") << Mode::MustContain << "7" << "" << with7 << with7 << Verdict::Rejected << 0;
}

// Each row's lists go through seriesOf, so the lists never need a full length.
void AcceptanceTest::shouldTestTheDrawMode()
{
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(QList<int>, one);
    QFETCH(QList<int>, two);
    QFETCH(Verdict, verdict);
    QFETCH(int, shown);
    QCOMPARE(acceptanceTest(conditionsOf(mode, r1, r2, shown), seriesOf(one), seriesOf(two)), verdict);
}

// The rows set the thresholds. The range must hold at least seven numbers, whatever the mode or
// shown count: 1 to 7 passes, 1 to 6 fails, and so does 2 to 5 with three shown. OnlyEven and
// OnlyOdd need as many numbers of that parity in the range as are shown.
void AcceptanceTest::shouldRefuseDrawsThatCannotFinish_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<Feasibility>("feasibility");
    QTest::addColumn<int>("shown");

    QTest::newRow("defaults") << Mode::NoConditions << "" << "" << 1 << 49 << Feasibility::Feasible << 6;
    QTest::newRow("seven numbers") << Mode::NoConditions << "" << "" << 1 << 7 << Feasibility::Feasible << 6;
    QTest::newRow("six numbers") << Mode::NoConditions << "" << "" << 1 << 6 << Feasibility::RangeTooSmall << 6;
    // A reversed range counts as too small, not as empty or as an error.
    QTest::newRow("low above high") << Mode::ByName << "" << "" << 49 << 1 << Feasibility::RangeTooSmall << 6;
    QTest::newRow("narrow range whatever the mode") << Mode::None << "" << "" << 3 << 3 << Feasibility::RangeTooSmall << 6;
    QTest::newRow("negative range") << Mode::NoConditions << "" << "" << -9 << -3 << Feasibility::Feasible << 6;
    QTest::newRow("required in range") << Mode::MustContain << "7" << "" << 1 << 49 << Feasibility::Feasible << 6;
    QTest::newRow("required above range") << Mode::MustContain << "50" << "" << 1 << 49 << Feasibility::RequiredOutOfRange << 6;
    QTest::newRow("required below range") << Mode::MustContain << "" << "5" << 10 << 20 << Feasibility::RequiredOutOfRange << 6;
    QTest::newRow("second required outside") << Mode::MustContain << "7" << "60" << 1 << 49 << Feasibility::RequiredOutOfRange << 6;
    // The value passes the text reading but lies beyond any qint16 bound, and it is reported as
    // out of range.
    QTest::newRow("required beyond 16 bits") << Mode::MustContain << "99999" << "" << 1 << 49 << Feasibility::RequiredOutOfRange << 6;
    // A negative r1 makes the whole set untested, as in the acceptance rows. So r2 of 80, outside
    // 1 to 49, brings no refusal.
    QTest::newRow("negative required is untested") << Mode::MustContain << "-99999" << "80" << 1 << 49 << Feasibility::Feasible << 6;
    // The required numbers matter only in MustContain.
    QTest::newRow("required outside, other mode") << Mode::OnlyOdd << "50" << "" << 1 << 49 << Feasibility::Feasible << 6;
    QTest::newRow("six even numbers") << Mode::OnlyEven << "" << "" << 1 << 13 << Feasibility::Feasible << 6;
    QTest::newRow("five even numbers") << Mode::OnlyEven << "" << "" << 1 << 11 << Feasibility::TooFewEven << 6;
    QTest::newRow("six odd numbers") << Mode::OnlyOdd << "" << "" << 1 << 11 << Feasibility::Feasible << 6;
    // 2 to 11 holds the odd numbers 3, 5, 7, 9 and 11, five against six shown.
    QTest::newRow("five odd numbers") << Mode::OnlyOdd << "" << "" << 2 << 11 << Feasibility::TooFewOdd << 6;
    // -5 to 5 holds -5, -3, -1, 1, 3 and 5: six odd numbers.
    QTest::newRow("odd numbers below 0 count") << Mode::OnlyOdd << "" << "" << -5 << 5 << Feasibility::Feasible << 6;
    QTest::newRow("required in a huge range") << Mode::MustContain << "7" << "" << 1 << 32000 << Feasibility::TooUnlikely << 6;
    // An even-only draw over the whole qint16 span is half likely per number, so it isn't refused
    // as unlikely.
    QTest::newRow("even in a huge range") << Mode::OnlyEven << "" << "" << -32768 << 32767 << Feasibility::Feasible << 6;
    QTest::newRow("two required in a wide range") << Mode::MustContain << "7" << "12" << 1 << 99 << Feasibility::Feasible << 6;
    QTest::newRow("two required in a huge range") << Mode::MustContain << "7" << "12" << 1 << 2000 << Feasibility::TooUnlikely << 6;
    // What a series of fewer numbers can hold.
    QTest::newRow("two required, one shown") << Mode::MustContain << "7" << "12" << 1 << 49 << Feasibility::TooFewShown << 1;
    QTest::newRow("one required, none shown") << Mode::MustContain << "" << "7" << 1 << 49 << Feasibility::TooFewShown << 0;
    // A number required twice is counted once against the shown count.
    QTest::newRow("7 twice, one shown") << Mode::MustContain << "7" << "7" << 1 << 49 << Feasibility::Feasible << 1;
    QTest::newRow("two required, two shown") << Mode::MustContain << "7" << "12" << 1 << 49 << Feasibility::Feasible << 2;
    QTest::newRow("outside the range comes first") << Mode::MustContain << "7" << "60" << 1 << 49 << Feasibility::RequiredOutOfRange << 1;
    // With one shown, a required number has to be the single shown number of each series. From the
    // existing comment's figures that is 1/N², so the refusal bound lies between 1 in 9,801 (1 to
    // 99) and 1 in 10,201 (1 to 101).
    QTest::newRow("one shown, 1 to 99") << Mode::MustContain << "7" << "" << 1 << 99 << Feasibility::Feasible << 1;
    QTest::newRow("one shown, 1 to 101") << Mode::MustContain << "7" << "" << 1 << 101 << Feasibility::TooUnlikely << 1;
    // Five even numbers (2 to 10) are enough once only five are shown.
    QTest::newRow("five even numbers, five shown") << Mode::OnlyEven << "" << "" << 1 << 11 << Feasibility::Feasible << 5;
    QTest::newRow("five odd numbers, three shown") << Mode::OnlyOdd << "" << "" << 2 << 11 << Feasibility::Feasible << 3;
    // 2 to 5 has four numbers, below seven, and that check wins over the two odd numbers.
    QTest::newRow("two odd numbers, three shown") << Mode::OnlyOdd << "" << "" << 2 << 5 << Feasibility::RangeTooSmall << 3;
    QTest::newRow("three odd numbers, four shown") << Mode::OnlyOdd << "" << "" << 2 << 8 << Feasibility::TooFewOdd << 4;
    QTest::newRow("three odd numbers, three shown") << Mode::OnlyOdd << "" << "" << 2 << 8 << Feasibility::Feasible << 3;
    // With nothing shown, the parity needs no numbers at all.
    QTest::newRow("even, none shown") << Mode::OnlyEven << "" << "" << 1 << 7 << Feasibility::Feasible << 0;
}

// The ints are cast to qint16; every row's bounds lie within -32768 to 32767.
void AcceptanceTest::shouldRefuseDrawsThatCannotFinish()
{
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(Feasibility, feasibility);
    QFETCH(int, shown);
    QCOMPARE(checkFeasibility(conditionsOf(mode, r1, r2, shown), Range{qint16(low), qint16(high)}), feasibility);
}

// Each row gives a case the generator can finish quickly enough to measure its rate against the
// prediction.
void AcceptanceTest::shouldPredictTheAcceptanceRate_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("list"); // the numbers left out, "" for none

    // The rows with an empty list give the same prediction whether it is counted over the pool or
    // the range.
    QTest::newRow("even 1 to 49") << Mode::OnlyEven << "" << "" << 1 << 49 << 6 << "";
    QTest::newRow("odd 1 to 49") << Mode::OnlyOdd << "" << "" << 1 << 49 << 6 << "";
    QTest::newRow("even -3 to 10") << Mode::OnlyEven << "" << "" << -3 << 10 << 6 << "";
    QTest::newRow("odd 1 to 13") << Mode::OnlyOdd << "" << "" << 1 << 13 << 6 << "";
    QTest::newRow("must contain 7") << Mode::MustContain << "7" << "" << 1 << 49 << 6 << "";
    QTest::newRow("must contain 7 and 12") << Mode::MustContain << "7" << "12" << 1 << 49 << 6 << "";
    QTest::newRow("must contain 7 and 7") << Mode::MustContain << "7" << "7" << 1 << 49 << 6 << "";
    QTest::newRow("must contain 3 in 1 to 7") << Mode::MustContain << "3" << "" << 1 << 7 << 6 << "";
    QTest::newRow("even 1 to 49, three shown") << Mode::OnlyEven << "" << "" << 1 << 49 << 3 << "";
    QTest::newRow("odd 2 to 11, five shown") << Mode::OnlyOdd << "" << "" << 2 << 11 << 5 << "";
    QTest::newRow("must contain 7, two shown") << Mode::MustContain << "7" << "" << 1 << 20 << 2 << "";
    QTest::newRow("must contain 7 and 12, two shown") << Mode::MustContain << "7" << "12" << 1 << 20 << 2 << "";
    QTest::newRow("must contain 7 and 7, one shown") << Mode::MustContain << "7" << "7" << 1 << 20 << 1 << "";

    // The "too unlikely" refusal counts what is left: over 1..49 less these
    // twenty, the even numbers left are 14 of 29, the odd ones 15.
    const QString twenty = QStringLiteral("1 3 7 10-12 13 17 21 22 28 30 33 35 39 40 41 44 47 49");
    QTest::newRow("even, twenty left out") << Mode::OnlyEven << "" << "" << 1 << 49 << 6 << twenty;
    QTest::newRow("odd, four shown, twenty left out") << Mode::OnlyOdd << "" << "" << 1 << 49 << 4 << twenty;
    QTest::newRow("must contain 5, twenty left out") << Mode::MustContain << "5" << "" << 1 << 49 << 6 << twenty;
    QTest::newRow("must contain 5 and 9, twenty left out") << Mode::MustContain << "5" << "9" << 1 << 49 << 6
                                                           << twenty;
    // 1-31 takes away odd and even numbers alike, leaving 32 to 49: nine even numbers among
    // eighteen.
    QTest::newRow("even, most odd ones left out") << Mode::OnlyEven << "" << "" << 1 << 49 << 6 << "1-31";
}

// The rows of this test are drawn for real, so it is the slowest here.
void AcceptanceTest::shouldPredictTheAcceptanceRate()
{
    // The refusal bound relies on the computed probability: compare it with
    // the rate of real draws.
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, shown);
    QFETCH(QString, list);
    const ConditionSet set = conditionsOf(mode, r1, r2, shown);
    const Range range{qint16(low), qint16(high)};
    // The pool is the range less the listed numbers. Listed numbers outside the range take nothing
    // away.
    NumberPool pool(range, *Exclusions::fromText(list));

    Generator generator([] { return 1000.5f; }, 42);
    NumberSlots numbers{};
    constexpr int attempts = 200000;
    int accepted = 0;
    for (int i = 0; i < attempts; ++i) {
        // Reseeding from the clock on each attempt makes each pair of series come from a fresh
        // seed.
        generator.seedFromClock();
        drawTwoSeries(numbers, pool, generator);
        // Each series is read from its own first slot and cut to the shown count, so the verdict
        // covers the same numbers that acceptanceProbability is told about through the set.
        const OrderedSeries one = takeOrderedSeries(numbers, kSeriesOneFirst, shown);
        const OrderedSeries two = takeOrderedSeries(numbers, kSeriesTwoFirst, shown);
        // The comparison adds 1 for an accepted draw and 0 otherwise.
        accepted += acceptanceTest(set, one, two) == Verdict::Accepted;
    }
    const double p = acceptanceProbability(set, pool);
    // A list that takes numbers away changes what is predicted.
    QVERIFY(list.isEmpty() || p != acceptanceProbability(set, range));
    // This is the binomial standard error of a rate over 200,000 draws. For p = 0.5, sigma is
    // sqrt(0.25 / 200000) ≈ 0.00112, so the rate may stray about 0.0056.
    const double sigma = std::sqrt(p * (1 - p) / attempts);
    const double rate = double(accepted) / attempts;
    // The 1e-9 margin lets a prediction of exactly 0 or 1 pass, since sigma is then 0 and the rate
    // must match it exactly.
    QVERIFY2(std::abs(rate - p) < 5 * sigma + 1e-9,
             qPrintable(QStringLiteral("drawn %1, predicted %2").arg(rate).arg(p)));
}

// Each row names the one refusal expected; the list is read by the same parser the user's text
// goes through.
void AcceptanceTest::shouldRefuseWhatTheListLeavesImpossible_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("list");
    QTest::addColumn<Feasibility>("feasibility");

    using F = Feasibility;
    QTest::newRow("nothing left out") << Mode::NoConditions << "" << "" << 1 << 49 << 6 << "" << F::Feasible;
    QTest::newRow("seven left") << Mode::NoConditions << "" << "" << 1 << 49 << 6 << "8-49" << F::Feasible;
    // 1 to 49 less 7-49 leaves 1 to 6. The seven-number floor also holds for the numbers left,
    // even with one shown.
    QTest::newRow("six left") << Mode::ByName << "" << "" << 1 << 49 << 1 << "7-49" << F::LeftTooSmall;
    // A leading minus is read as the start of a span, so this list covers the whole qint16 span
    // and leaves nothing.
    QTest::newRow("none left") << Mode::NoConditions << "" << "" << 1 << 49 << 6 << "-32768-32767" << F::LeftTooSmall;
    QTest::newRow("the range itself too small first") << Mode::NoConditions << "" << "" << 1 << 6 << 6 << "1-3"
                                                      << F::RangeTooSmall;
    // 8-90 lies wholly past 7, so all seven numbers of the range remain.
    QTest::newRow("list outside a seven-number range") << Mode::NoConditions << "" << "" << 1 << 7 << 6 << "8-90"
                                                       << F::Feasible;
    QTest::newRow("required left out") << Mode::MustContain << "13" << "" << 1 << 49 << 6 << "13 17" << F::RequiredLeftOut;
    QTest::newRow("second required left out") << Mode::MustContain << "5" << "17" << 1 << 49 << 6 << "10-20"
                                              << F::RequiredLeftOut;
    QTest::newRow("required outside the range first") << Mode::MustContain << "13" << "60" << 1 << 49 << 6 << "13"
                                                      << F::RequiredOutOfRange;
    QTest::newRow("required kept") << Mode::MustContain << "12" << "" << 1 << 49 << 6 << "13 17" << F::Feasible;
    QTest::newRow("required left out, other mode") << Mode::OnlyOdd << "13" << "" << 1 << 49 << 6 << "13"
                                                   << F::Feasible;
    // 12-49 leaves 1 to 11, whose even numbers are 2, 4, 6, 8 and 10. Six shown fails, five shown
    // passes.
    QTest::newRow("five even left, six shown") << Mode::OnlyEven << "" << "" << 1 << 49 << 6 << "12-49"
                                               << F::TooFewEvenLeft;
    QTest::newRow("five even left, five shown") << Mode::OnlyEven << "" << "" << 1 << 49 << 5 << "12-49"
                                                << F::Feasible;
    QTest::newRow("too few even in the range first") << Mode::OnlyEven << "" << "" << 1 << 11 << 6 << "2"
                                                     << F::TooFewEven;
    // The list takes 23 of the 25 odd numbers, leaving only 47 and 49.
    QTest::newRow("odd ones left out") << Mode::OnlyOdd << "" << "" << 1 << 49 << 6
                                       << "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41 43 45"
                                       << F::TooFewOddLeft;
    // What is left is -20 to -1, with ten odd numbers from -19 to -1.
    QTest::newRow("negative odd ones left") << Mode::OnlyOdd << "" << "" << -20 << 20 << 6 << "0-20"
                                            << F::Feasible;
    // Too unlikely over the whole range, not over the numbers left: with one
    // shown, 1 in 3,600 over 60 numbers, but 1 in 40,000 over 200.
    QTest::newRow("must contain, likelier once many are left out")
        << Mode::MustContain << "7" << "" << 1 << 200 << 1 << "61-200" << F::Feasible;
    QTest::newRow("must contain, too unlikely without the list")
        << Mode::MustContain << "7" << "" << 1 << 200 << 1 << "" << F::TooUnlikely;

    // Rows that meet two or more refusals at once; the one told is the first
    // in the user's guide: the range and the conditions over the whole range
    // (too small, a required number outside it, more required numbers than
    // shown, too few even or odd numbers), then the list (too few left, a
    // required number left out, too few even or odd left), then "too
    // unlikely", counted over the numbers left.
    const Mode must = Mode::MustContain;
    // The comparison the rows below rely on is the order of checks. These rows each set one
    // refusal against a later one.
    QTest::newRow("range too small, before a required number outside it")
        << must << "50" << "" << 1 << 6 << 6 << "" << F::RangeTooSmall;
    QTest::newRow("range too small, before too few even numbers")
        << Mode::OnlyEven << "" << "" << 1 << 6 << 6 << "2" << F::RangeTooSmall;
    QTest::newRow("required outside, before more required than shown and one left out")
        << must << "7" << "60" << 1 << 49 << 1 << "7" << F::RequiredOutOfRange;
    // One shown can't hold two required numbers, which is told before the list taking 5 away.
    QTest::newRow("more required than shown, before a required number left out")
        << must << "5" << "7" << 1 << 49 << 1 << "5" << F::TooFewShown;
    QTest::newRow("more required than shown, before too few left")
        << must << "8" << "9" << 1 << 10 << 1 << "1-5" << F::TooFewShown;
    // Nothing shown already refuses any required number, so the list taking 7 away is not what is
    // reported.
    QTest::newRow("a required number and none shown, before it is left out")
        << must << "7" << "" << 1 << 49 << 0 << "7" << F::TooFewShown;
    QTest::newRow("too few even, before too few left")
        << Mode::OnlyEven << "" << "" << 1 << 11 << 6 << "1-6" << F::TooFewEven;
    QTest::newRow("too few odd, before too few odd left")
        << Mode::OnlyOdd << "" << "" << 2 << 11 << 6 << "3" << F::TooFewOdd;
    // The list leaves 1 to 6, six numbers, which is reported before 13 being left out.
    QTest::newRow("too few left, before a required number left out")
        << must << "13" << "" << 1 << 49 << 6 << "7-49" << F::LeftTooSmall;
    QTest::newRow("too few left, before too few even left")
        << Mode::OnlyEven << "" << "" << 1 << 49 << 6 << "7-49" << F::LeftTooSmall;
    QTest::newRow("a required number left out, before too unlikely over the range")
        << must << "7" << "" << 1 << 200 << 1 << "7" << F::RequiredLeftOut;

    // "Too unlikely" comes last and counts what the list leaves.
    QString evenTo70;
    // The list holds the 35 even numbers 2 to 70. Over 1 to 90 it leaves 55 numbers with ten even
    // ones (72 to 90): enough by count, yet too unlikely to draw six.
    for (int n = 2; n <= 70; n += 2)
        evenTo70 += QString::number(n) + u' ';
    QTest::newRow("too unlikely once the list is left out")
        << Mode::OnlyEven << "" << "" << 1 << 90 << 6 << evenTo70.trimmed() << F::TooUnlikelyLeft;
    // Too unlikely over the whole range is reported as owed to the range, not to the list, even
    // though the list also takes numbers away.
    QTest::newRow("too unlikely over the range and with the list")
        << must << "7" << "" << 1 << 32000 << 6 << "100-200" << F::TooUnlikely;
    // A list wholly outside the range changes nothing, so the refusal stays the range's own.
    QTest::newRow("too unlikely, the list outside the range")
        << must << "7" << "" << 1 << 200 << 1 << "300-400" << F::TooUnlikely;
    QTest::newRow("too unlikely over the range, likely with the list")
        << must << "7" << "" << 1 << 200 << 1 << "61-200" << F::Feasible;
}

// Besides the expected result, each row checks that the list-owed kinds are exactly the five *Left
// values, and that the list never changes a refusal that the range already earns.
void AcceptanceTest::shouldRefuseWhatTheListLeavesImpossible()
{
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, shown);
    QFETCH(QString, list);
    QFETCH(Feasibility, feasibility);
    const ConditionSet set = conditionsOf(mode, r1, r2, shown);
    const NumberPool pool(Range{qint16(low), qint16(high)}, *Exclusions::fromText(list));
    QCOMPARE(checkFeasibility(set, pool), feasibility);
    QCOMPARE(isOwedToLeftOut(feasibility), feasibility == Feasibility::LeftTooSmall
                                               || feasibility == Feasibility::RequiredLeftOut
                                               || feasibility == Feasibility::TooFewEvenLeft
                                               || feasibility == Feasibility::TooFewOddLeft
                                               || feasibility == Feasibility::TooUnlikelyLeft);
    // Without the list, never a refusal owed to it; a refusal the conditions
    // earn over the whole range is the one they earn without the list.
    const Feasibility without = checkFeasibility(set, Range{qint16(low), qint16(high)});
    // Checked against a bare range, the result can never be one of the kinds that name the list.
    QVERIFY(!isOwedToLeftOut(without));
    // Feasible is left out here: a set feasible with the list may still be refused without it, as
    // the 1 to 200 row with 61-200 shows.
    if (!isOwedToLeftOut(feasibility) && feasibility != Feasibility::Feasible)
        QCOMPARE(without, feasibility);
}

QTEST_GUILESS_MAIN(AcceptanceTest)
#include "tst_acceptance.moc"
