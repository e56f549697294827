// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawnumbers.h"

std::optional<int> wholeNumber(const QString &field)
{
    QString text = field.trimmed();
    // "7.0" loses its ".0" and reads as 7.
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    // At most 9 characters, so toInt sees no value beyond the range of int.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QStringList numbersOfField(const QString &field)
{
    QStringList parts;
    QString part;
    const qsizetype size = field.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = field[i];
        // A dash splits only between digits: "2-11" gives 2 and 11, while "-5" keeps its minus.
        const bool dashBetweenDigits =
            c == u'-' && i > 0 && field[i - 1].isDigit() && i + 1 < size && field[i + 1].isDigit();
        if (c.isSpace() || c == u',' || c == u';' || c == u'/' || c == u'|' || dashBetweenDigits) {
            if (!part.isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}
