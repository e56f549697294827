// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The two credit lines of the About window, chosen by the path of the current
// language file; each test looks for a piece of text anywhere in the path,
// letter case included.
struct Credits
{
    QString first;  // Label3
    QString second; // Label4, often empty
};

Credits ChooseCredits(const QString &languagePath);
