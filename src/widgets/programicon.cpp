// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/programicon.h"

#include "widgets/colors.h"
#include "widgets/fonts.h"

#include <QIconEngine>
#include <QPainter>

namespace {

// The ball as drawn in a square of 64 units.
void paintBall(QPainter &painter, const QRectF &square)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(square.topLeft());
    painter.scale(square.width() / 64.0, square.height() / 64.0);
    painter.setPen(QPen(Colors::kNavy, 4));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setPen(Colors::kRed);
    painter.setFont(Fonts::font(QStringLiteral("Arial"), 24, Fonts::Bold));
    painter.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, QStringLiteral("7"));
    painter.restore();
}

class BallIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        paintBall(*painter, QRectF(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                                   side, side));
    }

    // Asked for in device pixels: QIcon passes the logical size times the
    // screen's pixel ratio and marks the result with that ratio itself.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128),
                QSize(256, 256)};
    }

    QIconEngine *clone() const override { return new BallIconEngine; }
    QString key() const override { return QStringLiteral("drawlark-ball"); }
};

} // namespace

QIcon programIcon()
{
    return QIcon(new BallIconEngine);
}
