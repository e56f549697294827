// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/twips.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A filled or outlined rectangle, optionally with rounded corners, painted
// antialiased. Shapes take no pointer events: whatever lies behind them gets
// the movement. The width can be set in twips, as the ball sweep does.
class ShapeWidget : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundedRectangle };

    ShapeWidget(Kind kind, QWidget *parent = nullptr);

    void setFillColor(const QColor &color); // an invalid colour means no fill
    QColor fillColor() const { return m_fill; }
    void setBorder(const QColor &color, int width);
    QColor borderColor() const { return m_border; }

    void setWidthTwips(Twips newWidth);
    Twips widthTwips() const { return m_widthTwips; }
    // Places the shape by its design rectangle.
    void setGeometryTwips(TwipsRect rect);

    // The shape as last painted, drawn for the pixel ratio of the screen it
    // was painted on; null until the first paint after a change.
    const QPixmap &cachedPicture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void invalidate();
    void renderShape(QPainter &painter) const;

    // The shape as last painted. Every number shown repaints the ball behind
    // it, so the antialiased outline is drawn once and then only copied.
    QPixmap m_picture;
    Kind m_kind;
    QColor m_fill;
    QColor m_border = Qt::black;
    int m_borderWidth = 1;
    Twips m_widthTwips{0};
};
