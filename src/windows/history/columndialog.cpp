// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/history/columndialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order list's entries.
enum OrderEntry : quint8 { OrderNotChosen, OrderDayFirst, OrderMonthFirst };

// No column of the preview wider than this many average characters: the
// chosen columns stay in view beside long notes.
constexpr int kPreviewColumnChars = 16;

// How many dates each reading of the order list shows.
constexpr int kOrderExamples = 2;

// The columns ticked in a list of columns, in the file's order.
QList<int> tickedColumns(const QListWidget *list)
{
    // Asks how to read a CSV file of draws and turns the answer into a ColumnLayout. The
    // constructor sizes the preview from the header and the first lines, builds the controls,
    // applies the plan's choice, and then wires each control to the same refresh steps. applyNames
    // refills the preview and the lists whenever the first-line box changes, keeping the current
    // choice; updateDateOrder recomputes the date-order finding only when the date column or that
    // box changes; updateOk gates OK and sets the hint; showChoice shades the chosen columns.
    // layout reads the controls back for all of these, so it must cope with a half-made choice.
    QList<int> ticked;
    for (int column = 0; column < list->count(); ++column) {
        if (list->item(column)->checkState() == Qt::Checked)
            ticked << column;
    }
    return ticked;
}

} // namespace

ColumnDialog::ColumnDialog(const SeasonTexts &texts, const CsvTable &table, const ImportPlan &plan,
                           const QLocale &locale, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_table(table), m_locale(locale), m_named(findColumns(table.header)),
      m_extraCount(plan.extraCount)
{
    setObjectName(QStringLiteral("frmColumns"));
    setWindowTitle(texts.text(SeasonText::ColumnsTitle));

    // The reader keeps no more than kImportColumnLimit fields of a row.
    qsizetype columns = table.header.size();
    // The preview needs as many columns as the widest of the header and the shown lines. For
    // example, a header of 8 fields and a line of 10 give 10, which is then capped.
    for (const QStringList &fields : firstLines(table, kShownLines))
        columns = std::max(columns, fields.size());
    m_columns = int(std::min<qsizetype>(columns, kImportColumnLimit));

    auto *intro = new QLabel(texts.text(SeasonText::ColumnsIntro), this);
    intro->setObjectName(QStringLiteral("lblColumnsIntro"));
    intro->setWordWrap(true);
    m_firstLine = new QCheckBox(texts.text(SeasonText::FirstLineIsDraw), this);
    m_firstLine->setObjectName(QStringLiteral("chkFirstLine"));
    m_firstLine->setChecked(plan.layout.firstLineIsDraw);
    auto *linesCaption = new QLabel(texts.text(SeasonText::FirstLines), this);
    linesCaption->setObjectName(QStringLiteral("lblFirstLines"));

    // The table starts with no rows; applyNames fills them.
    m_lines = new QTableWidget(0, m_columns, this);
    m_lines->setObjectName(QStringLiteral("tblLines"));
    m_lines->setAccessibleName(texts.text(SeasonText::FirstLines).remove(u':').trimmed());
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->verticalHeader()->hide();
    m_lines->setWordWrap(false);
    linesCaption->setBuddy(m_lines);

    m_date = new QComboBox(this);
    m_date->setObjectName(QStringLiteral("cboDate"));
    m_numbers = new QListWidget(this);
    m_numbers->setObjectName(QStringLiteral("lstNumbers"));
    m_bonus = new QComboBox(this);
    m_bonus->setObjectName(QStringLiteral("cboBonus"));
    // The extras' list only for a game with extras: no control of no use.
    if (m_extraCount > 0) {
        m_extras = new QListWidget(this);
        m_extras->setObjectName(QStringLiteral("lstExtras"));
    }
    m_dateOrder = new QComboBox(this);
    m_dateOrder->setObjectName(QStringLiteral("cboDateOrder"));
    // The two empty entries are labelled by updateDateOrder. The list's indexes must stay in step
    // with OrderEntry.
    m_dateOrder->addItems({texts.text(SeasonText::DateOrderChoose), QString(), QString()});
    // The examples are long: the list is as wide as the form gives it.
    m_dateOrder->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dateOrder->setMinimumContentsLength(24);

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
    addRow(SeasonText::DateOrderCaption, m_dateOrder, "lblDateOrder");
    addRow(SeasonText::NumbersCaption, m_numbers, "lblNumberColumns");
    addRow(SeasonText::BonusCaption, m_bonus, "lblBonusColumn");
    if (m_extras)
        addRow(SeasonText::ExtrasCaption, m_extras, "lblExtraColumns");

    // The hint keeps the room of two lines whether it says something or
    // not: nothing below it moves under the mouse.
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblColumnsHint"));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two line spacings plus 2 pixels, fixed, so that setting or clearing the hint never resizes
    // the dialog.
    m_hint->setFixedHeight(m_hint->fontMetrics().lineSpacing() * 2 + 2);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOk"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ColumnDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ColumnDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_firstLine);
    layout->addWidget(linesCaption);
    layout->addWidget(m_lines, 1);
    layout->addLayout(form);
    layout->addWidget(m_hint);
    layout->addWidget(m_buttons);

    // This must run before the plan's choice is applied. The lists only get their items here, and
    // an index or check state set on an empty list would be lost.
    applyNames();
    m_date->setCurrentIndex(plan.layout.date);
    for (int column = 0; column < m_numbers->count(); ++column)
        m_numbers->item(column)->setCheckState(plan.layout.numbers.contains(column) ? Qt::Checked : Qt::Unchecked);
    // Entry 0 of the bonus list is "no bonus", so column c sits at index c + 1; the plan's -1 (no
    // bonus) lands on 0.
    m_bonus->setCurrentIndex(plan.layout.bonus + 1);
    // The extras' columns the plan found, as many as the game reads (a lone
    // one may hold them all).
    const QList<int> extras = plan.layout.extras.first(std::min<qsizetype>(plan.layout.extras.size(), m_extraCount));
    for (int column = 0; m_extras && column < m_extras->count(); ++column)
        m_extras->item(column)->setCheckState(extras.contains(column) ? Qt::Checked : Qt::Unchecked);
    // This builds the examples and decides whether the order list is enabled. The plan's order is
    // applied after it, and only when the list is enabled.
    updateDateOrder();
    // The user's choice of the order, once made, is kept as the choice of
    // columns changes; the plan's settled order is the first proposal.
    if (plan.layout.dateOrder != DateOrder::Unknown && m_dateOrder->isEnabled())
        m_dateOrder->setCurrentIndex(plan.layout.dateOrder == DateOrder::DayFirst ? OrderDayFirst : OrderMonthFirst);

    // Each handler runs the steps in this order: updateOk reads the m_finding that updateDateOrder
    // sets, and showChoice shades the rows that applyNames refilled.
    connect(m_firstLine, &QCheckBox::toggled, this, [this] {
        applyNames();
        updateDateOrder();
        updateOk();
        showChoice();
    });
    connect(m_date, &QComboBox::currentIndexChanged, this, [this] {
        updateDateOrder();
        updateOk();
        showChoice();
    });
    // The date order affects only whether OK is allowed; no column changes, so nothing is shaded
    // anew.
    connect(m_dateOrder, &QComboBox::currentIndexChanged, this, &ColumnDialog::updateOk);
    connect(m_bonus, &QComboBox::currentIndexChanged, this, [this] {
        updateOk();
        showChoice();
    });
    connect(m_numbers, &QListWidget::itemChanged, this, [this] {
        updateOk();
        showChoice();
    });
    if (m_extras) {
        connect(m_extras, &QListWidget::itemChanged, this, [this] {
            updateOk();
            showChoice();
        });
    }
    resize(720, 600);
    // The handlers were connected after the initial values were set, so none of them has fired
    // yet: the first check and shading run here.
    updateOk();
    showChoice();
}

void ColumnDialog::applyNames()
{
    // An unticked box means the first line holds headings.
    const bool headings = !m_firstLine->isChecked();
    const QList<QStringList> lines = firstLines(m_table, kShownLines);
    // The first line of data gives each column's example.
    const QStringList sample = lines.value(headings ? 1 : 0);
    QStringList names, shortNames;
    for (int column = 0; column < m_columns; ++column) {
        const QString heading = headings ? m_table.header.value(column).trimmed() : QString();
        const QString number = m_texts.text(SeasonText::ColumnName, QString::number(column + 1));
        const QString example = sample.value(column).trimmed();
        // The preview's header shows only the heading, or the column's numbered name. The lists'
        // names add the example in parentheses when there is no heading, so columns can be told
        // apart by their content.
        shortNames << (heading.isEmpty() ? number : heading);
        if (!heading.isEmpty())
            names << heading;
        else if (example.isEmpty())
            names << number;
        else
            names << number + QStringLiteral(" (") + m_texts.text(SeasonText::Example, example) + u')';
    }

    m_lines->clearContents();
    m_lines->setHorizontalHeaderLabels(shortNames);
    const QList<QStringList> rows = lines.mid(headings ? 1 : 0);
    m_lines->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        // Lines with fewer fields than m_columns leave cells without items; fields beyond
        // m_columns are not shown.
        for (int column = 0; column < rows[row].size() && column < m_columns; ++column)
            m_lines->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }
    // Each column is first fitted to its contents and then narrowed to at most 16 average
    // characters.
    m_lines->resizeColumnsToContents();
    const int widest = m_lines->fontMetrics().averageCharWidth() * kPreviewColumnChars;
    for (int column = 0; column < m_columns; ++column)
        m_lines->setColumnWidth(column, std::min(m_lines->columnWidth(column), widest));

    // The lists take the new names; what is chosen stays chosen.
    const QSignalBlocker blockDate(m_date), blockNumbers(m_numbers), blockBonus(m_bonus), blockExtras(m_extras);
    QList<QListWidget *> lists = {m_numbers};
    if (m_extras)
        lists << m_extras;
    // The indexes are saved before clear(). They stay valid afterwards because the number of
    // columns, m_columns, does not change.
    const int date = m_date->currentIndex();
    const int bonus = m_bonus->currentIndex();
    m_date->clear();
    m_date->addItems(names);
    m_date->setCurrentIndex(date);
    // The lists of columns to tick: the names again, the same ticked.
    for (QListWidget *list : std::as_const(lists)) {
        // The ticks are read before clear() discards the items.
        const QList<int> ticked = tickedColumns(list);
        list->clear();
        for (int column = 0; column < m_columns; ++column) {
            auto *item = new QListWidgetItem(names[column], list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(ticked.contains(column) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The numbers' list is seven rows tall and the extras' list three, each plus its frame on both
    // sides.
    m_numbers->setFixedHeight(m_numbers->sizeHintForRow(0) * 7 + 2 * m_numbers->frameWidth());
    if (m_extras)
        m_extras->setFixedHeight(m_extras->sizeHintForRow(0) * 3 + 2 * m_extras->frameWidth());
    m_bonus->clear();
    m_bonus->addItem(m_texts.text(SeasonText::NoBonus));
    m_bonus->addItems(names);
    // A bonus list with nothing selected (-1) falls back to "no bonus".
    m_bonus->setCurrentIndex(std::max(bonus, 0));
}

ColumnLayout ColumnDialog::layout() const
{
    ColumnLayout chosen;
    // A draw in the first line means there are no headings, so the weekday, extras and heading
    // order taken from them do not apply and keep ColumnLayout's defaults.
    if (m_firstLine->isChecked()) {
        chosen.firstLineIsDraw = true;
    } else {
        chosen.weekday = m_named.weekday;
        chosen.extras = m_named.extras;
        chosen.headingOrder = m_named.headingOrder;
    }
    chosen.date = m_date->currentIndex();
    // Index 0, "no bonus", becomes -1.
    chosen.bonus = m_bonus->currentIndex() - 1;
    chosen.numbers = tickedColumns(m_numbers);
    // A game with extras reads them from the columns ticked; for one
    // without, the columns the headings name are left out, as told.
    if (m_extras)
        chosen.extras = tickedColumns(m_extras);
    switch (m_dateOrder->currentIndex()) {
    case OrderDayFirst: chosen.dateOrder = DateOrder::DayFirst; break;
    case OrderMonthFirst: chosen.dateOrder = DateOrder::MonthFirst; break;
    // When nothing is chosen in the list, the finding's own order is used, and it may be Unknown.
    default: chosen.dateOrder = m_finding.order; break;
    }
    return chosen;
}

void ColumnDialog::updateDateOrder()
{
    const int date = m_date->currentIndex();
    const bool firstLine = m_firstLine->isChecked();
    // m_dateColumnOfOrder starts at -2, which no combo index ever equals, so the first call always
    // computes.
    if (date == m_dateColumnOfOrder && firstLine == m_firstLineOfOrder)
        return;
    m_dateColumnOfOrder = date;
    m_firstLineOfOrder = firstLine;
    ColumnLayout chosen = layout();
    // The order is set to Unknown so that findDateOrder judges the column alone, not the choice
    // read back from the list.
    chosen.dateOrder = DateOrder::Unknown;
    m_finding = findDateOrder(m_table, chosen);

    // The first dates that read both ways, in each reading.
    QStringList dayFirst, monthFirst;
    // With the first line a draw, row -1 stands for the header, which is read as a date too. The
    // loop stops once kOrderExamples examples are found.
    for (qsizetype row = firstLine ? -1 : 0; row < m_table.rows.size() && dayFirst.size() < kOrderExamples; ++row) {
        const QString field = (row < 0 ? m_table.header : m_table.rows[row].fields).value(date);
        const DateField read = readDateField(field);
        // Only fields that readDateField reports as readable both ways make examples. A reading
        // that gives no valid date shows "?".
        if (read.shape != DateField::TwoOrders)
            continue;
        const auto reading = [&](const QDate &day) {
            return field + QStringLiteral(" = ")
                   + (day.isValid() ? m_locale.toString(day, QLocale::LongFormat) : QStringLiteral("?"));
        };
        dayFirst << reading(read.dayFirst);
        monthFirst << reading(read.monthFirst);
    }
    // Relabelling and resetting the list must not run updateOk halfway through; the handlers that
    // call this run updateOk afterwards.
    const QSignalBlocker block(m_dateOrder);
    m_dateOrder->setItemText(OrderDayFirst, m_texts.text(SeasonText::DayFirst, dayFirst.join(QStringLiteral("; "))));
    m_dateOrder->setItemText(OrderMonthFirst,
                             m_texts.text(SeasonText::MonthFirst, monthFirst.join(QStringLiteral("; "))));
    // When the finding needs no order, the list is disabled and reset to "not chosen". Otherwise
    // the finding's order is preselected, replacing an earlier choice whenever the date column or
    // the first-line box changes.
    const bool needed = m_finding.reason != DateOrderFinding::NoNeed;
    m_dateOrder->setEnabled(needed);
    if (!needed)
        m_dateOrder->setCurrentIndex(OrderNotChosen);
    else if (m_finding.order == DateOrder::DayFirst)
        m_dateOrder->setCurrentIndex(OrderDayFirst);
    else if (m_finding.order == DateOrder::MonthFirst)
        m_dateOrder->setCurrentIndex(OrderMonthFirst);
    else
        m_dateOrder->setCurrentIndex(OrderNotChosen);
}

void ColumnDialog::updateOk()
{
    // A column holds one thing: the date, a number, the bonus or an extra.
    const ColumnLayout chosen = layout();
    // For example, date 0, bonus -1 and numbers {1, 2, 3, 4, 5, 6} are apart. A bonus of -1 is
    // exempt from the date comparison.
    const bool apart = !chosen.numbers.contains(chosen.date) && !chosen.numbers.contains(chosen.bonus)
                       && (chosen.bonus < 0 || chosen.bonus != chosen.date);
    // Without an extras list, chosen.extras holds the columns the headings name, which are left
    // out, so they are not checked here.
    const QList<int> extras = m_extras ? chosen.extras : QList<int>();
    const bool extrasApart = std::ranges::none_of(extras, [&](int column) {
        return column == chosen.date || column == chosen.bonus || chosen.numbers.contains(column);
    });
    const bool complete = chosen.isComplete() && apart;
    // The extras: one column each, or one of them all, or after the numbers
    // of a lone column.
    const bool extrasComplete =
        extras.size() <= m_extraCount && findsExtras(chosen, m_extraCount) && extrasApart;
    // The order counts as missing only when the finding must ask and the list still shows "not
    // chosen".
    const bool orderMissing = m_finding.mustAsk() && m_dateOrder->currentIndex() == OrderNotChosen;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(complete && extrasComplete && !orderMissing);
    // The hint tells only the first problem, in this order. A contradicted order is reported even
    // when OK is enabled.
    if (!complete)
        m_hint->setText(m_texts.text(SeasonText::ColumnsIncomplete));
    else if (!extrasComplete)
        m_hint->setText(m_texts.text(SeasonText::ExtrasIncomplete));
    else if (m_finding.reason == DateOrderFinding::Contradicted)
        m_hint->setText(m_texts.text(SeasonText::DateOrderContradicted));
    else if (orderMissing)
        m_hint->setText(m_texts.text(SeasonText::DateOrderHint));
    else
        m_hint->clear();
}

void ColumnDialog::showChoice()
{
    const ColumnLayout chosen = layout();
    // The highlight colour at alpha 48 of 255, a light tint that leaves the text readable.
    const QColor mark = [this] {
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(48);
        return colour;
    }();
    for (int column = 0; column < m_lines->columnCount(); ++column) {
        // A bonus of -1 matches no column. The extras are shaded only when the game reads some.
        const bool used = column == chosen.date || column == chosen.bonus || chosen.numbers.contains(column)
                          || (m_extras && chosen.extras.contains(column));
        for (int row = 0; row < m_lines->rowCount(); ++row) {
            if (QTableWidgetItem *item = m_lines->item(row, column))
                item->setBackground(used ? QBrush(mark) : QBrush());
        }
    }
    // The numbers in view: the last of them, then the first, so that where
    // the preview is too narrow for all of them their start shows.
    if (chosen.numbers.isEmpty() || m_lines->rowCount() == 0)
        return;
    // Scrolling to the last and then the first leaves the first in view. For example, with numbers
    // in columns 3 to 9 and room for four columns, column 3 shows.
    const auto [first, last] = std::ranges::minmax(chosen.numbers);
    m_lines->scrollTo(m_lines->model()->index(0, last), QAbstractItemView::EnsureVisible);
    m_lines->scrollTo(m_lines->model()->index(0, first), QAbstractItemView::EnsureVisible);
}

void ColumnDialog::accept()
{
    // A choice that updateOk rejected never closes the dialog, whatever path calls accept.
    if (!m_buttons->button(QDialogButtonBox::Ok)->isEnabled())
        return;
    QDialog::accept();
}

std::optional<ColumnLayout> ColumnDialog::ask(QWidget *parent, const SeasonTexts &texts, const CsvTable &table,
                                              const ImportPlan &plan, const QLocale &locale)
{
    ColumnDialog dialog(texts, table, plan, locale, parent);
    // The dialog lives on the stack, so its layout is read after exec returns and before the
    // dialog is destroyed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.layout();
}
