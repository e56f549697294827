#include "core/files/settingsfile.h"

#include "core/text/textlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <system_error>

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
    return TextLines::decode(TextLines::split(data, kLines));
}

void applyLines(const QStringList &lines, ConditionSet &conditions, QString &languagePath)
{
    QString *const texts[6] = {&conditions.RequiredNumber1, &conditions.RequiredNumber2, &conditions.NameWord,
                               &conditions.HighBound,       &conditions.LowBound,        &conditions.ExtractCount};
    for (int i = 0; i < lines.size() && i < kLines; ++i) {
        const QString &line = lines[i];
        if (i < 5)
            applyChoiceLine(line, kModeLines[i], conditions.mode, Mode::None);
        else if (i < 11)
            *texts[i - 5] = line;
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
        data += line.toUtf8();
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

QString write(const QString &path, const ConditionSet &conditions, const QString &languagePath)
{
    // A temporary file beside the settings file, renamed over it once it is
    // complete: the rename replaces the old file in one step, so a failure at
    // any point leaves it whole. (No fsync: the file is small, and waiting for
    // the disk would cost more than everything else here.)
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return temporary.errorString();
    const QByteArray data = contents(conditions, languagePath);
    if (temporary.write(data) != data.size() || !temporary.flush())
        return temporary.errorString();
    // The new file keeps the permissions of the one it replaces.
    temporary.setPermissions(target.exists() ? QFile::permissions(path)
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                   | QFile::ReadOther);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QString::fromStdString(std::generic_category().message(errno));
    temporary.setAutoRemove(false); // it is the settings file now
    return {};
}

QString failureMessage(const QString &wording, const QString &path, const QString &reason)
{
    return wording + u'\n' + QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)) + QStringLiteral(": ")
           + reason;
}

} // namespace SettingsFile
