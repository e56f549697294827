// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/accesskeys.h"

#include <QSet>

namespace AccessKeys {

QString plainWords(QStringView menuText)
{
    QString words;
    words.reserve(menuText.size());
    for (qsizetype i = 0; i < menuText.size(); ++i) {
        if (menuText[i] == u'&') {
            // The character after a mark stands as it is, an ampersand too;
            // a mark at the very end is dropped.
            if (++i < menuText.size())
                words += menuText[i];
            continue;
        }
        words += menuText[i];
    }
    return words;
}

QChar keyOf(QStringView menuText)
{
    for (qsizetype i = 0; i + 1 < menuText.size(); ++i) {
        if (menuText[i] != u'&')
            continue;
        const QChar next = menuText[i + 1];
        if (next == u'&') {
            ++i; // "&&" is an ampersand, no mark
            continue;
        }
        if (next.isPrint())
            return next.toUpper();
    }
    return {};
}

QString escaped(QStringView words)
{
    return words.toString().replace(u'&', QStringLiteral("&&"));
}

namespace {

// Where a key could go in a menu text, best first: the letters and digits
// that start a word, then the others. Positions are those of the text as
// written, its "&&" included (never a place for a key).
QList<qsizetype> keyPlaces(QStringView text)
{
    QList<qsizetype> starts;
    QList<qsizetype> others;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool letter = text[i].isLetterOrNumber();
        if (letter)
            (inWord ? others : starts).append(i);
        inWord = letter;
    }
    return starts + others;
}

} // namespace

QStringList withKeys(const QStringList &menuTexts)
{
    QSet<QChar> taken;
    for (const QString &text : menuTexts) {
        if (const QChar key = keyOf(text); !key.isNull())
            taken.insert(key);
    }
    QStringList result;
    result.reserve(menuTexts.size());
    for (const QString &text : menuTexts) {
        QString keyed = text;
        if (keyOf(text).isNull()) {
            for (const qsizetype place : keyPlaces(text)) {
                const QChar key = text[place].toUpper();
                if (!taken.contains(key)) {
                    taken.insert(key);
                    keyed.insert(place, u'&');
                    break;
                }
            }
        }
        result.append(keyed);
    }
    return result;
}

} // namespace AccessKeys
