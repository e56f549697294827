// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the settings file and the language files share: lines ended by CR LF,
// a lone LF or a lone CR, in UTF-8 or, in older files, Windows-1252.
namespace TextLines {

// Splits bytes into lines without their ends; text after the last line end
// is a line of its own. At most maxLines lines when maxLines >= 0.
QList<QByteArray> split(const QByteArray &data, int maxLines = -1);

// Decodes lines with one encoding for all of them: UTF-8 when every line is
// valid UTF-8, else Windows-1252.
QStringList decode(const QList<QByteArray> &lines);

// Removes a UTF-8 byte order mark that an editor may have put at the start.
void dropByteOrderMark(QByteArray &data);

// Whether some reader or editor ends a line at c: CR, LF, VT, FF, NEL
// (U+0085), LINE SEPARATOR (U+2028) or PARAGRAPH SEPARATOR (U+2029).
bool isLineBreak(QChar c);

// The text on one line: each line break becomes a blank, a CR LF pair one
// blank.
QString breaksToBlanks(const QString &text);

} // namespace TextLines
