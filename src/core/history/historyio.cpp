// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyio.h"

#include "core/history/historyfile.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace HistoryIo {

namespace {

// Waits until the folder's entries are on the disk; see SettingsFile::write.
void syncFolder(const QByteArray &folder)
{
    const Handle handle(openFile(folder, O_RDONLY | O_DIRECTORY));
    if (handle.isOpen())
        historyCalls().save.fsync(handle.get());
}

} // namespace

QString systemMessage(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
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

bool writeAll(int fd, QByteArrayView data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = historyCalls().save.write(fd, data.data() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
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

QString replaceFile(const QByteArray &file, mode_t mode, int source, qint64 from, qint64 size)
{
    const QFileInfo info(QFile::decodeName(file));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray name = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const Handle temporary(::mkostemp(name.data(), O_CLOEXEC));
    if (!temporary.isOpen())
        return systemMessage(errno);
    const auto fail = [&] {
        const int error = errno;
        ::unlink(name.constData());
        return systemMessage(error);
    };
    if (::fchmod(temporary.get(), mode & 07777) != 0 || !writeAll(temporary.get(), historyHeader()))
        return fail();
    QByteArray buffer(std::min(kChunk, std::max<qint64>(size - from, 1)), Qt::Uninitialized);
    for (qint64 at = from; at < size;) {
        const qint64 got = readAt(source, buffer.data(), std::min<qint64>(buffer.size(), size - at), at);
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file became shorter while the lock was held
            return fail();
        }
        if (!writeAll(temporary.get(), QByteArrayView(buffer.constData(), got)))
            return fail();
        at += got;
    }
    const SaveCalls &calls = historyCalls().save;
    if (calls.fsync(temporary.get()) != 0 || calls.rename(name.constData(), file.constData()) != 0)
        return fail();
    syncFolder(folder);
    return {};
}

} // namespace HistoryIo
