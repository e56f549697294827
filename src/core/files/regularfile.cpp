// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

WholeFile readWholeRegularFile(const QString &path, qint64 limit)
{
    WholeFile file;
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
        file.error = errno;
    else if (S_ISDIR(info.st_mode))
        file.error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        file.error = ESPIPE;
    else if (info.st_size > limit)
        file.tooLarge = true;
    if (file.error != 0 || file.tooLarge) {
        ::close(fd);
        return file;
    }
    // One byte more than allowed: a file that grew since fstat is too large.
    file.data.resize(qsizetype(info.st_size) + 1);
    qsizetype done = 0;
    while (done < file.data.size()) {
        const ssize_t got = ::read(fd, file.data.data() + done, size_t(file.data.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            file.error = errno;
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    file.tooLarge = file.error == 0 && done > limit;
    file.data.truncate(file.error == 0 && !file.tooLarge ? done : 0);
    return file;
}
