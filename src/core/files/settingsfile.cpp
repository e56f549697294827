// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/settingsfile.h"

#include "core/files/savecalls.h"
#include "core/text/textlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace SettingsFile {

namespace {

constexpr Mode kModeLines[5] = {Mode::MustContain, Mode::ByName, Mode::NoConditions, Mode::OnlyEven, Mode::OnlyOdd};
constexpr SeventhBall kBallLines[2] = {SeventhBall::ShowJolly, SeventhBall::ShowRandomColor};

// One line of an exclusive choice: "1" selects the line's option, anything
// else deselects it if it is the selected one.
template<typename Choice>
void applyChoiceLine(const QString &line, Choice option, Choice &selected, Choice none)
{
    if (line == u"1")
        selected = option;
    else if (selected == option)
        selected = none;
}

} // namespace

QStringList readLines(const QString &path)
{
    // Only a regular file: a folder cannot be read, a named pipe would block
    // the program in open() and a device may never end.
    QFile file(path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // Read until the data surely holds all the lines used (a CR LF counts
    // twice here), so that what follows them is never read.
    QByteArray data;
    qsizetype lineEnds = 0;
    constexpr qint64 chunk = 64 * 1024;
    constexpr qint64 maxBytes = 64 * 1024 * 1024; // far beyond any real settings file
    while (!file.atEnd() && lineEnds <= 2 * kLines && data.size() < maxBytes) {
        const QByteArray part = file.read(chunk);
        if (part.isEmpty())
            break; // a read error: keep what came before it
        lineEnds += part.count('\n') + part.count('\r');
        data.append(part);
    }
    return parseLines(std::move(data));
}

QStringList parseLines(QByteArray data)
{
    TextLines::dropByteOrderMark(data);
    QStringList lines = TextLines::decode(TextLines::split(data, kLines));
    // Breaks that other readers see inside a line are blanks here, as the
    // writer makes them: a value read is always one that can be written.
    for (QString &line : lines)
        line = TextLines::breaksToBlanks(line);
    return lines;
}

void applyLines(const QStringList &lines, ConditionSet &conditions, QString &languagePath)
{
    QString *const texts[6] = {&conditions.RequiredNumber1, &conditions.RequiredNumber2, &conditions.NameWord,
                               &conditions.HighBound,       &conditions.LowBound,        &conditions.ExtractCount};
    for (int i = 0; i < lines.size() && i < kLines; ++i) {
        const QString &line = lines[i];
        if (i < 5)
            applyChoiceLine(line, kModeLines[i], conditions.mode, Mode::None);
        else if (i < 10)
            *texts[i - 5] = line;
        else if (i < 11)
            conditions.ExtractCount = keptExtractCount(line);
        else if (i < 13)
            applyChoiceLine(line, kBallLines[i - 11], conditions.seventhBall, SeventhBall::None);
        else
            languagePath = line;
    }
}

int lastSelectedModeIndex(const QStringList &lines)
{
    int selected = -1;
    for (int i = 0; i < 5 && i < lines.size(); ++i) {
        if (lines[i] == u"1")
            selected = i;
    }
    return selected;
}

QByteArray contents(const ConditionSet &conditions, const QString &languagePath)
{
    QByteArray data;
    const auto add = [&data](const QString &line) {
        // A break inside a value would shift every later line.
        data += TextLines::breaksToBlanks(line).toUtf8();
        data += "\r\n";
    };
    for (const Mode mode : kModeLines)
        add(conditions.mode == mode ? QStringLiteral("1") : QStringLiteral("0"));
    for (const QString *text : {&conditions.RequiredNumber1, &conditions.RequiredNumber2, &conditions.NameWord,
                                &conditions.HighBound, &conditions.LowBound, &conditions.ExtractCount})
        add(*text);
    for (const SeventhBall ball : kBallLines)
        add(conditions.seventhBall == ball ? QStringLiteral("1") : QStringLiteral("0"));
    add(languagePath);
    return data;
}

namespace {

QString systemMessage(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// The file a save replaces: path itself or, when path is a symbolic link,
// the file its links lead to, so that the link stays a link. "" when the
// links go round in circles.
QString replacedFile(const QString &path)
{
    QString file = path;
    for (int depth = 0; depth < 40; ++depth) { // the system's own bound on links in a path
        const QFileInfo info(file);
        if (!info.isSymLink())
            return file;
        file = info.symLinkTarget();
    }
    return {};
}

bool writeAll(int fd, const QByteArray &data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = saveCalls().write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO; // no progress, and no reason given
            return false;
        }
        done += written;
    }
    return true;
}

// Waits until the folder's entries, the renamed file's among them, are on the
// disk.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // A failure here changes nothing the program could report: the file holds
    // the new settings, and after a power cut it holds the old or the new ones.
    saveCalls().fsync(fd);
    ::close(fd);
}

} // namespace

QString write(const QString &path, const ConditionSet &conditions, const QString &languagePath)
{
    // A temporary file beside the settings file, on the disk before it is
    // renamed over it: the rename replaces the old file in one step, so a
    // failure or a power cut at any point leaves the old or the new settings
    // whole.
    const QString file = replacedFile(path);
    if (file.isEmpty())
        return systemMessage(ELOOP);
    const QFileInfo target(file);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return temporary.errorString();
    if (!writeAll(temporary.handle(), contents(conditions, languagePath)))
        return systemMessage(errno);
    // The new file keeps the permissions of the one it replaces.
    temporary.setPermissions(target.exists() ? QFile::permissions(file)
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                   | QFile::ReadOther);
    if (saveCalls().fsync(temporary.handle()) != 0)
        return systemMessage(errno);
    if (saveCalls().rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(file).constData())
        != 0)
        return systemMessage(errno);
    temporary.setAutoRemove(false); // it is the settings file now
    syncFolder(target.absolutePath());
    return {};
}

QString failureMessage(const QString &wording, const QString &path, const QString &reason)
{
    return wording + u'\n' + QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)) + QStringLiteral(": ")
           + reason;
}

} // namespace SettingsFile
