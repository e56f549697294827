// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyio.h"

#include "core/files/filereplace.h"
#include "core/history/historyfile.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace HistoryIo {

QString systemMessage(int error)
{
    return FileReplace::systemMessage(error);
}

int notRegularError(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ? ESPIPE : ENODEV;
}

void Handle::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int openFile(const QByteArray &path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

qint64 readAt(int fd, char *data, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

HistoryLock::HistoryLock(const QByteArray &file) : m_handle(openFile(file + ".lock", O_RDWR | O_CREAT, 0644))
{
    if (!m_handle.isOpen()) {
        m_error = errno;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHistoryLockWaitMs);
    while (::flock(m_handle.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            m_error = errno;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

QString HistoryLock::failure() const
{
    return m_error == 0 ? QString() : systemMessage(m_error);
}

QString replaceFile(const QString &file, int source, qint64 from, qint64 size)
{
    const SaveCalls &calls = historyCalls().save;
    return FileReplace::replace(file, calls, [&](int fd) {
        if (!FileReplace::writeAll(calls, fd, historyHeader()))
            return false;
        QByteArray buffer(std::min(kChunk, std::max<qint64>(size - from, 1)), Qt::Uninitialized);
        for (qint64 at = from; at < size;) {
            const qint64 got = readAt(source, buffer.data(), std::min<qint64>(buffer.size(), size - at), at);
            if (got <= 0) {
                if (got == 0)
                    errno = EIO; // the file became shorter while the lock was held
                return false;
            }
            if (!FileReplace::writeAll(calls, fd, QByteArrayView(buffer.constData(), got)))
                return false;
            at += got;
        }
        return true;
    });
}

} // namespace HistoryIo
