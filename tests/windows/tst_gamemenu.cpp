// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/gamesfile.h"
#include "core/program/site.h"
#include "core/text/accesskeys.h"
#include "support/findchild.h"
#include "widgets/colors.h"
#include "widgets/shapewidget.h"
#include "support/messagecatcher.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QGuiApplication>
#include <QDir>
#include <QClipboard>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The shipped games file holds nineteen games: Custom is entry 19. Those
// the tests choose by their place in the menu:
constexpr int kShippedGames = 19;
constexpr int kSuperEnalotto = 0;
constexpr int kAmbo = 2;
constexpr int kCinquina = 5;
constexpr int kEuroMillions = 6;
constexpr int kEurojackpot = 7;
constexpr int kHatoslotto = 11;
constexpr int kOtoslotto = 12;
constexpr int kPowerball = 15;

// The games as the shipped file gives them, in the menu's order.
// The menu's entries without its separators.
QList<QAction *> gameEntries(const QMenu *menu)
{
    QList<QAction *> entries = menu->actions();
    entries.removeIf([](const QAction *entry) { return entry->isSeparator(); });
    return entries;
}

QList<Game> shippedGames()
{
    return GamesFile::read(QStringLiteral(DRAWLARK_LANGUAGES "/games.txt"));
}

QString gameEntry(int index)
{
    return QStringLiteral("mnuGame(%1)").arg(index);
}

// The words an entry shows, without the mark of its access key.
QString words(const QString &menuText)
{
    return AccessKeys::plainWords(menuText);
}

// The settings file's lines without their CR LF.
QStringList settingsLines()
{
    QStringList lines = QString::fromUtf8(readFile(QStringLiteral("config/drawlark.cfg"))).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A settings file of 14 lines: the range, the count and the seventh ball as
// given, the rest as a user's might be, in English.
void writeSettings(const char *low, const char *high, const char *count, bool jolly)
{
    QByteArray data;
    const QByteArray lines[14] = {"0", "0", "1", "0", "0", "", "", "", high, low, count, jolly ? "1" : "0",
                                  jolly ? "0" : "1", "languages\\English.lng"};
    for (const QByteArray &line : lines)
        data += line + "\r\n";
    writeFile(QStringLiteral("config/drawlark.cfg"), data);
}

} // namespace

// The Options menu's Game as a user meets it: choosing a game, the mark of
// the game the conditions play, the games file's own games and names, and
// the history's Check and odds for the game's draw.
class GameMenuTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldPlayTheChosenGame_data();
    void shouldPlayTheChosenGame();
    void shouldMarkTheGameOfTheSettingsFile_data();
    void shouldMarkTheGameOfTheSettingsFile();
    void shouldMarkWhatTheConditionsDialogSet();
    void shouldKeepTheExtrasOnlyWithTheirGame();
    void shouldDrawTheSameExtrasForAName();
    void shouldReadTheGamesOwnFileAsItStands_data();
    void shouldReadTheGamesOwnFileAsItStands();
    void shouldKeepTheMarkOfTheGameChosenAmongAlikeGames();
    void shouldIgnoreAChoiceDuringADraw();
    void shouldForgetAChoiceRefusedDuringADraw();
    void shouldOfferOnlyCustomWithoutGames_data();
    void shouldOfferOnlyCustomWithoutGames();
    void shouldOfferAGameTheUserAdded();
    void shouldNameTheMenuInTheLanguage();
    void shouldCheckAsManyNumbersAsTheGameDraws();
    void shouldFollowAGameWhoseDrawIsRefused();
    void shouldGiveTheOddsAgainstTheGamesDraw_data();
    void shouldGiveTheOddsAgainstTheGamesDraw();

private:
    void restart();
    // The index of the one checked entry of the Game menu; -1 (the test
    // failed) when none or more than one is.
    int markedEntry() const;
    // Clicks New series and, while its draw is shown, triggers the entries
    // as a click in the menu would; returns once the one draw finished.
    void chooseDuringADraw(const QList<QAction *> &entries);
    // The history window as Options > History opens it.
    QWidget *openHistory();

    std::unique_ptr<WorkingFolder> m_folder;
    SplashCloser m_splashCloser;
    std::unique_ptr<MainForm> m_form;
};

void GameMenuTest::initTestCase()
{
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void GameMenuTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    prepareWorkingFolder();
    // English, whatever the locale; a game nothing plays: Custom.
    writeSettings("1", "49", "6", true);
    startMainWindow(m_form);
}

void GameMenuTest::cleanup()
{
    m_form.reset();
    m_folder.reset();
}

void GameMenuTest::restart()
{
    m_form.reset();
    startMainWindow(m_form);
}

