// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/seasontexts.h"
#include "core/season/drawimport.h"

#include <QDialog>
#include <QLocale>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QTableWidget;

// Asks how to read a file of official draws: the file's first lines in a
// table; whether its first line holds a draw rather than the columns'
// headings; a list to choose the date's column from; a list of columns to
// tick for the numbers (in the order of the file); one for the bonus, which
// may be none; for a game with extra numbers, a list of columns to tick for
// them (one each, or one that holds them all; none when one column holds
// every number, the extras after them); and, when the dates read both ways,
// whether the day or the month comes first, with the first dates read each
// way. It starts from what the headings (or the first line) told, and keeps
// still while the choice changes: the hint line keeps its room and the
// chosen columns stay in view.
class ColumnDialog : public QDialog
{
    Q_OBJECT
public:
    // How many lines of the file it shows, the header line included.
    static constexpr int kShownLines = 8;

    ColumnDialog(const SeasonTexts &texts, const CsvTable &table, const ImportPlan &plan,
                 const QLocale &locale = QLocale(), QWidget *parent = nullptr);

    // The choice as it stands now (not necessarily complete).
    ColumnLayout layout() const;

    void accept() override;

    // Shows the dialog; the choice when the user confirms a complete one,
    // nothing when the user cancels.
    static std::optional<ColumnLayout> ask(QWidget *parent, const SeasonTexts &texts, const CsvTable &table,
                                           const ImportPlan &plan, const QLocale &locale);

private:
    // The columns' names for the state of the first-line box, into the
    // preview and the three lists, the choice kept.
    void applyNames();
    // The order of the dates in the column chosen: the examples, and whether
    // the user must choose.
    void updateDateOrder();
    void updateOk();
    // Marks the chosen columns in the preview and brings them into view.
    void showChoice();

    const SeasonTexts &m_texts;
    const CsvTable &m_table;
    QLocale m_locale;
    // What the headings tell beyond the three choices, when the first line
    // holds them.
    ColumnLayout m_named;
    int m_columns = 0;
    int m_dateColumnOfOrder = -2; // the column the order's list was made for
    bool m_firstLineOfOrder = false;
    DateOrderFinding m_finding;
    QCheckBox *m_firstLine = nullptr;
    QTableWidget *m_lines = nullptr;
    QComboBox *m_date = nullptr;
    QListWidget *m_numbers = nullptr;
    QComboBox *m_bonus = nullptr;
    // How many extras the game reads; their list, only when it reads some.
    int m_extraCount = 0;
    QListWidget *m_extras = nullptr;
    QComboBox *m_dateOrder = nullptr;
    QLabel *m_hint = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
