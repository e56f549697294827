// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The settings file: 14 lines, each ended by CR LF, no keys and no quoting.
//  1..5   "1" for the selected mode (MustContain, ByName, NoConditions,
//         OnlyEven, OnlyOdd), else "0"
//  6..11  RequiredNumber1, RequiredNumber2, NameWord, HighBound, LowBound,
//         ExtractCount, as typed
//  12, 13 "1"/"0" for ShowJolly and ShowRandomColor
//  14     the language path, "" before any choice
// Text is written as UTF-8, which leaves ASCII byte for byte as older
// versions wrote it; a file that is not valid UTF-8 is read as Windows-1252.
namespace SettingsFile {

inline constexpr int kLines = 14;

// Below the working directory; one path for reading and writing.
inline QString path()
{
    return QStringLiteral("config/drawlark.cfg");
}

// The file's lines in order, at most 14, without their ends (CR LF, or a
// lone LF or CR); the other line breaks of TextLines::isLineBreak read as
// blanks. Reading stops at the first problem: a file that cannot be
// opened gives none, a file that ends early gives the lines it has.
QStringList readLines(const QString &path);
// The same for the bytes of a file.
QStringList parseLines(QByteArray data);

// Applies lines read from the file, in file order, to a condition set and
// the language path; values without a line keep what they had. A "1" line
// selects its option; any other text deselects that option if it is the
// selected one. A count of shown numbers above 6 reads as "6".
void applyLines(const QStringList &lines, ConditionSet &conditions, QString &languagePath);

// The index (0 to 4) of the mode option selected by the last "1" among the
// mode lines read, or -1 when none of them is "1".
int lastSelectedModeIndex(const QStringList &lines);

// The file's bytes for a condition set and a language path; a line break
// inside a value is written as a blank (see TextLines::breaksToBlanks).
QByteArray contents(const ConditionSet &conditions, const QString &languagePath);

// Writes the file through a temporary file in the same folder that replaces
// the old file only once it is complete and on the disk, so a failed write or
// a power cut leaves the old settings or the new ones whole. When path is a
// symbolic link, the file it leads to is replaced and the link stays. The
// folder is never created. Returns "" on success, else the reason for the
// failure.
QString write(const QString &path, const ConditionSet &conditions, const QString &languagePath);

// The message for a failed write: the wording, then the file and the reason.
QString failureMessage(const QString &wording, const QString &path, const QString &reason);

} // namespace SettingsFile