void GameMenuTest::chooseDuringADraw(const QList<QAction *> &entries)
{
    bool chosen = false;
    const QMetaObject::Connection started = connect(m_form.get(), &MainForm::drawStarted, this, [&] {
        if (chosen)
            return;
        chosen = true;
        for (QAction *entry : entries)
            QTimer::singleShot(0, entry, &QAction::trigger);
    });
    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    FIND_CHILD(QWidget, newSeries, m_form.get(), QStringLiteral("Label4"));
    QTest::mouseClick(newSeries, Qt::LeftButton);
    disconnect(started);
    QVERIFY(chosen);
    QCOMPARE(drawn.count(), 1);
    QCoreApplication::processEvents();
}

int GameMenuTest::markedEntry() const
{
    const auto *menu = m_form->findChild<QMenu *>(QStringLiteral("mnuGame"));
    if (!menu)
        return -1;
    int marked = -1;
    const QList<QAction *> entries = gameEntries(menu);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i]->objectName() != gameEntry(i) || !entries[i]->isCheckable())
            return -2; // entries out of their order
        if (entries[i]->isChecked()) {
            if (marked >= 0)
                return -3; // two marks
            marked = i;
        }
    }
    return marked;
}

QWidget *GameMenuTest::openHistory()
{
    auto *entry = m_form->findChild<QAction *>(QStringLiteral("mnuHistory"));
    if (!entry)
        return nullptr;
    entry->trigger();
    return m_form->findChild<QWidget *>(QStringLiteral("frmHistory"));
}

void GameMenuTest::shouldPlayTheChosenGame_data()
{
    QTest::addColumn<int>("index");
    const QList<Game> games = shippedGames();
    QCOMPARE(games.size(), kShippedGames);
    for (int i = 0; i < games.size(); ++i)
        QTest::newRow(qPrintable(games[i].neutralName)) << i;
}

// Every shipped game through the menu: the settings file keeps its fourteen
// lines and the game's range, count and seventh ball; the game's own file
// keeps its extras and name; the draw shows its numbers and its extras in
// their places, named for screen readers; a new start marks the same game.
void GameMenuTest::shouldPlayTheChosenGame()
{
    QFETCH(int, index);
    const Game game = shippedGames().value(index);
    const QString low = QString::number(game.range.Low);
    const QString high = QString::number(game.range.High);
    const int count = game.count;
    const bool jolly = game.seventh;
    const int extras = game.extras.count;
    // A mode and a word the game leaves as they are.
    writeFile(QStringLiteral("config/drawlark.cfg"),
              "0\r\n1\r\n0\r\n0\r\n0\r\n\r\n\r\nANNA\r\n49\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\English.lng\r\n");
    restart();
    QCOMPARE(markedEntry(), kShippedGames);

    FIND_CHILD(QAction, entry, m_form.get(), gameEntry(index));
    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    entry->trigger();
    QCOMPARE(drawn.count(), 1);

    const QStringList lines = settingsLines();
    QCOMPARE(lines.size(), 14);
    const QStringList expected = {"0", "1", "0", "0", "0", "", "", "ANNA", high, low, QString::number(count),
                                  jolly ? "1" : "0", jolly ? "0" : "1", "languages\\English.lng"};
    QCOMPARE(lines, expected);
    QByteArray choice = "game=" + game.neutralName.toUtf8() + "\r\n";
    if (extras > 0)
        choice.prepend("extras=" + GamesFile::extrasText(game.extras).toUtf8() + "\r\n");
    QCOMPARE(readFile(QStringLiteral("config/game.cfg")), choice);

    QCOMPARE(m_form->range(), game.range);
    QCOMPARE(m_form->shownCount(), count);
    QCOMPARE(m_form->conditions().ShowJolly(), jolly);
    QCOMPARE(m_form->extras(), game.extras);
    QCOMPARE(markedEntry(), index);
    // The new draw shows the game's count in both rows, within its range,
    // then its extras within theirs, distinct, ascending, in gold, named by
    // what they are; the seventh place shows a Jolly only for a game with a
    // seventh number, and a colour only for a game without extras.
    for (int s = 0; s < 2; ++s) {
        QList<int> extrasShown;
        for (int place = 0; place < 7; ++place) {
            const int index1 = place < 6 ? place + 9 * s : (s == 0 ? 8 : 15);
            FIND_CHILD(QLabel, label, m_form.get(), QStringLiteral("Label1(%1)").arg(index1));
            FIND_CHILD(QWidget, ball, m_form.get(), QStringLiteral("Shape2(%1)").arg(place + 7 * s));
            const bool isExtra = place >= count && place < count + extras;
            const bool shown = place < count || isExtra || (place == 6 && extras == 0);
            QCOMPARE(!label->isHidden(), shown);
            QCOMPARE(!ball->isHidden(), shown);
            if (place < count) {
                const int n = label->text().toInt();
                QVERIFY2(n >= game.range.Low && n <= game.range.High, qPrintable(label->text()));
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            } else if (isExtra) {
                bool number = false;
                const int n = label->text().toInt(&number);
                QVERIFY2(number && game.extras.range.contains(n), qPrintable(label->text()));
                QVERIFY(extrasShown.isEmpty() || extrasShown.last() < n);
                extrasShown << n;
                const QString position = extras == 1 ? QString() : QStringLiteral(" %1").arg(extrasShown.size());
                const QString word = m_form->state().spokenTexts.extraWord(game.extras.kind);
                QCOMPARE(label->accessibleName(), word + position + QStringLiteral(": ") + label->text());
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Colors::kNavy));
                QCOMPARE(qobject_cast<ShapeWidget *>(ball)->fillColor(), QColor(Colors::kGold));
            } else if (place == 6) {
                QCOMPARE(!label->text().isEmpty(), jolly);
            }
        }
        QCOMPARE(extrasShown.size(), extras);
    }
    // What was saved is what a new start reads and marks, the game among
    // alike games too.
    restart();
    QCOMPARE(m_form->range(), game.range);
    QCOMPARE(m_form->extras(), game.extras);
    QCOMPARE(markedEntry(), index);
}

