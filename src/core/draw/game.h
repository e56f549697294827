// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"

#include <QList>
#include <QPair>
#include <QString>

// A real game whose format the program can propose: `count` numbers of a
// range, and perhaps a seventh number from the same range, the Jolly. The
// official draw it is checked against holds `drawn` numbers of that range
// (six for most games, five for the wheels of Italy's Lotto, on which an ambo
// plays two of them).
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

    // The name in the language of the code, else the neutral one.
    QString name(const QString &languageCode) const;

    friend bool operator==(const Game &, const Game &) = default;
};

// Whether a game can be drawn and checked: a count of 1 to 6, an official
// draw of count to 6 numbers, a range of at least seven numbers.
bool isPlayable(const Game &game);

// The conditions with the game's range, count and seventh ball; everything
// else as it was. A game without a seventh number shows the coloured ball,
// which is no number and so plays no part in it.
ConditionSet withGame(ConditionSet conditions, const Game &game);

// Whether conditions are those of the game: its range exactly, as many
// numbers shown as it plays, and the Jolly if and only if it has a seventh
// number.
bool playsGame(const ConditionSet &conditions, const Game &game);

// The index of the game the conditions play, -1 when none does ("Custom").
// Two games may share their conditions (Hungary's Ötöslottó and a cinquina
// of Italy's Lotto): then the preferred one, when it is among them, else the
// first in the list.
int gameOfConditions(const QList<Game> &games, const ConditionSet &conditions, int preferred = -1);
