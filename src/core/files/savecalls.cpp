// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/savecalls.h"

#include <cstdio>

#include <unistd.h>

namespace SettingsFile {

SaveCalls systemSaveCalls()
{
    return {::write, ::fsync, std::rename};
}

SaveCalls &saveCalls()
{
    static SaveCalls calls = systemSaveCalls();
    return calls;
}

} // namespace SettingsFile
