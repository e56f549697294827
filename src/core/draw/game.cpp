// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/game.h"

QString Game::name(const QString &languageCode) const
{
    if (!languageCode.isEmpty()) {
        for (const auto &[code, text] : names) {
            if (code == languageCode)
                return text;
        }
    }
    return neutralName;
}

bool isPlayable(const Game &game)
{
    return game.count >= 1 && game.count <= 6 && game.drawn >= game.count && game.drawn <= 6
        && game.range.isDrawable();
}

ConditionSet withGame(ConditionSet conditions, const Game &game)
{
    conditions.LowBound = QString::number(game.range.Low);
    conditions.HighBound = QString::number(game.range.High);
    conditions.ExtractCount = QString::number(game.count);
    conditions.seventhBall = game.seventh ? SeventhBall::ShowJolly : SeventhBall::ShowRandomColor;
    return conditions;
}

bool playsGame(const ConditionSet &conditions, const Game &game)
{
    const std::optional<Range> range = rangeOf(conditions);
    return range && *range == game.range && shownSlots(conditions.ExtractCount) == game.count
        && conditions.ShowJolly() == game.seventh;
}

int gameOfConditions(const QList<Game> &games, const ConditionSet &conditions, int preferred)
{
    if (preferred >= 0 && preferred < games.size() && playsGame(conditions, games[preferred]))
        return preferred;
    for (int i = 0; i < games.size(); ++i) {
        if (playsGame(conditions, games[i]))
            return i;
    }
    return -1;
}