void GameMenuTest::shouldMarkTheGameOfTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("low");
    QTest::addColumn<QByteArray>("high");
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<bool>("jolly");
    QTest::addColumn<int>("marked");

    QTest::newRow("SuperEnalotto") << QByteArray("1") << QByteArray("90") << QByteArray("6") << true << 0;
    QTest::newRow("a count of 49 shows six") << QByteArray("1") << QByteArray("90") << QByteArray("49") << true << 0;
    QTest::newRow("6 of 90 in colour") << QByteArray("1") << QByteArray("90") << QByteArray("6") << false
                                       << kShippedGames;
    QTest::newRow("6 of 45") << QByteArray("1") << QByteArray("45") << QByteArray("6") << false << kHatoslotto;
    QTest::newRow("6 of 45 with a Jolly") << QByteArray("1") << QByteArray("45") << QByteArray("6") << true
                                          << kShippedGames;
    QTest::newRow("5 of 90: the first of two") << QByteArray("1") << QByteArray("90") << QByteArray("5") << false
                                               << kCinquina;
    QTest::newRow("ambo") << QByteArray("1") << QByteArray("90") << QByteArray("2") << false << kAmbo;
    // Without the game's own file no game has extras: 5 of 50 is none.
    QTest::newRow("5 of 50 without extras") << QByteArray("1") << QByteArray("50") << QByteArray("5") << false
                                            << kShippedGames;
    QTest::newRow("from 2") << QByteArray("2") << QByteArray("90") << QByteArray("2") << false << kShippedGames;
    QTest::newRow("1 of 90") << QByteArray("1") << QByteArray("90") << QByteArray("1") << false << kShippedGames;
}

void GameMenuTest::shouldMarkTheGameOfTheSettingsFile()
{
    QFETCH(QByteArray, low);
    QFETCH(QByteArray, high);
    QFETCH(QByteArray, count);
    QFETCH(bool, jolly);
    QFETCH(int, marked);
    writeSettings(low.constData(), high.constData(), count.constData(), jolly);
    restart();
    QCOMPARE(markedEntry(), marked);
    QCOMPARE(m_form->officialDrawSize(), marked == kShippedGames ? 6 : shippedGames()[marked].drawn);
}

void GameMenuTest::shouldMarkWhatTheConditionsDialogSet()
{
    // Custom opens the conditions dialog and changes nothing by itself: a
    // dialog left with Exit keeps the game.
    FIND_CHILD(QAction, superEnalotto, m_form.get(), gameEntry(0));
    FIND_CHILD(QAction, custom, m_form.get(), gameEntry(kShippedGames));
    superEnalotto->trigger();
    const QByteArray before = readFile(QStringLiteral("config/drawlark.cfg"));
    bool opened = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        auto *dialog = qobject_cast<ConditionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        opened = true;
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("Label7")), Qt::LeftButton);
    });
    custom->trigger();
    QVERIFY(opened);
    QCOMPARE(readFile(QStringLiteral("config/drawlark.cfg")), before);
    QCOMPARE(markedEntry(), 0);

    // Conditions saved in the dialog are marked as the game they play...
    const auto changeInDialog = [this](const char *high, const char *count, int ball) {
        bool edited = false;
        QTimer::singleShot(0, m_form.get(), [&] {
            auto *dialog = qobject_cast<ConditionsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->frame()->textBox(4)->setText(QString::fromLatin1(high));
            dialog->frame()->textBox(5)->setText(QStringLiteral("1"));
            dialog->frame()->textBox(6)->setText(QString::fromLatin1(count));
            dialog->frame()->ballOption(ball)->click();
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
            edited = true;
        });
        // The Conditions command, as the main window's face offers it.
        QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label5")), Qt::LeftButton);
        QVERIFY(edited);
    };
    changeInDialog("45", "6", 1);
    QCOMPARE(markedEntry(), kHatoslotto);
    // ...and those of no game as Custom.
    changeInDialog("45", "4", 1);
    QCOMPARE(markedEntry(), kShippedGames);
    QCOMPARE(m_form->officialDrawSize(), 6);
}

