// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/keptfiles.h"

#include "core/files/exclusionfile.h"
#include "core/files/newssetting.h"
#include "core/files/settingsfile.h"
#include "core/history/historyfile.h"
#include "core/season/drawsfile.h"

#include <algorithm>

QStringList keptFiles()
{
    return {SettingsFile::path(), historyPath(), drawsPath(), ExclusionFile::path(), NewsSetting::path()};
}

bool isKeptFile(const QString &path)
{
    // Each file with its lock: the history's test covers both.
    const QStringList files = keptFiles();
    return std::ranges::any_of(files, [&](const QString &file) { return isHistoryFile(path, file); });
}
