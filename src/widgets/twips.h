// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <compare>

// The windows are laid out in twips, 15 to a logical pixel; Qt's own scaling
// takes care of dense screens. Twips have types of their own so that they
// cannot be mistaken for pixels: a plain int or QRect is always pixels.
struct Twips
{
    int value;

    // Truncates, towards zero for negative values too.
    constexpr int toPixels() const { return value / 15; }

    constexpr auto operator<=>(const Twips &) const = default;
    constexpr Twips &operator+=(Twips step)
    {
        value += step.value;
        return *this;
    }
};

struct TwipsRect
{
    Twips left, top, width, height;

    // Each value converts on its own, so a width in pixels does not depend on
    // where the rectangle lies.
    constexpr QRect toPixels() const
    {
        return QRect(left.toPixels(), top.toPixels(), width.toPixels(), height.toPixels());
    }
};
