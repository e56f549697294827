// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The texts of one section of a language file, row by row: the row the file
// gives, cut to its limit, or the built-in English one when the file lacks it.
class RowTexts
{
public:
    // english: one text per row, and so the count of rows; rows beyond it
    // are ignored.
    RowTexts(const QStringList &rows, std::span<const char *const> english);

    QString text(int row) const;
    // The text with a value put in (putValue).
    QString text(int row, const QString &value) const;
    // The text with two or three values put in for %1, %2 (and %3). A row of
    // the file that lacks one of them shows the English text, so that no
    // value is ever left out.
    QString text(int row, const QString &first, const QString &second, const QString &third = {}) const;

    // How many values the English text of a row takes: the highest %n in it.
    int valueCount(int row) const;

private:
    QStringList m_rows;
    std::span<const char *const> m_english;
};
