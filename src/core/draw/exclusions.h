// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"

#include <QString>
#include <QStringView>

#include <optional>

#include <span>
#include <vector>

// The numbers never to propose, as the user writes them: "13 17 40-45".
// Kept as runs of consecutive numbers, ascending, neither overlapping nor
// touching, so that "1-32767" costs no more than "13".
class Exclusions
{
public:
    struct Run
    {
        qint16 first;
        qint16 last; // first <= last
        friend bool operator==(const Run &, const Run &) = default;
    };

    // Why a text could not be read.
    enum class Problem : quint8 {
        None,
        Unreadable, // a piece is no number nor a range of two numbers
        OutOfLimits, // a number lies outside -32768..32767
    };

    struct Parsed
    {
        Problem problem = Problem::None;
        QString piece; // the piece of the text that could not be read, as written
        // The list read; left empty when there is a problem.
        std::vector<Run> runs;
    };

    Exclusions() = default;

    // Reads a list. Numbers and ranges are separated by blanks (line breaks
    // too), commas or semicolons. A range is two numbers joined by a dash,
    // "40-45" (blanks around the dash allowed, "40 - 45"; a reversed range
    // "45-40" is the same). A dash right before a digit that starts an item
    // is a minus sign: "-5--1", "40 -45" (two numbers). Repeated and
    // overlapping numbers count once. Every number must fit 16 bits.
    static Parsed parse(QStringView text);
    // The list of a text that parse() reads without a problem, else nothing.
    static std::optional<Exclusions> fromText(QStringView text);
    explicit Exclusions(std::vector<Run> runs);

    // The list as the file keeps it and the dialog shows it: the runs in
    // ascending order, one blank between them, "13 17 40-45"; "" when empty.
    QString text() const;

    bool isEmpty() const { return m_runs.empty(); }
    const std::vector<Run> &runs() const { return m_runs; }
    bool contains(int n) const;
    // How many numbers of the range are left out.
    int countIn(Range range) const;
    // How many even numbers of the range are left out.
    int evenCountIn(Range range) const;

    friend bool operator==(const Exclusions &, const Exclusions &) = default;

private:
    std::vector<Run> m_runs;
};

// The numbers a draw takes its series from: those of the range that are not
// left out, in ascending order. Without numbers left out in the range, the
// k-th number is Low + k, so a draw takes exactly the numbers it takes
// without a list.
class NumberPool
{
public:
    explicit NumberPool(Range range, const Exclusions &leftOut = {});

    Range range() const { return m_range; }
    // How many numbers are left to draw from.
    int size() const { return m_size; }
    int evenCount() const { return m_evenCount; }
    // How many numbers of the range are left out.
    int leftOutCount() const { return m_range.size() - m_size; }
    bool contains(int n) const { return m_range.contains(n) && !m_leftOut.contains(n); }
    // Whether a series of six numbers and a seventh can be drawn.
    bool isDrawable() const { return m_size >= Range::kLeastDrawable; }

    // The index-th number left, 0 <= index < size().
    qint16 at(int index) const
    {
        return m_table.empty() ? qint16(m_range.Low + index) : m_table[size_t(index)];
    }
    // Whether at() looks numbers up (some are left out) or counts from Low.
    bool isContiguous() const { return m_table.empty(); }
    // The numbers left, in order, when some are left out (else empty). A
    // draw may shuffle them in place, as long as it puts them back.
    std::span<qint16> table() { return m_table; }

private:
    Range m_range;
    Exclusions m_leftOut;
    int m_size = 0;
    int m_evenCount = 0;
    std::vector<qint16> m_table; // the numbers left, when some of the range are left out
};

// The even numbers of Low..High, negative ones included.
int evenNumbersIn(Range range);
