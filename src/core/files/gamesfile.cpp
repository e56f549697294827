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

struct KindName
{
    ExtraKind kind;
    const char16_t *name;
};

constexpr KindName kKindNames[] = {
    {ExtraKind::Extra, u"extra"},           {ExtraKind::Star, u"star"},         {ExtraKind::EuroNumber, u"euro"},
    {ExtraKind::Chance, u"chance"},         {ExtraKind::Joker, u"joker"},       {ExtraKind::Thunderball, u"thunderball"},
    {ExtraKind::LifeBall, u"lifeball"},     {ExtraKind::Powerball, u"powerball"}, {ExtraKind::MegaBall, u"megaball"},
    {ExtraKind::SuperStar, u"superstar"},
};

std::optional<Range> rangeOfField(const QString &field)
{
    static const QRegularExpression rangeForm(QStringLiteral("^(-?[0-9]+)\\s*-\\s*(-?[0-9]+)$"));
    const QRegularExpressionMatch range = rangeForm.match(field);
    if (!range.hasMatch())
        return std::nullopt;
    const auto low = boundOf(range.captured(1));
    const auto high = boundOf(range.captured(2));
    if (!low || !high)
        return std::nullopt;
    return Range{*low, *high};
}

// "2 of 1-12": the count and range of the extras.
std::optional<Extras> extrasOf(const QString &field)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})\\s+of\\s+(.+)$"));
    const QRegularExpressionMatch match = form.match(field);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<Range> range = rangeOfField(match.captured(2).trimmed());
    if (!range)
        return std::nullopt;
    Extras extras;
    extras.count = match.captured(1).toInt();
    extras.range = *range;
    return extras;
}

std::optional<ExtraKind> kindOf(const QString &name)
{
    for (const KindName &known : kKindNames) {
        if (name == QStringView(known.name))
            return known.kind;
    }
    return std::nullopt;
}

// "6 5+J 5" or "5+2 5+1": each item m, then "+J", then "+j" in a game with
// extras (there always); the list parts its items by blanks, so an item has
// none.
std::optional<QList<Tier>> tiersOf(const QString &list, bool gameHasExtras)
{
    static const QRegularExpression form(QStringLiteral("^([0-9])(\\+[Jj])?(?:\\+([0-9]))?$"));
    QList<Tier> tiers;
    for (const QString &item : list.split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = form.match(item);
        if (!match.hasMatch() || match.hasCaptured(3) != gameHasExtras)
            return std::nullopt;
        Tier tier;
        tier.main = match.captured(1).toInt();
        tier.jolly = match.hasCaptured(2);
        tier.extras = gameHasExtras ? match.captured(3).toInt() : 0;
        tiers << tier;
    }
    if (tiers.isEmpty())
        return std::nullopt;
    return tiers;
}

} // namespace

QString extraKindName(ExtraKind kind)
{
    for (const KindName &known : kKindNames) {
        if (known.kind == kind)
            return QString::fromUtf16(known.name);
    }
    return QStringLiteral("extra");
}

std::optional<ExtraKind> extraKindOf(const QString &name)
{
    return kindOf(name);
}

std::optional<Extras> parseExtras(const QString &field)
{
    std::optional<Extras> extras = extrasOf(field.trimmed());
    if (!extras || extras->count < 1 || extras->count > Extras::kMost || extras->range.size() <= extras->count)
        return std::nullopt;
    return extras;
}

QString extrasText(const Extras &extras)
{
    return QStringLiteral("%1 of %2-%3").arg(extras.count).arg(extras.range.Low).arg(extras.range.High);
}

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

    const std::optional<Range> range = rangeOfField(fields[0]);
    const auto count = smallCount(fields[1]);
    const auto drawn = smallCount(fields[2]);
    const QString seventh = fields[3].toLower();
    std::optional<Extras> extras;
    if (seventh != u"yes" && seventh != u"no") {
        extras = parseExtras(seventh);
        if (!extras)
            return std::nullopt;
    }
    if (!range || !count || !drawn)
        return std::nullopt;

    Game game;
    game.range = *range;
    game.count = *count;
    game.drawn = *drawn;
    game.seventh = seventh == u"yes";
    if (extras)
        game.extras = *extras;
    game.neutralName = cleanName(fields[4]);
    if (game.neutralName.isEmpty())
        return std::nullopt;

    bool kindGiven = false;
    bool tiersGiven = false;

    static const QRegularExpression codeForm(QStringLiteral("^[a-z]{2,3}$"));
    for (qsizetype i = 5; i < fields.size(); ++i) {
        const qsizetype equals = fields[i].indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QString code = fields[i].left(equals).trimmed();
        const QString value = fields[i].mid(equals + 1).trimmed();
        if (code == u"extra") {
            const std::optional<ExtraKind> kind = kindOf(value);
            if (kindGiven || !kind || game.extras.isEmpty())
                return std::nullopt;
            game.extras.kind = *kind;
            kindGiven = true;
            continue;
        }
        if (code == u"tiers") {
            const std::optional<QList<Tier>> tiers = tiersOf(value, !game.extras.isEmpty());
            if (tiersGiven || !tiers)
                return std::nullopt;
            game.tiers = *tiers;
            tiersGiven = true;
            continue;
        }
        const QString name = cleanName(value);
        if (!codeForm.match(code).hasMatch() || name.isEmpty())
            return std::nullopt;
        const bool known = std::any_of(game.names.cbegin(), game.names.cend(),
                                       [&code](const auto &entry) { return entry.first == code; });
        if (!known)
            game.names.append({code, name});
    }
    if (!isPlayable(game))
        return std::nullopt;
    return game;
}

QList<Game> parse(QByteArray data)
{
    TextLines::dropByteOrderMark(data);
    QList<Game> games;
    bool apart = false;
    for (const QString &line : TextLines::decode(TextLines::split(data))) {
        if (games.size() >= kMaxGames)
            break;
        if (line.trimmed().isEmpty())
            apart = true;
        if (std::optional<Game> game = parseLine(line)) {
            game->startsGroup = apart && !games.isEmpty();
            games.append(std::move(*game));
            apart = false;
        }
    }
    return games;
}

QList<Game> read(const QString &path)
{
    return parse(readRegularFile(path, kMaxBytes));
}

} // namespace GamesFile
