// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/qttranslations.h"

#include "core/program/qttexttranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>

QtTranslations::QtTranslations() = default;
// A translator leaves the application as it is destroyed.
QtTranslations::~QtTranslations() = default;

QString QtTranslations::qtCode(const QStringList &codes)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z]{2,3}$"));
    const QString code = codes.value(0).trimmed().toLower();
    return letters.match(code).hasMatch() ? code : QString();
}

void QtTranslations::apply(const LanguageSections &sections)
{
    if (sections.isEmpty())
        return;
    auto qt = std::make_unique<QTranslator>();
    const QString code = qtCode(sections.codes);
    // English has an empty file: nothing to install.
    if (code.isEmpty()
        || !qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || qt->isEmpty())
        qt.reset();
    auto own = std::make_unique<QtTextTranslator>(sections.qtTexts);
    if (own->isEmpty())
        own.reset();

    // The language before leaves first: Qt never mixes two.
    m_own.reset();
    m_qt.reset();
    // Qt asks the translator installed last first.
    if (qt)
        QCoreApplication::installTranslator(qt.get());
    if (own)
        QCoreApplication::installTranslator(own.get());
    m_qt = std::move(qt);
    m_own = std::move(own);
}
