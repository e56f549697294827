// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/commandlabel.h"
#include "widgets/picturelabel.h"

// A link shown as one of the program's pictures, at the screen's own
// resolution: the keyboard and readers meet it as any other link label. It
// has no caption to be read, so it needs an accessible name saying what it
// does.
class PictureLink : public CommandLabel
{
    Q_OBJECT
public:
    PictureLink(Pictures::Picture picture, const QRect &geometry, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ScreenPicture m_picture;
};
