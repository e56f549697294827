// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/commandbutton.h"

CommandButton::CommandButton(const QString &caption, const QRect &geometry, QWidget *parent) : QPushButton(parent)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    // The caption last: setting it already tells the accessibility layer
    // about the button, which must know it as a CommandButton by then.
    setText(caption);
}
