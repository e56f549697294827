// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/exclusions.h"

#include <QTest>

#include <algorithm>

// The list of numbers left out: how it is read and written, and the pool of
// the numbers left that a draw takes from.
class ExclusionsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldReadAList_data();
    void shouldReadAList();
    void shouldNameWhatItCannotRead_data();
    void shouldNameWhatItCannotRead();
    void shouldKeepAHugeRangeAsOneRun();
    void shouldCountWhatARangeLeavesOut_data();
    void shouldCountWhatARangeLeavesOut();
    void shouldPoolTheNumbersLeftInOrder_data();
    void shouldPoolTheNumbersLeftInOrder();
};

void ExclusionsTest::shouldReadAList_data()
{
    QTest::addColumn<QString>("text");
    // The canonical text lists runs sorted, with touching and overlapping ones joined and single
    // blanks between them.
    QTest::addColumn<QString>("canonical");

    QTest::newRow("empty") << "" << "";
    // Blanks, commas, semicolons, tabs, CR and LF all separate entries.
    QTest::newRow("only separators") << " ,; \t\r\n" << "";
    QTest::newRow("the example") << "13 17 40-45" << "13 17 40-45";
    QTest::newRow("commas, semicolons, tabs, lines") << "13,17;40-45\t50\r\n60" << "13 17 40-45 50 60";
    QTest::newRow("blanks around a dash") << "40 - 45" << "40-45";
    QTest::newRow("blank after the dash only") << "40- 45" << "40-45";
    QTest::newRow("en dash") << QString::fromUtf8("40–45") << "40-45";
    QTest::newRow("reversed range") << "45-40" << "40-45";
    QTest::newRow("sorted") << "30 2 17" << "2 17 30";
    QTest::newRow("duplicates") << "7 7 7" << "7";
    QTest::newRow("overlapping ranges") << "1-10 5-20 15" << "1-20";
    QTest::newRow("touching numbers join") << "1 2 3 5" << "1-3 5";
    QTest::newRow("touching ranges join") << "1-4 5-9" << "1-9";
    QTest::newRow("range inside another") << "1-50 10-20" << "1-50";
    QTest::newRow("a range of one") << "8-8" << "8";
    // Leading zeros are dropped, including inside a range.
    QTest::newRow("leading zeros") << "007 0040-045" << "7 40-45";
    QTest::newRow("negative number") << "-5" << "-5";
    // The first minus is a sign, the dash joins the two ends, and the next minus is the end's
    // sign.
    QTest::newRow("negative range") << "-5--1" << "-5--1";
    QTest::newRow("range across 0") << "-3-3" << "-3-3";
    QTest::newRow("reversed negative range") << "-1 - -5" << "-5--1";
    // A minus after a blank with no blank behind it starts a negative number. "40 -45" is
    // therefore two numbers, unlike "40 - 45" and "40- 45".
    QTest::newRow("a sign after a blank starts a number") << "40 -45" << "-45 40";
    QTest::newRow("minus zero") << "-0" << "0";
    QTest::newRow("16-bit ends") << "-32768 32767" << "-32768 32767";
    // Reversing the widest range still gives the one run from -32768 to 32767.
    QTest::newRow("the whole 16-bit range") << "32767--32768" << "-32768-32767";
}

void ExclusionsTest::shouldReadAList()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    // parse gives runs, a problem and the piece it stumbled on. fromText yields a list only where
    // parse finds no problem.
    const Exclusions::Parsed parsed = Exclusions::parse(text);
    QCOMPARE(parsed.problem, Exclusions::Problem::None);
    QCOMPARE(parsed.piece, QString());
    const std::optional<Exclusions> list = Exclusions::fromText(text);
    QVERIFY(list);
    QCOMPARE(list->runs(), parsed.runs);
    QCOMPARE(list->text(), canonical);
    // What it writes reads back as the same list.
    QCOMPARE(Exclusions::fromText(list->text()), list);
}

