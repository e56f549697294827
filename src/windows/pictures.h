#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

// The About window's pictures, drawn by the program itself.
namespace Pictures {

// A picture as drawn in a design space of its own, which is stretched over
// whatever size it is shown at.
struct Picture
{
    QSize design;
    std::function<void(QPainter &)> paint;
};

Picture ball(int number, const QColor &colour); // a numbered lottery ball
Picture balls();                                  // three small balls in a row
Picture star();                                   // a small star
Picture donation();                               // the "support Drawlark" badge
Picture coffee();                                 // a cup, the second donation link

// The picture at a size in logical pixels for a screen of the given pixel
// ratio: size times ratio device pixels, marked with the ratio, so it is
// drawn at the screen's own resolution rather than enlarged.
QPixmap render(const Picture &picture, QSize size, qreal ratio);

} // namespace Pictures
