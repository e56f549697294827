// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/seriestext.h"

#include <QStringList>

QString seriesText(const HistoryPair &pair)
{
    QStringList lines;
    for (const HistoryRecord &record : pair) {
        QStringList parts;
        for (const qint16 number : record.shownNumbers())
            parts << QString::number(number);
        // The Jolly becomes two parts, "+" and its number, so the join puts blanks around the plus
        // sign.
        if (record.jolly)
            parts << QStringLiteral("+") << QString::number(*record.jolly);
        if (record.extraCount > 0)
            parts << QStringLiteral("+");
        for (const qint16 extra : record.shownExtras())
            parts << QString::number(extra);
        lines << parts.join(u' ');
    }
    // Joining puts a line break between the two series and none after the second.
    return lines.join(u'\n');
}
