// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root passes every file permission check through two capabilities. While
// an object of this class lives, the calling thread gives them up, so a
// file's mode stops root as it stops anyone else (the test suite runs as
// root on the build machines). They come back when the object ends. For
// other users nothing changes: they never had them.
class PermissionsBindRoot
{
public:
    PermissionsBindRoot()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_reduced = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~PermissionsBindRoot()
    {
        if (m_reduced)
            syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBindRoot(const PermissionsBindRoot &) = delete;
    PermissionsBindRoot &operator=(const PermissionsBindRoot &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_reduced = false;
};
