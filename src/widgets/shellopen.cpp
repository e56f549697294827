// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shellopen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

std::function<void(const OpenRequest &)> &testHandler()
{
    static std::function<void(const OpenRequest &)> handler;
    return handler;
}

} // namespace

void ShellExecute(const OpenRequest &request)
{
    if (testHandler()) {
        testHandler()(request);
        return;
    }
    // xdg-open finds the desktop's default program; the target is one
    // argument, never a command line. Without xdg-open, Qt asks the desktop.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {request.file}, request.directory))
        QDesktopServices::openUrl(QUrl(request.file));
}

void openLink(QWidget *owner, const QString &target)
{
    ShellExecute({owner, QStringLiteral("Open"), target, std::nullopt, QCoreApplication::applicationDirPath(), 1});
}

void setOpenHandlerForTesting(std::function<void(const OpenRequest &)> handler)
{
    testHandler() = std::move(handler);
}