void GameMenuTest::shouldKeepTheExtrasOnlyWithTheirGame()
{
    FIND_CHILD(QAction, euroMillions, m_form.get(), gameEntry(kEuroMillions));
    euroMillions->trigger();
    // The history keeps the stars shown, Copy gives them after the numbers.
    const QList<QByteArray> history = readFile(QStringLiteral("config/history.csv")).split('\n');
    QVERIFY(history.size() >= 3);
    const QByteArray last = history[history.size() - 2].trimmed();
    QCOMPARE(last.count(','), 13);
    FIND_CHILD(QLabel, firstStar, m_form.get(), QStringLiteral("Label1(14)"));
    FIND_CHILD(QLabel, secondStar, m_form.get(), QStringLiteral("Label1(15)"));
    QVERIFY(last.endsWith("," + firstStar->text().toLatin1() + "," + secondStar->text().toLatin1()));
    FIND_CHILD(QAction, copy, m_form.get(), QStringLiteral("mnuCopy"));
    copy->trigger();
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(copied.size(), 2);
    QVERIFY2(copied[1].endsWith(QStringLiteral(" + %1 %2").arg(firstStar->text(), secondStar->text())),
             qPrintable(copied[1]));
    // A game of six numbers after it: the place of the first star shows a
    // number again, named by nothing but its number, in black on white.
    FIND_CHILD(QAction, hatoslotto, m_form.get(), gameEntry(kHatoslotto));
    hatoslotto->trigger();
    FIND_CHILD(QLabel, sixth, m_form.get(), QStringLiteral("Label1(14)"));
    QVERIFY(!sixth->isHidden());
    QCOMPARE(sixth->accessibleName(), QString());
    QCOMPARE(sixth->palette().color(QPalette::WindowText), QColor(Qt::black));
    euroMillions->trigger();

    // Conditions the dialog saves unchanged keep the game; others are Custom,
    // without extras, then and after a new start.
    const auto saveInDialog = [this](const char *high, const char *count) {
        QTimer::singleShot(0, m_form.get(), [&] {
            auto *dialog = qobject_cast<ConditionsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->frame()->textBox(4)->setText(QString::fromLatin1(high));
            dialog->frame()->textBox(6)->setText(QString::fromLatin1(count));
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
        });
        QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label5")), Qt::LeftButton);
    };
    saveInDialog("50", "5");
    QCOMPARE(markedEntry(), kEuroMillions);
    QCOMPARE(m_form->extras().count, 2);
    saveInDialog("50", "4");
    QCOMPARE(markedEntry(), kShippedGames);
    QCOMPARE(m_form->extras().count, 0);
    QCOMPARE(readFile(QStringLiteral("config/game.cfg")), QByteArray());
    FIND_CHILD(QLabel, place5, m_form.get(), QStringLiteral("Label1(5)"));
    QVERIFY(place5->isHidden());
    saveInDialog("50", "5");
    QCOMPARE(markedEntry(), kShippedGames);
    restart();
    QCOMPARE(markedEntry(), kShippedGames);
    QCOMPARE(m_form->extras().count, 0);
}

// A name gives one pair of series for a game, its stars included, every
// time; another game, another pair.
void GameMenuTest::shouldDrawTheSameExtrasForAName()
{
    writeFile(QStringLiteral("config/drawlark.cfg"),
              "0\r\n1\r\n0\r\n0\r\n0\r\n\r\n\r\nANNA\r\n49\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\English.lng\r\n");
    restart();
    const auto rows = [this] {
        QStringList shown;
        for (int index = 0; index < 16; ++index) {
            if (index == 6 || index == 7)
                continue; // the titles
            const auto *label = m_form->findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(index));
            shown << (label && !label->isHidden() ? label->text() : QStringLiteral("-"));
        }
        return shown.join(u' ');
    };
    FIND_CHILD(QAction, euroMillions, m_form.get(), gameEntry(kEuroMillions));
    euroMillions->trigger();
    const QString first = rows();
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(rows(), first);
    restart();
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(rows(), first);
    FIND_CHILD(QAction, powerball, m_form.get(), gameEntry(kPowerball));
    powerball->trigger();
    QVERIFY(rows() != first);
}

