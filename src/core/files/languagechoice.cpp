// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/languagechoice.h"

#include "core/files/languagefile.h"

namespace {

// The language subtag of a locale name: "it" of "it-Latn-IT" or "it_IT".
QString languageOf(const QString &uiLanguage)
{
    return uiLanguage.section(u'-', 0, 0).section(u'_', 0, 0);
}

// The first file that declares a code; a file may be named "" (".lng").
const DeclaredLanguage *fileOf(const QString &code, const QList<DeclaredLanguage> &languages)
{
    for (const DeclaredLanguage &language : languages) {
        if (!code.isEmpty() && language.code.compare(code, Qt::CaseInsensitive) == 0)
            return &language;
    }
    return nullptr;
}

} // namespace

QList<DeclaredLanguage> declaredLanguages(const QStringList &names)
{
    QList<DeclaredLanguage> declared;
    for (const QString &name : names) {
        const QString code = ReadLanguageFile(languagePathOf(name)).languageCode();
        if (!code.isEmpty())
            declared.append({name, code});
    }
    return declared;
}

std::optional<QString> localeLanguage(const QStringList &uiLanguages, const QList<DeclaredLanguage> &languages)
{
    for (const QString &uiLanguage : uiLanguages) {
        if (const DeclaredLanguage *file = fileOf(languageOf(uiLanguage), languages))
            return file->name;
    }
    const DeclaredLanguage *english = fileOf(QStringLiteral("en"), languages);
    return english ? std::optional(english->name) : std::nullopt;
}
