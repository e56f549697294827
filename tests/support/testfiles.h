// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// Small files for the tests, relative to the working folder.

// A temporary folder that is the current folder while the object lives, so
// each test works in a folder of its own; at its end the current folder goes
// back to the system's temporary folder before the folder is removed, also
// when a check fails on the way.
class WorkingFolder
{
public:
    WorkingFolder() : m_current(m_dir.isValid() && QDir::setCurrent(m_dir.path())) {}
    ~WorkingFolder() { QDir::setCurrent(QDir::tempPath()); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool isCurrent() const { return m_current; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_current;
};

// Writes a file, creating its folder when needed.
inline void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(data);
}

// Bytes of every value, the same for the same seed.
inline QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, 0);
    QRandomGenerator random(seed);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// The bytes of a file, nothing when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A language file of the given name in languages/.
inline void writeLanguage(const QString &name, const QByteArray &data)
{
    writeFile(QStringLiteral("languages/") + name + QStringLiteral(".lng"), data);
}

// Makes the current folder a working folder as the program finds it after
// installation: an empty config/, the shipped languages and games.
inline void prepareWorkingFolder()
{
    QVERIFY(QDir().mkpath(QStringLiteral("config")));
    QVERIFY(QDir().mkpath(QStringLiteral("languages")));
    const QDir shipped(QStringLiteral(DRAWLARK_LANGUAGES));
    for (const QString &file : shipped.entryList({QStringLiteral("*.lng"), QStringLiteral("games.txt")}))
        QVERIFY(QFile::copy(shipped.filePath(file), QStringLiteral("languages/") + file));
}
