// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/hoverlabel.h"
#include "widgets/picture.h"

// Keeps one of the program's pictures on a label, stretched over the whole
// label and drawn for the pixel ratio of the screen it is on: the pixmap
// holds size times ratio device pixels. The label calls showOn() when it is
// resized or painted (it may have moved to a screen of another ratio); the
// picture is drawn again only when its size or ratio changed.
class ScreenPicture
{
public:
    explicit ScreenPicture(Pictures::Picture picture) : m_picture(std::move(picture)) {}

    void showOn(QLabel *label);

private:
    Pictures::Picture m_picture;
    // The size and pixel ratio the shown pixmap was drawn for.
    QSize m_drawnSize;
    qreal m_drawnRatio = 0;
};

// A label that shows one of the program's pictures at the screen's own
// resolution (ScreenPicture).
class PictureLabel : public HoverLabel
{
    Q_OBJECT
public:
    PictureLabel(Pictures::Picture picture, const QRect &geometry, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ScreenPicture m_picture;
};