void GameMenuTest::shouldReadTheGamesOwnFileAsItStands_data()
{
    QTest::addColumn<QByteArray>("file"); // "-" for a folder in its place
    QTest::addColumn<int>("marked");

    // The settings play 5 of 50: with the file's extras EuroMillions or
    // Eurojackpot, else no game.
    QTest::newRow("the first of two alike") << QByteArray("extras=2 of 1-12\r\n") << kEuroMillions;
    QTest::newRow("the one named") << QByteArray("\xEF\xBB\xBF game = Eurojackpot 5/50 + 2/12\nextras=2 of 1-12")
                                   << kEurojackpot;
    QTest::newRow("a name no game has") << QByteArray("extras=2 of 1-12\r\ngame=Nothing") << kEuroMillions;
    QTest::newRow("extras no game has") << QByteArray("extras=2 of 1-11\r\n") << kShippedGames;
    QTest::newRow("three extras") << QByteArray("extras=3 of 1-12\r\n") << kShippedGames;
    QTest::newRow("garbage") << QByteArray("\xFF\xFE\x00extras") << kShippedGames;
    QTest::newRow("a folder") << QByteArray("-") << kShippedGames;
    // Settings that play another game than the extras: that game.
    QTest::newRow("SuperEnalotto's settings") << QByteArray("extras=2 of 1-12\r\ngame=EuroMillions 5/50 + 2/12")
                                              << kSuperEnalotto;
}

// A hand-edited or broken file of the game's own never stops a start nor
// shows a message: what it cannot say is no game.
void GameMenuTest::shouldReadTheGamesOwnFileAsItStands()
{
    QFETCH(QByteArray, file);
    QFETCH(int, marked);
    if (marked == kSuperEnalotto)
        writeSettings("1", "90", "6", true);
    else
        writeSettings("1", "50", "5", false);
    if (file == "-")
        QVERIFY(QDir().mkpath(QStringLiteral("config/game.cfg")));
    else
        writeFile(QStringLiteral("config/game.cfg"), file);
    MessageCatcher catcher;
    restart();
    QVERIFY2(catcher.texts().isEmpty(), qPrintable(catcher.texts().join(u'\n')));
    QCOMPARE(markedEntry(), marked);
    QCOMPARE(m_form->extras(), marked == kShippedGames ? Extras() : shippedGames()[marked].extras);
}

void GameMenuTest::shouldKeepTheMarkOfTheGameChosenAmongAlikeGames()
{
    // The Ötöslottó plays as the cinquina before it in the menu.
    FIND_CHILD(QAction, otoslotto, m_form.get(), gameEntry(kOtoslotto));
    otoslotto->trigger();
    QCOMPARE(markedEntry(), kOtoslotto);
    // A new draw and a new language leave it marked.
    FIND_CHILD(QWidget, newSeries, m_form.get(), QStringLiteral("Label4"));
    QTest::mouseClick(newSeries, Qt::LeftButton);
    FIND_CHILD(QAction, italiano, m_form.get(), QStringLiteral("ln1(2)"));
    italiano->trigger();
    QCOMPARE(markedEntry(), kOtoslotto);
}

void GameMenuTest::shouldIgnoreAChoiceDuringADraw()
{
    FIND_CHILD(QAction, superEnalotto, m_form.get(), gameEntry(0));
    FIND_CHILD(QAction, custom, m_form.get(), gameEntry(kShippedGames));
    const QByteArray before = readFile(QStringLiteral("config/drawlark.cfg"));
    chooseDuringADraw({superEnalotto, custom});
    QCOMPARE(readFile(QStringLiteral("config/drawlark.cfg")), before);
    QCOMPARE(m_form->range(), (Range{1, 49}));
    QVERIFY(!QApplication::activeModalWidget()); // no conditions dialog either
    QCOMPARE(markedEntry(), kShippedGames);
}

