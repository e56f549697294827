// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyfile.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 256 * 1024;

QString systemMessage(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// Why a file that is no regular file is not read or written.
int notRegularError(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ? ESPIPE : ENODEV;
}

// A file descriptor, closed at the end of its scope.
class Handle
{
public:
    explicit Handle(int fd = -1) : m_fd(fd) {}
    ~Handle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

int openFile(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// pread until size bytes, the end of the file or an error: the bytes read,
// or -1.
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

QByteArrayView headerLine()
{
    static const QByteArray header = historyHeader().chopped(2);
    return header;
}

// A line of the file without its LF, or CR LF.
QByteArrayView withoutCr(QByteArrayView line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// A complete line of the file (without its LF) as a record, if it is one.
std::optional<HistoryRecord> recordOfLine(QByteArrayView line)
{
    line = withoutCr(line);
    if (line.size() > kHistoryLineLimit)
        return std::nullopt;
    return parseRecord(line);
}

// Calls onRecord(offset) for the start of every complete line of the file
// that is a record, reading it a chunk at a time. 0, or the reading's errno.
template<typename OnRecord>
int forEachRecord(int fd, qint64 size, OnRecord onRecord)
{
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 position = 0;
    bool inLongLine = false; // the chunk starts inside a line too long to be a record
    while (position < size) {
        const qint64 wanted = std::min(kChunk, size - position);
        const qint64 got = readAt(fd, buffer.data(), wanted, position);
        if (got < 0)
            return errno;
        const QByteArrayView chunk(buffer.constData(), got);
        qsizetype at = 0;
        for (qsizetype end; (end = chunk.indexOf('\n', at)) >= 0; at = end + 1) {
            if (!inLongLine && recordOfLine(chunk.sliced(at, end - at)))
                onRecord(position + at);
            inLongLine = false;
        }
        if (got < wanted || position + got >= size)
            break; // the rest is a torn last line, or the file became shorter
        if (at == got || inLongLine || got - at > kHistoryLineLimit + 1) {
            inLongLine = at < got;
            position += got;
        } else {
            position += at; // the line runs on past the chunk: read it again from its start
        }
    }
    return 0;
}

// The exclusive lock on "<file>.lock" while it lives, or why there is none.
class HistoryLock
{
public:
    explicit HistoryLock(const QByteArray &file) : m_handle(openFile(file + ".lock", O_RDWR | O_CREAT, 0644))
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
    // Closing the lock file releases the lock.

    QString failure() const { return m_error == 0 ? QString() : systemMessage(m_error); }

private:
    Handle m_handle;
    int m_error = 0;
};

// Waits until the folder's entries are on the disk; see SettingsFile::write.
void syncFolder(const QByteArray &folder)
{
    const Handle handle(openFile(folder, O_RDONLY | O_DIRECTORY));
    if (handle.isOpen())
        historyCalls().save.fsync(handle.get());
}

// Replaces file with header + the bytes of source from `from` on, through a
// temporary file beside it with file's permissions. "" or why it failed; then
// the file is as it was.
QString replaceFile(const QByteArray &file, mode_t mode, int source, qint64 from, qint64 size)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    QByteArray name = folder + "/." + QFile::encodeName(QFileInfo(QFile::decodeName(file)).fileName()) + ".XXXXXX";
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
    if (historyCalls().save.fsync(temporary.get()) != 0 || historyCalls().save.rename(name.constData(), file.constData()) != 0)
        return fail();
    syncFolder(folder);
    return {};
}

} // namespace

HistoryCalls systemHistoryCalls()
{
    return {SettingsFile::systemSaveCalls(), ::fdatasync};
}

HistoryCalls &historyCalls()
{
    static HistoryCalls calls = systemHistoryCalls();
    return calls;
}

QString historyPath()
{
    return QStringLiteral("config/history.csv");
}

HistoryRead parseHistory(QByteArrayView data, bool fromMiddle)
{
    HistoryRead read;
    qsizetype at = 0;
    if (fromMiddle) {
        const qsizetype end = data.indexOf('\n');
        at = end < 0 ? data.size() : end + 1;
        read.olderNotRead = true;
    }
    while (at < data.size()) {
        const qsizetype end = data.indexOf('\n', at);
        if (end < 0) {
            ++read.skipped; // torn: its writer did not finish it
            break;
        }
        const QByteArrayView line = data.sliced(at, end - at);
        at = end + 1;
        if (std::optional<HistoryRecord> record = recordOfLine(line))
            read.records.append(std::move(*record));
        else if (withoutCr(line) != headerLine())
            ++read.skipped;
    }
    if (read.records.size() > kHistoryLimit)
        read.records.remove(0, read.records.size() - kHistoryLimit);
    return read;
}

HistoryRead readHistory(const QString &path)
{
    HistoryRead read;
    const Handle handle(openFile(QFile::encodeName(path), O_RDONLY | O_NONBLOCK));
    if (!handle.isOpen()) {
        if (errno != ENOENT)
            read.failure = systemMessage(errno);
        return read;
    }
    struct stat info;
    if (::fstat(handle.get(), &info) != 0) {
        read.failure = systemMessage(errno);
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.failure = systemMessage(notRegularError(info));
        return read;
    }
    const qint64 start = std::max<qint64>(0, info.st_size - kHistoryReadLimit);
    QByteArray data(info.st_size - start, Qt::Uninitialized);
    const qint64 got = readAt(handle.get(), data.data(), data.size(), start);
    if (got < 0) {
        read.failure = systemMessage(errno);
        return read;
    }
    return parseHistory(QByteArrayView(data.constData(), got), start > 0);
}

HistoryFile::HistoryFile(QString path) : m_path(std::move(path)) {}

QString HistoryFile::append(const HistoryPair &pair)
{
    if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
        return {};
    const QByteArray file = QFile::encodeName(m_path);
    const HistoryLock lock(file);
    if (!lock.failure().isEmpty())
        return lock.failure();

    // O_NONBLOCK: a pipe in the file's place gives an error, never a wait.
    int fd = openFile(file, O_WRONLY | O_APPEND | O_NONBLOCK);
    const bool created = fd < 0 && errno == ENOENT; // removed again when the append fails
    if (created)
        fd = openFile(file, O_WRONLY | O_APPEND | O_NONBLOCK | O_CREAT | O_EXCL, 0644);
    const Handle output(fd);
    if (!output.isOpen())
        return systemMessage(errno);
    struct stat info;
    if (::fstat(output.get(), &info) != 0)
        return systemMessage(errno);
    if (!S_ISREG(info.st_mode))
        return systemMessage(notRegularError(info));
    const qint64 oldSize = info.st_size;
    const bool known = oldSize == m_knownSize && info.st_dev == m_knownDevice && info.st_ino == m_knownInode;

    QByteArray data;
    if (oldSize == 0) {
        data = historyHeader();
        m_knownRecords = 0;
    } else {
        // The last byte, and the records when another process changed the file.
        const Handle input(openFile(file, O_RDONLY | O_NONBLOCK));
        char last = '\n';
        if (!input.isOpen() || readAt(input.get(), &last, 1, oldSize - 1) != 1)
            return systemMessage(input.isOpen() ? EIO : errno);
        if (last != '\n')
            data = "\r\n"; // a torn line stays a line of its own
        if (!known) {
            int records = 0;
            if (const int error = forEachRecord(input.get(), oldSize, [&](qint64) { ++records; }))
                return systemMessage(error);
            m_knownRecords = records;
        }
    }
    for (const HistoryRecord &record : pair) {
        data += formatRecord(record);
        m_knownRecords += parseRecord(formatRecord(record).chopped(2)) ? 1 : 0;
    }

    // One write: a reader never sees half of a draw, and a failure is undone
    // by cutting the file back.
    const ssize_t written = historyCalls().save.write(output.get(), data.constData(), size_t(data.size()));
    int error = written < 0 ? errno : written < data.size() ? ENOSPC : 0;
    if (error == 0 && historyCalls().fdatasync(output.get()) != 0)
        error = errno;
    if (error != 0) {
        forget();
        if (created)
            ::unlink(file.constData());
        else if (::ftruncate(output.get(), oldSize) == 0)
            ::fdatasync(output.get());
        return systemMessage(error);
    }
    m_knownSize = oldSize + data.size();
    m_knownDevice = info.st_dev;
    m_knownInode = info.st_ino;
    if (m_knownRecords > kHistoryTrimAbove)
        trimLocked(); // a failure leaves the file whole; the next append tries again
    return {};
}

QString HistoryFile::trim()
{
    const QByteArray file = QFile::encodeName(m_path);
    const HistoryLock lock(file);
    if (!lock.failure().isEmpty())
        return lock.failure();
    return trimLocked();
}

QString HistoryFile::trimLocked()
{
    forget();
    const Handle input(openFile(QFile::encodeName(m_path), O_RDONLY | O_NONBLOCK));
    if (!input.isOpen())
        return errno == ENOENT ? QString() : systemMessage(errno);
    struct stat info;
    if (::fstat(input.get(), &info) != 0)
        return systemMessage(errno);
    if (!S_ISREG(info.st_mode))
        return systemMessage(notRegularError(info));
    // The starts of the newest kHistoryLimit records, record i at i % kHistoryLimit.
    std::vector<qint64> starts(kHistoryLimit);
    qint64 records = 0;
    if (const int error = forEachRecord(input.get(), info.st_size, [&](qint64 start) {
            starts[records++ % kHistoryLimit] = start;
        }))
        return systemMessage(error);
    if (records <= kHistoryLimit)
        return {};
    const qint64 from = starts[records % kHistoryLimit];
    const QString failure = replaceFile(QFile::encodeName(m_path), info.st_mode, input.get(), from, info.st_size);
    if (failure.isEmpty()) {
        struct stat trimmed;
        if (::stat(QFile::encodeName(m_path).constData(), &trimmed) == 0) {
            m_knownSize = trimmed.st_size;
            m_knownDevice = trimmed.st_dev;
            m_knownInode = trimmed.st_ino;
            m_knownRecords = kHistoryLimit;
        }
    }
    return failure;
}

QString HistoryFile::clear()
{
    const QByteArray file = QFile::encodeName(m_path);
    const HistoryLock lock(file);
    if (!lock.failure().isEmpty())
        return lock.failure();
    forget();
    struct stat info;
    mode_t mode = 0644;
    if (::stat(file.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return systemMessage(notRegularError(info));
        mode = info.st_mode;
    }
    return replaceFile(file, mode, -1, 0, 0);
}

QByteArray exportHistory(const QList<HistoryRecord> &records, const QStringList &matches)
{
    const bool withMatches = !matches.isEmpty();
    QByteArray csv = withMatches ? headerLine().toByteArray() + ",matches\r\n" : historyHeader();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QByteArray line = formatRecord(records[i]);
        if (!withMatches) {
            csv += line;
            continue;
        }
        QByteArray match = matches.value(i).toUtf8();
        if (match.contains(',') || match.contains('"') || match.contains('\r') || match.contains('\n'))
            match = '"' + match.replace('"', "\"\"") + '"';
        csv += line.chopped(2) + ',' + match + "\r\n";
    }
    return csv;
}
