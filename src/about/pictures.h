#pragma once

#include <QPixmap>

// The About window's pictures, drawn by the program itself.
namespace Pictures {

QPixmap ball(int number, const QColor &colour); // a numbered lottery ball
QPixmap balls();                                  // three small balls in a row
QPixmap star();                                   // a small star
QPixmap donation();                               // the "support Drawlark" badge
QPixmap coffee();                                 // a cup, the second donation link

} // namespace Pictures
