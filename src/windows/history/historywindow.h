// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/history/historyrecord.h"
#include "core/program/languageformats.h"
#include "widgets/savefiledialog.h"

#include <QWidget>

#include <array>
#include <functional>

class HistoryModel;
class QAccessibleEvent;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class SeasonView;
struct ProgramState;

// The history of the proposals (config/history.csv): the table of records,
// newest first; six boxes and a bonus box in which to type an official draw
// and check every record against it; Clear and Export; the odds of each
// number of matches for the current game, with, after a check, how many
// series had it against how many chance alone gives; and a chart of how
// often each number was proposed against what a fair draw gives, with the
// chi-square test's p-value; the season of imported official draws
// (SeasonView). A window of its own, not modal.
class HistoryWindow : public QWidget
{
    Q_OBJECT
public:
    // Beyond this many numbers the chart shows its caption alone: the bars
    // would be too thin to read.
    static constexpr int kMaxChartNumbers = 100;

    explicit HistoryWindow(const ProgramState &state, QWidget *parent = nullptr);
    ~HistoryWindow() override;

    // The range a series can hold now (the numbers a draw's boxes accept and
    // the chart counts over) and how many numbers a series shows now (how
    // many more series the chart's test needs is told in series of that many;
    // the odds table gives the odds of a series of that many), and how many
    // numbers the game's official draw holds (1 to 6: how many boxes Check
    // takes and the odds are against), and whether it draws a seventh number
    // of the same range (an import keeps a bonus only then).
    void setRange(Range range, int shown = 6, int drawn = 6, bool seventhNumber = true);

    // Asks where to export, given the proposed path and the file type; ""
    // when the user cancels. The file dialog unless replaced (the tests answer
    // it themselves).
    std::function<QString(const QString &proposedPath, const SaveFileType &type)> chooseExportPath;
    // Asks which file of official draws to import; "" when the user cancels.
    // The file dialog unless replaced, as chooseExportPath.
    std::function<QString()> chooseImportPath;
    // Hands an event on to screen readers: QAccessible unless replaced (the
    // tests have no screen reader, and Qt passes nothing on without one).
    std::function<void(QAccessibleEvent *event)> tellScreenReaders;

public slots:
    // Reads the history file again; a check made before is applied again.
    void refresh();
    // Takes the texts of the current language.
    void applyLanguage();

    void check();
    void clearHistory();
    void exportHistoryFile();

private:
    void updateChart();
    // The odds of the game now, and the tally of the check made, if any.
    void updateOdds();
    void updateNotice();
    // The date column as wide as the language's longest time.
    void fitDateColumn();
    // Check, Clear and Export work on a history that could be read.
    void updateCommands();

    const ProgramState &m_state;
    LanguageFormats m_formats;
    Range m_range;
    int m_shown = 6;
    int m_drawn = 6;
    HistoryModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_drawCaption = nullptr;
    QLabel *m_bonusCaption = nullptr;
    std::array<QLineEdit *, 6> m_draw{};
    QLineEdit *m_bonus = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_export = nullptr;
    QTableWidget *m_odds = nullptr;
    QChartView *m_chartView = nullptr;
    // The official draws imported and the history checked against them.
    SeasonView *m_season = nullptr;
    // The odds table tallies the season rather than the check typed in: an
    // import came after the last check.
    bool m_seasonInOdds = false;
    // Why the file could not be read at the last refresh; "" when it could.
    QString m_readFailure;
    int m_skipped = 0;
    bool m_olderNotRead = false;
};
