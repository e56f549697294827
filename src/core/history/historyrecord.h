// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/seriesdraw.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <span>

// One proposed series as the history keeps it: one line of
// config/history.csv (RFC 4180, UTF-8), under the header line
//   drawn_at,mode,series,n1,n2,n3,n4,n5,n6,jolly,colour
// A series that showed k numbers fills n1..nk, ascending, and leaves the
// fields after them empty: "...,1,7,30,45,,,,12," for three numbers shown.
// A draw made while numbers were left out of its range has a twelfth field,
// left_out, with how many: "...,45,,,,12,,7". Every other line has eleven
// fields, as the file had before the field existed, so an older Drawlark
// reads them all and skips the lines with twelve as no records; the header
// line stays the same.
// A series of a game with extra numbers from a range of their own has
// fourteen fields: left_out (empty when nothing was left out), then extra1
// and extra2, ascending, the second empty for one extra:
// "...,45,,,,,7,,3,9" (no seventh ball: the extras take its place). An older
// Drawlark, which reads no more than twelve fields, skips such lines as no
// records and keeps them in the file.
struct HistoryRecord
{
    // Local time in ISO 8601 with its offset, "2026-12-13T15:30:00+01:00",
    // kept as the file gives it.
    QString drawnAt;
    // Never Mode::None: a draw without a chosen mode is kept as NoConditions.
    Mode mode = Mode::NoConditions;
    int series = 1; // 1 or 2
    // The numbers shown, ascending, in numbers[0..shown-1]; 0 after them.
    OrderedSeries numbers{};
    // Exactly one of the two: the seventh number when the Jolly is shown, or
    // the seventh ball's colour index, 1 to 6, in colour mode (else 0).
    std::optional<qint16> jolly;
    int colour = 0;
    // How many numbers the series showed, 0 to 6.
    int shown = 6;
    // How many numbers of its range the draw left out (Options > Numbers to
    // leave out), 0 when none, at most kMostLeftOut: such a series is no
    // uniform choice of the range, so the fairness chart leaves it out.
    quint16 leftOut = 0;
    // The extra numbers shown, ascending, in extras[0..extraCount-1]; 0 after
    // them. A series with extras shows neither a Jolly nor a colour.
    std::array<qint16, 2> extras{};
    quint8 extraCount = 0;
    // (The counts are small so that a record keeps the 64 bytes it had
    // before extras: a history holds ten thousand of them.)

    std::span<const qint16> shownNumbers() const { return {numbers.data(), size_t(shown)}; }
    std::span<const qint16> shownExtras() const { return {extras.data(), size_t(extraCount)}; }
    // Whether every number shown lies in the range: a series of a wider range
    // that did is a fair series of this one too.
    bool shownWithin(Range range) const;

    friend bool operator==(const HistoryRecord &, const HistoryRecord &) = default;
};

// The two series of one accepted draw, series 1 first.
using HistoryPair = std::array<HistoryRecord, 2>;

// The most numbers a draw can leave out: a 16-bit range less the seven it
// draws.
inline constexpr int kMostLeftOut = 65536 - 7;

// The header line, with its CR LF.
QByteArray historyHeader();
// "NoConditions", "MustContain", "ByName", "OnlyEven", "OnlyOdd"; Mode::None
// gives "NoConditions".
QByteArray historyModeName(Mode mode);
// The time stamp of a record made now: local time with its offset.
QString historyTimeStamp(const QDateTime &when = QDateTime::currentDateTime());

// A field as the file writes it: quoted only when it must be.
QByteArray csvField(const QByteArray &value);
// One record as a line of the file, with its CR LF.
QByteArray formatRecord(const HistoryRecord &record);
// A line (without its line break) as a record; nothing when it is not a
// valid record (the header is not one either).
std::optional<HistoryRecord> parseRecord(QByteArrayView line);
