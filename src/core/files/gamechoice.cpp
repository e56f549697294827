// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/gamechoice.h"

#include "core/files/filereplace.h"
#include "core/files/gamesfile.h"
#include "core/files/regularfile.h"
#include "core/files/savecalls.h"
#include "core/text/textlines.h"

#include <QStringDecoder>

namespace GameChoice {

QString path()
{
    return QStringLiteral("config/game.cfg");
}

Choice parse(QByteArray data)
{
    Choice choice;
    TextLines::dropByteOrderMark(data);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return choice;
    bool extrasSeen = false;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = trimmed.left(equals).trimmed();
        const QString value = trimmed.mid(equals + 1).trimmed();
        if (key == u"extras" && !extrasSeen) {
            extrasSeen = true;
            if (const std::optional<Extras> extras = GamesFile::parseExtras(value))
                choice.extras = *extras;
        } else if (key == u"game" && choice.gameName.isEmpty()) {
            choice.gameName = value.left(GamesFile::kNameLimit);
        }
    }
    return choice;
}

Choice read(const QString &path)
{
    const WholeFile file = readWholeRegularFile(path, kSizeLimit);
    if (file.error != 0 || file.tooLarge)
        return {};
    return parse(file.data);
}

QByteArray contents(const Choice &choice)
{
    QByteArray data;
    if (!choice.extras.isEmpty())
        data += "extras=" + GamesFile::extrasText(choice.extras).toUtf8() + "\r\n";
    QString name = choice.gameName;
    name.replace(u'\r', u' ').replace(u'\n', u' ');
    if (!name.trimmed().isEmpty())
        data += "game=" + name.trimmed().toUtf8() + "\r\n";
    return data;
}

QString write(const Choice &choice, const QString &path)
{
    const QByteArray data = contents(choice);
    const SaveCalls &calls = SettingsFile::saveCalls();
    return FileReplace::replace(path, calls, [&](int fd) { return FileReplace::writeAll(calls, fd, data); });
}

} // namespace GameChoice
