// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/game.h"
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
// draw: in a game with prize tiers the best tier first, as the lottery lists
// them. Cells are made when asked for, so ten thousand records cost no more
// than their list. A matched number is marked by more than its colour: it is
// bold, and a screen reader hears it followed by the word for matched ("12,
// matched").
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A series' extra numbers (a game's stars) have two columns of their
    // own after the seventh ball; the window hides those no record fills.
    enum Column : quint8 {
        Date,
        ModeName,
        Series,
        FirstNumber,
        SeventhBall = FirstNumber + 6,
        FirstExtra,
        Matches = FirstExtra + Extras::kMost,
        ColumnCount
    };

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

    // The game the records are checked for: a match shows the prize tier it
    // wins as players say it ("5 + 2", "5 + Jolly"), nothing when it wins
    // none; in a game without tiers its count ("4", "5+1" with the Jolly, "3 +
    // 1" with extras). The order of a check made follows it.
    void setGame(const Game &game);
    // The headings of the extras' columns ("Star 1", "Star 2").
    void setExtraHeadings(const QStringList &headings);
    // How many extras' columns the table needs: as many as the game draws,
    // or as a record shows if more.
    int extraColumns() const;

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
    QString matchText(const TicketMatch &match) const;
    bool highlighted(int row, int column) const;
    // How good a match is, the best highest: its tier's place in a game with
    // tiers, then its numbers and extras matched.
    int standing(const TicketMatch &match) const;
    void order();

    QList<HistoryRecord> m_records; // file order
    QList<int> m_rows;              // the record shown on each row
    QList<TicketMatch> m_matches;   // for each record, after a check
    std::optional<OfficialDraw> m_draw;
    QList<Tier> m_tiers;
    int m_gameExtras = 0;
    // The most extras a record shows.
    int m_recordExtras = 0;
    QStringList m_headings;
    QStringList m_extraHeadings;
    QStringList m_modeNames;
    QStringList m_colourNames;
    LanguageFormats m_formats;
    QString m_matchedWord;
    QFont m_bold;
};