void ExclusionsTest::shouldNameWhatItCannotRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Exclusions::Problem>("problem");
    QTest::addColumn<QString>("piece");

    using P = Exclusions::Problem;
    QTest::newRow("a word") << "13 abc 17" << P::Unreadable << "abc";
    QTest::newRow("letters after a number") << "13 17x 20" << P::Unreadable << "17x";
    QTest::newRow("letter O for zero") << "4O" << P::Unreadable << "4O";
    QTest::newRow("open range") << "13 40-" << P::Unreadable << "40-";
    QTest::newRow("open range before a comma") << "40-,13" << P::Unreadable << "40-";
    QTest::newRow("range of a word") << "40-x" << P::Unreadable << "40-x";
    QTest::newRow("three numbers in a range") << "1-2-3" << P::Unreadable << "1-2-3";
    // A dash with no end takes the number before it and the trailing blank into the piece.
    QTest::newRow("a lone dash") << "13 - " << P::Unreadable << "13 - ";
    QTest::newRow("a double minus") << "--5" << P::Unreadable << "--5";
    QTest::newRow("plus sign") << "+5" << P::Unreadable << "+5";
    QTest::newRow("fraction") << "4.5" << P::Unreadable << "4.5";
    // The piece stops at the blank, so only "4." is named.
    QTest::newRow("full stop as separator") << "4. 5" << P::Unreadable << "4.";
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("١٣") << P::Unreadable << QString::fromUtf8("١٣");
    // Only the first problem is reported: the word comes before the too-large number.
    QTest::newRow("first of several problems") << "x 70000" << P::Unreadable << "x";
    QTest::newRow("above 16 bits") << "13 32768" << P::OutOfLimits << "32768";
    QTest::newRow("below 16 bits") << "-32769" << P::OutOfLimits << "-32769";
    QTest::newRow("range end above 16 bits") << "1-2000000000" << P::OutOfLimits << "1-2000000000";
    // When a range's start is out of limits, only the start is named. An end out of limits names
    // the whole range.
    QTest::newRow("range start below 16 bits") << "-40000-5" << P::OutOfLimits << "-40000";
    // A piece longer than 30 characters is cut to 30 and ends in an ellipsis, U+2026.
    QTest::newRow("endless digits") << QString(40, u'9') << P::OutOfLimits << QString(30, u'9') + QChar(0x2026);
    QTest::newRow("a long word is cut") << QString(50, u'x') << P::Unreadable << QString(30, u'x') + QChar(0x2026);
}

void ExclusionsTest::shouldNameWhatItCannotRead()
{
    QFETCH(QString, text);
    QFETCH(Exclusions::Problem, problem);
    QFETCH(QString, piece);
    const Exclusions::Parsed parsed = Exclusions::parse(text);
    QCOMPARE(parsed.problem, problem);
    QCOMPARE(parsed.piece, piece);
    // A failed parse gives no runs at all.
    QVERIFY(parsed.runs.empty());
    QVERIFY(!Exclusions::fromText(text));
}

void ExclusionsTest::shouldKeepAHugeRangeAsOneRun()
{
    // The 5 lies inside the widest run and merges into it. The count of 65536 needs an int, since
    // it exceeds 16 bits.
    const Exclusions list = *Exclusions::fromText(u"-32768-32767 5");
    QCOMPARE(list.runs().size(), size_t(1));
    QCOMPARE(list.countIn(Range{-32768, 32767}), 65536);
    QVERIFY(list.contains(-32768) && list.contains(0) && list.contains(32767));
}

void ExclusionsTest::shouldCountWhatARangeLeavesOut_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("even");

    QTest::newRow("none") << "" << 1 << 49 << 0 << 0;
    // 13, 17 and 40 to 45 make 2 + 6 = 8 numbers, and 40, 42 and 44 are the 3 even ones.
    QTest::newRow("all inside") << "13 17 40-45" << 1 << 49 << 8 << 3;
    QTest::newRow("all outside") << "50-90 0 -3" << 1 << 49 << 0 << 0;
    // Only 1 to 3 and 45 to 49 fall inside, 3 + 5 = 8 numbers. The even ones are 2, 46 and 48.
    QTest::newRow("across both ends") << "-5-3 45-60" << 1 << 49 << 8 << 3;
    // -9 to -2 is 8 numbers, and the even ones are -8, -6, -4 and -2.
    QTest::newRow("negative numbers") << "-9--2" << -10 << 10 << 8 << 4;
    // A range with low above high counts nothing, and the loop by hand does not run at all.
    QTest::newRow("range upside down") << "1-49" << 49 << 1 << 0 << 0;
}

