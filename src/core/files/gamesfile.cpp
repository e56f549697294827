// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/gamesfile.h"

#include "core/files/languagefile.h"
#include "core/files/regularfile.h"
#include "core/text/textlines.h"

#include <algorithm>

#include <QRegularExpression>

namespace GamesFile {

namespace {

// A games file is a few hundred bytes; reading stops here so that a device
// or a pipe in its place cannot hang the program.
constexpr qint64 kMaxBytes = 1024 * 1024;

// A whole number within -32768..32767 written with digits only, an optional
// minus first.
std::optional<qint16> boundOf(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return qint16(value);
}

std::optional<int> smallCount(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral("^[0-9]{1,2}$"));
    return digit.match(text).hasMatch() ? std::optional<int>(text.toInt()) : std::nullopt;
}

// A name as a menu shows it: one line, no control characters, cut to its
// limit; "" when nothing is left.
QString cleanName(QString name)
{
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || TextLines::isLineBreak(c))
            c = u' ';
    }
    return limitText(name.trimmed(), kNameLimit).trimmed();
}

} // namespace

std::optional<Game> parseLine(const QString &line)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(u'#'))
        return std::nullopt;
    QStringList fields = text.split(u'|');
    if (fields.size() < 5)
        return std::nullopt;
    for (QString &field : fields)
        field = field.trimmed();

    static const QRegularExpression rangeForm(QStringLiteral("^(-?[0-9]+)\\s*-\\s*(-?[0-9]+)$"));
    const QRegularExpressionMatch range = rangeForm.match(fields[0]);
    if (!range.hasMatch())
        return std::nullopt;
    const auto low = boundOf(range.captured(1));
    const auto high = boundOf(range.captured(2));
    const auto count = smallCount(fields[1]);
    const auto drawn = smallCount(fields[2]);
    const QString seventh = fields[3].toLower();
    if (!low || !high || !count || !drawn || (seventh != u"yes" && seventh != u"no"))
        return std::nullopt;

    Game game;
    game.range = Range{*low, *high};
    game.count = *count;
    game.drawn = *drawn;
    game.seventh = seventh == u"yes";
    game.neutralName = cleanName(fields[4]);
    if (game.neutralName.isEmpty() || !isPlayable(game))
        return std::nullopt;

    static const QRegularExpression codeForm(QStringLiteral("^[a-z]{2,3}$"));
    for (qsizetype i = 5; i < fields.size(); ++i) {
        const qsizetype equals = fields[i].indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QString code = fields[i].left(equals).trimmed();
        const QString name = cleanName(fields[i].mid(equals + 1));
        if (!codeForm.match(code).hasMatch() || name.isEmpty())
            return std::nullopt;
        const bool known = std::any_of(game.names.cbegin(), game.names.cend(),
                                       [&code](const auto &entry) { return entry.first == code; });
        if (!known)
            game.names.append({code, name});
    }
    return game;
}

QList<Game> parse(QByteArray data)
{
    TextLines::dropByteOrderMark(data);
    QList<Game> games;
    for (const QString &line : TextLines::decode(TextLines::split(data))) {
        if (games.size() >= kMaxGames)
            break;
        if (std::optional<Game> game = parseLine(line))
            games.append(std::move(*game));
    }
    return games;
}

QList<Game> read(const QString &path)
{
    return parse(readRegularFile(path, kMaxBytes));
}

} // namespace GamesFile
