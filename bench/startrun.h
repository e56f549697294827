// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/processtree.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

// One program startbench starts: Drawlark itself or one of the floors.
struct Subject
{
    QString label;
    QString path;
    QStringList arguments;
    bool program = false; // shows the splash, then the main window
    bool news = false;    // its news page is awaited before the memory is read
    bool memory = false;  // a floor whose memory is read once settled
};

// What the started process told of itself.
struct Run
{
    QString error; // empty when the run gave its figures
    double paintMs = -1;
    QByteArray window; // the window painted first
    QByteArray mappedAtPaint;
    QByteArray mappedSettled;
    double mainMs = -1;
    QByteArray news; // loaded, failed, timeout or none
    QByteArray newsTitle;
    std::vector<ProcessTree::Process> processes;

    bool ok() const { return error.isEmpty(); }
    double totalMb(double ProcessTree::Process::*figure = &ProcessTree::Process::pssMb) const
    {
        double total = 0;
        for (const ProcessTree::Process &process : processes)
            total += process.*figure;
        return total;
    }
    // The web engine's helper processes: every process below the program's.
    int helpers() const { return processes.empty() ? 0 : int(processes.size()) - 1; }
};

// How far a run goes: to the first paint only, or on to the memory once the
// program has settled (for Drawlark: its splash closed, its main window shown
// and, when awaited, its news page loaded).
enum class Reach { Paint, Settled };

// Starts the subject on a platform with the plugin that watches it, waits
// for its report and returns it. The clock starts just before the process.
Run runOnce(const Subject &subject, Reach reach, const QProcessEnvironment &environment, const QString &workingFolder);

// Other processes on the machine that map Qt's libraries (this benchmark and
// the processes that started it aside): the pages they share with the
// started programs lower their PSS and USS.
struct Neighbours
{
    int qt = 0;
    int webEngine = 0;
    QStringList names;
    void add(const Neighbours &now);
};
Neighbours neighbours();

// Drops the system's page cache after writing out what is dirty, so that the
// next start reads its libraries from the disk. False, and why, when this
// system does not allow it.
bool dropPageCache(QString *why = nullptr);
