// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fontconfig/fontconfig.h>

#include <thread>

// The splash screen's first text waits for fontconfig to read its
// configuration and its caches of the installed fonts (about 5 ms here), work
// that needs nothing of Qt. Started on a thread of its own at the top of
// main(), it runs while the application connects to the display; Qt's font
// database then finds fontconfig ready (it makes its configuration once, and
// may be called from several threads). Joined once the application stands,
// before the first window.
class FontWarmUp
{
public:
    FontWarmUp() : m_thread([] { FcInit(); }) {}
    ~FontWarmUp() { join(); }
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
