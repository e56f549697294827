// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>

// Windows-1252, the single-byte code page of the program's older files and of
// the character codes summed into a name seed.
namespace Cp1252 {

// The character that a byte stands for. The five bytes that the code page
// leaves undefined map to the C1 control of the same value, as Windows does.
char16_t toUnicode(unsigned char byte);

// The byte of a character, or '?' when the code page cannot hold it.
unsigned char fromUnicode(QChar c);

} // namespace Cp1252
