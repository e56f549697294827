#pragma once

#include <QColor>

// The main window's colours and ball size, shared by the code that builds the
// window and the code that changes its looks.
namespace MainFormLook {

inline const QColor kWindowGrey(224, 224, 224);
inline const QColor kDarkBlue(0, 0, 128);
inline const QColor kNavy(0, 0, 64);
inline const QColor kDarkRed(128, 0, 0);
inline const QColor kLightBlue(128, 128, 255);
inline const QColor kLightRed(255, 128, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBrightGreen(0, 192, 0);
inline const QColor kBallGreen(192, 255, 192);

// The faces' normal fills, left to right: New series, Conditions, Print, Exit.
inline const QColor kFaceFills[4] = {kDarkBlue, kDarkBlue, kDarkBlue, kDarkRed};

// A ball's full width; the balls grow to it in steps when a draw ends.
constexpr int kBallWidthTwips = 1335;
constexpr int kBallStepTwips = 5;

} // namespace MainFormLook
