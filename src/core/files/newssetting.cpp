// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/newssetting.h"

#include "core/files/filereplace.h"
#include "core/text/textlines.h"

#include <QFile>
#include <QFileInfo>

namespace NewsSetting {

QString path()
{
    return QStringLiteral("config/news.cfg");
}

bool read(const QString &path)
{
    // Only a regular file: a pipe would hold up the start in open().
    QFile file(path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return true;
    // An editor may have started the file with a byte order mark.
    QByteArray line = file.readLine(64);
    TextLines::dropByteOrderMark(line);
    return line.trimmed().toLower() != "off";
}

QString write(bool on, const QString &path)
{
    const QByteArray data = on ? QByteArrayLiteral("on\r\n") : QByteArrayLiteral("off\r\n");
    const SaveCalls &calls = SettingsFile::saveCalls();
    return FileReplace::replace(path, calls, [&](int fd) { return FileReplace::writeAll(calls, fd, data); });
}

} // namespace NewsSetting
