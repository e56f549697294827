// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// The numeric value of the leading number of a text: blanks, an optional
// sign, digits, optionally "." and more digits. Anything else ends the
// number; a text without a leading number is worth 0. Never fails.
double TextValue(QStringView text);

// Rounds to the nearest integer, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4). Values outside -32768..32767 (and NaN) overflow.
std::optional<qint16> roundToInt16(double value);

// TextValue followed by the rounding: how every bound and required number
// is read out of its text.
inline std::optional<qint16> textInt16(QStringView text)
{
    return roundToInt16(TextValue(text));
}
