// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// The access keys of menu texts. A menu text marks the letter that Alt
// underlines with an ampersand before it ("&Options", "Save &picture...");
// "&&" stands for an ampersand itself. The language files write the texts of
// the menus so; wherever such a text is shown as plain words (a window's
// title, a screen reader's name, a message), the marks are taken out.
namespace AccessKeys {

// The words of a menu text: the marks taken out, "&&" made one "&"
// ("Copy && &paste" -> "Copy & paste").
QString plainWords(QStringView menuText);

// The key of a menu text, in upper case, as a menu takes it: the first
// printable character after a lone "&"; a null QChar when there is none.
QChar keyOf(QStringView menuText);

// Plain words as a menu text without a key: each "&" doubled, so that a menu
// shows it ("Tom & Jerry" -> "Tom && Jerry").
QString escaped(QStringView words);

// The texts of one menu, each with a key of its own where that can be had:
// a text that carries a key keeps it; each other text, in order, gets the
// first letter or digit that no other text of the menu has taken, the first
// ones of its words before the rest ("Lotto: terno" with L taken gets
// "Lotto: &terno"). A text all of whose letters are taken stays without a key.
QStringList withKeys(const QStringList &menuTexts);

} // namespace AccessKeys
