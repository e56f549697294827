// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cerrno>

// What a test's stand-in system calls note: each call by a short name, and
// the one call that is to fail.
class CallLog
{
public:
    explicit CallLog(QString failing = {}) : m_failing(std::move(failing)) {}

    QStringList calls; // in order, a run of the same call noted once

    // Notes a call; true, with errno set to EIO, when it is the one to fail.
    bool fails(const QString &call)
    {
        if (calls.isEmpty() || calls.last() != call)
            calls << call;
        if (call != m_failing)
            return false;
        errno = EIO;
        return true;
    }

private:
    QString m_failing;
};
