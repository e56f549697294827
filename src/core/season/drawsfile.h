// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/ticketcheck.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <algorithm>

// The official draws the user imported, kept beside the history in
// config/draws.csv (RFC 4180, UTF-8, CR LF), oldest first, one draw a day,
// under the header line
//   draw_date,n1,n2,n3,n4,n5,n6,bonus
// A draw of d numbers fills n1..nd in the order they were drawn and leaves
// the fields after them empty; the bonus field is empty when the draw has
// none: "2026-12-12,4,18,23,51,77,,".
// A draw with extra numbers from a range of their own has two fields more,
// extra1 and extra2, in the order drawn, the second empty for one extra:
// "2026-12-12,5,38,17,49,23,,,2,11". Every other line keeps its eight
// fields, as the file had before extras, so an older Drawlark reads them
// all; it skips the lines of ten fields as no draws and keeps them in the
// file as they stand. The header line stays the same.

struct SeasonDraw
{
    QDate date;
    OfficialDraw draw;

    // The same main numbers in the same order and the same bonus, the
    // extras aside.
    bool sameMainDraw(const SeasonDraw &other) const
    {
        return date == other.date && draw.drawn == other.draw.drawn && draw.numbers == other.draw.numbers
               && draw.bonus == other.draw.bonus;
    }
    friend bool operator==(const SeasonDraw &a, const SeasonDraw &b)
    {
        return a.sameMainDraw(b) && a.draw.extraCount == b.draw.extraCount
               && std::ranges::equal(a.draw.drawnExtras(), b.draw.drawnExtras());
    }
};

// The file keeps at most this many draws (more than a century of three a
// week), and reading takes at most this many bytes of it.
inline constexpr int kDrawsLimit = 20000;
inline constexpr qint64 kDrawsReadLimit = 2 * 1024 * 1024;

// "config/draws.csv", relative to the working folder.
QString drawsPath();

struct DrawsRead
{
    QList<SeasonDraw> draws; // oldest first, one a day, at most kDrawsLimit
    int skipped = 0;         // lines that are no draw, or a second draw of a day
    int beyondLimit = 0;     // draws older than the kDrawsLimit newest
    // The lines that gave none of the draws (those skipped and those beyond
    // the limit), as they stand, without their line ends, in file order: a
    // write keeps them after the draws, so that nothing the file holds is
    // lost by adding draws to it.
    QList<QByteArray> otherLines;
    QString failure;         // why the file could not be read; "" when it could or is absent
};

// The draws of a draws file's bytes; the same as its reading.
DrawsRead parseDraws(QByteArrayView data);
// Reads a draws file: only a regular file, never more than kDrawsReadLimit
// bytes (a larger file is refused whole: it is no file this program wrote).
// A missing file gives no draws and no failure.
DrawsRead readDraws(const QString &path = drawsPath());

// The header line with its CR LF, and one draw as a line of the file.
QByteArray drawsHeader();
QByteArray formatDraw(const SeasonDraw &draw);
// A line (without its line break) as a draw; nothing when it is none.
std::optional<SeasonDraw> parseDrawLine(QByteArrayView line);

// Writes the draws (sorted by date, one a day) and after them the other
// lines as they stand, as the whole file, through a temporary file and a
// rename: a failure leaves the old file as it was. Returns "" or why it
// failed.
QString writeDraws(const QList<SeasonDraw> &draws, const QString &path = drawsPath(),
                   const QList<QByteArray> &otherLines = {});

// What adding newly read draws to the kept ones gives.
struct DrawsMerge
{
    QList<SeasonDraw> draws; // kept and new, oldest first
    int added = 0;           // new draws of days that had none, kept
    int alreadyKept = 0;     // the same draw was kept already (with its extras, or the new one has none)
    // Kept draws without extras that a new draw gives with them, the rest
    // the same: the new one takes their place.
    int completed = 0;
    // The oldest draws that kDrawsLimit left out: how many new ones, and
    // those kept before (which a write keeps as lines of the file that are
    // not read, so that an import loses none).
    int newBeyondLimit = 0;
    QList<SeasonDraw> keptBeyondLimit;
    // Indexes into the new draws of those whose day holds another draw.
    QList<qsizetype> conflicts;
};

// Adds draws to the kept ones: a draw of a day that has one already adds
// nothing, unless it completes it with the extras the kept one lacks; a
// different one is a conflict and the kept draw stays. Beyond kDrawsLimit
// the oldest draws go.
DrawsMerge mergeDraws(const QList<SeasonDraw> &kept, const QList<SeasonDraw> &added);

// What adding draws to the kept file did.
struct DrawsKeep
{
    DrawsMerge merge;
    DrawsRead kept;   // the file as it was read under the lock
    QString failure;  // why the file was not read or written; "" when all went well
    bool written = false;
};

// Adds draws to the file under its lock ("<file>.lock" beside the file its
// links lead to, as the history's): the file is read again under the lock,
// so that what another copy of the program wrote since stays; it is written
// only when it gains a draw, its other lines kept as they stand, and the kept
// draws the limit leaves out among them, or when a kept draw is completed
// with its extras. A file that cannot be read is left as it is.
DrawsKeep keepDraws(const QList<SeasonDraw> &added, const QString &path = drawsPath());
