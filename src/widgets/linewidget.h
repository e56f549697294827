#pragma once

#include <QColor>
#include <QWidget>

// A horizontal line of a given colour and width. Like shapes, lines take no
// pointer events.
class LineWidget : public QWidget
{
    Q_OBJECT
public:
    LineWidget(const QColor &color, int penWidth, QWidget *parent = nullptr);

    // The line's end points in twips, on one row.
    void setLineTwips(int x1, int x2, int y);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_penWidth;
};