void GameMenuTest::shouldForgetAChoiceRefusedDuringADraw()
{
    // The cinquina and the Ötöslottó share their conditions: the one played
    // keeps the mark. The cinquina chosen while a draw is shown is refused,
    // and leaves the Ötöslottó marked, then and after.
    FIND_CHILD(QAction, cinquina, m_form.get(), gameEntry(kCinquina));
    FIND_CHILD(QAction, otoslotto, m_form.get(), gameEntry(kOtoslotto));
    otoslotto->trigger();
    QCOMPARE(markedEntry(), kOtoslotto);
    const QByteArray before = readFile(QStringLiteral("config/drawlark.cfg"));
    chooseDuringADraw({cinquina});
    QCOMPARE(readFile(QStringLiteral("config/drawlark.cfg")), before);
    QCOMPARE(markedEntry(), kOtoslotto);

    // Later marks still prefer the game played: after a draw, after a new
    // language, after the conditions dialog left with Exit.
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(markedEntry(), kOtoslotto);
    FIND_CHILD(QAction, italiano, m_form.get(), QStringLiteral("ln1(2)"));
    italiano->trigger();
    QCOMPARE(markedEntry(), kOtoslotto);
    QTimer::singleShot(0, m_form.get(), [] {
        if (auto *dialog = qobject_cast<ConditionsDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label5")), Qt::LeftButton);
    QCOMPARE(markedEntry(), kOtoslotto);
    QCOMPARE(m_form->officialDrawSize(), 5);
}

void GameMenuTest::shouldOfferOnlyCustomWithoutGames_data()
{
    QTest::addColumn<QByteArray>("games"); // "-" for no file

    QTest::newRow("no file") << QByteArray("-");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("notes and bad lines") << QByteArray("# 1-90|6|6|yes|X\r\n1-90|7|7|yes|Seven\r\n1-6|1|1|no|Six\r\n"
                                                       "garbage\r\n\xFF\xFE\r\n");
}

void GameMenuTest::shouldOfferOnlyCustomWithoutGames()
{
    QFETCH(QByteArray, games);
    QVERIFY(QFile::remove(QStringLiteral("languages/games.txt")));
    if (games != "-")
        writeFile(QStringLiteral("languages/games.txt"), games);
    writeSettings("1", "90", "6", true);
    restart();
    FIND_CHILD(QMenu, menu, m_form.get(), QStringLiteral("mnuGame"));
    QCOMPARE(gameEntries(menu).size(), 1);
    QCOMPARE(gameEntries(menu)[0]->text(), QStringLiteral("&Custom"));
    QCOMPARE(markedEntry(), 0);
    QCOMPARE(m_form->officialDrawSize(), 6);
}

void GameMenuTest::shouldOfferAGameTheUserAdded()
{
    // A game of the user's after a bad line and before the shipped ones: its
    // place in the file is its place in the menu.
    QByteArray games = readFile(QStringLiteral("languages/games.txt"));
    QVERIFY(!games.isEmpty());
    games.prepend("1-20|4|5|no|Club & friends 4/20|it=Circolo 4 su 20\n1-20|7|5|no|Broken\n");
    writeFile(QStringLiteral("languages/games.txt"), games);
    restart();
    FIND_CHILD(QMenu, menu, m_form.get(), QStringLiteral("mnuGame"));
    QCOMPARE(gameEntries(menu).size(), kShippedGames + 2);
    FIND_CHILD(QAction, mine, m_form.get(), gameEntry(0));
    // Shown with its "&", which is no access key; its key is the first
    // letter of a word that Custom (C) has not taken.
    QCOMPARE(mine->text(), QStringLiteral("Club && &friends 4/20"));
    FIND_CHILD(QAction, superEnalotto, m_form.get(), gameEntry(1));
    QCOMPARE(words(superEnalotto->text()), QStringLiteral("SuperEnalotto (Italy): 6 of 90 + Jolly"));
    mine->trigger();
    QCOMPARE(m_form->range(), (Range{1, 20}));
    QCOMPARE(m_form->shownCount(), 4);
    QCOMPARE(m_form->officialDrawSize(), 5);
    QCOMPARE(markedEntry(), 0);
    FIND_CHILD(QAction, italiano, m_form.get(), QStringLiteral("ln1(2)"));
    italiano->trigger();
    QCOMPARE(words(mine->text()), QStringLiteral("Circolo 4 su 20"));
}

void GameMenuTest::shouldNameTheMenuInTheLanguage()
{
    FIND_CHILD(QMenu, menu, m_form.get(), QStringLiteral("mnuGame"));
    FIND_CHILD(QAction, ambo, m_form.get(), gameEntry(kAmbo));
    FIND_CHILD(QAction, custom, m_form.get(), gameEntry(kShippedGames));
    QCOMPARE(words(menu->title()), QStringLiteral("Game"));
    QCOMPARE(words(ambo->text()), QStringLiteral("Lotto (Italy): ambo, 2 of 90"));
    QCOMPARE(words(custom->text()), QStringLiteral("Custom"));
    // The menu sits in Options, right after the language menu.
    FIND_CHILD(QMenu, options, m_form.get(), QStringLiteral("op"));
    FIND_CHILD(QMenu, languages, m_form.get(), QStringLiteral("Cha"));
    const QList<QAction *> entries = options->actions();
    QCOMPARE(entries.indexOf(menu->menuAction()), entries.indexOf(languages->menuAction()) + 1);
    // The games in the groups of the games file, Custom apart: a separator
    // before EuroMillions and before Custom, none before the Lotto's ambo.
    const QList<QAction *> all = menu->actions();
    const auto apart = [&all](int entry) {
        const qsizetype at = all.indexOf(all.value(0)->parent()->findChild<QAction *>(gameEntry(entry)));
        return at > 0 && all[at - 1]->isSeparator();
    };
    QVERIFY(apart(kEuroMillions));
    QVERIFY(apart(kShippedGames));
    QVERIFY(!apart(kAmbo));
    QVERIFY(!apart(kSuperEnalotto));

    const struct { const char *entry, *title, *ambo, *custom; } languagesShown[] = {
        {"ln1(2)", "Gioco", "Lotto: ambo, 2 su 90", "Personalizzato"},
        {"ln1(1)", "Jeu", "Lotto italien : ambo, 2 sur 90", "Personnalisé"},
        {"ln1(3)", "Játék", "Olasz lottó: ambo, 90-ből 2", "Egyéni"},
        {"ln1(4)", "Joc", "Lotto italian: ambo, 2 din 90", "Personalizat"},
        {"ln1(0)", "Game", "Lotto (Italy): ambo, 2 of 90", "Custom"},
    };
    for (const auto &language : languagesShown) {
        FIND_CHILD(QAction, entry, m_form.get(), QString::fromLatin1(language.entry));
        entry->trigger();
        QCOMPARE(words(menu->title()), QString::fromUtf8(language.title));
        QCOMPARE(words(ambo->text()), QString::fromUtf8(language.ambo));
        QCOMPARE(words(custom->text()), QString::fromUtf8(language.custom));
    }
}

void GameMenuTest::shouldCheckAsManyNumbersAsTheGameDraws()
{
    FIND_CHILD(QAction, otos, m_form.get(), gameEntry(kOtoslotto));
    FIND_CHILD(QAction, superEnalotto, m_form.get(), gameEntry(kSuperEnalotto));
    otos->trigger();
    QWidget *history = openHistory();
    QVERIFY(history);
    std::array<QLineEdit *, 6> boxes{};
    for (int i = 0; i < 6; ++i) {
        boxes[i] = history->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i));
        QVERIFY(boxes[i]);
        QCOMPARE(!boxes[i]->isHidden(), i < 5);
    }
    FIND_CHILD(QPushButton, check, history, QStringLiteral("cmdCheck"));
    FIND_CHILD(QLabel, notice, history, QStringLiteral("lblNotice"));

    // Four of five: refused with the count of the game.
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(QString::number(10 * (i + 1)));
    {
        MessageCatcher catcher;
        check->click();
        QCOMPARE(catcher.texts(), QStringList{"Please enter all the numbers of the official draw: 5 in all."});
    }
    QVERIFY(notice->isHidden());
    // Five of five: checked. A sixth number left in the hidden box counts
    // for nothing.
    boxes[4]->setText(QStringLiteral("50"));
    boxes[5]->setText(QStringLiteral("oops"));
    {
        MessageCatcher catcher;
        check->click();
        QVERIFY2(catcher.texts().isEmpty(), qPrintable(catcher.texts().join(u'\n')));
    }
    QVERIFY(!notice->isHidden());
    QVERIFY2(notice->text().startsWith(QStringLiteral("Series with three or more matches: ")), qPrintable(notice->text()));

    // A game of stars: a box for each, named as players call them; no bonus.
    FIND_CHILD(QLineEdit, bonus, history, QStringLiteral("txtBonus"));
    FIND_CHILD(QLineEdit, firstStar, history, QStringLiteral("txtExtra(0)"));
    FIND_CHILD(QLineEdit, secondStar, history, QStringLiteral("txtExtra(1)"));
    QVERIFY(bonus->isHidden());
    QVERIFY(firstStar->isHidden());
    FIND_CHILD(QAction, euroMillions, m_form.get(), gameEntry(kEuroMillions));
    euroMillions->trigger();
    QVERIFY(!firstStar->isHidden());
    QVERIFY(!secondStar->isHidden());
    QCOMPARE(secondStar->accessibleName(), QStringLiteral("Star 2"));
    QVERIFY(bonus->isHidden());

    // A game of six takes six again, and asks for six as it always did; its
    // Jolly has a box again, the stars none.
    superEnalotto->trigger();
    QVERIFY(!boxes[5]->isHidden());
    QVERIFY(!bonus->isHidden());
    QVERIFY(firstStar->isHidden());
    QVERIFY(secondStar->isHidden());
    boxes[5]->clear();
    MessageCatcher catcher;
    check->click();
    QCOMPARE(catcher.texts(), QStringList{"Please enter all six numbers of the official draw."});

    // In Italian, the count of a game of five in Italian.
    FIND_CHILD(QAction, italiano, m_form.get(), QStringLiteral("ln1(2)"));
    italiano->trigger();
    otos->trigger();
    boxes[4]->clear();
    check->click();
    QTRY_COMPARE(catcher.texts().size(), 2);
    QCOMPARE(catcher.texts()[1], QStringLiteral("Inserire tutti i numeri dell'estrazione ufficiale: 5 in tutto."));
}

void GameMenuTest::shouldFollowAGameWhoseDrawIsRefused()
{
    // 95 must be in the series: the Lotto's 1 to 90 refuse the draw.
    writeFile(QStringLiteral("config/drawlark.cfg"),
              "1\r\n0\r\n0\r\n0\r\n0\r\n95\r\n\r\n\r\n99\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\English.lng\r\n");
    restart();
    QWidget *history = openHistory();
    QVERIFY(history);
    FIND_CHILD(QLineEdit, sixth, history, QStringLiteral("txtDraw(5)"));
    QVERIFY(!sixth->isHidden());
    FIND_CHILD(QAction, ambo, m_form.get(), gameEntry(kAmbo));
    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    MessageCatcher catcher;
    ambo->trigger();
    QCOMPARE(catcher.texts(),
             QStringList{"A number that the series must contain lies outside the range of numbers."});
    QCOMPARE(drawn.count(), 0);
    QCOMPARE(markedEntry(), kAmbo);
    QCOMPARE(settingsLines().mid(8, 3), (QStringList{"90", "1", "2"}));
    QVERIFY(sixth->isHidden());
    FIND_CHILD(QTableWidget, odds, history, QStringLiteral("tblOdds"));
    QCOMPARE(odds->rowCount(), 3);
}

void GameMenuTest::shouldGiveTheOddsAgainstTheGamesDraw_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<QStringList>("tiers"); // the first column, best first
    QTest::addColumn<QStringList>("odds");  // the odds column

    // C(d, m) C(90 - d, k - m) / C(90, k), worked out by hand. The
    // Ötöslottó pays from two matches on: five of 90 against a draw of five,
    // five matches 1 in C(90, 5) = 43,949,268 (a draw of six would give
    // 7,324,878); four 5 * 85 / C(90, 5), 1 in 103,410.04.
    QTest::newRow("five of 90 against five")
        << kOtoslotto << QStringList{"5", "4", "3", "2", "No prize"}
        << QStringList{"1 in 43,949,268", "1 in 103,410", "1 in 1,231", "1 in 44", "1 in 1.0"};
    // Six of 90 against six: six matches 1 in C(90, 6) = 622,614,630; five
    // and the Jolly among the six played 6 * 84 / C(90, 6) * 1/84, 1 in
    // 103,769,105; five without it the other 83/84 of the fives.
    QTest::newRow("SuperEnalotto") << kSuperEnalotto << QStringList{"6", "5 + Jolly", "5", "4", "3", "2", "No prize"}
                                   << QStringList{"1 in 622,614,630", "1 in 103,769,105", "1 in 1,250,230",
                                                  "1 in 11,907", "1 in 327", "1 in 22", "1 in 1.1"};
    // An ambo on a wheel of five, a game without tiers: every number of
    // matches. C(5, 2) / C(90, 2) = 10 / 4005, 1 in 400.5; one match 5 * 85
    // / 4005, 1 in 9.4; none 3570 / 4005, 1 in 1.1.
    QTest::newRow("ambo") << kAmbo << QStringList{"2", "1", "0"} << QStringList{"1 in 400.5", "1 in 9.4", "1 in 1.1"};
    // Five of 50 and two stars of 12, as the lottery publishes them.
    QTest::newRow("EuroMillions") << kEuroMillions
                                  << QStringList{"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2", "4 + 0",
                                                 "2 + 2", "3 + 1", "3 + 0", "1 + 2", "2 + 1", "2 + 0", "No prize"}
                                  << QStringList{"1 in 139,838,160", "1 in 6,991,908", "1 in 3,107,515",
                                                 "1 in 621,503", "1 in 31,075", "1 in 14,125", "1 in 13,811",
                                                 "1 in 985", "1 in 706", "1 in 314", "1 in 188", "1 in 49",
                                                 "1 in 22", "1 in 1.1"};
}

void GameMenuTest::shouldGiveTheOddsAgainstTheGamesDraw()
{
    QFETCH(int, game);
    QFETCH(QStringList, tiers);
    QFETCH(QStringList, odds);
    FIND_CHILD(QAction, entry, m_form.get(), gameEntry(game));
    entry->trigger();
    QWidget *history = openHistory();
    QVERIFY(history);
    FIND_CHILD(QTableWidget, table, history, QStringLiteral("tblOdds"));
    QCOMPARE(table->rowCount(), odds.size());
    for (int row = 0; row < odds.size(); ++row) {
        QCOMPARE(table->item(row, 0)->text(), tiers[row]);
        const QString shown = table->item(row, 3)->text();
        // Half a draw rounds either way in binary.
        if (odds[row] == u"1 in 400.5")
            QVERIFY2(shown == u"1 in 400" || shown == u"1 in 401", qPrintable(shown));
        else
            QCOMPARE(shown, odds[row]);
    }
}

QTEST_MAIN(GameMenuTest)
#include "tst_gamemenu.moc"
