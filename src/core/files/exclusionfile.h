// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/exclusions.h"

#include <QString>

// The numbers never to propose, kept in a small file of the program's own
// beside the settings file: the list as the dialog writes it, "13 17 40-45",
// on one line in UTF-8 (a byte order mark, line breaks and other separators
// of a hand-edited file are read too). No file, or an empty one, leaves
// nothing out.
//
// A file that cannot be read (no regular file, larger than kSizeLimit, no
// permission) or that holds anything the list cannot read leaves nothing
// out either: every draw goes on as without a list, and no message is shown
// at start. The dialog then shows the file's text, when it is text, so the
// user can mend it.
namespace ExclusionFile {

// A file larger than this is not read: the dialog's box takes no more.
inline constexpr qint64 kSizeLimit = 4096;

// "config/exclude.cfg", relative to the working folder.
QString path();

struct Read
{
    enum class State : quint8 {
        Missing,    // no file: nothing left out
        Kept,       // the file's list is in force (perhaps an empty one)
        Unreadable, // the file is there but was not read
        Garbage,    // the file was read but holds no list
    };
    State state = State::Missing;
    Exclusions list; // the numbers in force: empty unless Kept
    // What the dialog opens with: the list, or the text of a file that holds
    // no list (line breaks as blanks); "" when there is no text to show.
    QString text;
};

// The list of a file's bytes.
Read parse(QByteArray data);
// Reads the file. Only a regular file is read (never a pipe or a device),
// never more than kSizeLimit bytes; never blocks, never fails.
Read read(const QString &path = ExclusionFile::path());

// Keeps the list, replacing the file whole (a link stays a link); the folder
// is never created. "" or why it could not be kept.
QString write(const Exclusions &list, const QString &path = ExclusionFile::path());

} // namespace ExclusionFile
