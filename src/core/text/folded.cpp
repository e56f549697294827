// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/folded.h"

#include <algorithm>

QString folded(const QString &text)
{
    // Most headings and dates are ASCII: no decomposition needed.
    if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; })) {
        QString result;
        result.reserve(text.size());
        // Only letters and digits are kept, lower-cased, so "N. 12" gives "n12".
        for (const QChar c : text) {
            if (c.isLetterOrNumber())
                result += c.toLower();
        }
        return result;
    }
    // Compatibility decomposition splits an accented letter into its base letter and a non-spacing
    // mark, which the test below drops: "ú" becomes "u".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber() && c.category() != QChar::Mark_NonSpacing)
            result += c.toLower();
    }
    return result;
}
