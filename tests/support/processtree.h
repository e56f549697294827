// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <vector>

// The running program as the system sees it, read from /proc.
namespace ProcessTree {

// One process of the running program.
struct Process
{
    qint64 pid = 0;
    QByteArray role; // "program", or the helper's: zygote, renderer, gpu-process, ...
    double pssMb = 0;
    double ussMb = 0;
};

inline qint64 parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The name, in parentheses, may hold spaces: the fields follow its end.
    // A process that has ended and waits to be reaped counts no more.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 && fields[0] != "Z" ? fields[1].toLongLong() : -1;
}

// PSS and the private part (USS) from smaps_rollup, in MB. PSS shares each
// page among the processes that map it, so it moves with whatever else runs
// (other programs using the same libraries); USS is the process's own.
inline void readMemory(Process &process)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(process.pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return;
    const auto kb = [](const QByteArray &line) { return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble(); };
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            process.pssMb = kb(line) / 1024.0;
        else if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
            process.ussMb += kb(line) / 1024.0;
    }
}

// A helper's role from its command line. The renderers are forked by the
// zygote and keep its command line, so a zygote's child is named by its parent.
inline QByteArray roleOf(qint64 pid, const QByteArray &parentRole)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return "gone";
    const QByteArrayList arguments = cmdline.readAll().split('\0');
    if (parentRole == "zygote")
        return "renderer";
    QByteArray role = QFileInfo(QString::fromLocal8Bit(arguments.value(0))).fileName().toLocal8Bit();
    for (const QByteArray &argument : arguments) {
        if (argument.startsWith("--type="))
            role = argument.mid(7);
        else if (argument == "--no-zygote-sandbox")
            return "zygote-unsandboxed";
    }
    return role.isEmpty() ? "unknown" : role;
}

// This process and all its descendants: the program and the helper
// processes its web engine started, with their memory.
inline std::vector<Process> program()
{
    std::multimap<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            children.emplace(parentOf(entry), pid);
    }
    std::vector<Process> found{{QCoreApplication::applicationPid(), "program"}};
    for (size_t i = 0; i < found.size(); ++i) {
        const auto [first, last] = children.equal_range(found[i].pid);
        for (auto it = first; it != last; ++it)
            found.push_back({it->second, roleOf(it->second, found[i].role)});
    }
    for (Process &process : found)
        readMemory(process);
    return found;
}

// How many of this process's descendants are the web engine's helper
// processes (QtWebEngineProcess, whatever their role).
inline int webEngineHelpers()
{
    int helpers = 0;
    for (const Process &process : program()) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(process.pid));
        helpers += process.role != "program" && command.open(QIODevice::ReadOnly)
                   && command.readAll().contains("QtWebEngineProcess");
    }
    return helpers;
}

// The libraries mapped into this process whose path holds one of the names.
inline QStringList mappedLibraries(const QStringList &names)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("<maps unreadable>")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        for (const QString &name : names) {
            if (line.contains('/') && path.contains(name) && !found.contains(path))
                found << path;
        }
    }
    return found;
}

// Whether Qt WebEngine is mapped into this process.
inline bool webEngineMapped()
{
    return !mappedLibraries({QStringLiteral("libQt6WebEngineCore")}).isEmpty();
}

} // namespace ProcessTree
