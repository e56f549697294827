// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/seriestext.h"

#include <QStringList>

#include <algorithm>

QString seriesText(const HistoryPair &pair, int shownNumbers)
{
    QStringList lines;
    for (const HistoryRecord &record : pair) {
        QStringList parts;
        for (int k = 0; k < std::min(shownNumbers, int(record.numbers.size())); ++k)
            parts << QString::number(record.numbers[k]);
        if (record.jolly)
            parts << QStringLiteral("+") << QString::number(*record.jolly);
        lines << parts.join(u' ');
    }
    return lines.join(u'\n');
}
