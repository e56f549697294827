// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shapewidget.h"

#include <QPaintEvent>
#include <QPainter>

ShapeWidget::ShapeWidget(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setFillColor(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    invalidate();
}

void ShapeWidget::setBorder(const QColor &color, int width)
{
    m_border = color;
    m_borderWidth = width;
    invalidate();
}

void ShapeWidget::invalidate()
{
    m_picture = QPixmap();
    update();
}

void ShapeWidget::resizeEvent(QResizeEvent *)
{
    m_picture = QPixmap();
}

void ShapeWidget::setWidthTwips(Twips newWidth)
{
    m_widthTwips = newWidth;
    const int pixels = newWidth.toPixels();
    if (pixels != width())
        resize(pixels, height());
}

void ShapeWidget::setGeometryTwips(TwipsRect rect)
{
    m_widthTwips = rect.width;
    setGeometry(rect.toPixels());
}

void ShapeWidget::paintEvent(QPaintEvent *event)
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        renderShape(painter);
    }
    // An outline has nothing to paint inside its border; the window's frame
    // lies behind every number shown, so skip it there.
    const int band = m_borderWidth;
    if (!m_fill.isValid() && event->region().subtracted(rect().adjusted(band, band, -band, -band)).isEmpty())
        return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.drawPixmap(exposed, m_picture, QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
}

void ShapeWidget::renderShape(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the whole border inside the widget.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    if (m_kind == Kind::RoundedRectangle) {
        const qreal radius = qMin(box.width(), box.height()) / 4.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
}
