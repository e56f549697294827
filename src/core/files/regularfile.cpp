// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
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
    // To the end of the file, whatever its size said (a file that grew since
    // fstat, or one of /proc that says 0), and one byte beyond the limit at
    // most: such a file is too large.
    file.data.resize(qsizetype(std::min<qint64>(std::max<qint64>(info.st_size, 4096), limit) + 1));
    qsizetype done = 0;
    while (done < limit + 1) {
        if (done == file.data.size())
            file.data.resize(qsizetype(std::min<qint64>(qint64(file.data.size()) * 2, limit + 1)));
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
