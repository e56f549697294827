// SPDX-License-Identifier: GPL-3.0-or-later
// The games file reader on any bytes: it must not fail, read no more games
// than its cap, and give only games that can be drawn, with names a menu can
// show; each game, set into conditions, kept in the settings file and read
// back, must still be the game the conditions play.
#include "core/files/gamesfile.h"
#include "core/files/settingsfile.h"
#include "core/text/textlines.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool showable(const QString &name)
{
    if (name.isEmpty() || name.size() > GamesFile::kNameLimit || name != name.trimmed())
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || TextLines::isLineBreak(c))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<Game> games = GamesFile::parse(bytes);
    if (games.size() > GamesFile::kMaxGames)
        std::abort();
    for (const Game &game : games) {
        if (!isPlayable(game) || !showable(game.neutralName))
            std::abort();
        for (const auto &[code, name] : game.names) {
            if (code.size() < 2 || code.size() > 3 || !showable(name))
                std::abort();
        }
        if (!game.extras.isEmpty()) {
            const std::optional<Extras> again = GamesFile::parseExtras(GamesFile::extrasText(game.extras));
            if (!again || !again->sameNumbers(game.extras))
                std::abort();
        }
        for (const Tier &tier : game.tiers) {
            const int won = tierOf(game.tiers, tier.main, tier.extras, tier.jolly);
            if (won < 0 || game.tiers[won].main != tier.main || game.tiers[won].extras != tier.extras)
                std::abort();
        }
        const ConditionSet set = withGame(ConditionSet(), game);
        const QStringList lines = SettingsFile::parseLines(SettingsFile::contents(set, QString()));
        ConditionSet read = ConditionSet::dialogDefaults();
        QString language;
        SettingsFile::applyLines(lines, read, language);
        if (!playsGame(read, game.extras, game))
            std::abort();
        const int found = gameOfConditions(games, read, game.extras);
        if (found < 0 || !playsGame(read, game.extras, games[found]))
            std::abort();
    }
    return 0;
}
