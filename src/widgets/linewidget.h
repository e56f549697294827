// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/twips.h"

#include <QColor>
#include <QWidget>

// A horizontal line of a given colour and width. Like shapes, lines take no
// pointer events.
class LineWidget : public QWidget
{
    Q_OBJECT
public:
    LineWidget(const QColor &color, int penWidth, QWidget *parent = nullptr);

    // The line's end points, on one row.
    void setLineTwips(Twips x1, Twips x2, Twips y);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_penWidth;
};
