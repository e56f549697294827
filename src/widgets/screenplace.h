// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Centres a window on the available area of its screen. A window larger than
// that area keeps its top-left corner, and with it the title bar, on the
// screen, as a large screen scale can make the windows larger than the screen.
void placeOnScreen(QWidget *window);
