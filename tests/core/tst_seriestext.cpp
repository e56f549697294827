// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/seriestext.h"

#include <QTest>

Q_DECLARE_METATYPE(HistoryPair)

namespace {

// A record of the numbers a series showed, one to six of them.
HistoryRecord record(int series, const QList<int> &numbers, std::optional<qint16> jolly, int colour)
{
    HistoryRecord r;
    r.series = series;
    std::copy(numbers.begin(), numbers.end(), r.numbers.begin());
    r.shown = int(numbers.size());
    r.jolly = jolly;
    r.colour = colour;
    return r;
}

HistoryRecord withExtras(HistoryRecord r, const QList<int> &extras)
{
    r.colour = 0;
    r.extraCount = int(extras.size());
    for (qsizetype i = 0; i < extras.size(); ++i)
        r.extras[i] = qint16(extras[i]);
    return r;
}

} // namespace

// The text that Copy puts on the clipboard.
class SeriesTextTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldWriteOneLinePerSeries_data();
    void shouldWriteOneLinePerSeries();
};

void SeriesTextTest::shouldWriteOneLinePerSeries_data()
{
    QTest::addColumn<HistoryPair>("pair");
    QTest::addColumn<QString>("text");

    QTest::newRow("Jolly shown")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, 7, 0), record(2, {1, 2, 9, 30, 31, 49}, 12, 0)}
        << "3 11 19 24 38 45 + 7\n1 2 9 30 31 49 + 12";
    QTest::newRow("colour mode: no seventh")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, {}, 4), record(2, {1, 2, 9, 30, 31, 49}, {}, 6)}
        << "3 11 19 24 38 45\n1 2 9 30 31 49";
    // Only the numbers the window showed.
    QTest::newRow("three shown, Jolly")
        << HistoryPair{record(1, {11, 38, 45}, 7, 0), record(2, {2, 9, 49}, 12, 0)} << "11 38 45 + 7\n2 9 49 + 12";
    QTest::newRow("one shown, colour") << HistoryPair{record(1, {38}, {}, 4), record(2, {31}, {}, 6)} << "38\n31";
    QTest::newRow("none shown, Jolly") << HistoryPair{record(1, {}, 7, 0), record(2, {}, 12, 0)} << "+ 7\n+ 12";
    QTest::newRow("wide range, negative numbers")
        << HistoryPair{record(1, {-20, -3, 0, 100, 999, 32767}, -1, 0), record(2, {-32768, 1, 2, 3, 4, 5}, 0, 0)}
        << "-20 -3 0 100 999 32767 + -1\n-32768 1 2 3 4 5 + 0";
    // The extras after the main numbers, as lotteries print them; an extra
    // may equal a main number.
    QTest::newRow("two stars")
        << HistoryPair{withExtras(record(1, {5, 12, 23, 34, 45}, {}, 0), {2, 9}),
                       withExtras(record(2, {1, 2, 3, 4, 5}, {}, 0), {5, 12})}
        << "5 12 23 34 45 + 2 9\n1 2 3 4 5 + 5 12";
    QTest::newRow("one extra") << HistoryPair{withExtras(record(1, {1, 20, 33, 40, 69}, {}, 0), {26}),
                                              withExtras(record(2, {7, 8, 9, 10, 11}, {}, 0), {1})}
                               << "1 20 33 40 69 + 26\n7 8 9 10 11 + 1";
}

void SeriesTextTest::shouldWriteOneLinePerSeries()
{
    QFETCH(HistoryPair, pair);
    QFETCH(QString, text);
    QCOMPARE(seriesText(pair), text);
}

QTEST_APPLESS_MAIN(SeriesTextTest)
#include "tst_seriestext.moc"
