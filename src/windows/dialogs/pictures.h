// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/picture.h"

#include <QColor>

// The About window's pictures, drawn by the program itself.
namespace Pictures {

Picture ball(int number, const QColor &colour); // a numbered lottery ball
Picture balls();                                  // three small balls in a row
Picture star();                                   // a small star
Picture donation();                               // the "support Drawlark" badge
Picture coffee();                                 // a cup, the second donation link

} // namespace Pictures
