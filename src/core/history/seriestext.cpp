// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/seriestext.h"

#include <QStringList>

QString seriesText(const HistoryPair &pair)
{
    QStringList lines;
    for (const HistoryRecord &record : pair) {
        QStringList numbers;
        for (const qint16 n : record.numbers)
            numbers << QString::number(n);
        QString line = numbers.join(u' ');
        if (record.jolly)
            line += QStringLiteral(" + ") + QString::number(*record.jolly);
        lines << line;
    }
    return lines.join(u'\n');
}
