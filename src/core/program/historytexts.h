// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/rowtexts.h"

#include <QStringList>

// The texts of the history window and of the main window's Copy, Save
// picture and History entries. A language file gives them on the rows of its
// history lines ("*H"), in the order of these values; a row the file lacks
// shows the built-in English.
enum class HistoryText : quint8 {
    HistoryEntry,     // row 1: the menu entry and the history window's title
    CopyEntry,        // row 2
    SaveEntry,        // row 3
    DateColumn,       // rows 4 to 8: column headings
    ModeColumn,
    SeriesColumn,
    JollyColumn,
    MatchesColumn,
    OfficialDraw,     // row 9: the caption of the six boxes of a draw
    Bonus,            // row 10: the caption of the bonus box
    CheckCommand,     // rows 11 to 13: the window's commands
    ClearCommand,
    ExportCommand,
    ClearQuestion,    // row 14: asked before Clear
    TooFewNumbers,    // row 15: a draw with fewer than six numbers
    NotANumber,       // row 16: %1 is the text that is no number of a series, %2 and %3 the range
    Repeated,         // row 17: %1 is the number given twice
    OlderNotRead,     // row 18: the file was larger than the window reads
    LinesSkipped,     // row 19: %1 is how many lines were not records
    ProposedSeries,   // row 20: the chart's bars
    ExpectedSeries,   // row 21: the chart's line
    PValueCaption,    // row 22: %1 is the p-value of the chi-square test
    AppendFailed,     // rows 23 to 26: %1 is the reason
    ClearFailed,
    ExportFailed,
    SaveFailed,
    NoConditionsMode, // rows 27 to 31: the draw modes, as the table shows them
    MustContainMode,
    ByNameMode,
    OnlyEvenMode,
    OnlyOddMode,
    PngFiles,         // rows 32 to 34: file types in the file dialogs
    PdfFiles,
    CsvFiles,
    NumberAxis,       // rows 35 and 36: the chart's axes
    CountAxis,
    HistoryUnreadable, // row 37: %1 is why the file cannot be read
    ExportOntoHistory, // row 38: Export was pointed at the history file itself
    TrimFailed,        // row 39: %1 is the reason
    DrawsNotKept,      // row 40: %1 is how many draws of this session were not kept
    MoreSeriesNeeded,  // row 41: %1 is how many more series the p-value needs
    CheckResult,       // row 42: %1 is how many series have three or more matches
    NewsEntry,         // row 43: the Options menu's switch of the news strip
    NewsNotKept,       // row 44: %1 is why the news switch's choice could not be kept
    OddsMatchesColumn, // rows 45 to 48: the headings of the odds table's columns
    OddsSeriesColumn,
    OddsExpectedColumn,
    OddsColumn,
    OneIn,             // row 49: %1 is how many draws hold one with that many matches
    OddsTable,         // row 50: the odds table's name for screen readers
    OddsOfGame,        // rows 51 to 53: the odds table's caption; %1 is how many numbers a series shows,
    OddsOfCheck,       // %2 how many the draw holds (51), the draw checked (52), how many series (52, 53)
    OddsOfSeason,
    NotCountedOtherCount, // rows 54 to 56: series the odds table leaves out; %1 is how many
    NotCountedOutsideRange,
    NotCountedOtherDraw,
    HistoryTab,        // rows 57 to 60: the window's tabs
    SeasonTab,
    OddsTab,
    ChartTab,
    HistoryFileName,   // row 61: the name Export proposes, before ".csv"
    NoPrize,           // row 62: the odds table's last row in a game with prize tiers
};

class HistoryTexts
{
public:
    static constexpr int kRows = int(HistoryText::NoPrize) + 1;

    // The rows of a language file's history lines, texts not yet cut.
    explicit HistoryTexts(const QStringList &rows = {});

    // The words of a row. The rows of the Options menu's entries (History,
    // Copy, Save picture, News) mark their access key with "&": here
    // without the mark (AccessKeys), as the history window's title takes it.
    QString text(HistoryText row) const;
    // A menu entry's row as the menu takes it, its access key marked.
    QString menuText(HistoryText row) const { return m_texts.text(int(row)); }
    // The text with a value put in (putValue).
    QString text(HistoryText row, const QString &value) const { return m_texts.text(int(row), value); }
    // The text with two or three values put in (RowTexts).
    QString text(HistoryText row, const QString &first, const QString &second, const QString &third = {}) const
    {
        return m_texts.text(int(row), first, second, third);
    }

    // How many values a row takes (%1, %2...).
    static int valueCount(HistoryText row);

private:
    RowTexts m_texts;
};
