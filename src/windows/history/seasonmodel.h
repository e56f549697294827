// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/languageformats.h"
#include "core/season/seasoncheck.h"

#include <QAbstractTableModel>
#include <QStringList>

// The season as its table shows it: a first row for all draws together, then
// one row for each official draw some series was counted against, newest
// first. Each match class of the season has a column, the best first: a
// number of matches ("6" to "0"), or a prize tier of the game ("5 + 2",
// "5 + Jolly") and last the series of no tier. Its cells give how many
// series had it and, in brackets, what chance alone gives ("2 (1.4)").
class SeasonModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : quint8 { Date, Draw, Series, FirstClass };

    explicit SeasonModel(QObject *parent = nullptr);

    void setSeason(SeasonCheck season);
    const SeasonCheck &season() const { return m_season; }
    // The headings of the date, draw and series columns, the name of the
    // match classes (the band over them), the total's name and the heading
    // of the class of no tier.
    void setTexts(const QStringList &headings, const QString &classHeading, const QString &total,
                  const QString &noTier);
    void setFormats(const LanguageFormats &formats);

    // A heading on two lines, broken at the blank nearest its middle: the
    // table's ten columns fit the window's width so in every language.
    static QString twoLines(const QString &heading);

    // How many columns the table has now: FirstClass and the season's classes.
    int columns() const { return FirstClass + int(m_season.columnCount()); }
    // The heading of a class's column: "6", "5 + 2", "5 + Jolly", or the
    // class of no tier's.
    QString classHeading(int column) const;
    // A draw as the table shows it: "5 17 23 38 49 + 7", its extras after
    // another "+": "5 17 23 38 49 + 2 11".
    static QString drawText(const OfficialDraw &draw);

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
    QString m_noTier;
    LanguageFormats m_formats;
};
