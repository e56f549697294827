// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history/historyrecord.h"
#include "core/history/ticketcheck.h"
#include "core/program/languageformats.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QStringList>

#include <optional>

// The history as the window's table shows it, newest first (the two series of
// a draw in their order), or best first once checked against an official
// draw. Cells are made when asked for, so
// ten thousand records cost no more than their list. A matched number is
// marked by more than its colour: it is bold, and a screen reader hears it
// followed by the word for matched ("12, matched").
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : quint8 { Date, ModeName, Series, FirstNumber, SeventhBall = FirstNumber + 6, Matches, ColumnCount };

    explicit HistoryModel(QObject *parent = nullptr);

    // The records in file order (oldest first); a check made before is made
    // again on them.
    void setRecords(QList<HistoryRecord> records);
    // Matches every record against the draw and puts the best first (among
    // equals, the newest first).
    void check(const OfficialDraw &draw);
    // Forgets the check: the records in their plain order, no matches.
    void clearCheck();
    // The row of the newest draw's first series: the top before a check, and
    // wherever the matches put it after one; -1 for no records.
    int newestRow() const;
    // The draw of the last check.
    const std::optional<OfficialDraw> &checkedDraw() const { return m_draw; }

    // The headings (date, mode, series, seventh, matches), the five modes'
    // names in the order of Mode's values less None, and the six colours' names.
    void setTexts(const QStringList &headings, const QStringList &modeNames, const QStringList &colourNames);
    // The language's conventions for the times, and its word for a matched
    // number.
    void setLanguage(const LanguageFormats &formats, const QString &matchedWord);

    // The records and their match texts as the table shows them, top first;
    // no match texts before a check.
    QList<HistoryRecord> shownRecords() const;
    QStringList shownMatches() const;
    const QList<HistoryRecord> &records() const { return m_records; }
    // Whether a check was made: its draw is applied again to new records.
    bool isChecked() const { return m_draw.has_value(); }
    // For each record in file order after a check; empty before one.
    const QList<TicketMatch> &matches() const { return m_matches; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const HistoryRecord &record, int row, int column) const;
    bool highlighted(int row, int column) const;
    void order();

    QList<HistoryRecord> m_records; // file order
    QList<int> m_rows;              // the record shown on each row
    QList<TicketMatch> m_matches;   // for each record, after a check
    std::optional<OfficialDraw> m_draw;
    QStringList m_headings;
    QStringList m_modeNames;
    QStringList m_colourNames;
    LanguageFormats m_formats;
    QString m_matchedWord;
    QFont m_bold;
};
