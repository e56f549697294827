#include "app/shapewidget.h"

#include "app/twips.h"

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
    update();
}

void ShapeWidget::setBorder(const QColor &color, int width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

void ShapeWidget::setWidthTwips(int widthTwips)
{
    m_widthTwips = widthTwips;
    const int pixels = twips(widthTwips);
    if (pixels != width())
        resize(pixels, height());
}

void ShapeWidget::setGeometryTwips(int left, int top, int width, int height)
{
    m_widthTwips = width;
    setGeometry(twipsRect(left, top, width, height));
}

void ShapeWidget::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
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
