// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon, a white ball with a red 7, drawn afresh at whatever
// size in device pixels is asked for, so it is sharp at every screen scale.
QIcon programIcon();
