// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/commandlabel.h"
#include "widgets/labelbutton.h"
#include "widgets/linewidget.h"
#include "widgets/shapewidget.h"
#include "widgets/twips.h"

#include <QTest>

Q_DECLARE_METATYPE(TwipsRect)

// The windows are designed in twips and shown in pixels: every conversion
// must truncate each value on its own, as the layout always has, or the
// controls move by a pixel.
class TwipsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldTruncateEachLength_data();
    void shouldTruncateEachLength();
    void shouldConvertEachValueOfARect_data();
    void shouldConvertEachValueOfARect();
    void shouldPlaceShapesByTwips();
    void shouldPlaceLinesByTwips_data();
    void shouldPlaceLinesByTwips();
    void shouldPlaceTheLabelOfALabelButtonOverItsFace();
};

void TwipsTest::shouldTruncateEachLength_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("just under a pixel") << 14 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("odd length") << 1095 << 73;
    QTest::newRow("ball width") << 1335 << 89;
    QTest::newRow("main window width") << 10035 << 669;
    QTest::newRow("negative, whole") << -120 << -8;
    QTest::newRow("negative, towards zero") << -1100 << -73;
}

void TwipsTest::shouldTruncateEachLength()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(Twips{twips}.toPixels(), pixels);
}

void TwipsTest::shouldConvertEachValueOfARect_data()
{
    QTest::addColumn<TwipsRect>("rect");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("all values differ") << TwipsRect{240, 3840, 3015, 495} << QRect(16, 256, 201, 33);
    QTest::newRow("odd square") << TwipsRect{1770, 1440, 1095, 1095} << QRect(118, 96, 73, 73);
    // Converting the right edge instead would make this one pixel wide.
    QTest::newRow("width under a pixel") << TwipsRect{1205, 1205, 10, 10} << QRect(80, 80, 0, 0);
    QTest::newRow("negative left") << TwipsRect{-120, 0, 9000, 45} << QRect(-8, 0, 600, 3);
}

void TwipsTest::shouldConvertEachValueOfARect()
{
    QFETCH(TwipsRect, rect);
    QFETCH(QRect, pixels);
    QCOMPARE(rect.toPixels(), pixels);
}

void TwipsTest::shouldPlaceShapesByTwips()
{
    QWidget window;
    ShapeWidget ball(ShapeWidget::Kind::RoundedRectangle, &window);
    ball.setGeometryTwips({360, 1320, 1215, 1335});
    QCOMPARE(ball.geometry(), QRect(24, 88, 81, 89));
    QCOMPARE(ball.widthTwips().value, 1215);
    // The sweep changes the width alone.
    ball.setWidthTwips(Twips{1100});
    QCOMPARE(ball.geometry(), QRect(24, 88, 73, 89));
    QCOMPARE(ball.widthTwips().value, 1100);
}

void TwipsTest::shouldPlaceLinesByTwips_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    // A pen 3 pixels wide centred on the row: y 4080 is pixel 272.
    QTest::newRow("left to right") << -120 << 8880;
    QTest::newRow("right to left") << 8880 << -120;
}

void TwipsTest::shouldPlaceLinesByTwips()
{
    QFETCH(int, x1);
    QFETCH(int, x2);
    QWidget window;
    LineWidget line(Qt::red, 3, &window);
    line.setLineTwips(Twips{x1}, Twips{x2}, Twips{4080});
    QCOMPARE(line.geometry(), QRect(-8, 271, 601, 3));
}

void TwipsTest::shouldPlaceTheLabelOfALabelButtonOverItsFace()
{
    QWidget window;
    const LabelButton button =
        addLabelButton(&window, "face", "label", {2640, 6600, 1935, 1095}, Twips{2055}, Qt::blue, Qt::cyan, Qt::black);
    QCOMPARE(button.face->geometry(), QRect(176, 440, 129, 73));
    QCOMPARE(button.label->geometry(), QRect(176, 440, 137, 73));
}

QTEST_MAIN(TwipsTest)
#include "tst_twips.moc"
