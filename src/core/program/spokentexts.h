// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/game.h"
#include "core/program/rowtexts.h"

#include <QStringList>

// The texts that only screen readers speak: the names of controls whose
// caption alone would not tell them apart, and of the seventh ball. A
// language file gives them on the rows of its reader lines ("*A"), in the
// order of these values; a row the file lacks speaks the built-in English.
enum class Spoken : quint8 {
    JollyNumber,   // row 1, with the number for %1
    JollyColour,   // row 2, with the colour's name (rows 3 to 8) for %1
    Green,         // rows 3 to 8: the colours of a seventh ball, in the
    Red,           // order of the colour table of the draw
    Blue,
    Yellow,
    Purple,
    Orange,
    FirstNumber,   // row 9: the first box of the required numbers
    SecondNumber,  // row 10: the second one
    LowestNumber,  // row 11: the low bound of the range
    HighestNumber, // row 12: the high bound
    NewsUnavailable, // row 13: the news strip's note when its page cannot be shown (also shown)
    Matched,       // row 14: after a number of the history that the official draw holds
    Donate,        // rows 15 and 16: the About window's two donation pictures
    DonateCoffee,
    NewsOff,       // row 17: what the news strip shows while the news is switched off
    ExtraNumber,   // rows 18 to 27: what each kind of extra number is called,
    Star,          // in the order of ExtraKind ("Extra number", "Star", ...)
    EuroNumber,
    ChanceNumber,
    Joker,
    Thunderball,
    LifeBall,
    Powerball,
    MegaBall,
    SuperStar,
    ExtraBall,     // row 28: one of two extra balls, "%1 %2: %3" (its word, 1 or 2, the number)
    OnlyExtraBall, // row 29: the one extra ball of a game, "%1: %2" (its word, the number)
};

class SpokenTexts
{
public:
    static constexpr int kRows = int(Spoken::OnlyExtraBall) + 1;

    // The rows of a language file's reader lines, texts not yet cut.
    explicit SpokenTexts(const QStringList &rows = {});

    QString text(Spoken spoken) const { return m_texts.text(int(spoken)); }
    // The text with a value put in (putValue).
    QString text(Spoken spoken, const QString &value) const { return m_texts.text(int(spoken), value); }
    // The name of a seventh ball's colour by its index in the colour table
    // (1 to 6); "" for any other index.
    QString colourName(int colourIndex) const;
    // What a kind of extra number is called ("Star").
    QString extraWord(ExtraKind kind) const;
    // The name of an extra ball: "Star 1: 7"; `position` counts from 1. A
    // game of one extra says no position: "Powerball: 12".
    QString extraBall(ExtraKind kind, int position, int count, const QString &number) const;

private:
    RowTexts m_texts;
};
