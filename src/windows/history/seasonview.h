// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/draw/game.h"
#include "core/history/odds.h"
#include "core/program/languageformats.h"
#include "core/season/drawimport.h"
#include "core/season/seasoncheck.h"
#include "widgets/savefiledialog.h"

#include <QObject>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;
class SeasonModel;
struct ProgramState;

// The history window's season: Import official draws (kept in
// config/draws.csv), the table of the history checked against them, what
// the import could not read, and the export of the table. Its controls are
// the window's own children, so that a screen reader meets them beside the
// window's other controls; the window places them.
class SeasonView : public QObject
{
    Q_OBJECT
public:
    // How many of the lines an import could not read the list shows.
    static constexpr int kShownProblems = 1000;

    // askImportPath: the file to import, "" when the user cancels.
    // askExportPath: given the dialog's title, the file name to propose and
    // the type, the file to export to, "" when the user cancels.
    using ExportQuestion = std::function<QString(const QString &title, const QString &fileName, const SaveFileType &)>;
    SeasonView(QWidget *window, const ProgramState &state, std::function<QString()> askImportPath,
               ExportQuestion askExportPath);

    QPushButton *importButton() const { return m_import; }
    // "Choose the columns myself": the column dialog opens even when the
    // headings name every column.
    QCheckBox *chooseColumnsBox() const { return m_chooseColumns; }
    QPushButton *exportButton() const { return m_export; }
    QLabel *summary() const { return m_summary; }
    QTableView *table() const { return m_table; }
    QListWidget *problems() const { return m_problems; }

    // Reads the kept draws again and checks the records against them.
    void reload(const QList<HistoryRecord> &records, Range range);
    // Checks the records against the kept draws again (the history or the
    // range changed).
    void recheck(const QList<HistoryRecord> &records, Range range);
    void applyLanguage(const LanguageFormats &formats);
    // Whether the records can be checked: the history could be read.
    void setEnabled(bool enabled);
    // The game played: what an import reads of each draw (as many numbers
    // as its official draw holds, a bonus where it has one, its extras) and
    // how the season counts (by its prize tiers when it has tiers or
    // extras). The range the season is checked within stays the one given
    // to reload and recheck. Checks again when that changes the season.
    void setGame(const Game &game);

    const SeasonCheck &season() const;
    const QList<SeasonDraw> &draws() const { return m_draws; }
    // The season as the odds table tallies a check.
    MatchTally tally(Range range, int shown, int drawn) const;
    // The same by the rows of the game's odds table (its tiers, or every
    // m + j), within the range checked.
    TierTally tierTally(int shown) const;

public slots:
    void importDraws();
    void exportSeason();

signals:
    // The season's figures changed after an import.
    void imported();

private:
    // The game as the season checks it: its range the one checked within.
    Game checkedGame() const;
    void setSeason(SeasonCheck season);
    void updateSummary();
    void updateVisibility();
    // The widths of the columns and the band over the match classes, for
    // the language and the season's columns.
    void updateColumns();

    QWidget *m_window;
    const ProgramState &m_state;
    std::function<QString()> m_askImportPath;
    ExportQuestion m_askExportPath;
    LanguageFormats m_formats;
    QList<HistoryRecord> m_records;
    Range m_range;
    QList<SeasonDraw> m_draws;
    Game m_game;
    int m_drawsSkipped = 0;
    int m_drawsBeyondLimit = 0;
    QString m_drawsFailure;
    // The last import of this window: what it added and what it could not read.
    struct LastImport
    {
        bool made = false;
        int added = 0;
        int alreadyKept = 0;
        int completed = 0;
        QList<ImportProblem> problems;
        int linesNotRead = 0;
        int newBeyondLimit = 0;
        QStringList columnsLeftOut;
    } m_last;
    SeasonModel *m_model;
    QPushButton *m_import;
    QCheckBox *m_chooseColumns;
    QPushButton *m_export;
    QLabel *m_summary;
    QTableView *m_table;
    QListWidget *m_problems;
};
