// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/acceptance.h"
#include "core/draw/generator.h"
#include "core/draw/seriesdraw.h"
#include "core/files/filefolders.h"
#include "core/files/gamechoice.h"
#include "core/history/historyfile.h"
#include "core/program/programstate.h"
#include "core/program/qttranslations.h"
#include "widgets/savefiledialog.h"
#include "widgets/twips.h"

#include <QMainWindow>
#include <QSet>

#include <array>
#include <functional>
#include <optional>

class CommandLabel;
class GameMenu;
class ConditionsFrame;
class HoverLabel;
class NewsPanel;
class QMenu;
class QPushButton;
class ShapeWidget;

// Names: the procedures and values that the program's design names keep that
// spelling (LoadConditions, BallReset, DrawnNumbers, Low, High), so they can
// be looked up by it; the program's own names follow Qt's camelCase
// (newSerie, selectLanguage, print).
//
// The main window: two rows of seven balls, the four label buttons New
// series, Conditions, Print and Exit, the link to the maker's site and the
// news strip. It holds the current conditions in its hidden panel Frame1 and
// draws from them; the drawing itself lives in the core. Tab reaches the link
// and the four commands, and Ctrl+N, Ctrl+K, Ctrl+P and Ctrl+Q run them. Every
// draw that ends with its series on display joins the history file; the
// Options menu opens the history, copies the series and saves the picture.
class MainForm : public QMainWindow
{
    Q_OBJECT
public:
    // The window alone: its controls come with startUp().
    explicit MainForm(QWidget *parent = nullptr);

    // Builds the window's controls and prepares it before it is first shown,
    // once the splash screen has been closed, so that the splash paints
    // without waiting for them. Nothing is drawn. Called once, before
    // anything else of the window is used.
    void startUp();

    // Reads the settings file into the current conditions: the hidden panel,
    // the count of shown slots, the language path and Low and High. Reading
    // stops at the first problem and the steps after it are skipped, so a
    // short file leaves the later values as they were. When that leaves no
    // language, or one whose file gives nothing, the language of the user's
    // locale takes its place (unsaved) and is marked in the menu.
    void LoadConditions();
    // Writes the current conditions and the language path to the settings
    // file; on failure says why in a message and returns false, changing
    // nothing in memory.
    bool SaveConditions();
    // Labels the commands and menus from the current language file, takes
    // its messages, names the seventh balls for screen readers and puts Qt's
    // own texts in its language, all before languageApplied.
    void ApplyLanguage();
    // Lists the language files in the language menu; disables the menu when
    // there is none.
    void FillLanguageMenu();

    ProgramState &state() { return m_state; }

    // Takes a condition set as the current one: the hidden panel holds it,
    // the count of shown slots is applied, and Low and High are recomputed
    // (a bound that does not fit 16 bits keeps its previous value).
    void applyConditions(const ConditionSet &conditions);
    ConditionSet conditions() const;
    Range range() const { return {Low, High}; }
    // How many numbers each series shows: the count of shown slots.
    int shownCount() const;
    // How many numbers the official draw of the game marked in the Game menu
    // holds, six for Custom: how many Check takes.
    int officialDrawSize() const;
    // The game being played: the one marked in the Game menu, or for Custom
    // the conditions' range, count and seventh ball against an official draw
    // of six, without extras or tiers.
    Game playedGame() const;
    // The extras each series draws: the marked game's, none for Custom.
    Extras extras() const;

    bool isDrawing() const { return m_drawing; }
    // Attempts made by the last draw.
    int lastAttemptCount() const { return m_attempts; }
    const NumberSlots &drawnNumbers() const { return DrawnNumbers; }

    // The numbers never proposed, as config/exclude.cfg gave them when it
    // was read last.
    const Exclusions &numbersLeftOut() const { return m_state.numbersLeftOut; }
    // Reads config/exclude.cfg into the list in force and shows or hides
    // the note that says so (lblExclude). A file that cannot be read or
    // holds no list leaves nothing out, silently.
    void loadExclusions();

