// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/acceptance.h"
#include "core/program/errortexts.h"
#include "core/program/rowtexts.h"

#include <QStringList>

// The texts of the numbers left out of every draw: the Options menu's entry,
// its dialog, its messages, the refusals owed to the list and the main
// window's note. A language file gives them on the rows of its "*X" lines,
// in the order of these values; a row the file lacks shows the built-in
// English.
enum class ExclusionText : quint8 {
    MenuEntry,       // row 1: the Options menu's entry
    DialogTitle,     // row 2: the dialog's title
    Prompt,          // row 3: the caption over the entry box
    Hint,            // row 4: how to write the list, under the box
    SaveCommand,     // rows 5 and 6: the dialog's two buttons
    CancelCommand,
    Unreadable,      // row 7: %1 is the piece of the list that could not be read
    OutOfLimits,     // row 8: %1 is the number beyond 16 bits
    NotSaved,        // row 9: %1 is why the list could not be kept
    LeftTooSmall,    // rows 10 to 13: draws refused because of the list
    RequiredLeftOut,
    TooFewEvenLeft,
    TooFewOddLeft,
    Note,            // row 14: the main window's note; %1 is the list
    NoteName,        // row 15: the note's name for screen readers
};

class ExclusionTexts
{
public:
    static constexpr int kRows = int(ExclusionText::NoteName) + 1;

    // The rows of a language file's "*X" lines, texts not yet cut.
    explicit ExclusionTexts(const QStringList &rows = {});

    // The words of a row. The menu's entry (MenuEntry) marks its access key
    // with "&": here without the mark (AccessKeys).
    QString text(ExclusionText row) const;
    // The menu's entry as the menu takes it, its access key marked.
    QString menuText() const { return m_texts.text(int(ExclusionText::MenuEntry)); }
    // The text with a value put in (putValue).
    QString text(ExclusionText row, const QString &value) const { return m_texts.text(int(row), value); }

    // Whether a row takes a value for %1.
    static bool takesValue(ExclusionText row);

private:
    RowTexts m_texts;
};

// The message of a refused draw: the list's own text for a refusal owed to
// it, else the error text of the refusal.
QString refusalText(Feasibility feasibility, const ErrorTexts &errors, const ExclusionTexts &exclusions);
