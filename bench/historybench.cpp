// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory of the history file, printed as a table:
//  1. the time of one draw's append (both records, synced to the disk) onto
//     a history of 10,000 records, in a folder on the disk below the current
//     folder (a tmpfs would hide the sync);
//  2. the time to read a history of 10,000 records;
//  3. resident memory before and after 10,000 appends, trims included.
// Usage: historybench [--quick]   (--quick: a short smoke run, fewer appends)

#include "core/history/historyfile.h"
#include "support/memorystatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr double kAppendGoalMs = 2.0;
constexpr double kReadGoalMs = 20.0;
constexpr double kMemoryGoalMb = 1.0;

const char *mark(bool met) { return met ? "ok" : "MISSED"; }

HistoryRecord numbered(int i)
{
    const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(i);
    const auto last = qint16(6 + i % 40);
    return {at.toString(Qt::ISODate), Mode::OnlyEven, 1 + i % 2, {2, 4, 6, 8, 10, qint16(2 * last)}, {}, 1 + i % 6};
}

HistoryPair numberedPair(int first)
{
    return {numbered(first), numbered(first + 1)};
}

bool writeHistory(const QString &path, int records)
{
    QByteArray data = historyHeader();
    for (int i = 0; i < records; ++i)
        data += formatRecord(numbered(i));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

struct Times
{
    double median = 0, p95 = 0, max = 0;
};

// The times in ms of running an action the given number of times.
Times timesOf(int count, const std::function<void(int)> &action)
{
    std::vector<double> ms;
    ms.reserve(count);
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        action(i);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int appends = quick ? 500 : 2000;
    const int memoryAppends = quick ? 1000 : 10000;

    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("historybench-XXXXXX")));
    if (!dir.isValid() || !writeHistory(dir.filePath(QStringLiteral("history.csv")), kHistoryLimit)) {
        std::fprintf(stderr, "historybench: cannot write in the current folder\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    std::printf("History file in %s, %d records to start with\n\n", qPrintable(dir.path()), kHistoryLimit);

    HistoryFile history(path);
    bool failed = false;
    const Times append = timesOf(appends, [&](int i) {
        failed = !history.append(numberedPair(2 * i)).isEmpty() || failed;
    });
    std::printf("1. One draw's append (two records, synced), %d appends (a trim past %d records among them)\n",
                appends, kHistoryTrimAbove);
    std::printf("   median %8.3f ms   p95 %8.3f ms   max %8.3f ms   goal median <= %.1f ms: %s%s\n", append.median,
                append.p95, append.max, kAppendGoalMs, mark(append.median <= kAppendGoalMs),
                failed ? "   (an append FAILED)" : "");
    // What the disk itself takes: the same bytes written and synced, no more.
    const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("floor"))).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const QByteArray pair = formatRecord(numbered(0)) + formatRecord(numbered(1));
    const Times floor = timesOf(appends, [&](int) {
        if (::write(fd, pair.constData(), size_t(pair.size())) != pair.size() || ::fdatasync(fd) != 0)
            failed = true;
    });
    ::close(fd);
    std::printf("   the disk alone (write + fdatasync of the same bytes): median %8.3f ms   p95 %8.3f ms\n\n",
                floor.median, floor.p95);

    writeHistory(path, kHistoryLimit);
    int read = 0;
    const Times reading = timesOf(50, [&](int) { read = int(readHistory(path).records.size()); });
    std::printf("2. Reading a history of %d records (%lld bytes), 50 times\n", read,
                static_cast<long long>(QFileInfo(path).size()));
    std::printf("   median %8.3f ms   max %8.3f ms   goal median <= %.1f ms: %s\n\n", reading.median, reading.max,
                kReadGoalMs, mark(reading.median <= kReadGoalMs));

    writeHistory(path, kHistoryLimit);
    HistoryFile fresh(path);
    fresh.append(numberedPair(0)); // the first append counts the records; it is not what grows
    const double before = memoryStatusMb("VmRSS:");
    for (int i = 1; i < memoryAppends; ++i)
        failed = !fresh.append(numberedPair(2 * i)).isEmpty() || failed;
    const double after = memoryStatusMb("VmRSS:");
    std::printf("3. Resident memory (VmRSS) around %d appends\n", memoryAppends);
    std::printf("   before %8.2f MB   after %8.2f MB   growth %6.2f MB, goal <= %.1f MB: %s%s\n", before, after,
                after - before, kMemoryGoalMb, mark(after - before <= kMemoryGoalMb),
                failed ? "   (an append FAILED)" : "");
    return failed ? 1 : 0;
}
