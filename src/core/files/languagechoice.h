// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A language file of the menu and the language it declares on its "*L" line.
struct DeclaredLanguage
{
    QString name; // the file name less ".lng", as the menu shows it
    QString code; // an ISO 639-1 code, "it"

    bool operator==(const DeclaredLanguage &) const = default;
};

// The files among names (language menu entries, in menu order) that declare
// their language, each with the code of its first "*L" line, blanks removed.
QList<DeclaredLanguage> declaredLanguages(const QStringList &names);

// The language to show a user who has chosen none: the first file whose code
// is the language of the most preferred entry of uiLanguages that any file
// declares ("it-IT", "it" and "it_IT" all ask for "it"), else the first that
// declares English, else none. uiLanguages comes from the locale, most
// preferred first, as QLocale::uiLanguages() gives it.
std::optional<QString> localeLanguage(const QStringList &uiLanguages, const QList<DeclaredLanguage> &languages);
