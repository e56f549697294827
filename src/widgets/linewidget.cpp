#include "widgets/linewidget.h"

#include "widgets/twips.h"

#include <QPainter>

LineWidget::LineWidget(const QColor &color, int penWidth, QWidget *parent)
    : QWidget(parent), m_color(color), m_penWidth(penWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setLineTwips(int x1, int x2, int y)
{
    const int left = twips(qMin(x1, x2));
    setGeometry(left, twips(y) - m_penWidth / 2, twips(qMax(x1, x2)) - left + 1, m_penWidth);
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
