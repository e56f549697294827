// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/languagefile.h"
#include "core/files/regularfile.h"

#include "core/text/textlines.h"

#include <algorithm>

#include <QDir>

namespace {

// Language files are a few kilobytes; reading stops here so that an endless
// file (a device, a pipe) cannot hang the program.
constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

} // namespace

QString limitText(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    const bool splitsPair = limit > 0 && text[limit - 1].isHighSurrogate();
    return text.left(splitsPair ? limit - 1 : limit);
}

QStringList languageNames(const QString &folder)
{
    // Matched with letter case: the entry's file is opened as
    // "<name>.lng", which must then exist as written.
    QStringList names;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString &file : files)
        names.append(file.chopped(4));
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names.mid(0, 9);
}

QString languageFilePath(const QString &storedPath)
{
    QString path = storedPath;
    path.replace(u'\\', u'/');
    return path;
}

LanguageSections ReadLanguageFile(const QString &path)
{
    // A path from a damaged settings file may hold a NUL, which no file name can.
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    return parseLanguageFile(readRegularFile(languageFilePath(path), kMaxBytes));
}

LanguageSections parseLanguageFile(QByteArray data)
{
    LanguageSections sections;
    TextLines::dropByteOrderMark(data);

    // The tagged lines up to the end marker, still as bytes: the encoding is
    // decided on all of them together.
    QList<QByteArray> tagged;
    QList<char> tags;
    for (const QByteArray &line : TextLines::split(data)) {
        if (line == "**")
            break;
        if (line.size() >= 2 && line[0] == '*' && QByteArrayView("123TEPALHQGXS").contains(line[1])) {
            tags.append(line[1]);
            tagged.append(line.mid(2));
        }
    }
    const QStringList texts = TextLines::decode(tagged);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        switch (tags[i]) {
        case '1': sections.about.append(texts[i]); break;
        case '2': sections.main.append(texts[i]); break;
        case '3': sections.dialog.append(texts[i]); break;
        case 'T': sections.titles.append(texts[i]); break;
        case 'E': sections.errors.append(texts[i]); break;
        case 'P': sections.printing.append(texts[i]); break;
        case 'A': sections.reader.append(texts[i]); break;
        case 'L': sections.codes.append(texts[i]); break;
        case 'H': sections.history.append(texts[i]); break;
        case 'Q': sections.qtTexts.append(texts[i]); break;
        case 'G': sections.games.append(texts[i]); break;
        case 'X': sections.exclusions.append(texts[i]); break;
        case 'S': sections.season.append(texts[i]); break;
        }
    }
    return sections;
}
