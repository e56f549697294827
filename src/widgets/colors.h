// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Every colour the program paints with, named by how it looks and never by
// where it is used, so one name always means one colour.
namespace Colors {

inline constexpr QColor kNavy(0, 0, 128);
inline constexpr QColor kMidnightBlue(0, 0, 64);
inline constexpr QColor kBlue(0, 0, 255);
inline constexpr QColor kLightBlue(128, 128, 255);
inline constexpr QColor kRed(255, 0, 0);
inline constexpr QColor kLightRed(255, 128, 128);
inline constexpr QColor kMaroon(128, 0, 0);
inline constexpr QColor kGreen(0, 128, 0);
inline constexpr QColor kBrightGreen(0, 192, 0);
inline constexpr QColor kLightGreen(192, 255, 192);
inline constexpr QColor kYellow(255, 255, 0);
inline constexpr QColor kLightGrey(224, 224, 224);

// Found only in the drawn pictures.
inline constexpr QColor kGold(255, 200, 0);
inline constexpr QColor kPaleGold(255, 226, 120);
inline constexpr QColor kAmber(255, 176, 40);
inline constexpr QColor kBrown(128, 64, 0);
inline constexpr QColor kDarkBrown(90, 50, 20);
inline constexpr QColor kCoffeeBrown(110, 60, 20);
inline constexpr QColor kDeepRed(200, 0, 0);
inline constexpr QColor kPaleBlue(224, 240, 255);
inline constexpr QColor kGrey(160, 160, 160);

// A colour stored as the number 0x00BBGGRR.
constexpr QColor fromBgr(quint32 stored)
{
    return QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
}

} // namespace Colors
