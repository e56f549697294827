// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QObject;

// One row of a window's table of texts: the control that takes the text and,
// for a command, the label that is its visible face and shows a carriage
// return followed by the text. Controls are found by their objectName.
struct LanguageRow
{
    const char *target;
    const char *face = nullptr;
};

// Gives row k of the table the k-th text, cut to its limit; rows without a
// text keep what they show. Labels, buttons, frames, menus, menu entries and
// windows take the text as their caption or title.
void applyLanguageTable(QObject *window, const QStringList &texts, const LanguageRow *rows, int rowCount);

// Sets the caption of a control, whatever its kind.
void setCaption(QObject *target, const QString &text);
