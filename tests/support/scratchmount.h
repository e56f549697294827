// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// A small file system of a test's own (tmpfs), mounted over a folder to make
// it full or read-only, and taken off again when the test is done. Mounting
// needs root; a test without it skips these cases.
class ScratchMount
{
public:
    ~ScratchMount() { unmount(); }

    // False when the file system cannot be mounted here.
    bool mount(const QString &folder, int kilobytes)
    {
        const QStringList arguments = {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), folder};
        if (QProcess::execute(QStringLiteral("mount"), arguments) != 0)
            return false;
        m_folder = folder;
        return true;
    }

    bool remountReadOnly() const
    {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder})
               == 0;
    }

    // Writes blocks of the given size into a file of its own until one no
    // longer fits; false when the file cannot be made.
    bool fill(int blockSize) const
    {
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        for (const QByteArray block(blockSize, 'f'); filler.write(block) == block.size() && filler.flush();) {
        }
        return true;
    }

    void unmount()
    {
        if (!m_folder.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {m_folder});
        m_folder.clear();
    }

private:
    QString m_folder;
};
