// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/twips.h"

#include <QColor>

class CommandLabel;
class QWidget;
class ShapeWidget;

// A command's visible face: a transparent label laid over a filled rounded
// shape. The label shows the caption, in bold yellow "Arial" 12 pt; its clicks
// and its keys run the command, and pointer movement over it highlights the
// shape. Its focus outline runs just inside the shape's border.
struct LabelButton
{
    ShapeWidget *face;
    CommandLabel *label;
};

// Creates the shape, then the label in front of it (the label may be wider
// than the face). The label reads "Label4" until a language gives it a
// caption.
LabelButton addLabelButton(QWidget *parent, const char *faceName, const char *labelName, TwipsRect faceRect,
                           Twips labelWidth, const QColor &fill, const QColor &highlight, const QColor &border);