void ExclusionsTest::shouldCountWhatARangeLeavesOut()
{
    QFETCH(QString, list);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, count);
    QFETCH(int, even);
    const Exclusions exclusions = *Exclusions::fromText(list);
    const Range range{qint16(low), qint16(high)};
    QCOMPARE(exclusions.countIn(range), count);
    QCOMPARE(exclusions.evenCountIn(range), even);
    // Against the numbers one by one.
    int byHand = 0, evenByHand = 0;
    for (int n = low; n <= high; ++n) {
        byHand += exclusions.contains(n);
        evenByHand += exclusions.contains(n) && n % 2 == 0;
    }
    QCOMPARE(byHand, count);
    QCOMPARE(evenByHand, even);
}

void ExclusionsTest::shouldPoolTheNumbersLeftInOrder_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    QTest::newRow("nothing left out") << "" << 1 << 49;
    QTest::newRow("outside the range only") << "60-70" << 1 << 49;
    QTest::newRow("the example") << "13 17 40-45" << 1 << 49;
    // A run beyond the range after one inside it: the pool still ends at
    // the range's end.
    QTest::newRow("a run beyond the high end") << "13 60" << 1 << 49;
    QTest::newRow("a run below the low end") << "-5 13" << 1 << 49;
    QTest::newRow("both ends") << "1-3 47-49" << 1 << 49;
    // -20 to -10 lies wholly below -6, and -5 to 2 crosses the low end. The pool is therefore -6
    // followed by 3 to 20.
    QTest::newRow("before and across the low end") << "-20--10 -5-2" << -6 << 20;
    QTest::newRow("every other number") << "2 4 6 8 10 12 14 16 18 20" << 1 << 21;
    // Leaves 43 to 49 in the pool, seven numbers.
    QTest::newRow("all but seven") << "1-42" << 1 << 49;
    QTest::newRow("widest range, ends left out") << "-32768 32767" << -32768 << 32767;
}

void ExclusionsTest::shouldPoolTheNumbersLeftInOrder()
{
    QFETCH(QString, list);
    QFETCH(int, low);
    QFETCH(int, high);
    const Exclusions exclusions = *Exclusions::fromText(list);
    const Range range{qint16(low), qint16(high)};
    // The pool holds the range's numbers that are not left out, and at(i) is the i-th of them in
    // ascending order.
    const NumberPool pool(range, exclusions);
    std::vector<int> left;
    for (int n = low; n <= high; ++n) {
        if (!exclusions.contains(n))
            left.push_back(n);
    }
    QCOMPARE(pool.size(), int(left.size()));
    // For the example, range 1 to 49 has size 49 and 8 numbers are left out, so the pool holds 41.
    QCOMPARE(pool.leftOutCount(), range.size() - int(left.size()));
    QCOMPARE(pool.evenCount(), int(std::ranges::count_if(left, [](int n) { return n % 2 == 0; })));
    // The pool is contiguous exactly when nothing inside the range is left out, as in "outside the
    // range only".
    QCOMPARE(pool.isContiguous(), exclusions.countIn(range) == 0);
    for (int i = 0; i < pool.size(); ++i) {
        if (pool.at(i) != left[size_t(i)])
            QFAIL(qPrintable(QStringLiteral("number %1 of the pool is %2, not %3").arg(i).arg(pool.at(i)).arg(left[size_t(i)])));
    }
    // Probes just outside both ends too. For the widest range these are -32769 and 32768, beyond
    // 16 bits.
    for (const int n : {low - 1, low, 13, 40, high, high + 1})
        QCOMPARE(pool.contains(n), range.contains(n) && !exclusions.contains(n));
}

QTEST_GUILESS_MAIN(ExclusionsTest)
#include "tst_exclusions.moc"
