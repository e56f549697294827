// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/seasontexts.h"
#include "core/season/drawimport.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QTableWidget;

// Asks which columns of a file of official draws hold the date, the numbers
// and the bonus, when their headings do not say: the file's first lines in a
// table, a list to choose the date's column from, a list of columns to tick
// for the numbers (in the order of the file), and one for the bonus, which
// may be none. It starts from what the headings told.
class ColumnDialog : public QDialog
{
    Q_OBJECT
public:
    // How many lines of the file it shows, the header included.
    static constexpr int kShownLines = 8;

    ColumnDialog(const SeasonTexts &texts, const CsvTable &table, const ColumnLayout &found, QWidget *parent = nullptr);

    // The columns chosen now (not necessarily complete).
    ColumnLayout layout() const;

    void accept() override;

    // Shows the dialog; the columns when the user confirms a complete
    // choice, nothing when the user cancels.
    static std::optional<ColumnLayout> ask(QWidget *parent, const SeasonTexts &texts, const CsvTable &table,
                                           const ColumnLayout &found);

private:
    void updateOk();

    QTableWidget *m_lines = nullptr;
    QComboBox *m_date = nullptr;
    QListWidget *m_numbers = nullptr;
    QComboBox *m_bonus = nullptr;
    QLabel *m_hint = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
