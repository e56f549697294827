// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/languagefile.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

class QtTextTranslator;

// Qt's own texts (the buttons of its message boxes, its file dialog, the menu
// of an entry box) in the language of the program: Debian's translation of
// Qt for the language file's code ("qtbase_it.qm" in Qt's translations
// folder, package qt6-translations-l10n), and over it the file's own "*Q"
// rows, which Qt asks first, so that a file gives what Debian lacks and may
// change what Debian says. Installed on the application while this object
// lives; every install and removal tells the open windows to take the texts
// anew (QEvent::LanguageChange).
class QtTranslations
{
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // Takes the Qt texts of a language file in place of those of the one
    // before. A file that gave nothing at all (gone, unreadable) keeps them,
    // as it keeps the rest of the program's texts.
    void apply(const LanguageSections &sections);

    // The language whose translation of Qt apply() loads: the first "*L"
    // code without its blanks, in lower case; "" when there is none, or when
    // it is not two or three letters, so that a file's code never names a
    // file of another kind or folder.
    static QString qtCode(const QStringList &codes);

private:
    std::unique_ptr<QTranslator> m_qt;
    std::unique_ptr<QtTextTranslator> m_own;
};
