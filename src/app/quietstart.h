// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

// What Qt says on every start only because of the program's own choices for
// the web engine and X (see webengineflags.h), and which a user reading the
// terminal would take for errors. Kept from the terminal unless the user
// asked Qt for its diagnostics. Everything else passes as before.
namespace QuietStart {

// The X platform, once QT_XCB_GL_INTEGRATION is "none": the program set it
// so that no GL driver is loaded, and the windows draw without OpenGL.
inline constexpr char kNoGlContext[] =
    "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled";

// The web engine, which finds neither GLX nor EGL for the same reason; it
// draws its pages in software all the same (--disable-gpu).
inline constexpr char kNoEngineGl[] = "No suitable graphics backend found";

// The web engine's account of its graphics set-up and switches ("GL Type:
// disabled", "Init Parameters: ..."), logged once as it starts: the pages
// are drawn in software on purpose. Its warnings still show.
inline constexpr char kEngineContextRule[] = "qt.webenginecontext.info=false";

struct State
{
    QtMessageHandler previous = nullptr;
    bool glIntegrationOff = false;
};

inline State &state()
{
    static State current;
    return current;
}

// The user set logging rules of their own (in the environment or in a
// QtProject/qtlogging.ini of their configuration folders), or asked what
// plugins Qt loads: then their configuration wins and every message stays.
inline bool userAskedForDiagnostics()
{
    return qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF")
           || qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0
           || !QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation,
                                         QStringLiteral("QtProject/qtlogging.ini"))
                   .isEmpty();
}

inline void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && state().glIntegrationOff) {
        // The engine's message ends with a line feed of its own.
        const QStringView text = QStringView(message).endsWith(u'\n') ? QStringView(message).chopped(1) : message;
        if (text == QLatin1String(kNoGlContext) || text == QLatin1String(kNoEngineGl))
            return;
    }
    state().previous(type, context, message);
}

// Before the QApplication, after WebEngineFlags::apply(); glIntegrationSetHere:
// whether apply() turned the X platform's GL integration off. Only then is
// anything kept back: with a GL integration of the user's own choosing the
// engine's account of its graphics is news to them.
inline void install(bool glIntegrationSetHere)
{
    if (!glIntegrationSetHere || userAskedForDiagnostics())
        return;
    QLoggingCategory::setFilterRules(QString::fromLatin1(kEngineContextRule));
    state().glIntegrationOff = true;
    state().previous = qInstallMessageHandler(handle);
}

} // namespace QuietStart
