// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picturelink.h"

PictureLink::PictureLink(Pictures::Picture picture, const QRect &geometry, QWidget *parent)
    : CommandLabel(Kind::Link, parent), m_picture(std::move(picture))
{
    setGeometry(geometry);
    m_picture.showOn(this);
}

void PictureLink::resizeEvent(QResizeEvent *event)
{
    CommandLabel::resizeEvent(event);
    m_picture.showOn(this);
}

void PictureLink::paintEvent(QPaintEvent *event)
{
    m_picture.showOn(this);
    CommandLabel::paintEvent(event);
}
