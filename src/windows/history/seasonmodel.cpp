// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/history/seasonmodel.h"

#include <QFont>

#include <cstdlib>

// Every comment below serves one model, which a season replaces as a whole and whose texts and
// formats the view changes in place when the language changes.
SeasonModel::SeasonModel(QObject *parent) : QAbstractTableModel(parent) {}

// A reset rather than row signals: a new season can change the number of columns as well as the
// rows, so attached views read everything again.
void SeasonModel::setSeason(SeasonCheck season)
{
    beginResetModel();
    m_season = std::move(season);
    endResetModel();
}

void SeasonModel::setTexts(const QStringList &headings, const QString &classHeading, const QString &total,
                           const QString &noTier)
{
    m_headings = headings;
    m_classHeading = classHeading;
    m_total = total;
    m_noTier = noTier;
    emit headerDataChanged(Qt::Horizontal, 0, columns() - 1);
    // Of the rows, only the total row shows a text given here (its name in the date column), so
    // only row 0 is refreshed; an empty season has no rows to refresh.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(0, columns() - 1), {Qt::DisplayRole});
}

void SeasonModel::setFormats(const LanguageFormats &formats)
{
    m_formats = formats;
    // Dates and counts in every row follow the language's formats, so every cell is refreshed.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns() - 1), {Qt::DisplayRole});
}

QString SeasonModel::classHeading(int column) const
{
    const qsizetype c = column - FirstClass;
    // Columns before the classes, or past them, have no class heading.
    if (c < 0 || c >= m_season.columnCount())
        return {};
    // A class index past the tiers but within columnCount() is the no-tier column, which always
    // comes last.
    if (c >= m_season.tiers.size())
        return m_noTier;
    const Tier &tier = m_season.tiers[c];
    return m_season.byTier ? tier.text(m_season.gameHasExtras) : QString::number(tier.main);
}

QString SeasonModel::drawText(const OfficialDraw &draw)
{
    QStringList numbers;
    for (const int n : draw.drawnNumbers())
        numbers << QString::number(n);
    QString text = numbers.join(u' ');
    if (draw.bonus)
        text += QStringLiteral(" + ") + QString::number(*draw.bonus);
    if (draw.extraCount > 0) {
        QStringList extras;
        for (const int n : draw.drawnExtras())
            extras << QString::number(n);
        text += QStringLiteral(" + ") + extras.join(u' ');
    }
    return text;
}

int SeasonModel::rowCount(const QModelIndex &parent) const
{
    // One row more than the draws for the total; an empty season shows no rows at all, not even
    // the total.
    return parent.isValid() || m_season.isEmpty() ? 0 : int(m_season.rows.size()) + 1;
}

int SeasonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns();
}

QString SeasonModel::text(int row, int column) const
{
    // Row 0 is the total; the draws follow, newest first.
    const SeasonRow *draw = row == 0 ? nullptr : &m_season.rows[m_season.rows.size() - row];
    const SeasonFigures &figures = draw ? draw->figures : m_season.total;
    switch (column) {
    case Date:
        return draw ? m_formats.locale().toString(draw->draw.date, QLocale::ShortFormat) : m_total;
    case Draw:
        return draw ? drawText(draw->draw.draw) : QString();
    case Series:
        return m_formats.count(figures.series);
    default:
        break;
    }
    // value(c) gives 0 when a figure list is shorter than the class columns, so such a cell reads
    // "0 (0.0)" in the language's formats.
    const qsizetype c = column - FirstClass;
    return QStringLiteral("%1 (%2)").arg(m_formats.count(figures.found.value(c)),
                                         m_formats.oneDecimal(figures.expected.value(c)));
}

QVariant SeasonModel::data(const QModelIndex &index, int role) const
{
    // Guards text() against a row past the draws, which would read outside rows.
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
        // Ties keep the first blank, since only a strictly nearer one replaces it: "Draw date" (9
        // characters, middle 4) breaks at index 4 into "Draw" and "date".
        if (heading[i] == u' ' && (best < 0 || std::abs(i - heading.size() / 2) < std::abs(best - heading.size() / 2)))
            best = i;
    }
    QString lines = heading;
    // A blank at index 0 is not used: it would leave an empty first line.
    if (best > 0)
        lines[best] = u'\n';
    return lines;
}

QVariant SeasonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns())
        return {};
    // The columns of the match classes are headed by their number or tier
    // alone, under the band that names them all (no plural to agree with).
    switch (role) {
    case Qt::DisplayRole:
        return section < FirstClass ? twoLines(m_headings.value(section)) : classHeading(section);
    case Qt::AccessibleTextRole:
        // Screen readers get the band's name with the class, "Matches 5", since the class heading
        // alone is only a number.
        return section < FirstClass ? m_headings.value(section) : m_classHeading + u' ' + classHeading(section);
    default:
        return {};
    }
}
