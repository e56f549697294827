// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/conditionset.h"
#include "core/text/textvalue.h"

#include <QTest>

#include <cmath>

class TextValueTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldReadLeadingNumber_data();
    void shouldReadLeadingNumber();
    void shouldRoundHalfToEven_data();
    void shouldRoundHalfToEven();
    void shouldDeriveRangeFromBounds();
};

void TextValueTest::shouldReadLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("plain") << "49" << 49.0;
    QTest::newRow("leading blank") << " 7" << 7.0;
    QTest::newRow("leading tab") << "\t12" << 12.0;
    QTest::newRow("trailing letters") << "4x" << 4.0;
    QTest::newRow("leading letter") << "x4" << 0.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+8" << 8.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("point without digits") << "5." << 5.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("blank inside ends it") << "1 2" << 1.0;
    QTest::newRow("comma is not a point") << "3,7" << 3.0;
    QTest::newRow("exponent is not read") << "1e3" << 1.0;
    QTest::newRow("hex is not read") << "0x1A" << 0.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("beyond 16 bits") << "40000" << 40000.0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("٣") << 0.0;
}

void TextValueTest::shouldReadLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(TextValue(text), value);
}

void TextValueTest::shouldRoundHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("rounded");

    QTest::newRow("2.5 to even below") << 2.5 << true << 2;
    QTest::newRow("3.5 to even above") << 3.5 << true << 4;
    QTest::newRow("-2.5 to even") << -2.5 << true << -2;
    QTest::newRow("-3.5 to even") << -3.5 << true << -4;
    QTest::newRow("below half") << 2.49 << true << 2;
    QTest::newRow("above half") << 2.51 << true << 3;
    QTest::newRow("0.5 to zero") << 0.5 << true << 0;
    QTest::newRow("largest") << 32767.0 << true << 32767;
    QTest::newRow("smallest") << -32768.0 << true << -32768;
    QTest::newRow("32767.4 still fits") << 32767.4 << true << 32767;
    QTest::newRow("32767.5 rounds out") << 32767.5 << false << 0;
    QTest::newRow("-32768.5 rounds to even inside") << -32768.5 << true << -32768;
    QTest::newRow("40000 overflows") << 40000.0 << false << 0;
    QTest::newRow("-40000 overflows") << -40000.0 << false << 0;
    QTest::newRow("infinity overflows") << double(INFINITY) << false << 0;
    QTest::newRow("NaN overflows") << double(NAN) << false << 0;
}

void TextValueTest::shouldRoundHalfToEven()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(int, rounded);
    const auto result = roundToInt16(value);
    QCOMPARE(result.has_value(), fits);
    if (fits)
        QCOMPARE(int(*result), rounded);
}

void TextValueTest::shouldDeriveRangeFromBounds()
{
    ConditionSet set;
    QCOMPARE(rangeOf(set), (Range{1, 49}));
    set.LowBound = QStringLiteral("2.5");
    set.HighBound = QStringLiteral("20.5x");
    QCOMPARE(rangeOf(set), (Range{2, 20}));
    set.HighBound = QString(400, u'9'); // too long for a double: infinity
    QVERIFY(!rangeOf(set));

    // The dialog's copy differs from the main window's only in the count of
    // shown slots.
    ConditionSet dialog = ConditionSet::dialogDefaults();
    QCOMPARE(dialog.ExtractCount, QStringLiteral("1"));
    dialog.ExtractCount = ConditionSet().ExtractCount;
    QCOMPARE(dialog, ConditionSet());
}

QTEST_GUILESS_MAIN(TextValueTest)
#include "tst_textvalue.moc"
