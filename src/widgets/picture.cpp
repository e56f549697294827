// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picture.h"

#include <QPainter>
#include <QtMath>

namespace Pictures {

QPixmap render(const Picture &picture, QSize size, qreal ratio)
{
    QPixmap pixmap(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
    if (pixmap.isNull())
        return pixmap;
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The painter already counts in logical pixels; stretch the design
    // space over them.
    p.scale(size.width() / qreal(picture.design.width()), size.height() / qreal(picture.design.height()));
    picture.paint(p);
    return pixmap;
}

} // namespace Pictures
