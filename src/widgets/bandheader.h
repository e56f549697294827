// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

// A horizontal header with one band across a run of sections: the band's
// title on a line of its own above those sections' own titles, as in a
// printed table ("Matches" over the columns 6, 5, ... 0). The other
// sections keep the header's whole height.
class BandHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit BandHeader(QWidget *parent = nullptr);

    // The band over the sections first to last (logical indices), titled.
    void setBand(int first, int last, const QString &title);
    QString bandTitle() const { return m_title; }
    // The band's place in the viewport; empty while none is set or it is
    // scrolled out of view.
    QRect bandRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool inBand(int logicalIndex) const;
    int bandHeight() const;

    int m_first = -1;
    int m_last = -1;
    QString m_title;
};
