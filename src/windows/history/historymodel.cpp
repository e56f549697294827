// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/history/historymodel.h"

#include "widgets/colors.h"

#include <algorithm>

// Presents the ticket history as a table whose rows are indexes into m_records, kept in m_rows.
// order() rebuilds m_rows after each change of records, checked draw or game: newest first, with a
// series 1 drawn at the same time kept above its series 2, and, when a draw is checked, stably
// sorted by how well each ticket did. setRecords, check, clearCheck and setGame reset the whole
// model; setTexts, setExtraHeadings and setLanguage only announce changed headers or cells.
// m_matches is indexed by record, not by row, so data, highlighting and the shown* exports all
// look records up through m_rows.
HistoryModel::HistoryModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Only the weight: the view's own font gives the rest.
    m_bold.setBold(true);
}

void HistoryModel::setRecords(QList<HistoryRecord> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_recordExtras = 0;
    for (const HistoryRecord &record : m_records)
        m_recordExtras = std::max(m_recordExtras, int(record.extraCount));
    // m_matches is indexed by record, so the held draw is checked again against the new records.
    m_matches = m_draw ? checkTickets(m_records, *m_draw) : QList<TicketMatch>();
    order();
    endResetModel();
}

void HistoryModel::check(const OfficialDraw &draw)
{
    beginResetModel();
    m_draw = draw;
    m_matches = checkTickets(m_records, draw);
    order();
    endResetModel();
}

void HistoryModel::clearCheck()
{
    // With no draw checked there is nothing to clear, and no reset disturbs the views.
    if (!m_draw)
        return;
    beginResetModel();
    m_draw.reset();
    m_matches.clear();
    order();
    endResetModel();
}

int HistoryModel::newestRow() const
{
    if (m_records.isEmpty())
        return -1;
    // The newest draw's first series: the record before the last when the
    // two were drawn together.
    int newest = int(m_records.size()) - 1;
    // This is the same pairing rule order() uses. For records [A1, B1, B2], with B1 and B2 drawn
    // at the same time, newest becomes 1 (B1).
    if (newest > 0 && m_records[newest].series == 2 && m_records[newest - 1].series == 1
        && m_records[newest].drawnAt == m_records[newest - 1].drawnAt)
        --newest;
    return int(m_rows.indexOf(newest));
}

void HistoryModel::order()
{
    // Newest draw first, but its series 1 above its series 2, as the main
    // window shows them.
    m_rows.clear();
    m_rows.reserve(m_records.size());
    // The walk goes from the last record back. A pair is pushed series 1 first, and i skips both:
    // records 0:A1, 1:B1, 2:B2 (B1 and B2 drawn together) give rows 1, 2, 0.
    for (int i = int(m_records.size()) - 1; i >= 0; --i) {
        if (i > 0 && m_records[i].series == 2 && m_records[i - 1].series == 1
            && m_records[i].drawnAt == m_records[i - 1].drawnAt) {
            m_rows << i - 1 << i;
            --i;
        } else {
            m_rows << i;
        }
    }
    if (!m_matches.isEmpty()) {
        // Sorted by descending standing. The sort is stable, so tickets that did equally well keep
        // their newest-first order.
        std::ranges::stable_sort(m_rows, std::greater<>(),
                                 [this](int record) { return standing(m_matches[record]); });
    }
}

int HistoryModel::standing(const TicketMatch &match) const
{
    // Without prize tiers, TicketMatch::rank decides the order.
    if (m_tiers.isEmpty())
        return match.rank();
    // The tier first (none below the last), then the matches within it: the
    // numbers, then the extras. A seventh ball equal to the bonus wins no
    // tier, so it plays no part.
    const int tier = tierOfMatch(m_tiers, match);
    const int tierPlace = tier < 0 ? 0 : int(m_tiers.size()) - tier;
    // The first tier scores highest: with 5 tiers, tier 0 gives place 5, and 6 numbers and no
    // extras give 320 + 48 = 368. No tier gives place 0. A higher tier outranks any count as long
    // as count * 8 + extras stays below 64.
    return tierPlace * 64 + match.count * 8 + match.extras;
}

void HistoryModel::setGame(const Game &game)
{
    beginResetModel();
    m_tiers = game.tiers;
    // The tiers feed standing(), so the order is rebuilt.
    m_gameExtras = game.extras.count;
    order();
    endResetModel();
}

void HistoryModel::setExtraHeadings(const QStringList &headings)
{
    m_extraHeadings = headings;
    // Only the extras' header sections change.
    emit headerDataChanged(Qt::Horizontal, FirstExtra, Matches - 1);
}

int HistoryModel::extraColumns() const
{
    // As many columns as the larger of the game's and the records' counts, held between 0 and
    // Extras::kMost.
    return std::clamp(std::max(m_gameExtras, m_recordExtras), 0, int(Extras::kMost));
}

