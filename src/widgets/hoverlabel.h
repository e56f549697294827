// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label that reports pointer movement and clicks, and keeps both from
// reaching the widget behind it: moving over a label never counts as moving
// over the window's background.
class HoverLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HoverLabel(QWidget *parent = nullptr);

signals:
    void mouseMoved();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Gives a label its objectName, place (in pixels), font, alignment and text
// colour; returns it.
HoverLabel *placeLabel(HoverLabel *label, const QString &name, QRect rect, const QFont &font,
                       Qt::Alignment alignment, const QColor &color);
