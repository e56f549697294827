// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The draw mode: one exclusive choice, which may also have nothing selected.
enum class Mode : quint8 { None, MustContain, ByName, NoConditions, OnlyEven, OnlyOdd };

// How the seventh ball of each series looks; likewise a choice that may be
// empty (which then shows a colour, like ShowRandomColor).
enum class SeventhBall : quint8 { None, ShowJolly, ShowRandomColor };

// The conditions of a draw. Every typed value is kept as the text the user
// typed; numbers are read out of the texts only where they are used.
struct ConditionSet
{
    Mode mode = Mode::NoConditions;
    QString RequiredNumber1;
    QString RequiredNumber2;
    QString NameWord;
    QString HighBound = QStringLiteral("49");
    QString LowBound = QStringLiteral("1");
    QString ExtractCount = QStringLiteral("49");
    SeventhBall seventhBall = SeventhBall::ShowJolly;

    bool ShowJolly() const { return seventhBall == SeventhBall::ShowJolly; }

    // The main window starts from the member defaults above; the conditions
    // dialog starts with one shown slot instead of all.
    static ConditionSet dialogDefaults();

    friend bool operator==(const ConditionSet &, const ConditionSet &) = default;
};

// The range of numbers to draw from.
struct Range
{
    qint16 Low = 1;
    qint16 High = 49;

    int size() const { return int(High) - int(Low) + 1; }
    bool contains(int n) const { return n >= Low && n <= High; }
    friend bool operator==(const Range &, const Range &) = default;
};

// Low and High of a condition set, or nothing when a bound does not fit
// 16 bits.
std::optional<Range> rangeOf(const ConditionSet &conditions);
