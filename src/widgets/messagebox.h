// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// The program's one kind of message: a plain box captioned "Drawlark", with
// an OK button and no icon. Returns when the user has dismissed it.
void showMessage(QWidget *parent, const QString &text);
