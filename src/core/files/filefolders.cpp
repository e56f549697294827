// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/filefolders.h"

#include <QDir>
#include <QFileInfo>

QString FileFolders::folder(Kind kind, const QString &start) const
{
    return m_folders[kind].isEmpty() ? start : m_folders[kind];
}

QString FileFolders::proposal(Kind kind, const QString &start, const QString &fileName) const
{
    return QDir(folder(kind, start)).filePath(fileName);
}

void FileFolders::remember(Kind kind, const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    m_folders[kind] = QFileInfo(chosenPath).absolutePath();
}
