// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fonts.h"

#include <QStringList>

#include <cmath>

namespace Fonts {

QFont font(const QString &family, double points, int style)
{
    QFont f(family);
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    f.setBold(style & Bold);
    f.setItalic(style & Italic);
    f.setUnderline(style & Underline);
    if (family == u"Arial Black")
        f.setWeight(QFont::Black);
    return f;
}

void registerSubstitutions()
{
    struct Substitution { const char *family; const char *first; const char *second; };
    const Substitution substitutions[] = {
        {"Arial", "Liberation Sans", "Arimo"},
        {"Arial Black", "Liberation Sans", "Arimo"},
        {"Comic Sans MS", "Comic Neue", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
    };
    for (const Substitution &s : substitutions) {
        QFont::insertSubstitutions(QString::fromLatin1(s.family),
                                   QStringList() << QString::fromLatin1(s.first) << QString::fromLatin1(s.second));
    }
}

} // namespace Fonts