    // Conditions whose expected number of attempts exceeds this are refused.
    void setMaxExpectedAttempts(double attempts) { m_maxExpectedAttempts = attempts; }

    // The image that Print prints and Save picture saves: the client area as
    // it is now, without the focus outline of the command that asked for it.
    QPixmap windowPicture();
    // Saves the picture as PDF (one page) when the name ends in .pdf, else
    // as PNG (adding .png to a name without either ending); on failure says
    // why in a message and returns false.
    bool savePicture(const QString &path);
    // Asks where Save picture saves, given the proposed path and the file
    // types; "" when the user cancels. The file dialog unless set.
    using SavePathQuestion = std::function<QString(const QString &proposedPath, const QList<SaveFileType> &types)>;
    void setSavePathQuestion(SavePathQuestion question) { m_askSavePath = std::move(question); }

public slots:
    // New Serie: resets the display and draws two series under the current
    // conditions, again and again until the draw mode accepts a pair.
    // Ignored while a draw is being shown.
    void newSerie();
    // Conditions: resets the display, opens the conditions dialog, then
    // reloads the settings file and draws anew, however the dialog closed.
    // Ignored while a draw is being shown.
    void conditionsCommand();
    // The choice of entry i of the language menu: switches to its language
    // and saves the choice. Ignored while a draw is being shown.
    void selectLanguage(int index);
    // Exit: closes the window, which ends the program; a draw being shown
    // stops first.
    void exitProgram();
    // About: asks for the About window (aboutRequested). Ignored while a draw
    // is being shown.
    void aboutCommand();
    // Print: sends an image of the window to the default printer as one page;
    // says why in a message when it cannot. Ignored while a draw is being
    // shown.
    void print();
    // Copy: puts the series on display on the clipboard as text, the numbers
    // the window shows and no more. Ignored
    // while a draw is being shown or when no series is on display.
    void copySeries();
    // Save picture: asks for a file and saves the picture there. Ignored
    // while a draw is being shown.
    void savePictureCommand();
    // The Options menu's Numbers to leave out: resets the display, opens its
    // dialog, then reads the list again and draws anew, however the dialog
    // closed, as Conditions does. Ignored while a draw is being shown.
    void excludeCommand();
    // The Options menu's News: switches the news strip on (the maker's news
    // page) or off (the program's quiet panel, no page asked for) and keeps
    // the choice in config/news.cfg; when it cannot be kept, a message says
    // why and the choice holds for this run. A web engine loaded before
    // stays until the program ends, with no page. Ignored while a draw is
    // being shown.
    void switchNews(bool on);
    // The choice of game i of the Game menu: takes its range, count and
    // seventh ball into the conditions, saves them and draws anew. Ignored,
    // the mark left as it was, while a draw is being shown.
    void selectGame(int index);
    // The Game menu's Custom: the conditions dialog (conditionsCommand),
    // which alone changes the conditions.
    void customGame();

signals:
    void drawStarted();
    void drawFinished();
    // The About entry of the Info menu was chosen.
    void aboutRequested();
    void historyRequested();
    void languageApplied();
    // The Game menu marked the game of the conditions anew: they may have
    // changed, even without a draw (one the new conditions refuse).
    void gameMarked();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildMenus();
    void buildKeyboard();
    QPushButton *addCommand(const char *name, const char *caption, TwipsRect rect);
    // A news strip wb1 in its place: one that shows the page, or the quiet
    // panel. Hidden until shown.
    NewsPanel *makeNewsPanel(bool shown);
    // The strip as ProgramState::newsShown wants it, shown: asking for the
    // page when on (silently; a request that fails outright hides the
    // strip), the quiet panel when off.
    void showNewsStrip();
    // The strip's note in the language: why no page shows.
    QString newsNote() const;
    // The Options menu's Game with the games of the games file.
    void buildGameMenu(QMenu *options);
    // Marks the Game menu's entry of the current conditions.
    void markGame();
    // Names the Game menu and its games in the current language.
    void applyGameLanguage();

