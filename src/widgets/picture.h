// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

// Pictures drawn by the program itself.
namespace Pictures {

// A picture as drawn in a design space of its own, which is stretched over
// whatever size it is shown at.
struct Picture
{
    QSize design;
    std::function<void(QPainter &)> paint;
};

// The picture at a size in logical pixels for a screen of the given pixel
// ratio: size times ratio device pixels, marked with the ratio, so it is
// drawn at the screen's own resolution rather than enlarged.
QPixmap render(const Picture &picture, QSize size, qreal ratio);

} // namespace Pictures
