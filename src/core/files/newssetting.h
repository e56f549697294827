// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the main window shows the maker's news page, kept in a small file
// of the program's own beside the settings file, whose fourteen lines keep
// their format. The file holds "on" or "off" on its first line (after a
// byte order mark, if an editor put one there); anything else, no file, or
// one that cannot be read means on: the news is the program's default.
namespace NewsSetting {

// "config/news.cfg", relative to the working folder.
QString path();

// Whether the file says the news is on. Only a regular file is read (never
// a pipe or a device), and only its first line; never blocks, never fails.
bool read(const QString &path = NewsSetting::path());

// Keeps the choice, replacing the file whole (a link stays a link); the
// folder is never created. "" or why it could not be kept.
QString write(bool on, const QString &path = NewsSetting::path());

} // namespace NewsSetting
