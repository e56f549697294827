// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/programicon.h"

#include <QApplication>
#include <QImage>
#include <QTest>

// The icon is a white ball with a navy ring and a red 7, at every size the
// window manager is offered.
class ProgramIconTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Fonts::registerSubstitutions(); }
    void shouldDrawTheBallAtEverySize();
};

namespace {

bool near(QRgb pixel, const QColor &colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40
           && qAbs(qBlue(pixel) - colour.blue()) < 40 && qAlpha(pixel) > 200;
}

} // namespace

void ProgramIconTest::shouldDrawTheBallAtEverySize()
{
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(256, 256)));
    for (const QSize &size : sizes) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), size);
        const int side = size.width();
        // Transparent corners, the ring on the left edge's middle (below
        // 32 pixels the ring is a pixel wide and blended with its sides).
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        if (side >= 32)
            QVERIFY2(near(image.pixel(side * 4 / 64, side / 2), Colors::kNavy), qPrintable(QString::number(side)));
        // The 7 in red, on the white ball.
        int red = 0;
        int white = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                red += qAlpha(pixel) > 200 && qRed(pixel) > qGreen(pixel) + 80 && qRed(pixel) > qBlue(pixel) + 80;
                white += near(pixel, Qt::white);
            }
        }
        const double area = double(side) * side;
        QVERIFY2(red > area * 0.03, qPrintable(QStringLiteral("%1: %2 red").arg(side).arg(red)));
        QVERIFY2(white > area * 0.3, qPrintable(QStringLiteral("%1: %2 white").arg(side).arg(white)));
    }
}

QTEST_MAIN(ProgramIconTest)
#include "tst_programicon.moc"
