// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/rowtexts.h"

#include <QStringList>

// The texts of the Options menu's Game and of a check against a game's
// draw. A language file gives them on the rows of its game lines ("*G"), in
// the order of these values; a row the file lacks shows the built-in English.
// The games' own names come from the games file (GamesFile), not from here.
enum class GameText : quint8 {
    GameMenu,      // row 1: the Options menu's submenu
    CustomGame,    // row 2: its last entry, the conditions as the dialog set them
    TooFewNumbers, // row 3: a draw with empty boxes; %1 is how many numbers the game draws
};

class GameTexts
{
public:
    static constexpr int kRows = int(GameText::TooFewNumbers) + 1;

    // The rows of a language file's game lines, texts not yet cut.
    explicit GameTexts(const QStringList &rows = {});

    // The words of a row. The menu's rows (GameMenu, CustomGame) mark their
    // access key with "&": here without the mark (AccessKeys).
    QString text(GameText row) const;
    // A menu's row as the menu takes it, its access key marked ("&Custom").
    QString menuText(GameText row) const { return m_texts.text(int(row)); }
    // The text with a value put in (putValue).
    QString text(GameText row, const QString &value) const { return m_texts.text(int(row), value); }

    // Whether a row takes a value for %1.
    static bool takesValue(GameText row);

private:
    RowTexts m_texts;
};
