// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/game.h"

#include <QList>
#include <QObject>

class GameTexts;
class QAction;
class QActionGroup;
class QMenu;

// The Options menu's Game (mnuGame): one checkable entry for each game of the
// games file, mnuGame(0), mnuGame(1), ... in the file's order, then Custom,
// of which exactly one is checked (the groups of the games file, and Custom,
// parted by separators): the game the current conditions play, or
// Custom when they play none. Choosing an entry only tells (gameChosen,
// customChosen); the main window changes the conditions, tells the menu the
// game it played (remember) and marks again. A choice the main window
// refuses (during a draw) is never remembered.
class GameMenu : public QObject
{
    Q_OBJECT
public:
    // Adds the submenu at the end of the menu.
    GameMenu(QMenu *options, QObject *parent);

    // Makes the entries anew for these games and names them.
    void setGames(const QList<Game> &games, const GameTexts &texts, const QString &languageCode);
    // Names the submenu, the games and Custom in a language.
    void applyLanguage(const GameTexts &texts, const QString &languageCode);
    // Checks the entry of the game the conditions and extras play (the one
    // last played when two games share them), else the game the conditions
    // alone play without extras, else Custom.
    void mark(const ConditionSet &conditions, const Extras &extras);
    // The game the main window has just played, to be marked among games
    // that share its conditions.
    void remember(int index);
    // The game of this name, to be marked among games that share its
    // conditions, as remember(); nothing for a name no game has.
    void rememberName(const QString &neutralName);

    const QList<Game> &games() const { return m_games; }
    // The game marked, nothing for Custom.
    const Game *markedGame() const;
    // How many numbers the official draw of the marked game holds; six for
    // Custom.
    int officialDrawSize() const;
    QMenu *menu() const { return m_menu; }

signals:
    void gameChosen(int index);
    void customChosen();

private:
    QMenu *m_menu = nullptr;
    QActionGroup *m_group = nullptr;
    QList<QAction *> m_entries; // the games', then Custom
    QList<QAction *> m_separators;
    QList<Game> m_games;
    int m_marked = -1;
    int m_chosen = -1; // the game last played, -1 before any
};
