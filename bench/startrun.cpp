// SPDX-License-Identifier: GPL-3.0-or-later
#include "startrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRunTimeoutMs = 60000;

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void parse(const QByteArray &output, Run &run)
{
    bool done = false;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("startwatch: "))
            continue;
        const QList<QByteArray> fields = line.mid(12).trimmed().split(' ');
        const QByteArray &what = fields[0];
        if (what == "paint" && fields.size() == 3) {
            run.paintMs = fields[1].toDouble();
            run.window = fields[2];
        } else if (what == "mapped" && fields.size() == 3) {
            (fields[1] == "paint" ? run.mappedAtPaint : run.mappedSettled) = fields[2];
        } else if (what == "main" && fields.size() == 2) {
            run.mainMs = fields[1].toDouble();
        } else if (what == "news" && fields.size() == 3) {
            run.news = fields[1];
            run.newsTitle = fields[2];
        } else if (what == "process" && fields.size() == 5) {
            run.processes.push_back({fields[1].toLongLong(), fields[2], fields[3].toDouble(), fields[4].toDouble()});
        } else if (what == "done") {
            done = true;
        }
    }
    if (run.paintMs < 0)
        run.error = QStringLiteral("no first paint reported");
    else if (!done)
        run.error = QStringLiteral("no end of the report");
}

// The last lines the process wrote to stderr, for a failed run's message.
QString lastLines(const QByteArray &text, int count)
{
    QByteArrayList lines = text.trimmed().split('\n');
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return QString::fromLocal8Bit(lines.join(" | "));
}

// The web engine's helpers end shortly after the program; the next run
// starts once they are gone, so that it does not share the processors with them.
void waitForEnd(const std::vector<ProcessTree::Process> &processes)
{
    QElapsedTimer clock;
    clock.start();
    for (const ProcessTree::Process &process : processes) {
        while (ProcessTree::parentOf(QString::number(process.pid)) >= 0 && clock.elapsed() < 5000)
            QThread::msleep(10);
    }
}

} // namespace

Run runOnce(const Subject &subject, Reach reach, const QProcessEnvironment &environment, const QString &workingFolder)
{
    QProcess process;
    QProcessEnvironment own = environment;
    own.insert(QStringLiteral("DRAWLARK_BENCH_MODE"), reach == Reach::Paint ? QStringLiteral("paint")
                                                      : subject.program       ? QStringLiteral("splash")
                                                                              : QStringLiteral("settle"));
    own.insert(QStringLiteral("DRAWLARK_BENCH_NEWS"), subject.news ? QStringLiteral("1") : QStringLiteral("0"));
    process.setWorkingDirectory(workingFolder);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRunTimeoutMs, &loop, &QEventLoop::quit);
    own.insert(QStringLiteral("DRAWLARK_BENCH_START"), QString::number(monotonicNs()));
    process.setProcessEnvironment(own);
    process.start(subject.path, subject.arguments);
    loop.exec();

    Run run;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        run.error = QStringLiteral("no report within %1 s").arg(kRunTimeoutMs / 1000);
        return run;
    }
    if (process.error() == QProcess::FailedToStart) {
        run.error = QStringLiteral("could not start %1: %2").arg(subject.path, process.errorString());
        return run;
    }
    parse(process.readAllStandardOutput(), run);
    waitForEnd(run.processes);
    if (run.ok() && reach == Reach::Settled && run.processes.empty())
        run.error = QStringLiteral("no memory reported");
    if (!run.ok())
        run.error += QStringLiteral(" (exit code %1; stderr: %2)")
                         .arg(process.exitCode())
                         .arg(lastLines(process.readAllStandardError(), 3));
    return run;
}

void Neighbours::add(const Neighbours &now)
{
    qt = std::max(qt, now.qt);
    webEngine = std::max(webEngine, now.webEngine);
    for (const QString &name : now.names) {
        if (!names.contains(name))
            names << name;
    }
}

Neighbours neighbours()
{
    QSet<qint64> ours;
    for (qint64 pid = QCoreApplication::applicationPid(); pid > 1; pid = ProcessTree::parentOf(QString::number(pid)))
        ours << pid;
    Neighbours found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || ours.contains(pid))
            continue;
        QFile maps(QStringLiteral("/proc/%1/maps").arg(entry));
        if (!maps.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = maps.readAll();
        if (!text.contains("/libQt6"))
            continue;
        ++found.qt;
        if (text.contains("/libQt6WebEngineCore"))
            ++found.webEngine;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QString name = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
            if (!found.names.contains(name))
                found.names << name;
        }
    }
    return found;
}

bool dropPageCache(QString *why)
{
    ::sync();
    const int file = ::open("/proc/sys/vm/drop_caches", O_WRONLY);
    if (file < 0 || ::write(file, "3\n", 2) != 2) {
        const int error = errno;
        if (file >= 0)
            ::close(file);
        if (why)
            *why = QStringLiteral("cannot write /proc/sys/vm/drop_caches: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    ::close(file);
    return true;
}
