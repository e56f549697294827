// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/exclusionfile.h"

#include "core/files/filereplace.h"
#include "core/files/savecalls.h"
#include "core/text/textlines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace ExclusionFile {

QString path()
{
    return QStringLiteral("config/exclude.cfg");
}

Read parse(QByteArray data)
{
    Read read;
    TextLines::dropByteOrderMark(data);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    if (decoder.hasError()) {
        read.state = Read::State::Garbage;
        return read;
    }
    if (std::optional<Exclusions> list = Exclusions::fromText(text)) {
        read.state = Read::State::Kept;
        read.list = std::move(*list);
        read.text = read.list.text();
        return read;
    }
    read.state = Read::State::Garbage;
    // Shown in a one-line box: only a text without control characters.
    const QString shown = text.simplified();
    if (std::ranges::none_of(shown, [](QChar c) { return c.category() == QChar::Other_Control; }))
        read.text = shown;
    return read;
}

Read read(const QString &path)
{
    // Only a regular file: a pipe would hold up the start in open().
    QFile file(path);
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return {};
    Read unreadable;
    unreadable.state = Read::State::Unreadable;
    if (!info.isFile() || info.size() > kSizeLimit || !file.open(QIODevice::ReadOnly))
        return unreadable;
    // The size may have grown since it was asked.
    const QByteArray data = file.read(kSizeLimit + 1);
    if (data.size() > kSizeLimit || file.error() != QFileDevice::NoError)
        return unreadable;
    return parse(data);
}

QString write(const Exclusions &list, const QString &path)
{
    const QByteArray data = list.isEmpty() ? QByteArray() : list.text().toUtf8() + "\r\n";
    const SaveCalls &calls = SettingsFile::saveCalls();
    return FileReplace::replace(path, calls, [&](int fd) { return FileReplace::writeAll(calls, fd, data); });
}

} // namespace ExclusionFile
