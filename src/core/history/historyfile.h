// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/historyrecord.h"

#include <QList>
#include <QString>

// The history keeps at most this many records, the newest.
inline constexpr int kHistoryLimit = 10000;
// Reading takes at most this many bytes, from the end of the file (where the
// newest records are); a larger file says so (olderNotRead).
inline constexpr qint64 kHistoryReadLimit = 4 * 1024 * 1024;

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
// copy of the program through a lock file beside it.
class HistoryFile
{
public:
    explicit HistoryFile(QString path = historyPath());

    // Appends both records of a draw in one synced write (the header first
    // when the file is new or empty); trims to the newest kHistoryLimit
    // records now and then. Does nothing when the folder does not exist.
    // Returns "" or why it failed; the file keeps what it held.
    QString append(const HistoryPair &pair);
    // Leaves only the header line (through a temporary file and a rename).
    // Returns "" or why it failed; the file keeps what it held.
    QString clear();

    const QString &path() const { return m_path; }

private:
    QString m_path;
    // What this process last knew of the file, so that an append need not
    // read it to count its records: its size then, and the records it held.
    qint64 m_knownSize = -1;
    int m_knownRecords = 0;
};

// The table as a CSV file for the user: the file's header and records, with a
// "matches" column when a check has filled it (matches[i] for records[i]).
QByteArray exportHistory(const QList<HistoryRecord> &records, const QStringList &matches = {});
