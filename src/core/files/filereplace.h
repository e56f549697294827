// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/savecalls.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Replacing a file whole, as the settings and the history are saved: a
// temporary file beside the file it replaces, on the disk before it is
// renamed over it, so that a failure or a power cut at any point leaves the
// old contents or the new ones.
namespace FileReplace {

// The file that opening path reaches, or why none can be named.
struct Resolved
{
    QString file; // its folder as the system names it (no link, no ".."); "" on failure
    int error = 0;
};

// Follows a symbolic link at path (through further links, at most 40) the
// way the system does when the path is opened, so a link's relative target
// counts from the real folder of the link, even when a folder on the way is
// itself a link. A path that is no link gives itself. Fails when a folder on
// the way is missing (ENOENT) or the links go round in circles (ELOOP).
Resolved resolve(const QString &path);

// Writes all of data through calls.write; false with errno on failure.
bool writeAll(const SaveCalls &calls, int fd, QByteArrayView data);

// Replaces the file path leads to (see resolve(); a link stays a link) with
// what writeContents puts into the handle it is given, which returns false
// with errno set when it fails. The new file keeps the old one's permissions
// (0644 for a new file); writes, syncs and the rename go through calls.
// Returns "" or the reason for the failure; then no temporary file is left
// and the old file is as it was.
QString replace(const QString &path, const SaveCalls &calls, const std::function<bool(int fd)> &writeContents);

// The system's text for an errno value.
QString systemMessage(int error);

} // namespace FileReplace
