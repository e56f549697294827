// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyfile.h"

#include "core/files/filereplace.h"
#include "core/history/historyio.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace HistoryIo;

namespace {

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
// from `from` on that is a record, reading it a chunk at a time. A pass from
// inside the file drops its first line, as the reader does. 0, or the
// reading's errno.
template<typename OnRecord>
int forEachRecord(int fd, qint64 from, qint64 size, OnRecord onRecord)
{
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 position = from;
    bool inLongLine = from > 0; // the chunk starts inside a line that is no record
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

// Where the part of a file of the given size that the reader reads starts.
qint64 readWindowStart(qint64 size)
{
    return std::max<qint64>(0, size - kHistoryReadLimit);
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
    const qint64 start = readWindowStart(info.st_size);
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
        // A torn line stays a line of its own; one torn between its CR and
        // its LF gets its LF alone, so that the record in it reads again.
        if (last == '\r')
            data = "\n";
        else if (last != '\n')
            data = "\r\n";
        if (!known) {
            // Only the part the reader reads: counting a file of any size
            // would hold up the draw, and a larger file is trimmed anyway.
            int records = 0;
            if (const int error = forEachRecord(input.get(), readWindowStart(oldSize), oldSize,
                                                [&](qint64) { ++records; }))
                return systemMessage(error);
            m_knownRecords = records;
        }
    }
    for (const HistoryRecord &record : pair)
        data += formatRecord(record);
    m_knownRecords += int(pair.size());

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
    if ((m_knownRecords > kHistoryTrimAbove || m_knownSize > kHistoryReadLimit) && !m_trimFailed) {
        // A failure leaves the file whole; it is told once and not tried again.
        m_trimFailure = trimLocked();
        m_trimFailed = !m_trimFailure.isEmpty();
    }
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
    // A trim that fails or finds nothing to do leaves the file as it was, and
    // what this object knew of it stays true.
    const Handle input(openFile(QFile::encodeName(m_path), O_RDONLY | O_NONBLOCK));
    if (!input.isOpen())
        return errno == ENOENT ? QString() : systemMessage(errno);
    struct stat info;
    if (::fstat(input.get(), &info) != 0)
        return systemMessage(errno);
    if (!S_ISREG(info.st_mode))
        return systemMessage(notRegularError(info));
    // Only what the reader reads: a file beyond it keeps the newest records
    // found there, which are all the reader could show of it anyway.
    const qint64 windowStart = readWindowStart(info.st_size);
    // The starts of the newest kHistoryLimit records, record i at i % kHistoryLimit.
    std::vector<qint64> starts(kHistoryLimit);
    qint64 records = 0;
    if (const int error = forEachRecord(input.get(), windowStart, info.st_size, [&](qint64 start) {
            starts[records++ % kHistoryLimit] = start;
        }))
        return systemMessage(error);
    if (records <= kHistoryLimit && windowStart == 0)
        return {};
    const qint64 from = records == 0 ? info.st_size : starts[records > kHistoryLimit ? records % kHistoryLimit : 0];
    const QString failure = replaceFile(m_path, input.get(), from, info.st_size);
    if (failure.isEmpty()) {
        forget();
        struct stat trimmed;
        if (::stat(QFile::encodeName(m_path).constData(), &trimmed) == 0) {
            m_knownSize = trimmed.st_size;
            m_knownDevice = trimmed.st_dev;
            m_knownInode = trimmed.st_ino;
            m_knownRecords = int(std::min<qint64>(records, kHistoryLimit));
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
    if (::stat(file.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return systemMessage(notRegularError(info));
    return replaceFile(m_path);
}

bool isHistoryFile(const QString &path, const QString &history)
{
    // The file opening the path would reach, as a replace finds it, or the
    // same file under another name (a hard link).
    const FileReplace::Resolved target = FileReplace::resolve(path);
    struct stat targetInfo;
    const bool targetExists = ::stat(QFile::encodeName(path).constData(), &targetInfo) == 0;
    for (const QString &file : {history, history + QStringLiteral(".lock")}) {
        const FileReplace::Resolved live = FileReplace::resolve(file);
        const bool samePath = target.error == 0 && live.error == 0
                                  ? target.file == live.file
                                  : QFileInfo(path).absoluteFilePath() == QFileInfo(file).absoluteFilePath();
        if (samePath)
            return true;
        struct stat liveInfo;
        if (targetExists && ::stat(QFile::encodeName(file).constData(), &liveInfo) == 0
            && liveInfo.st_dev == targetInfo.st_dev && liveInfo.st_ino == targetInfo.st_ino)
            return true;
    }
    return false;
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
        csv += line.chopped(2) + ',' + csvField(matches.value(i).toUtf8()) + "\r\n";
    }
    return csv;
}
