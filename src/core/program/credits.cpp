// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/credits.h"

Credits ChooseCredits(const QString &languagePath)
{
    // An Italian path gets its own first line and no second line, before any other test.
    if (languagePath.contains(u"taliano")) {
        return {QStringLiteral("Ringraziamento speciale ad Orvel per localizzazione, beta-testing, e supporto allo "
                               "sviluppo di Drawlark"),
                QString()};
    }
    // Every other path starts from the English first line and an empty second line.
    Credits credits{QStringLiteral("Special thanks to Orvel for localization, beta-testing and support of "
                                   "Drawlark's development"),
                    QString()};
    // Tested in this order; a later match replaces an earlier one.
    if (languagePath.contains(u"nian"))
        credits.second = QStringLiteral("Special thanks to Tasso and Brin for Romanian translation");
    if (languagePath.contains(u"Magyar"))
        credits.second = QStringLiteral("Special thanks to Edvin Marsk for Hungarian translation");
    // A path holding both "nian" and "Magyar" ends with the Hungarian line, the later test.
    if (languagePath.contains(QString::fromUtf8("Français")))
        credits.second = QStringLiteral("Special thanks to Quillan for the French translation");
    return credits;
}
