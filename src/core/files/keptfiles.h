// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The files the program keeps its own data in, below config/: the settings,
// the history, the kept official draws, the numbers left out and the news
// choice, each with the lock file a write may take beside it.
QStringList keptFiles();

// Whether writing to path would reach one of them: the same file through its
// links, or the same file under another name (a hard link). An export is
// never written there.
bool isKeptFile(const QString &path);
