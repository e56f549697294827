// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screenplace.h"

#include <QScreen>
#include <QWidget>

void placeOnScreen(QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QPoint centred = area.center() - window->rect().center();
    window->move(qMax(centred.x(), area.left()), qMax(centred.y(), area.top()));
}
