// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The first maxBytes bytes of a regular file: a folder cannot be read, and a
// named pipe or a device, which could block or never end, is not opened.
// Nothing when the file is none or cannot be opened; the bytes before a read
// error when one occurs.
QByteArray readRegularFile(const QString &path, qint64 maxBytes);

// A whole regular file of at most limit bytes, or why there is none: the
// system's error number (ENOENT, EISDIR, ESPIPE for a pipe or a device, or
// a read's), or tooLarge when the file holds more than limit bytes, even one
// that grew while it was read. Never blocks on a pipe or a device.
struct WholeFile
{
    QByteArray data;
    int error = 0;
    bool tooLarge = false;
};
WholeFile readWholeRegularFile(const QString &path, qint64 limit);
