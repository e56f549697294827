// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/hoverlabel.h"
#include "widgets/picture.h"

// A label that shows one of the program's pictures stretched over the whole
// label, drawn for the pixel ratio of the screen it is on: its pixmap holds
// size times ratio device pixels. It draws the picture again when the label
// is resized or meets a screen of another ratio.
class PictureLabel : public HoverLabel
{
    Q_OBJECT
public:
    PictureLabel(Pictures::Picture picture, const QRect &geometry, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void renderForScreen();

    Pictures::Picture m_picture;
    // The size and pixel ratio the shown pixmap was drawn for.
    QSize m_drawnSize;
    qreal m_drawnRatio = 0;
};
