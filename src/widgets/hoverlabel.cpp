// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/hoverlabel.h"

#include "widgets/widgetcolors.h"

#include <QMouseEvent>

HoverLabel::HoverLabel(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

void HoverLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void HoverLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void HoverLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

HoverLabel *placeLabel(HoverLabel *label, const QString &name, QRect rect, const QFont &font,
                       Qt::Alignment alignment, const QColor &color)
{
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(font);
    label->setAlignment(alignment);
    setTextColor(label, color);
    return label;
}
