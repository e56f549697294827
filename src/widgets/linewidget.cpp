// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/linewidget.h"

#include <QPainter>

#include <algorithm>

LineWidget::LineWidget(const QColor &color, int penWidth, QWidget *parent)
    : QWidget(parent), m_color(color), m_penWidth(penWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setLineTwips(Twips x1, Twips x2, Twips y)
{
    const int left = std::min(x1, x2).toPixels();
    setGeometry(left, y.toPixels() - m_penWidth / 2, std::max(x1, x2).toPixels() - left + 1, m_penWidth);
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
