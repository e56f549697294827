// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/languageformats.h"
#include "core/season/seasoncheck.h"

#include <QAbstractTableModel>
#include <QStringList>

// The season as its table shows it: a first row for all draws together, then
// one row for each official draw some series was checked against, newest
// first. Each match class has a column, the most matches first, whose cells
// give how many series had it and, in brackets, what chance alone gives
// ("2 (1.4)").
class SeasonModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : quint8 { Date, Draw, Series, FirstClass, ColumnCount = FirstClass + 7 };

    explicit SeasonModel(QObject *parent = nullptr);

    void setSeason(SeasonCheck season);
    const SeasonCheck &season() const { return m_season; }
    // The headings of the date, draw and series columns, the heading of a
    // match class (with %1 for its number of matches) and the total's name.
    void setTexts(const QStringList &headings, const QString &classHeading, const QString &total);
    void setFormats(const LanguageFormats &formats);

    // A heading on two lines, broken at the blank nearest its middle: the
    // table's ten columns fit the window's width so in every language.
    static QString twoLines(const QString &heading);

    // The match class of a column, 6 down to 0.
    static int classOf(int column) { return 6 - (column - FirstClass); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(int row, int column) const;

    SeasonCheck m_season;
    QStringList m_headings;
    QString m_classHeading;
    QString m_total;
    LanguageFormats m_formats;
};
