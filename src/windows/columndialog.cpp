// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/columndialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

ColumnDialog::ColumnDialog(const SeasonTexts &texts, const CsvTable &table, const ColumnLayout &found, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColumns"));
    setWindowTitle(texts.text(SeasonText::ColumnsTitle));

    // The columns by their headings; one without a heading by its number.
    qsizetype columns = table.header.size();
    for (const CsvRow &row : table.rows.first(std::min<qsizetype>(table.rows.size(), kShownLines - 1)))
        columns = std::max(columns, row.fields.size());
    QStringList names;
    for (int column = 0; column < columns; ++column) {
        const QString heading = table.header.value(column).trimmed();
        names << (heading.isEmpty() ? texts.text(SeasonText::ColumnName, QString::number(column + 1)) : heading);
    }

    auto *intro = new QLabel(texts.text(SeasonText::ColumnsIntro), this);
    intro->setObjectName(QStringLiteral("lblColumnsIntro"));
    intro->setWordWrap(true);
    auto *linesCaption = new QLabel(texts.text(SeasonText::FirstLines), this);
    linesCaption->setObjectName(QStringLiteral("lblFirstLines"));

    m_lines = new QTableWidget(0, int(columns), this);
    m_lines->setObjectName(QStringLiteral("tblLines"));
    m_lines->setAccessibleName(texts.text(SeasonText::FirstLines).remove(u':').trimmed());
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setHorizontalHeaderLabels(names);
    m_lines->verticalHeader()->hide();
    m_lines->setWordWrap(false);
    const qsizetype shown = std::min<qsizetype>(table.rows.size(), kShownLines - 1);
    m_lines->setRowCount(int(shown));
    for (int row = 0; row < shown; ++row) {
        const QStringList &fields = table.rows[row].fields;
        for (int column = 0; column < fields.size() && column < columns; ++column)
            m_lines->setItem(row, column, new QTableWidgetItem(fields[column]));
    }
    m_lines->resizeColumnsToContents();
    linesCaption->setBuddy(m_lines);

    m_date = new QComboBox(this);
    m_date->setObjectName(QStringLiteral("cboDate"));
    m_date->addItems(names);
    m_date->setCurrentIndex(found.date);
    m_numbers = new QListWidget(this);
    m_numbers->setObjectName(QStringLiteral("lstNumbers"));
    for (int column = 0; column < columns; ++column) {
        auto *item = new QListWidgetItem(names[column], m_numbers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(found.numbers.contains(column) ? Qt::Checked : Qt::Unchecked);
    }
    m_numbers->setMaximumHeight(m_numbers->sizeHintForRow(0) * 7 + 4);
    m_bonus = new QComboBox(this);
    m_bonus->setObjectName(QStringLiteral("cboBonus"));
    m_bonus->addItem(texts.text(SeasonText::NoBonus));
    m_bonus->addItems(names);
    m_bonus->setCurrentIndex(found.bonus + 1);

    auto *form = new QFormLayout;
    const auto addRow = [&](SeasonText caption, QWidget *field, const char *name) {
        auto *label = new QLabel(texts.text(caption), this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(field);
        // Screen readers name the control after its caption, without the colon.
        field->setAccessibleName(texts.text(caption).remove(u':').trimmed());
        form->addRow(label, field);
    };
    addRow(SeasonText::DateCaption, m_date, "lblDateColumn");
    addRow(SeasonText::NumbersCaption, m_numbers, "lblNumberColumns");
    addRow(SeasonText::BonusCaption, m_bonus, "lblBonusColumn");

    m_hint = new QLabel(texts.text(SeasonText::ColumnsIncomplete), this);
    m_hint->setObjectName(QStringLiteral("lblColumnsHint"));
    m_hint->setWordWrap(true);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOk"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ColumnDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ColumnDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(linesCaption);
    layout->addWidget(m_lines, 1);
    layout->addLayout(form);
    layout->addWidget(m_hint);
    layout->addWidget(m_buttons);

    connect(m_date, &QComboBox::currentIndexChanged, this, &ColumnDialog::updateOk);
    connect(m_bonus, &QComboBox::currentIndexChanged, this, &ColumnDialog::updateOk);
    connect(m_numbers, &QListWidget::itemChanged, this, &ColumnDialog::updateOk);
    resize(640, 520);
    updateOk();
}

ColumnLayout ColumnDialog::layout() const
{
    ColumnLayout chosen;
    chosen.date = m_date->currentIndex();
    chosen.bonus = m_bonus->currentIndex() - 1;
    for (int column = 0; column < m_numbers->count(); ++column) {
        if (m_numbers->item(column)->checkState() == Qt::Checked)
            chosen.numbers << column;
    }
    return chosen;
}

void ColumnDialog::updateOk()
{
    // A column holds one thing: the date, a number or the bonus.
    const ColumnLayout chosen = layout();
    const bool apart = !chosen.numbers.contains(chosen.date) && !chosen.numbers.contains(chosen.bonus)
                       && (chosen.bonus < 0 || chosen.bonus != chosen.date);
    const bool complete = chosen.isComplete() && apart;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(complete);
    m_hint->setVisible(!complete);
}

void ColumnDialog::accept()
{
    if (!m_buttons->button(QDialogButtonBox::Ok)->isEnabled())
        return;
    QDialog::accept();
}

std::optional<ColumnLayout> ColumnDialog::ask(QWidget *parent, const SeasonTexts &texts, const CsvTable &table,
                                              const ColumnLayout &found)
{
    ColumnDialog dialog(texts, table, found, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.layout();
}
