// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include <sys/types.h>

// The system calls with which the settings file is saved, each behaving as
// the POSIX call of its name. They stand in a table so that a test can watch
// their order, or make one of them fail, without touching the disk's real
// behaviour.
struct SaveCalls
{
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char *from, const char *to);
};

namespace SettingsFile {

// The table that write() uses: the system's calls unless a test set others.
SaveCalls &saveCalls();

// The system's calls.
SaveCalls systemSaveCalls();

} // namespace SettingsFile
