// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The texts of a language file, by tag, in file order: each text is a whole
// tagged line less its two tag characters, not yet cut to a length.
struct LanguageSections
{
    QStringList about;   // "*1": the About window
    QStringList main;    // "*2": the main window's commands and menus
    QStringList dialog;  // "*3": the conditions dialog's captions and buttons
    QStringList titles;  // "*T": the conditions dialog's window and frame titles
    QStringList errors;  // "*E": the error texts
    // "*P": the print messages. A section of the program's own, which
    // readers that do not know the tag skip like any other line.
    QStringList printing;
    // "*A": what screen readers speak (SpokenTexts), a section of the
    // program's own as well.
    QStringList reader;
    // "*L": the language of the file as an ISO 639-1 code ("it"); the first
    // one counts. Also the program's own: a file without it is never chosen
    // for a user by the locale, only from the menu.
    QStringList codes;
    // "*H": the history, copy and save texts (HistoryTexts), the program's
    // own as well.
    QStringList history;
    // "*Q": Qt's own texts (buttons, the file dialog, an entry box's menu) in
    // this language, "English|translation" (QtTextTranslator), for what
    // Debian's translations of Qt lack. The program's own as well.
    QStringList qtTexts;
    // "*G": the game menu and the texts of games (GameTexts), the program's
    // own as well.
    QStringList games;
    // "*X": the numbers left out of every draw (ExclusionTexts), the
    // program's own as well.
    QStringList exclusions;
    // "*S": the import of official draws and the season's check
    // (SeasonTexts), the program's own as well.
    QStringList season;

    // The code of the first "*L" line, blanks removed; "" when none.
    QString languageCode() const { return codes.value(0).trimmed(); }

    bool isEmpty() const
    {
        return about.isEmpty() && main.isEmpty() && dialog.isEmpty() && titles.isEmpty() && errors.isEmpty()
            && printing.isEmpty() && reader.isEmpty() && codes.isEmpty() && history.isEmpty() && qtTexts.isEmpty() && games.isEmpty() && exclusions.isEmpty()
            && season.isEmpty();
    }
};

// A target takes at most this many characters of a text; the About window's
// disclaimer (row 3 of "*1") takes more.
inline constexpr int kLanguageTextLimit = 255;
inline constexpr int kDisclaimerLimit = 500;

// Reads a language file. The path is relative to the working directory and
// may use "\" as the separator, as the settings file stores it. Tags are
// compared exactly on a line's first two characters; a line that is exactly
// "**" ends the file; every other line is ignored. A file that cannot be read
// gives nothing, a read error keeps the lines before it. Never fails.
LanguageSections ReadLanguageFile(const QString &path);
// The same for the bytes of a file.
LanguageSections parseLanguageFile(QByteArray data);

// A text cut to at most limit characters, never in the middle of a character
// that takes two UTF-16 units.
QString limitText(const QString &text, int limit = kLanguageTextLimit);

// The names of the language files in a folder (the file names less ".lng"),
// sorted ignoring case, at most nine: the entries of the language menu.
QStringList languageNames(const QString &folder = QStringLiteral("languages"));

// The path under which the settings file stores the language of a name.
inline QString languagePathOf(const QString &name)
{
    return QStringLiteral("languages\\") + name + QStringLiteral(".lng");
}

// The stored form of a language path ("languages\<name>.lng") as a path the
// file system understands.
QString languageFilePath(const QString &storedPath);
