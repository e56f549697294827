// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/game.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The games file: the games the Options menu's Game offers, one a line, in
// the menu's order, shipped beside the language files. Fields are parted by
// "|", blanks around a field do not count:
//
//   range | played | drawn | seventh | neutral name | code=name | code=name ...
//         | extra=kind | tiers=t t t ...
//
//   range    the lowest and the highest number, "1-90" (either may be
//            negative: "-10--1"), at least seven numbers, within -32768..32767
//   played   how many numbers a series shows, 1 to 6
//   drawn    how many numbers the official draw holds, played to 6
//   seventh  "yes" for a Jolly from the same range, "no" for none, or the
//            extras, from a range of their own: "2 of 1-12" (one or two,
//            from a range of more numbers than that; no seventh ball then)
//   name     the name when none is given in the current language
//   code=... the name in the language whose file declares that ISO 639-1
//            code on its "*L" line ("it=Ambo"), two or three small letters
//   extra=   what the extras are called: star, euro, chance, joker,
//            thunderball, lifeball, powerball, megaball, superstar or extra
//            (the default, a plain "Extra number")
//   tiers=   the prize tiers, best first, parted by blanks: "6 5+J 5 4 3 2"
//            or "5+2 5+1 5+0 4+2"; m main matches, then "+J" for the Jolly
//            drawn among the numbers played (the bonus of the main drum),
//            then "+j" extras matched in a game with extras, where it is
//            never left out. None: every number of matches counts on its own
//
// The two keyword fields may stand anywhere after the name, at most once
// each.
// A line that is empty or starts with "#" is a note; an empty line between
// two games parts them into groups, which the menu shows apart. A line that breaks any
// of the rules above, or that names a game that cannot be drawn, is skipped
// on its own; the others still count. Names are cut to kNameLimit
// characters, their control characters read as blanks. The encoding is that
// of the language files: UTF-8, or Windows-1252 for a file that is not valid
// UTF-8.
namespace GamesFile {

// More games than a menu can show usefully are not read.
inline constexpr int kMaxGames = 40;
inline constexpr int kNameLimit = 80;

// Below the working directory, beside the language files.
inline QString path()
{
    return QStringLiteral("languages/games.txt");
}

// The extras' field, "2 of 1-12", and back; nothing for a field that gives
// no extras a game can have (none, more than two, too small a range).
std::optional<Extras> parseExtras(const QString &field);
QString extrasText(const Extras &extras);
// The word of an extra-number kind as the file writes it ("star"), and back.
QString extraKindName(ExtraKind kind);
std::optional<ExtraKind> extraKindOf(const QString &name);

// One line's game, or nothing for a note or a line that breaks a rule.
std::optional<Game> parseLine(const QString &line);
// The games of a file's bytes, at most kMaxGames.
QList<Game> parse(QByteArray data);
// The games of a file; none when it is missing or cannot be read, those
// before a read error when one occurs. Never fails.
QList<Game> read(const QString &path = GamesFile::path());

} // namespace GamesFile
