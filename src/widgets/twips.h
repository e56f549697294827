#pragma once

#include <QRect>

// The windows are laid out in twips for 15 twips per logical pixel; Qt's own
// scaling takes care of dense screens.
constexpr int twips(int value)
{
    return value / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
