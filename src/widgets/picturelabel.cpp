// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picturelabel.h"

void ScreenPicture::showOn(QLabel *label)
{
    const qreal ratio = label->devicePixelRatioF();
    if (m_drawnSize == label->size() && m_drawnRatio == ratio)
        return;
    m_drawnSize = label->size();
    m_drawnRatio = ratio;
    label->setPixmap(Pictures::render(m_picture, label->size(), ratio));
}

PictureLabel::PictureLabel(Pictures::Picture picture, const QRect &geometry, QWidget *parent)
    : HoverLabel(parent), m_picture(std::move(picture))
{
    setGeometry(geometry);
    m_picture.showOn(this);
}

void PictureLabel::resizeEvent(QResizeEvent *event)
{
    HoverLabel::resizeEvent(event);
    m_picture.showOn(this);
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    m_picture.showOn(this);
    HoverLabel::paintEvent(event);
}
