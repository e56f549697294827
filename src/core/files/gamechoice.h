// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/game.h"

#include <QByteArray>
#include <QString>

// The game chosen in the Game menu, as far as the settings file cannot keep
// it: the extra numbers it draws from a range of their own, and its name,
// which tells apart games of the same numbers (EuroMillions and Eurojackpot,
// Hungary's Ötöslottó and a cinquina of Italy's Lotto). Kept in a small file of the program's own beside the
// settings file, in UTF-8, one "key=value" a line:
//
//   extras=2 of 1-12
//   game=EuroMillions 5/50 + 2/12
//
// "extras" is written as the games file writes it, for a game that has
// them; "game" is the game's neutral name. No file, or one without extras,
// plays none: the settings file alone then says what is drawn, as in every
// older copy of the program, which never reads this file. A line that is no key of these, or
// whose value cannot be read, counts as missing; the file never stops a
// start and shows no message.
namespace GameChoice {

inline constexpr qint64 kSizeLimit = 4096;

// "config/game.cfg", relative to the working folder.
QString path();

struct Choice
{
    Extras extras;    // none unless the file gives them
    QString gameName; // "" unless the file gives one
    friend bool operator==(const Choice &, const Choice &) = default;
};

Choice parse(QByteArray data);
// Reads the file: only a regular file, never more than kSizeLimit bytes.
Choice read(const QString &path = GameChoice::path());
// The file's bytes for a choice: an empty file for none (Custom).
QByteArray contents(const Choice &choice);
// Keeps the choice, replacing the file whole (a link stays a link); the
// folder is never created. "" or why it could not be kept.
QString write(const Choice &choice, const QString &path = GameChoice::path());

} // namespace GameChoice
