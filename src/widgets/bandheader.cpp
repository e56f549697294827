// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bandheader.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

BandHeader::BandHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void BandHeader::setBand(int first, int last, const QString &title)
{
    m_first = first;
    m_last = last;
    m_title = title;
    updateGeometries();
    viewport()->update();
}

bool BandHeader::inBand(int logicalIndex) const
{
    return !m_title.isEmpty() && logicalIndex >= m_first && logicalIndex <= m_last;
}

int BandHeader::bandHeight() const
{
    return m_title.isEmpty() ? 0 : fontMetrics().height() + 8;
}

QSize BandHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandHeight();
    return size;
}

QRect BandHeader::bandRect() const
{
    if (m_title.isEmpty() || m_first < 0 || m_last < m_first || m_last >= count())
        return {};
    // The band runs from the leftmost to the rightmost of its sections as
    // they stand now (sections may be moved or hidden).
    int left = INT_MAX;
    int right = INT_MIN;
    for (int section = m_first; section <= m_last; ++section) {
        if (isSectionHidden(section))
            continue;
        const int x = sectionViewportPosition(section);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(section));
    }
    if (left >= right)
        return {};
    return QRect(left, 0, right - left, bandHeight()).intersected(viewport()->rect());
}

void BandHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // A section under the band keeps the lower part for its own title.
    QHeaderView::paintSection(painter, inBand(logicalIndex) ? rect.adjusted(0, bandHeight(), 0, 0) : rect,
                              logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    const QRect band = bandRect();
    if (band.isEmpty())
        return;
    QPainter painter(viewport());
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = band;
    option.text = m_title;
    option.textAlignment = Qt::AlignCenter;
    option.section = m_first;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}
