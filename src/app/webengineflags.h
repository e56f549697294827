// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/shellopen.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>

// What the program asks of the web engine so that its one small news page
// costs little memory. The engine reads these from QTWEBENGINE_CHROMIUM_FLAGS
// when it starts; a switch the user set there keeps the user's value. None of
// them weakens the sandbox.
namespace WebEngineFlags {

inline const QByteArrayList &programFlags()
{
    static const QByteArrayList flags = {
        // The news page and the About window's share one renderer.
        "--renderer-process-limit=1",
        // The pages are drawn in software, as offscreen: no GL context in
        // the engine's GPU thread (about 7 MB on X).
        "--disable-gpu",
        // A ceiling for the JavaScript heap of a small page.
        "--js-flags=--max-old-space-size=32",
        // No standing zygote for the helpers that run without a sandbox
        // anyway (a news page needs none of them; one that is ever needed
        // is started on its own). The page's renderer still comes from the
        // sandboxed zygote. About 9 MB.
        "--no-unsandboxed-zygote",
    };
    return flags;
}

// The switch a flag sets: "--js-flags" of "--js-flags=--x".
inline QByteArray switchOf(const QByteArray &flag)
{
    const qsizetype equals = flag.indexOf('=');
    return equals < 0 ? flag : flag.left(equals);
}

// The user's flags, followed by the program's for every switch the user
// did not set.
inline QByteArray flags(const QByteArray &userFlags)
{
    QByteArrayList result = userFlags.simplified().split(' ');
    result.removeAll(QByteArray());
    QByteArrayList userSwitches;
    for (const QByteArray &flag : result)
        userSwitches << switchOf(flag);
    for (const QByteArray &flag : programFlags()) {
        if (!userSwitches.contains(switchOf(flag)))
            result << flag;
    }
    return result.join(' ');
}

// Before the QApplication: the engine starts later, with the first page.
// The web views are drawn by Qt Quick; its software renderer spares the
// program the GL driver on X (about 25 MB), as the pages are drawn in
// software already. A renderer the user chose in QT_QUICK_BACKEND stays.
// With nothing left that draws with OpenGL, the X platform need not load
// the GL driver at all, which it would for the shared context the web views
// ask for; unless the user chose a GL integration in QT_XCB_GL_INTEGRATION,
// or a Qt Quick renderer other than the software one, which may need it.
// Whether apply() set QT_XCB_GL_INTEGRATION, which the user had not.
inline bool &glIntegrationSetHere()
{
    static bool set = false;
    return set;
}

// Returns the user's values of the variables it may set, as they were
// before: a browser or mail program opened for a link must not run with the
// limits meant for the news page. Called once, before anything else sets
// them.
inline QList<UserVariable> apply()
{
    QList<UserVariable> user;
    for (const char *name : {"QTWEBENGINE_CHROMIUM_FLAGS", "QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION"})
        user.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") && qgetenv("QT_QUICK_BACKEND") == "software") {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        glIntegrationSetHere() = true;
    }
    return user;
}

// Once the QApplication is made: the X platform has read its GL integration,
// and the programs the desktop opens for a link (a browser, a mail program)
// must not inherit "none" from this one.
inline void keepFromOtherPrograms()
{
    if (glIntegrationSetHere())
        qunsetenv("QT_XCB_GL_INTEGRATION");
    glIntegrationSetHere() = false;
}

} // namespace WebEngineFlags
