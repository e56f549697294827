// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/programicon.h"

#include "widgets/colors.h"
#include "widgets/fonts.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// The 7's outline in the ball's 64 units, centred in the ball: one font
// engine for every size, where drawing the text would make one per size.
QPainterPath digit()
{
    QPainterPath path;
    path.addText(0, 0, Fonts::font(QStringLiteral("Arial"), 24, Fonts::Bold), QStringLiteral("7"));
    return path.translated(QPointF(32, 32) - path.boundingRect().center());
}

// The ball as drawn in a square of 64 units.
void paintBall(QPainter &painter, const QRectF &square, const QPainterPath &digit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    painter.scale(square.width() / 64.0, square.height() / 64.0);
    painter.setPen(QPen(Colors::kNavy, 4));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::kRed);
    painter.drawPath(digit);
    painter.restore();
}

class BallIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        paintBall(*painter,
                  QRectF(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side),
                  this->digit());
    }

    // Asked for in device pixels: QIcon passes the logical size times the
    // screen's pixel ratio and marks the result with that ratio itself.
    // Every window that is made asks for every available size (the X
    // platform hands them all to the window manager), so each size is drawn
    // once.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const auto drawn = m_drawn.constFind(size);
        if (drawn != m_drawn.constEnd())
            return *drawn;
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        painter.end();
        m_drawn.insert(size, pixmap);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128),
                QSize(256, 256)};
    }

    QIconEngine *clone() const override { return new BallIconEngine; }
    QString key() const override { return QStringLiteral("drawlark-ball"); }

private:
    const QPainterPath &digit()
    {
        if (m_digit.isEmpty())
            m_digit = ::digit();
        return m_digit;
    }

    QPainterPath m_digit;
    QHash<QSize, QPixmap> m_drawn;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new BallIconEngine);
}
