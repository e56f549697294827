// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shellopen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

namespace {

std::function<void(const OpenRequest &)> &testHandler()
{
    static std::function<void(const OpenRequest &)> handler;
    return handler;
}

QList<UserVariable> &userVariables()
{
    static QList<UserVariable> variables;
    return variables;
}

// This program's environment as it is now, with the user's own values
// back in the variables the program set for itself.
QProcessEnvironment environmentToHandOn()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const UserVariable &variable : std::as_const(userVariables())) {
        const QString name = QString::fromLocal8Bit(variable.name);
        if (variable.value)
            environment.insert(name, QString::fromLocal8Bit(*variable.value));
        else
            environment.remove(name);
    }
    return environment;
}

} // namespace

void ShellExecute(const OpenRequest &request)
{
    if (testHandler()) {
        testHandler()(request);
        return;
    }
    // xdg-open finds the desktop's default program; the target is one
    // argument, never a command line. It and the program it starts get the
    // user's environment. Without xdg-open, Qt asks the desktop.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({request.file});
    opener.setWorkingDirectory(request.directory);
    opener.setProcessEnvironment(environmentToHandOn());
    if (!opener.startDetached())
        QDesktopServices::openUrl(QUrl(request.file));
}

void openLink(QWidget *owner, const QString &target)
{
    ShellExecute({owner, QStringLiteral("Open"), target, std::nullopt, QCoreApplication::applicationDirPath(), 1});
}

void setUserVariables(QList<UserVariable> variables)
{
    userVariables() = std::move(variables);
}

void setOpenHandlerForTesting(std::function<void(const OpenRequest &)> handler)
{
    testHandler() = std::move(handler);
}
