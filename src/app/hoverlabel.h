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
