// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The first maxBytes bytes of a regular file: a folder cannot be read, and a
// named pipe or a device, which could block or never end, is not opened.
// Nothing when the file is none or cannot be opened; the bytes before a read
// error when one occurs.
QByteArray readRegularFile(const QString &path, qint64 maxBytes);
