// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/gamemenu.h"

#include "core/program/gametexts.h"
#include "core/text/accesskeys.h"

#include <QActionGroup>
#include <QMenu>

GameMenu::GameMenu(QMenu *options, QObject *parent) : QObject(parent)
{
    m_menu = options->addMenu(QStringLiteral("Game"));
    m_menu->setObjectName(QStringLiteral("mnuGame"));
    m_group = new QActionGroup(this);
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // With no games the menu holds Custom alone and checked, so m_entries is never empty and the
    // last() and Custom index used below always name an entry.
    setGames({}, GameTexts(), QString());
}

void GameMenu::setGames(const QList<Game> &games, const GameTexts &texts, const QString &languageCode)
{
    // Deleting the old actions takes them out of the menu and the group, so the new entries are
    // added at the menu's end without the old ones beside them.
    for (QAction *entry : std::as_const(m_entries))
        delete entry;
    for (QAction *separator : std::as_const(m_separators))
        delete separator;
    m_entries.clear();
    m_separators.clear();
    m_games = games;
    m_chosen = -1;
    // One pass more than there are games: the last i is Custom. For two games, i = 0 and 1 are
    // games and i = 2 is Custom, with a separator before Custom and before game 1 only if it
    // starts a group.
    for (int i = 0; i <= m_games.size(); ++i) {
        // The groups of the games file, and Custom, apart.
        if (i > 0 && (i == m_games.size() || m_games[i].startsGroup))
            m_separators.append(m_menu->addSeparator());
        QAction *entry = m_menu->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuGame(%1)").arg(i));
        entry->setCheckable(true);
        m_group->addAction(entry);
        if (i < m_games.size()) {
            // i is captured by value, so each entry reports its own index.
            connect(entry, &QAction::triggered, this, [this, i] { emit gameChosen(i); });
        } else {
            connect(entry, &QAction::triggered, this, &GameMenu::customChosen);
        }
        m_entries.append(entry);
    }
    // Old marks no longer point at these games; Custom stays checked until mark runs again.
    m_marked = -1;
    m_entries.last()->setChecked(true);
    applyLanguage(texts, languageCode);
}

void GameMenu::applyLanguage(const GameTexts &texts, const QString &languageCode)
{
    m_menu->setTitle(texts.menuText(GameText::GameMenu));
    // The games' names are words from the games file, never marks: each gets
    // the first letter that Custom and the games before it have not taken.
    QStringList names;
    for (const Game &game : std::as_const(m_games))
        names.append(AccessKeys::escaped(game.name(languageCode)));
    names.append(texts.menuText(GameText::CustomGame));
    names = AccessKeys::withKeys(names);
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setText(names[i]);
}

void GameMenu::remember(int index)
{
    m_chosen = index;
}

void GameMenu::rememberName(const QString &neutralName)
{
    for (int i = 0; i < m_games.size(); ++i) {
        // An empty name matches nothing, not even a game whose name is empty; without a match
        // m_chosen stays as it was.
        if (!neutralName.isEmpty() && m_games[i].neutralName == neutralName) {
            m_chosen = i;
            return;
        }
    }
}

void GameMenu::mark(const ConditionSet &conditions, const Extras &extras)
{
    m_marked = gameOfConditions(m_games, conditions, extras, m_chosen);
    // Extras kept for conditions that no longer play them: the game of the
    // conditions alone.
    if (m_marked < 0 && !extras.isEmpty())
        m_marked = gameOfConditions(m_games, conditions, Extras(), m_chosen);
    // Index m_games.size() is Custom's entry, the last one.
    m_entries[m_marked < 0 ? m_games.size() : m_marked]->setChecked(true);
}

const Game *GameMenu::markedGame() const
{
    return m_marked >= 0 ? &m_games[m_marked] : nullptr;
}

int GameMenu::officialDrawSize() const
{
    const Game *game = markedGame();
    return game ? game->drawn : 6;
}