    void BallReset();
    void GrowBall(ShapeWidget *ball);
    // Whether the draw ran to its end (the window was not closed meanwhile).
    bool GenerateSeries();
    void keepShownSeries(const ConditionSet &conditions, int shown);
    void appendHistory();
    void showSeventhBalls(const ConditionSet &conditions);
    // The label and the ball of place 0..6 of a series' row (6: the seventh).
    HoverLabel *rowLabel(int series, int place) const;
    ShapeWidget *rowBall(int series, int place) const;
    // Which extra a place of the row shows, -1 for none: the extras follow
    // the numbers shown.
    int extraAtPlace(int place) const;
    // Draws each series' extras and shows them in their look.
    void showExtras();
    // What a screen reader speaks for the two seventh balls: "Jolly number"
    // with the number shown, or the colour shown; for the extras what they
    // are, "Star 1: 7"; nothing while empty. Named when a draw ends, not at
    // each of its attempts.
    void nameSeventhBalls();
    // Shows the ordered numbers one label at a time and tests the pair;
    // nothing when the window was closed while they were being shown.
    std::optional<Verdict> ShowSeries(const ModeTest &test);
    void animateBalls();
    void applyExtractCount(const QString &extractCount);
    void updateRange(const ConditionSet &conditions);
    void restoreNormalColours();
    // The note lblExclude in the language, with the list; hidden when the
    // list is empty.
    void showExclusionNote();
    void markLanguage();
    // Stores a language chosen by the locale at a first start, when config/
    // exists.
    void keepFirstLanguage();
    // The conditions as the main window writes them to the settings file.
    ConditionSet conditionsToSave() const;
    // Keeps the game chosen beside the settings file; on failure says why
    // in a message and returns false (the choice then holds for this run).
    bool saveGameChoice();

    // Number labels Label1(0..15); entries 6 and 7 are title labels.
    std::array<HoverLabel *, 16> m_label1{};
    std::array<ShapeWidget *, 14> m_balls{};
    std::array<HoverLabel *, 2> m_links{};
    // The four command faces, left to right: New series, Conditions, Print, Exit.
    std::array<ShapeWidget *, 4> m_faces{};
    std::array<CommandLabel *, 4> m_faceLabels{};
    QWidget *m_canvas = nullptr;
    NewsPanel *m_newsPanel = nullptr;
    QMenu *m_languageMenu = nullptr;
    std::array<QAction *, 9> m_languageEntries{};
    // History, Copy and Save picture, at the end of the Options menu.
    std::array<QAction *, 3> m_historyEntries{};
    QAction *m_newsEntry = nullptr;
    GameMenu *m_gameMenu = nullptr;
    QAction *m_excludeEntry = nullptr;
    HoverLabel *m_excludeNote = nullptr;
    ConditionsFrame *m_panel = nullptr;

    ProgramState m_state;
    QtTranslations m_qtTranslations;
    Generator m_generator;
    NumberSlots DrawnNumbers{};
    double NameSeed = 0;
    qint16 Low = 1;
    qint16 High = 49;
    ColourTable BallColours{};
    // Whether the settings file read last named a language on its line 14.
    bool m_settingsNameALanguage = false;
    // The colour index (1 to 6) each seventh ball shows, 0 for none.
    std::array<int, 2> m_seventhColours{};
    // The numbers last shown by ShowSeries, and the pair on display once a
    // draw has run to its end (none after a reset).
    std::array<OrderedSeries, 2> m_shownSeries{};
    // The extras of each series on display, ascending.
    std::array<std::array<qint16, 2>, 2> m_shownExtras{};
    // The game chosen as config/game.cfg keeps it.
    GameChoice::Choice m_gameChoice;
    std::optional<HistoryPair> m_shown;
    // What the draw under way draws from: the range less the list.
    std::optional<NumberPool> m_pool;
    HistoryFile m_history;
    // The history's failures told in this session, each once.
    QSet<QString> m_historyFailuresShown;
    SavePathQuestion m_askSavePath;
    // Where the last picture was saved in this session.
    FileFolders m_folders;

    bool m_drawing = false;
    bool m_closing = false;
    int m_attempts = 0;
    double m_maxExpectedAttempts = kMaxExpectedAttempts;
};