void HistoryModel::setTexts(const QStringList &headings, const QStringList &modeNames, const QStringList &colourNames)
{
    m_headings = headings;
    m_modeNames = modeNames;
    m_colourNames = colourNames;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // On an empty model, index(rowCount() - 1, …) would be invalid, so nothing is announced.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

void HistoryModel::setLanguage(const LanguageFormats &formats, const QString &matchedWord)
{
    m_formats = formats;
    m_matchedWord = matchedWord;
    // The accessible text also changes because it carries m_matchedWord.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                         {Qt::DisplayRole, Qt::AccessibleTextRole});
}

QList<HistoryRecord> HistoryModel::shownRecords() const
{
    QList<HistoryRecord> shown;
    shown.reserve(m_rows.size());
    for (const int record : m_rows)
        shown << m_records[record];
    return shown;
}

QStringList HistoryModel::shownMatches() const
{
    QStringList shown;
    // Without a check the list is empty, rather than holding a blank for each row.
    if (!m_matches.isEmpty()) {
        for (const int record : m_rows)
            shown << matchText(m_matches[record]);
    }
    return shown;
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryModel::text(const HistoryRecord &record, int row, int column) const
{
    switch (column) {
    case Date:
        return m_formats.stamp(record.drawnAt);
    case ModeName:
        // Modes are numbered from 1; value() gives an empty string for an unknown one.
        return m_modeNames.value(int(record.mode) - 1);
    case Series:
        return QString::number(record.series);
    case SeventhBall:
        // The Jolly's number when the record has one, otherwise the colour's name; colours are
        // numbered from 1.
        if (record.jolly)
            return QString::number(*record.jolly);
        return m_colourNames.value(record.colour - 1);
    case Matches:
        return m_matches.isEmpty() ? QString() : matchText(m_matches[m_rows[row]]);
    default:
        if (column >= FirstExtra) {
            const int k = column - FirstExtra;
            return k < record.extraCount ? QString::number(record.extras[k]) : QString();
        } else {
            // A series of fewer numbers leaves its last columns empty.
            const int k = column - FirstNumber;
            return k < record.shown ? QString::number(record.numbers[k]) : QString();
        }
    }
}

QString HistoryModel::matchText(const TicketMatch &match) const
{
    return ::matchText(m_tiers, m_gameExtras > 0, match);
}

bool HistoryModel::highlighted(int row, int column) const
{
    if (m_matches.isEmpty())
        return false;
    const TicketMatch &match = m_matches[m_rows[row]];
    if (column >= FirstExtra && column < Matches)
        return match.extrasMatched >> (column - FirstExtra) & 1;
    if (column == SeventhBall) {
        // In a game of prize tiers the seventh ball is no part of the
        // ticket: its matching the bonus wins nothing.
        return m_tiers.isEmpty() && match.bonus;
    }
    if (column < FirstNumber || column > SeventhBall)
        return false;
    const int k = column - FirstNumber;
    if (match.matched >> k & 1)
        return true;
    // The number played that is the Jolly drawn, when the tier it wins
    // counts it ("5 + Jolly").
    const int tier = tierOfMatch(m_tiers, match);
    const HistoryRecord &record = m_records[m_rows[row]];
    // For example, if the tier counts the Jolly and the draw's bonus is 42, a played 42 at
    // position k is highlighted though its bit in matched is not set.
    return tier >= 0 && m_tiers[tier].jolly && m_draw && m_draw->bonus && k < record.shown
           && record.numbers[k] == *m_draw->bonus;
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(m_records[m_rows[index.row()]], index.row(), index.column());
    case Qt::BackgroundRole:
        return highlighted(index.row(), index.column()) ? QVariant(Colors::kLightGreen) : QVariant();
    case Qt::FontRole:
        return highlighted(index.row(), index.column()) ? QVariant(m_bold) : QVariant();
    case Qt::AccessibleTextRole:
        if (!highlighted(index.row(), index.column()))
            return {};
        return QStringLiteral("%1, %2").arg(text(m_records[m_rows[index.row()]], index.row(), index.column()),
                                            m_matchedWord);
    case Qt::TextAlignmentRole:
        // Columns from Series onward are centred; the date and mode keep the view's default
        // alignment.
        return index.column() >= Series ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= FirstNumber && section < SeventhBall)
        return QString::number(section - FirstNumber + 1);
    if (section >= FirstExtra && section < Matches)
        return m_extraHeadings.value(section - FirstExtra);
    // The headings given: date, mode, series, seventh ball, matches.
    const int heading = section < FirstNumber    ? section
                        : section == SeventhBall ? FirstNumber
                                                 : FirstNumber + 1;
    return m_headings.value(heading);
}
