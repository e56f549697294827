// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/game.h"

#include <algorithm>

QString Game::name(const QString &languageCode) const
{
    // Names keep file order, so the first pair with the code wins; an empty code always falls back
    // to the neutral name.
    if (!languageCode.isEmpty()) {
        for (const auto &[code, text] : names) {
            if (code == languageCode)
                return text;
        }
    }
    return neutralName;
}

QString Tier::text(bool gameHasExtras) const
{
    QString text = QString::number(main);
    if (jolly)
        text += QStringLiteral(" + Jolly");
    // Main 5 with the Jolly and 1 extra in a game with extras gives "5 + Jolly + 1".
    if (gameHasExtras)
        text += QStringLiteral(" + %1").arg(extras);
    return text;
}

bool Game::drawsBonus() const
{
    return seventh || std::ranges::any_of(tiers, [](const Tier &tier) { return tier.jolly; });
}

bool isPlayable(const Game &game)
{
    // Count 6 with drawn 5 fails, since the official draw must hold every number played.
    if (game.count < 1 || game.count > 6 || game.drawn < game.count || game.drawn > 6 || !game.range.isDrawable())
        return false;
    const Extras &extras = game.extras;
    if (extras.count < 0 || extras.count > Extras::kMost)
        return false;
    // Extras exclude the seventh ball and must share the seven balls with the main numbers: 5 + 2
    // passes, 6 + 2 fails; their range must hold more numbers than their count.
    if (extras.count > 0
        && (game.seventh || game.count + extras.count > 7 || extras.range.size() <= extras.count))
        return false;
    for (qsizetype i = 0; i < game.tiers.size(); ++i) {
        const Tier &tier = game.tiers[i];
        // A Jolly tier needs a number played that is not among the matches and a number drawn that
        // could be the bonus.
        const bool bonusRoom = tier.main < game.count && tier.main < game.drawn;
        // indexOf finds the first equal tier, so a tier repeated later fails here.
        if (tier.main < 0 || tier.main > std::min(game.count, game.drawn) || tier.extras < 0
            || tier.extras > extras.count || (tier.jolly && !bonusRoom)
            || game.tiers.indexOf(tier) != i)
            return false;
    }
    return true;
}

int tierOf(const QList<Tier> &tiers, int mainMatches, int extraMatches, bool bonusPlayed)
{
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        const Tier &tier = tiers[i];
        // Tiers are checked best first; a tier without the Jolly matches with or without the bonus
        // played.
        if (tier.main == mainMatches && tier.extras == extraMatches && (!tier.jolly || bonusPlayed))
            return int(i);
    }
    return -1;
}

ConditionSet withGame(ConditionSet conditions, const Game &game)
{
    conditions.LowBound = QString::number(game.range.Low);
    conditions.HighBound = QString::number(game.range.High);
    conditions.ExtractCount = QString::number(game.count);
    conditions.seventhBall = game.seventh ? SeventhBall::ShowJolly : SeventhBall::ShowRandomColor;
    return conditions;
}

bool playsGame(const ConditionSet &conditions, const Extras &extras, const Game &game)
{
    const std::optional<Range> range = rangeOf(conditions);
    // When the conditions' bounds give no range, no game matches.
    return range && *range == game.range && shownSlots(conditions.ExtractCount) == game.count
        && conditions.ShowJolly() == game.seventh && extras.sameNumbers(game.extras);
}

int gameOfConditions(const QList<Game> &games, const ConditionSet &conditions, const Extras &extras, int preferred)
{
    // Checking the preferred game first lets it win over an earlier game with the same format.
    if (preferred >= 0 && preferred < games.size() && playsGame(conditions, extras, games[preferred]))
        return preferred;
    for (int i = 0; i < games.size(); ++i) {
        if (playsGame(conditions, extras, games[i]))
            return i;
    }
    return -1;
}
