// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// The push button that carries a command whose visible face is a label
// button. It lies out of sight behind or below its window's visible area, so
// it takes no focus (the label button takes the focus in its place), and
// screen readers are told it is not shown, lest they read each command twice.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(const QString &caption, const QRect &geometry, QWidget *parent);
};
