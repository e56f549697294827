// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/regularfile.h"

#include <QFile>
#include <QFileInfo>

QByteArray readRegularFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data;
    while (!file.atEnd() && data.size() < maxBytes) {
        const QByteArray part = file.read(qMin<qint64>(64 * 1024, maxBytes - data.size()));
        if (part.isEmpty())
            break; // a read error: keep what came before it
        data.append(part);
    }
    return data;
}
