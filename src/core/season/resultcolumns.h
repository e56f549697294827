// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/season/drawdate.h"

#include <QList>
#include <QStringList>

// Which columns of a results file hold what a draw needs, found by their
// headings in English, Italian, French, Hungarian and Romanian ("Draw Date",
// "Ball 1", "Number Drawn 1", "N1", "Bonus Ball", "Data estrazione",
// "boule_1", "1. szám", "Număr 1", "Jolly", "Lucky Star 1", "etoile_2",
// "1. euroszám"...), letter case, accents, blanks and marks aside.

// Which columns (0-based) hold the date, the numbers drawn (one to six, in
// the order they were drawn), the bonus (-1: none) and the extra numbers,
// and what else the file holds that tells how to read it.
struct ColumnLayout
{
    int date = -1;
    // One column per number; or a single column whose fields hold all the
    // numbers of a draw ("02 11 48 58 65").
    QList<int> numbers;
    // The seventh number drawn from the same drum (Jolly, bonus ball,
    // numéro complémentaire); -1: none.
    int bonus = -1;
    // A column of the draw's weekday; -1: none.
    int weekday = -1;
    // Columns of numbers drawn from a range of their own (stars, numéro
    // chance, Thunderball, Powerball, SuperStar...): numbered ones in the
    // order of their numbers ("Lucky Star 1", "Lucky Star 2"), then the
    // others in the file's order. Each holds one extra number, or a lone
    // column may hold them all ("Stars": "3 9"). A game with extras reads
    // its extras from the first of them, as many as it draws; the rest, and
    // all of them for a game without extras, are no part of the draw.
    QList<int> extras;
    // The order of day and month in dates that read both ways.
    DateOrder dateOrder = DateOrder::Unknown;
    // The order the language of the headings suggests (Italian, French,
    // Hungarian and Romanian headings: day first).
    DateOrder headingOrder = DateOrder::Unknown;
    // The file has no header line: its first line is a draw.
    bool firstLineIsDraw = false;

    bool isComplete() const { return date >= 0 && !numbers.isEmpty() && numbers.size() <= 6; }
    friend bool operator==(const ColumnLayout &, const ColumnLayout &) = default;
};

// The columns found by their headings. A column not found stays -1 (or no
// numbers); numbered columns go in the order of their numbers, and only 1 to
// 6 count. Of several date columns, a draw's date ("Draw Date", "date de
// tirage") comes before a plain "Date", and the first of each kind counts; a
// claim deadline or an announcement is never the draw's date.
ColumnLayout findColumns(const QStringList &header);

// Whether a line's fields are a draw rather than headings: a date and at
// least three whole numbers of the range.
bool holdsDraw(const QStringList &fields, Range range);

// The columns of a file without a header line, guessed from its first lines:
// the first field that is a date, and the last run of columns that hold
// distinct numbers of the range in every line, as many as the game draws
// (the first of a longer run: a bonus may follow the draw); for a game with
// `extraCount` extras of `extraRange`, the columns right after the numbers
// that hold distinct numbers of that range in every line, as many as it
// draws. Only a proposal for the user to confirm.
ColumnLayout guessColumns(const QList<QStringList> &lines, Range range, int drawn = 6, int extraCount = 0,
                          Range extraRange = {});
