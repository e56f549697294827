// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dialogs/pictures.h"

#include "widgets/colors.h"
#include "widgets/fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace Pictures {

namespace {

// Draws the About window's pictures with QPainter alone: each public function pairs a fixed canvas
// size with a callable that paints in that canvas's own coordinates. ball and balls share
// drawBall, which derives its pen width, shine, face and digit size from the box it is given, so
// one routine serves a 148-pixel ball and three 80-pixel ones. star, donation and coffee hand over
// plain functions whose coordinates are fixed numbers fitted to their declared sizes, so changing
// a size means changing those numbers too.
void drawBall(QPainter &p, const QRectF &box, int number, const QColor &colour)
{
    // The shine's centre sits a fifth of the box up and to the left of the middle, with a radius
    // of width / 1.3. For the 148 box that is about 29.6 pixels off centre with a radius near 114,
    // so the lighter colour fades into the ball's colour toward the lower right.
    QRadialGradient shine(box.center() - QPointF(box.width() / 5, box.height() / 5), box.width() / 1.3);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour);
    p.setPen(QPen(Colors::kNavy, box.width() / 30));
    p.setBrush(shine);
    p.drawEllipse(box);
    // The white face is the middle half of the ball, a quarter cut from each side: a 148 box gives
    // a 74-pixel face.
    const QRectF face = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(face);
    QFont font = Fonts::font(QStringLiteral("Arial"), 10, Fonts::Bold);
    // The digits are 70% of the face's height: about 51 pixels on the large ball and 28 on an
    // 80-pixel one.
    font.setPixelSize(int(face.height() * 0.7));
    p.setFont(font);
    p.setPen(Colors::kMidnightBlue);
    p.drawText(face, Qt::AlignCenter, QString::number(number));
}

void drawStar(QPainter &p)
{
    QPainterPath path;
    const QPointF centre(66, 52);
    // Ten points, 36° apart from straight up, alternate between radius 46 and radius 19 to make
    // five points. Centred at (66, 52), the top point reaches y = 6 inside the 132 × 100 canvas.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 46 : 19;
        const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    p.setPen(QPen(Colors::kBrown, 3));
    p.setBrush(Colors::kGold);
    p.drawPath(path);
}

void drawDonation(QPainter &p)
{
    QLinearGradient fill(0, 0, 0, 228);
    fill.setColorAt(0, Colors::kPaleGold);
    fill.setColorAt(1, Colors::kAmber);
    p.setPen(QPen(Colors::kNavy, 6));
    p.setBrush(fill);
    // The 6-pixel inset keeps the navy outline inside the 420 × 228 canvas: 6 + 408 = 414.
    p.drawRoundedRect(QRectF(6, 6, 408, 216), 40, 40);
    // A heart, then the word.
    QPainterPath heart;
    // The two curves mirror each other about x = 90, meeting at the tip (90, 175) and at the notch
    // (90, 80).
    heart.moveTo(90, 175);
    heart.cubicTo(20, 120, 30, 55, 90, 80);
    heart.cubicTo(150, 55, 160, 120, 90, 175);
    p.setPen(Qt::NoPen);
    p.setBrush(Colors::kDeepRed);
    p.drawPath(heart);
    QFont font = Fonts::font(QStringLiteral("Arial"), 10, Fonts::Bold | Fonts::Italic);
    font.setPixelSize(64);
    p.setFont(font);
    p.setPen(Colors::kNavy);
    p.drawText(QRectF(160, 6, 250, 216), Qt::AlignCenter, QStringLiteral("Donate"));
}

void drawCoffee(QPainter &p)
{
    p.fillRect(QRectF(0, 0, 364, 252), Colors::kPaleBlue);
    p.setPen(QPen(Colors::kDarkBrown, 8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(100, 80, 130, 130), 18, 18);
    p.setBrush(Qt::NoBrush);
    // An unfilled circle overlapping the cup's right edge makes the handle; the brush is cleared
    // first so it stays hollow.
    p.drawEllipse(QRectF(215, 110, 60, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(Colors::kCoffeeBrown);
    p.drawRect(QRectF(108, 92, 114, 30));
    p.setPen(QPen(Colors::kGrey, 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        QPainterPath steam;
        // Three wisps, 35 pixels apart, each an S-curve rising from y = 70 to y = 20 above the
        // cup.
        steam.moveTo(130 + i * 35, 70);
        steam.cubicTo(115 + i * 35, 50, 145 + i * 35, 40, 130 + i * 35, 20);
        p.drawPath(steam);
    }
}

} // namespace

Picture ball(int number, const QColor &colour)
{
    return {QSize(160, 160), [number, colour](QPainter &p) { drawBall(p, QRectF(6, 6, 148, 148), number, colour); }};
}

Picture balls()
{
    return {QSize(260, 148), [](QPainter &p) {
                const QColor colours[3] = {Colors::kGreen, Colors::kRed, Colors::kBlue};
                for (int i = 0; i < 3; ++i)
                    drawBall(p, QRectF(4 + i * 84, 34, 80, 80), 7 * (i + 1), colours[i]);
            }};
}

Picture star()
{
    return {QSize(132, 100), drawStar};
}

Picture donation()
{
    return {QSize(420, 228), drawDonation};
}

Picture coffee()
{
    return {QSize(364, 252), drawCoffee};
}

} // namespace Pictures
