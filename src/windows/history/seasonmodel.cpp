// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/history/seasonmodel.h"

#include <QFont>

#include <cstdlib>

SeasonModel::SeasonModel(QObject *parent) : QAbstractTableModel(parent) {}

void SeasonModel::setSeason(SeasonCheck season)
{
    beginResetModel();
    m_season = std::move(season);
    endResetModel();
}

void SeasonModel::setTexts(const QStringList &headings, const QString &classHeading, const QString &total)
{
    m_headings = headings;
    m_classHeading = classHeading;
    m_total = total;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1), {Qt::DisplayRole});
}

void SeasonModel::setFormats(const LanguageFormats &formats)
{
    m_formats = formats;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

int SeasonModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_season.isEmpty() ? 0 : int(m_season.rows.size()) + 1;
}

int SeasonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString SeasonModel::text(int row, int column) const
{
    // Row 0 is the total; the draws follow, newest first.
    const SeasonRow *draw = row == 0 ? nullptr : &m_season.rows[m_season.rows.size() - row];
    const SeasonFigures &figures = draw ? draw->figures : m_season.total;
    switch (column) {
    case Date:
        return draw ? m_formats.locale().toString(draw->draw.date, QLocale::ShortFormat) : m_total;
    case Draw: {
        if (!draw)
            return {};
        QStringList numbers;
        for (const int n : draw->draw.draw.drawnNumbers())
            numbers << QString::number(n);
        QString text = numbers.join(u' ');
        if (draw->draw.draw.bonus)
            text += QStringLiteral(" + ") + QString::number(*draw->draw.draw.bonus);
        return text;
    }
    case Series:
        return m_formats.count(figures.series);
    default:
        break;
    }
    const int m = classOf(column);
    return QStringLiteral("%1 (%2)").arg(m_formats.count(figures.found[m]), m_formats.oneDecimal(figures.expected[m]));
}

QVariant SeasonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Date || index.column() == Draw ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (index.row() == 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QString SeasonModel::twoLines(const QString &heading)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < heading.size(); ++i) {
        if (heading[i] == u' ' && (best < 0 || std::abs(i - heading.size() / 2) < std::abs(best - heading.size() / 2)))
            best = i;
    }
    QString lines = heading;
    if (best > 0)
        lines[best] = u'\n';
    return lines;
}

QVariant SeasonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    // The columns of the numbers of matches are headed by their number
    // alone, under the band that names them all (no plural to agree with).
    switch (role) {
    case Qt::DisplayRole:
        return section < FirstClass ? twoLines(m_headings.value(section)) : QString::number(classOf(section));
    case Qt::AccessibleTextRole:
        return section < FirstClass ? m_headings.value(section)
                                    : m_classHeading + u' ' + QString::number(classOf(section));
    default:
        return {};
    }
}
