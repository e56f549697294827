// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;
class QWidget;

// Colour helpers for the controls, which take their colours from their
// palettes like any Qt widget.
void setTextColor(QWidget *widget, const QColor &color);
void setBackgroundColor(QWidget *widget, const QColor &color);
