// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picturelabel.h"

PictureLabel::PictureLabel(Pictures::Picture picture, const QRect &geometry, QWidget *parent)
    : HoverLabel(parent), m_picture(std::move(picture))
{
    setGeometry(geometry);
    renderForScreen();
}

void PictureLabel::renderForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (m_drawnSize == size() && m_drawnRatio == ratio)
        return;
    m_drawnSize = size();
    m_drawnRatio = ratio;
    setPixmap(Pictures::render(m_picture, size(), ratio));
}

void PictureLabel::resizeEvent(QResizeEvent *event)
{
    HoverLabel::resizeEvent(event);
    renderForScreen();
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    // The window may have moved to a screen of another pixel ratio.
    renderForScreen();
    HoverLabel::paintEvent(event);
}
