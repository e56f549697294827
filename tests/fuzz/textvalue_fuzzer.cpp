// SPDX-License-Identifier: GPL-3.0-or-later
// TextValue and the rounding to 16 bits on any text: never NaN, blanks in
// front change nothing, and the rounding lands on the nearest integer in
// range, a half going to the even neighbour.
#include "core/text/textvalue.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = TextValue(text);
    if (std::isnan(value))
        std::abort();
    if (TextValue(QStringLiteral(" \t") + text) != value)
        std::abort();

    const auto rounded = roundToInt16(value);
    const bool inRange = value >= -32768.5 && value < 32767.5;
    if (rounded.has_value() != inRange)
        std::abort();
    if (rounded) {
        const double distance = std::fabs(double(*rounded) - value);
        if (distance > 0.5)
            std::abort();
        if (distance == 0.5 && *rounded % 2 != 0)
            std::abort();
    }
    return 0;
}
