// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/files/filefolders.h"
#include "core/history/historyrecord.h"
#include "core/history/odds.h"
#include "core/history/ticketcheck.h"
#include "core/program/languageformats.h"
#include "widgets/savefiledialog.h"

#include <QWidget>

#include <array>
#include <functional>
#include <variant>

class HistoryModel;
class QAccessibleEvent;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class SeasonView;
struct ProgramState;

// The history of the proposals (config/history.csv). Above, six boxes and a
// bonus box in which to type an official draw and check every record
// against it, Clear and Export, and the notice; below, a tab each: the table
// of records, newest first; the season of imported official draws
// (SeasonView); the odds of each number of matches for the current game,
// with, after a check or an import, how many series had it against how many
// chance alone gives, under a caption that says what is counted; and a chart
// of how often each number was proposed against what a fair draw gives, with
// the chi-square test's p-value. A window of its own, not modal.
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
    // A change of any of the first three forgets a check made: its draw was
    // typed for another game.
    void setRange(Range range, int shown = 6, int drawn = 6, bool seventhNumber = true);

    // The tabs, in order.
    enum Tab : quint8 { HistoryTab, SeasonTab, OddsTab, ChartTab };

    // Asks where to export, given the dialog's title, the proposed path (in
    // the folder of the last export of that kind) and the file type; "" when
    // the user cancels. The file dialog unless replaced (the tests answer it
    // themselves).
    std::function<QString(const QString &title, const QString &proposedPath, const SaveFileType &type)>
        chooseExportPath;
    // Asks which file of official draws to import, starting in the given
    // folder; "" when the user cancels. The file dialog unless replaced, as
    // chooseExportPath.
    std::function<QString(const QString &folder)> chooseImportPath;
    // Hands an event on to screen readers: QAccessible unless replaced (the
    // tests have no screen reader, and Qt passes nothing on without one).
    std::function<void(QAccessibleEvent *event)> tellScreenReaders;

public slots:
    // Reads the history file again; a check made before is applied again.
    void refresh();
    // Brings the newest draw's series into view (after a draw).
    void showNewest();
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
    // The draw the boxes shown hold, or why they hold none.
    std::variant<OfficialDraw, DrawProblem> readBoxes() const;
    // What the odds table counts, and the series it leaves out and why.
    QString oddsCaption(bool season, bool checked, const MatchTally &tally) const;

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
    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_odds = nullptr;
    QLabel *m_oddsCaption = nullptr;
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
    FileFolders m_folders;
};
