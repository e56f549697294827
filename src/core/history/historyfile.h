// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/savecalls.h"
#include "core/history/historyrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The history keeps at most this many records, the newest.
inline constexpr int kHistoryLimit = 10000;
// Reading takes at most this many bytes, from the end of the file (where the
// newest records are); a larger file says so (olderNotRead).
inline constexpr qint64 kHistoryReadLimit = 4 * 1024 * 1024;

// An append trims the file once it holds more records than this, down to the
// newest kHistoryLimit: a trim rewrites the whole file, so it comes about once
// in a thousand draws, and the appends between stay one short write each.
inline constexpr int kHistoryTrimAbove = kHistoryLimit + 1000;
// How long an append, a trim or a clear waits for a second running copy of
// the program to release the file before it gives up.
inline constexpr int kHistoryLockWaitMs = 2000;
// A line longer than this (without its line break) is no record: the
// longest record is about 120 bytes.
inline constexpr int kHistoryLineLimit = 256;

// "config/history.csv", relative to the working folder.
QString historyPath();

struct HistoryRead
{
    QList<HistoryRecord> records; // file order: oldest first; at most kHistoryLimit, the newest
    int skipped = 0;              // lines that are not records (torn last line included)
    bool olderNotRead = false;    // the file went beyond kHistoryReadLimit
    QString failure;              // why the file could not be read; "" when it could or is absent
};

// The records of a history file's bytes. fromMiddle: the bytes start
// somewhere inside the file, so their first (partial) line is dropped.
HistoryRead parseHistory(QByteArrayView data, bool fromMiddle = false);
// Reads a history file. Only a regular file is read (never a pipe or a
// device) and never more than kHistoryReadLimit bytes; never blocks, never
// fails: a missing file gives no records and no failure.
HistoryRead readHistory(const QString &path = historyPath());

// Appends, clears and trims one history file; safe against a second running
// copy of the program through a lock file beside it. When the path is a
// symbolic link, each works on the file the link leads to (followed as
// FileReplace::resolve does; an append or a clear makes it there when it is
// missing) and takes the lock beside that file, so that every way to one
// history shares one lock.
class HistoryFile
{
public:
    explicit HistoryFile(QString path = historyPath());

    // Appends both records of a draw in one synced write (the header first
    // when the file is new or empty); trims to the newest kHistoryLimit
    // records past kHistoryTrimAbove, or when the file went beyond
    // kHistoryReadLimit. Does nothing when the folder does not exist.
    // Returns "" or why it failed; the file keeps what it held.
    QString append(const HistoryPair &pair);
    // Leaves only the header line (through a temporary file and a rename).
    // Returns "" or why it failed; the file keeps what it held.
    QString clear();
    // Keeps the newest kHistoryLimit records when the file holds more (with
    // the lines between them as they are, under a new header line), through a
    // temporary file and a rename; a link at the path stays a link. Only the
    // file's last kHistoryReadLimit bytes count, as for the reader: a larger
    // file keeps the newest records found there. Returns "" or why it failed;
    // the file keeps what it held.
    QString trim();
    // Why the trim of the last append failed, once: "" when it did not fail
    // or was told already. After a failed trim this object tries none again,
    // so that not every later draw pays for a copy of the file that fails.
    QString takeTrimFailure() { return std::exchange(m_trimFailure, {}); }

    const QString &path() const { return m_path; }

private:
    // file: the history, its links followed.
    QString trimLocked(const QString &file);
    void forget() { m_knownSize = -1; }

    QString m_path;
    // What this process last knew of the file, so that an append need not
    // read it to count its records: its size then, and the records it held
    // in its last kHistoryReadLimit bytes (counted up to kHistoryTrimAbove + 1,
    // where a trim is due).
    // Another process's append or trim changes the size or the file itself.
    qint64 m_knownSize = -1;
    int m_knownRecords = 0;
    quint64 m_knownDevice = 0;
    quint64 m_knownInode = 0;
    QString m_trimFailure;
    bool m_trimFailed = false;
};

// The system calls with which the history file is changed: those that save
// the settings file, and the sync of an append. A test can make one fail.
struct HistoryCalls
{
    SaveCalls save;
    int (*fdatasync)(int fd);
};

HistoryCalls &historyCalls();
HistoryCalls systemHistoryCalls();

// Whether path names the history file at `history`, or its lock file (beside
// the file the history's links lead to), through symbolic links (followed as
// FileReplace::resolve does) or as a hard link of either: an export must
// never replace them.
bool isHistoryFile(const QString &path, const QString &history = historyPath());

// The table as a CSV file for the user: the file's header and records, each
// with its left_out column (empty for a draw that left nothing out), then
// extra1 and extra2 when a record has extras (empty for those without), and
// a "matches" column when a check has filled it (matches[i] for records[i]).
QByteArray exportHistory(const QList<HistoryRecord> &records, const QStringList &matches = {});
