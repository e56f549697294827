// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/textvalue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

double TextValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only space, tab, LF and CR count as blanks here.
    while (i < n && isBlank(text[i]))
        ++i;

    bool negative = false;
    // A single sign is read: "+-5" has no digits after its sign and is worth 0, as is a lone "-".
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    std::string digits;
    bool nonZeroInteger = false;
    while (i < n && isDigit(text[i])) {
        nonZeroInteger = nonZeroInteger || text[i] != u'0';
        // Only ASCII digits reach here, so the narrowing cast keeps them whole.
        digits.push_back(char(text[i].unicode()));
        ++i;
    }
    // The point counts only with a digit after it: "5." reads 5, ".5" reads 0.5.
    if (i + 1 < n && text[i] == u'.' && isDigit(text[i + 1])) {
        digits.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            digits.push_back(char(text[i].unicode()));
            ++i;
        }
    }
    if (digits.empty())
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Hundreds of digits: too large for a double, or a fraction too
        // small to tell from zero.
        value = nonZeroInteger ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::optional<qint16> roundToInt16(double value)
{
    if (!(value >= -32768.5 && value <= 32767.5))
        return std::nullopt; // also NaN
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    // A fraction of exactly one half rounds up only from an odd floor: 2.5 stays 2, while -2.5
    // (floor -3) goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    // The bounds above let 32767.5 through, which rounds to 32768 and fails here, while -32768.5
    // rounds to -32768 and passes.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}
