// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace Fonts {

enum Style { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

// A font of the given family and point size, sized in pixels for 96 dots per
// inch like the rest of the layout, so text and twips-based geometry scale
// together.
QFont font(const QString &family, double points, int style = Plain);

// Maps the Windows families the windows ask for onto free, metric-compatible
// fonts where the system lacks them. Called once at start.
void registerSubstitutions();

} // namespace Fonts
