#include "settings/settingsfile.h"

#include "i18n/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QStringDecoder>

#include <algorithm>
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

// Splits raw bytes into at most maxLines lines. A line ends with CR LF, LF
// or CR; text after the last line end is a line of its own.
QList<QByteArray> splitLines(const QByteArray &data, int maxLines)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size() && lines.size() < maxLines; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(data.mid(start, i - start));
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size() && lines.size() < maxLines)
        lines.append(data.mid(start));
    return lines;
}

// True when the data holds more than the given number of complete lines, so
// that reading can stop.
bool holdsLines(const QByteArray &data, int count)
{
    int ends = 0;
    for (const char c : data)
        ends += c == '\n' || c == '\r';
    return ends > count + 1; // CR LF counts twice; be generous
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(QChar(Cp1252::toUnicode(static_cast<unsigned char>(c))));
    return text;
}

} // namespace

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data;
    constexpr qint64 chunk = 64 * 1024;
    while (!file.atEnd() && !holdsLines(data, kLines)) {
        const QByteArray part = file.read(chunk);
        if (part.isEmpty())
            break; // a read error: keep what came before it
        data.append(part);
    }
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3); // a byte order mark that an editor put there
    const QList<QByteArray> raw = splitLines(data, kLines);
    // One encoding for the whole file, decided on all the lines it gives.
    const bool utf8 = std::all_of(raw.begin(), raw.end(), isUtf8);
    QStringList lines;
    lines.reserve(raw.size());
    for (const QByteArray &line : raw)
        lines.append(utf8 ? QString::fromUtf8(line) : fromCp1252(line));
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
