// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A field of a results file as a whole number: blanks around it and leading
// zeros allowed, "7.0" and "+7" too; nothing else.
std::optional<int> wholeNumber(const QString &field);

// The parts of a field that holds several numbers ("02 11 48 58 65",
// "2-11-48", "2,11,48"), split at blanks, commas, semicolons, slashes and
// bars, and at dashes between digits.
QStringList numbersOfField(const QString &field);
