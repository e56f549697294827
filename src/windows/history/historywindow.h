// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/game.h"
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

// The history of the proposals (config/history.csv). Above, the boxes of the
// game's official draw (its numbers, the bonus of a game that draws one, the
// extras of a game that draws them) in which to type a draw and check every
// record against it, Clear and Export, and the notice; below, a tab each:
// the table of records, newest first; the season of imported official draws
// (SeasonView); the odds of each prize tier of the game (of each number of
// matches for a game without tiers), with, after a check or an import, how
// many series won it against how many chance alone gives, under a caption
// that says what is counted; and a chart of how often each number was
// proposed against what a fair draw gives, with the chi-square test's
// p-value. A window of its own, not modal.
class HistoryWindow : public QWidget
{
    Q_OBJECT
public:
    // Beyond this many numbers the chart shows its caption alone: the bars
    // would be too thin to read.
    static constexpr int kMaxChartNumbers = 100;

    explicit HistoryWindow(const ProgramState &state, QWidget *parent = nullptr);
    ~HistoryWindow() override;

    // The game played now: its range (the numbers a draw's boxes accept and
    // the chart counts over), how many numbers a series shows (how many more
    // series the chart's test needs is told in series of that many; the odds
    // are those of a series of that many), how many numbers its official
    // draw holds (1 to 6: how many boxes Check takes), whether that draw has
    // a bonus (the bonus box is shown, and an import keeps a bonus, only
    // then), its extras (a box each) and its prize tiers (the matches and
    // the odds table go by them). A check made is made again with the boxes
    // the game shows, or forgotten when they hold no draw of it.
    void setGame(const Game &game);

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
    // The draw the boxes shown hold, or why they hold none; problemRange
    // then gets the range of the box at fault (the extras' own for theirs).
    std::variant<OfficialDraw, DrawProblem> readBoxes(Range *problemRange = nullptr) const;
    // The boxes, their captions and the table's columns of the game's draw.
    void showGameBoxes();
    // The names of the extras' boxes, caption and columns in the language.
    void nameExtras();
    // What the odds table counts, and the series it leaves out and why.
    QString oddsCaption(bool season, bool checked, const TierTally &tally) const;

    const ProgramState &m_state;
    LanguageFormats m_formats;
    // Its official draw of 1 to 6 numbers.
    Game m_game;
    HistoryModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_drawCaption = nullptr;
    QLabel *m_bonusCaption = nullptr;
    QLabel *m_extrasCaption = nullptr;
    std::array<QLineEdit *, 6> m_draw{};
    QLineEdit *m_bonus = nullptr;
    std::array<QLineEdit *, Extras::kMost> m_extras{};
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
