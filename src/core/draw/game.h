// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"

#include <QList>
#include <QPair>
#include <QString>

// What players call a game's extra numbers: the word a screen reader says
// for each of them ("Star 1: 7") and the check's boxes are named by.
enum class ExtraKind : quint8 {
    Extra,       // no word of its own: "Extra number"
    Star,        // EuroMillions
    EuroNumber,  // Eurojackpot
    Chance,      // France's Loto
    Joker,       // Romania's Joker
    Thunderball, // the UK's Thunderball
    LifeBall,    // the UK's Set For Life
    Powerball,   // the US Powerball
    MegaBall,    // the US Mega Millions
    SuperStar,   // Italy's SuperEnalotto SuperStar
};
inline constexpr int kExtraKinds = int(ExtraKind::SuperStar) + 1;

// A game's extra numbers: `count` distinct numbers of a range of their own,
// drawn independently of the main numbers (so an extra may equal a main
// number). The player plays as many as the lottery draws.
struct Extras
{
    static constexpr int kMost = 2;

    int count = 0; // 0 (none), 1 or 2
    Range range{1, 1};
    ExtraKind kind = ExtraKind::Extra;

    bool isEmpty() const { return count == 0; }
    // Whether two games play the same extras: the count and the range (the
    // word aside). All games without extras play the same: none.
    bool sameNumbers(const Extras &other) const
    {
        return count == other.count && (count == 0 || range == other.range);
    }
    friend bool operator==(const Extras &, const Extras &) = default;
};

// A prize tier: the matches a ticket needs, as the lottery lists them.
//  - `main`: how many of the main numbers played the draw holds.
//  - `extras`: how many of the extras played the draw's extras hold.
//  - `jolly`: in a game whose bonus comes from the main drum (SuperEnalotto's
//    Jolly, a bonus ball), one more number played, not among the main ones
//    drawn, is the bonus drawn: "5 + Jolly".
struct Tier
{
    int main = 0;
    int extras = 0;
    bool jolly = false;

    // As players say it: "6", "5 + Jolly"; in a game with extras always with
    // them, "5 + 2", "2 + 0", "5 + Jolly + 1".
    QString text(bool gameHasExtras) const;
    friend bool operator==(const Tier &, const Tier &) = default;
};

// A real game whose format the program can propose: `count` numbers of a
// range, and perhaps a seventh number from the same range, the Jolly, or
// extra numbers from a range of their own. The official draw it is checked
// against holds `drawn` numbers of that range (six for most games, five for
// the wheels of Italy's Lotto, on which an ambo plays two of them) and the
// extras.
struct Game
{
    // The name when the games file gives none in the current language.
    QString neutralName;
    // ISO 639-1 code (as the language files declare it on "*L") and name, in
    // file order; the first name for a code counts.
    QList<QPair<QString, QString>> names;
    Range range;
    int count = 6;
    int drawn = 6;
    bool seventh = false;
    // None when the game has a seventh ball.
    Extras extras;
    // The prize tiers, best first; empty when the game lists none (every
    // number of matches then counts on its own).
    QList<Tier> tiers;
    // Whether the games file parts it from the games before it (an empty
    // line), so that a menu of many games shows them in groups.
    bool startsGroup = false;

    // Whether its official draw holds a bonus number from the main drum: the
    // Jolly shown as seventh ball, or a tier that counts it.
    bool drawsBonus() const;
    // The name in the language of the code, else the neutral one.
    QString name(const QString &languageCode) const;

    friend bool operator==(const Game &, const Game &) = default;
};

// Whether a game can be drawn and checked: a count of 1 to 6, an official
// draw of count to 6 numbers, a range of at least seven numbers; extras (no
// more than two, from a range of more numbers than that, no seventh ball
// beside them) that fit in the row's seven balls with the main numbers;
// tiers that the game can give, each listed once.
bool isPlayable(const Game &game);

// Which tier of a list a ticket's matches win: the first (the best) that
// they meet, -1 when none. A Jolly tier needs the bonus played; a tier
// without it takes the same matches with or without.
int tierOf(const QList<Tier> &tiers, int mainMatches, int extraMatches, bool bonusPlayed);

// The conditions with the game's range, count and seventh ball; everything
// else as it was. A game without a seventh number shows the coloured ball,
// which is no number and so plays no part in it.
ConditionSet withGame(ConditionSet conditions, const Game &game);

// Whether conditions and extras are those of the game: its range exactly, as
// many numbers shown as it plays, the Jolly if and only if it has a seventh
// number, and its extras' count and range.
bool playsGame(const ConditionSet &conditions, const Extras &extras, const Game &game);

// The index of the game the conditions and extras play, -1 when none does
// ("Custom"). Two games may share them (Hungary's Ötöslottó and a cinquina of
// Italy's Lotto, EuroMillions and Eurojackpot): then the preferred one, when
// it is among them, else the first in the list.
int gameOfConditions(const QList<Game> &games, const ConditionSet &conditions, const Extras &extras,
                     int preferred = -1);
