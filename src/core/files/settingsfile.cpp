// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/settingsfile.h"

#include "core/files/filereplace.h"
#include "core/files/savecalls.h"
#include "core/text/textlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString write(const QString &path, const ConditionSet &conditions, const QString &languagePath)
{
    const QByteArray data = contents(conditions, languagePath);
    const SaveCalls &calls = saveCalls();
    return FileReplace::replace(path, calls, [&](int fd) { return FileReplace::writeAll(calls, fd, data); });
}

QString failureMessage(const QString &wording, const QString &path, const QString &reason)
{
    return wording + u'\n' + QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)) + QStringLiteral(": ")
           + reason;
}

} // namespace SettingsFile
