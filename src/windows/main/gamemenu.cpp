// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/gamemenu.h"

#include "core/program/gametexts.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// A menu shows "&&" as "&" and takes a lone "&" for the key.
QString menuText(const QString &text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace

GameMenu::GameMenu(QMenu *options, QObject *parent) : QObject(parent)
{
    m_menu = options->addMenu(QStringLiteral("Game"));
    m_menu->setObjectName(QStringLiteral("mnuGame"));
    m_group = new QActionGroup(this);
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    setGames({}, GameTexts(), QString());
}

void GameMenu::setGames(const QList<Game> &games, const GameTexts &texts, const QString &languageCode)
{
    for (QAction *entry : std::as_const(m_entries))
        delete entry;
    m_entries.clear();
    m_games = games;
    m_chosen = -1;
    for (int i = 0; i <= m_games.size(); ++i) {
        QAction *entry = m_menu->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuGame(%1)").arg(i));
        entry->setCheckable(true);
        m_group->addAction(entry);
        if (i < m_games.size()) {
            connect(entry, &QAction::triggered, this, [this, i] { emit gameChosen(i); });
        } else {
            connect(entry, &QAction::triggered, this, &GameMenu::customChosen);
        }
        m_entries.append(entry);
    }
    m_marked = -1;
    m_entries.last()->setChecked(true);
    applyLanguage(texts, languageCode);
}

void GameMenu::applyLanguage(const GameTexts &texts, const QString &languageCode)
{
    m_menu->setTitle(texts.text(GameText::GameMenu));
    for (int i = 0; i < m_games.size(); ++i)
        m_entries[i]->setText(menuText(m_games[i].name(languageCode)));
    m_entries.last()->setText(texts.text(GameText::CustomGame));
}

void GameMenu::remember(int index)
{
    m_chosen = index;
}

void GameMenu::mark(const ConditionSet &conditions)
{
    m_marked = gameOfConditions(m_games, conditions, m_chosen);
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
