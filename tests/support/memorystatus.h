// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <string>

// A figure of the process's memory from /proc/self/status, in MB: "VmRSS:"
// for the resident size now, "VmHWM:" for its peak. 0 when it is missing.
inline double memoryStatusMb(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == field) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}
