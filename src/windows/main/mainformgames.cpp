// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Game menu: the games of the games file, the one the
// conditions play marked.
#include "windows/main/mainform.h"

#include "core/files/gamesfile.h"
#include "core/files/settingsfile.h"
#include "widgets/messagebox.h"
#include "windows/main/gamemenu.h"

#include <QMenu>

void MainForm::buildGameMenu(QMenu *options)
{
    m_gameMenu = new GameMenu(options, this);
    m_gameMenu->setGames(GamesFile::read(), m_state.gameTexts, m_state.languageCode);
    connect(m_gameMenu, &GameMenu::gameChosen, this, &MainForm::selectGame);
    connect(m_gameMenu, &GameMenu::customChosen, this, &MainForm::customGame);
}

void MainForm::markGame()
{
    if (!m_gameMenu)
        return;
    m_gameMenu->mark(conditions(), m_gameChoice.extras);
    // The row shows the marked game's extras.
    applyExtractCount(conditions().ExtractCount);
    emit gameMarked();
}

void MainForm::applyGameLanguage()
{
    m_gameMenu->applyLanguage(m_state.gameTexts, m_state.languageCode);
}

int MainForm::officialDrawSize() const
{
    return m_gameMenu->officialDrawSize();
}

Game MainForm::playedGame() const
{
    if (const Game *game = m_gameMenu ? m_gameMenu->markedGame() : nullptr)
        return *game;
    Game custom;
    custom.range = range();
    custom.count = shownCount();
    custom.drawn = 6;
    custom.seventh = conditions().ShowJolly();
    return custom;
}

Extras MainForm::extras() const
{
    const Game *game = m_gameMenu ? m_gameMenu->markedGame() : nullptr;
    return game ? game->extras : Extras();
}

bool MainForm::saveGameChoice()
{
    const QString failure = GameChoice::write(m_gameChoice);
    if (failure.isEmpty())
        return true;
    showMessage(this, SettingsFile::failureMessage(m_state.ErrorText.message(Message::SaveFailed),
                                                   GameChoice::path(), failure));
    return false;
}

void MainForm::selectGame(int index)
{
    if (m_drawing || m_closing || index < 0 || index >= m_gameMenu->games().size()) {
        // The entry chosen has taken the mark: give it back.
        markGame();
        return;
    }
    // Only a game played is the one marked among games that share its
    // conditions: a refused choice above leaves the menu as it was.
    m_gameMenu->remember(index);
    BallReset();
    const Game &game = m_gameMenu->games()[index];
    // Into the panel first: what is saved is what the window holds. A save
    // that fails says so; the game is then played for this run. The choice
    // beside the settings is written when it changes, so that an older
    // choice of extras never outlives the settings it went with.
    const GameChoice::Choice choice{game.extras, game.neutralName};
    const bool choiceChanged = choice != m_gameChoice;
    m_gameChoice = choice;
    applyConditions(withGame(conditions(), game));
    if (SaveConditions() && choiceChanged)
        saveGameChoice();
    newSerie();
}

void MainForm::customGame()
{
    if (m_drawing || m_closing) {
        markGame();
        return;
    }
    // The dialog reloads the settings file when it closes, which marks the
    // game its conditions play, Custom when none.
    conditionsCommand();
}
