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

// The range of numbers to draw from. A hand-edited settings file can give
// any two bounds, a low one above the high one included; this type is the one
// place that says what such a range holds, so that no reader ever sees a
// negative size.
struct Range
{
    // A series is six numbers and a seventh, all distinct.
    static constexpr int kLeastDrawable = 7;

    qint16 Low = 1;
    qint16 High = 49;

    // How many numbers lie in Low..High: 0 when Low is above High.
    int size() const { return High < Low ? 0 : int(High) - int(Low) + 1; }
    bool contains(int n) const { return n >= Low && n <= High; }
    // Whether a series can be drawn from it; a range that cannot is refused
    // by the draw, the check of an official draw and the fairness chart.
    bool isDrawable() const { return size() >= kLeastDrawable; }
    friend bool operator==(const Range &, const Range &) = default;
};

// How many of a row's six number slots a count of shown numbers
// (ExtractCount) shows: slot i shows unless i > TextValue(count) - 1.
int shownSlots(const QString &extractCount);
// The count as it is kept: one above 6 shows all six slots, as "6" does, and
// is kept as "6", so that the conditions dialog never finds a value the
// user did not type out of its bounds (the main window's own count is 49).
QString keptExtractCount(const QString &extractCount);

// Low and High of a condition set, or nothing when a bound does not fit
// 16 bits.
std::optional<Range> rangeOf(const ConditionSet &conditions);
