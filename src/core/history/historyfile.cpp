// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyfile.h"

#include <algorithm>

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

// The starts of the newest complete lines of the file between `from` and
// size that are records, newest first, at most `limit` of them. It reads the
// file backwards a chunk at a time, only as far as it needs, and parses no
// more lines than it must: the 4 MiB the reader reads hold several times
// more records than the limits here. A pass from inside the file drops its
// first line, as the reader does. error: 0, or the reading's errno.
std::vector<qint64> newestRecords(int fd, qint64 from, qint64 size, int limit, int &error)
{
    error = 0;
    QByteArray buffer; // the file's bytes from bufferStart on
    qint64 bufferStart = size;
    // Reads more of the file before the buffer, at least as much again as it
    // holds, so that a long line costs few reads; false at `from` or on error.
    const auto extend = [&] {
        if (bufferStart <= from)
            return false;
        const qint64 more = std::min(bufferStart - from, std::max<qint64>(kChunk, buffer.size()));
        QByteArray before(more, Qt::Uninitialized);
        const qint64 got = readAt(fd, before.data(), more, bufferStart - more);
        if (got != more) {
            error = got < 0 ? errno : EIO; // the file became shorter while the lock was held
            return false;
        }
        buffer.prepend(before);
        bufferStart -= more;
        return true;
    };
    // The offset of the last LF before `end`, -1 when there is none after `from`.
    const auto lastBreakBefore = [&](qint64 end) -> qint64 {
        for (;;) {
            const qsizetype found = QByteArrayView(buffer.constData(), end - bufferStart).lastIndexOf('\n');
            if (found >= 0)
                return bufferStart + found;
            end = bufferStart;
            if (!extend())
                return -1;
        }
    };

    std::vector<qint64> starts;
    // What follows the last LF is a torn line.
    for (qint64 lineEnd = lastBreakBefore(size); lineEnd >= 0 && int(starts.size()) < limit;) {
        const qint64 previous = lastBreakBefore(lineEnd);
        if (error != 0 || (previous < 0 && from > 0))
            break;
        const qint64 start = previous + 1;
        const QByteArrayView line(buffer.constData() + (start - bufferStart), lineEnd - start);
        if (line.size() <= kHistoryLineLimit + 1 && recordOfLine(line))
            starts.push_back(start);
        lineEnd = previous;
    }
    return starts;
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
    // The file a link at the path leads to, made there when it is missing,
    // as a clear makes it: O_EXCL never follows a link.
    const FileReplace::Resolved resolved = FileReplace::resolve(m_path);
    if (resolved.error != 0)
        return systemMessage(resolved.error);
    const QByteArray file = QFile::encodeName(resolved.file);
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
            // Counted only until a trim is due, and not at all in a file
            // beyond what the reader reads, which is due one whatever it
            // holds: counting a large file would hold up the draw.
            int error = 0;
            m_knownRecords = 0;
            if (oldSize <= kHistoryReadLimit)
                m_knownRecords = int(newestRecords(input.get(), 0, oldSize, kHistoryTrimAbove + 1, error).size());
            if (error != 0)
                return systemMessage(error);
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
        m_trimFailure = trimLocked(resolved.file);
        m_trimFailed = !m_trimFailure.isEmpty();
    }
    return {};
}

QString HistoryFile::trim()
{
    const FileReplace::Resolved resolved = FileReplace::resolve(m_path);
    if (resolved.error != 0)
        return systemMessage(resolved.error);
    const HistoryLock lock(QFile::encodeName(resolved.file));
    if (!lock.failure().isEmpty())
        return lock.failure();
    return trimLocked(resolved.file);
}

QString HistoryFile::trimLocked(const QString &file)
{
    // A trim that fails or finds nothing to do leaves the file as it was, and
    // what this object knew of it stays true.
    const Handle input(openFile(QFile::encodeName(file), O_RDONLY | O_NONBLOCK));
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
    int error = 0;
    const std::vector<qint64> starts = newestRecords(input.get(), windowStart, info.st_size, kHistoryLimit + 1, error);
    if (error != 0)
        return systemMessage(error);
    const int kept = std::min(int(starts.size()), kHistoryLimit);
    if (int(starts.size()) == kept && windowStart == 0)
        return {};
    const qint64 from = kept == 0 ? info.st_size : starts[kept - 1];
    const QString failure = replaceFile(file, input.get(), from, info.st_size);
    if (failure.isEmpty()) {
        forget();
        struct stat trimmed;
        if (::stat(QFile::encodeName(file).constData(), &trimmed) == 0) {
            m_knownSize = trimmed.st_size;
            m_knownDevice = trimmed.st_dev;
            m_knownInode = trimmed.st_ino;
            m_knownRecords = kept;
        }
    }
    return failure;
}

QString HistoryFile::clear()
{
    const FileReplace::Resolved resolved = FileReplace::resolve(m_path);
    if (resolved.error != 0)
        return systemMessage(resolved.error);
    const QByteArray file = QFile::encodeName(resolved.file);
    const HistoryLock lock(file);
    if (!lock.failure().isEmpty())
        return lock.failure();
    forget();
    struct stat info;
    if (::stat(file.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return systemMessage(notRegularError(info));
    return replaceFile(resolved.file);
}

bool isHistoryFile(const QString &path, const QString &history)
{
    // The file opening the path would reach, as a replace finds it, or the
    // same file under another name (a hard link).
    const FileReplace::Resolved target = FileReplace::resolve(path);
    struct stat targetInfo;
    const bool targetExists = ::stat(QFile::encodeName(path).constData(), &targetInfo) == 0;
    // The lock is beside the file the history's links lead to.
    const FileReplace::Resolved resolvedHistory = FileReplace::resolve(history);
    const QString lock = (resolvedHistory.error == 0 ? resolvedHistory.file : history) + QStringLiteral(".lock");
    for (const QString &file : {history, lock}) {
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
    // Every row has every column, left_out too (empty for a draw that left
    // nothing out), and extra1 and extra2 when a series has extras, so that
    // a spreadsheet lines them up.
    const bool withMatches = !matches.isEmpty();
    const bool withExtras =
        std::any_of(records.cbegin(), records.cend(), [](const HistoryRecord &record) { return record.extraCount > 0; });
    QByteArray csv = headerLine().toByteArray() + ",left_out" + (withExtras ? ",extra1,extra2" : "")
                     + (withMatches ? ",matches" : "") + "\r\n";
    for (qsizetype i = 0; i < records.size(); ++i) {
        HistoryRecord record = records[i];
        const int leftOut = std::exchange(record.leftOut, 0);
        const int extraCount = std::exchange(record.extraCount, 0);
        csv += formatRecord(record).chopped(2) + ',';
        if (leftOut > 0)
            csv += QByteArray::number(leftOut);
        if (withExtras) {
            for (int k = 0; k < 2; ++k) {
                csv += ',';
                if (k < extraCount)
                    csv += QByteArray::number(record.extras[k]);
            }
        }
        if (withMatches)
            csv += ',' + csvField(matches.value(i).toUtf8());
        csv += "\r\n";
    }
    return csv;
}
