// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/colors.h"
#include "widgets/twips.h"

// The main window's looks that the code building the window and the code
// changing its looks share.
namespace MainFormLook {

// The faces' normal fills, left to right: New series, Conditions, Print, Exit.
inline constexpr QColor kFaceFills[4] = {Colors::kNavy, Colors::kNavy, Colors::kNavy, Colors::kMaroon};

// A ball's full width; the balls grow to it in steps when a draw ends.
inline constexpr Twips kBallWidth{1335};
inline constexpr Twips kBallStep{5};

} // namespace MainFormLook
