// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/seriestext.h"

#include <QTest>

Q_DECLARE_METATYPE(HistoryPair)

namespace {

HistoryRecord record(int series, OrderedSeries numbers, std::optional<qint16> jolly, int colour)
{
    HistoryRecord r;
    r.series = series;
    r.numbers = numbers;
    r.jolly = jolly;
    r.colour = colour;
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
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("Jolly shown")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, 7, 0), record(2, {1, 2, 9, 30, 31, 49}, 12, 0)}
        << 6 << "3 11 19 24 38 45 + 7\n1 2 9 30 31 49 + 12";
    QTest::newRow("colour mode: no seventh")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, {}, 4), record(2, {1, 2, 9, 30, 31, 49}, {}, 6)}
        << 6 << "3 11 19 24 38 45\n1 2 9 30 31 49";
    // Only the slots the window shows: the smallest numbers.
    QTest::newRow("three shown, Jolly")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, 7, 0), record(2, {1, 2, 9, 30, 31, 49}, 12, 0)}
        << 3 << "3 11 19 + 7\n1 2 9 + 12";
    QTest::newRow("one shown, colour")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, {}, 4), record(2, {1, 2, 9, 30, 31, 49}, {}, 6)}
        << 1 << "3\n1";
    QTest::newRow("none shown, Jolly")
        << HistoryPair{record(1, {3, 11, 19, 24, 38, 45}, 7, 0), record(2, {1, 2, 9, 30, 31, 49}, 12, 0)}
        << 0 << "+ 7\n+ 12";
    QTest::newRow("wide range, negative numbers")
        << HistoryPair{record(1, {-20, -3, 0, 100, 999, 32767}, -1, 0), record(2, {-32768, 1, 2, 3, 4, 5}, 0, 0)}
        << 6 << "-20 -3 0 100 999 32767 + -1\n-32768 1 2 3 4 5 + 0";
}

void SeriesTextTest::shouldWriteOneLinePerSeries()
{
    QFETCH(HistoryPair, pair);
    QFETCH(int, shown);
    QFETCH(QString, text);
    QCOMPARE(seriesText(pair, shown), text);
}

QTEST_APPLESS_MAIN(SeriesTextTest)
#include "tst_seriestext.moc"
