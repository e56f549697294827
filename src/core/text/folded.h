// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A word as it is compared with known words: accents dropped, lower case,
// letters and digits only ("Número 1" -> "numero1", "Sâ." -> "sa").
QString folded(const QString &text);
