// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks the desktop to open a web address or a mail link with the user's
// default program, in the manner of the Windows shell's open verb: the
// owner, the verb, the target, no parameters, the program's own folder as
// working directory, and "show normally". The result is not examined and a
// failure shows nothing.
struct OpenRequest
{
    QWidget *owner = nullptr;
    QString verb;
    QString file;
    std::optional<QString> parameters;
    QString directory;
    int showCommand = 0;
};

void ShellExecute(const OpenRequest &request);

// A variable the program sets in its own environment for itself, with the
// value the user started the program with; none when it was not set.
struct UserVariable
{
    QByteArray name;
    std::optional<QByteArray> value;
};

// The variables that the programs opened for a link (a browser, a mail
// program) are to find as the user had them, not as this program set them
// for its own use; set once at start-up. Everything else they find as this
// program's environment is when they are opened.
void setUserVariables(QList<UserVariable> variables);

// The open request of a link: verb "Open", no parameters, the program's
// folder, shown normally.
void openLink(QWidget *owner, const QString &target);

// Replaces the desktop's opener, for tests that record the requests; an
// empty function restores it.
void setOpenHandlerForTesting(std::function<void(const OpenRequest &)> handler);
