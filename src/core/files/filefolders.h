// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// The folder each kind of file was last saved to or opened from in this
// session, so that a file dialog opens where the user went last time for a
// file of that kind; until then, the folder given as the kind's start.
class FileFolders
{
public:
    enum Kind : quint8 { HistoryExport, SeasonExport, DrawsImport, Picture, KindCount };

    // The folder for a kind: the last one used, else `start`.
    QString folder(Kind kind, const QString &start) const;
    // A file name in that folder: what a save dialog proposes.
    QString proposal(Kind kind, const QString &start, const QString &fileName) const;
    // The user chose this file (its folder is kept); "" changes nothing.
    void remember(Kind kind, const QString &chosenPath);

private:
    std::array<QString, KindCount> m_folders;
};
