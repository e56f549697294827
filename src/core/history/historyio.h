// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The history file's system calls, kept apart from its records: handles,
// reading at an offset, the lock and replacing the file whole. Writes, syncs
// and renames go through historyCalls(), so a test can make them fail.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace HistoryIo {

// How much the history's passes over the file read at a time.
inline constexpr qint64 kChunk = 256 * 1024;

// The system's text for an errno value.
QString systemMessage(int error);
// Why a file that is no regular file is not read or written.
int notRegularError(const struct stat &info);

// A file descriptor, closed at the end of its scope.
class Handle
{
public:
    explicit Handle(int fd = -1) : m_fd(fd) {}
    ~Handle() { close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    void close();

    int m_fd;
};

// open() with O_CLOEXEC, again when a signal interrupts it.
int openFile(const QByteArray &path, int flags, mode_t mode = 0);
// pread until size bytes, the end of the file or an error: the bytes read,
// or -1.
qint64 readAt(int fd, char *data, qint64 size, qint64 offset);

// The exclusive lock on "<file>.lock" while it lives, or why there is none.
class HistoryLock
{
public:
    explicit HistoryLock(const QByteArray &file);
    // Closing the lock file releases the lock.

    QString failure() const;

private:
    Handle m_handle;
    int m_error = 0;
};

// Replaces the file (the one its links lead to) with the header and the
// bytes of source from `from` up to size, as FileReplace::replace does,
// through historyCalls(). "" or why it failed; then the file is as it was.
QString replaceFile(const QString &file, int source = -1, qint64 from = 0, qint64 size = 0);

} // namespace HistoryIo
