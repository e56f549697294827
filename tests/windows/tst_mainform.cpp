// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/draw/acceptance.h"
#include "core/files/languagefile.h"
#include "core/program/errortexts.h"
#include "core/program/site.h"
#include "support/findchild.h"
#include "support/messagecatcher.h"
#include "support/permissions.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "widgets/shapewidget.h"
#include "widgets/shellopen.h"
#include "windows/main/mainform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <numeric>

#include <sys/stat.h>

// Qt Test suite that drives the main window through its public calls and through simulated mouse
// input, checking draws, conditions, the settings file, language files, hover colours and exiting.
// Before each test, init() makes a fresh working folder with an empty config/ and starts the
// window; after it, cleanup() drops the window before the folder. Settings are written as CRLF
// lines to config/drawlark.cfg and take effect only when restart() starts a new window, or when
// LoadConditions() is called. The helpers read back what the window shows: shownSeries parses a
// row of number labels, caption reads any widget's text, and checkedEntries lists the language
// menu's check marks. These three declarations let Mode, SeventhBall and Range serve as columns in
// the data-driven rows and in QFETCH.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(SeventhBall)
Q_DECLARE_METATYPE(Range)

namespace {

// Fills compared against ShapeWidget::fillColor(). kBallGreen is the ball colour at start and
// after a refused or untested draw. The light pair are the hover colours of Shape5–7 and Shape8;
// the dark pair are their colours once the pointer is back on the background.
const QColor kBallGreen(192, 255, 192);
const QColor kLightBlue(128, 128, 255);
const QColor kLightRed(255, 128, 128);
const QColor kDarkBlue(0, 0, 128);
const QColor kDarkRed(128, 0, 0);

// The six colours a seventh ball may take in colour mode.
const QList<QColor> kBallColours = {{0, 128, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {192, 0, 192}, {255, 128, 0}};

} // namespace

// Each private slot is one test case. A slot with a _data twin runs once per row that the twin
// adds, with the rows read back through QFETCH.
class MainFormTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    // Runs once, before the first test case; init() and cleanup() run around every case.
    void initTestCase();
    void init();
    void cleanup();

    // Checks the window as started from an empty config folder, before any draw or language.
    void shouldStartWithEmptyLightGreenBalls();
    void shouldDrawAcceptedSeriesUnderEachMode_data();
    void shouldDrawAcceptedSeriesUnderEachMode();
    void shouldShowAFairChoiceOfFewNumbers();
    void shouldDrawTheSeriesOfAName();
    void shouldLeaveBallsGreenWithoutTest_data();
    void shouldLeaveBallsGreenWithoutTest();
    void shouldColourTheSeventhBall_data();
    void shouldColourTheSeventhBall();
    void shouldShowNumbersRightToLeftOneAtATime();
    void shouldShowTheCountOfSlots_data();
    void shouldShowTheCountOfSlots();
    void shouldRefuseDrawsThatCannotFinish_data();
    void shouldRefuseDrawsThatCannotFinish();
    void shouldKeepBoundsThatOverflow();
    void shouldStartFromTheSettingsFile();
    void shouldStopLoadingAtTheEndOfAShortFile_data();
    void shouldStopLoadingAtTheEndOfAShortFile();
    void shouldKeepBoundsThatOverflowInTheFile_data();
    void shouldKeepBoundsThatOverflowInTheFile();
    void shouldStartWithBadSettingsFiles_data();
    void shouldStartWithBadSettingsFiles();
    void shouldSaveTheCurrentConditions();
    void shouldReportAFailedSave();
    void shouldFillTheLanguageMenu();
    void shouldApplyTheMainWindowTexts();
    void shouldKeepTextsTheNewFileLacks();
    void shouldSwitchLanguageAndRememberIt();
    void shouldMarkOnlyTheStoredPathWithItsCase();
    void shouldOfferAFileNamedDotLng();
    void shouldKeepTheLanguageWhenSavingFails();
    void shouldSayItsMessagesInTheCurrentLanguage();
    void shouldGiveHoverFeedback();
    void shouldIgnoreCommandsDuringADraw();
    void shouldExitDuringADraw();
    void shouldExitFromTheExitFace();

private:
    // The names of the balls, the number labels and the language menu's entries.
    static QString ballName(int index) { return QStringLiteral("Shape2(%1)").arg(index); }
    // Row s of numbers uses labels 9*s to 9*s+5. Label 6 holds the title, and labels 8 and 15 the
    // two Jolly numbers. Balls 0–5 and 7–12 match the two rows' slots, and balls 6 and 13 are the
    // seventh balls.
    static QString numberName(int index) { return QStringLiteral("Label1(%1)").arg(index); }
    static QString entryName(int i) { return QStringLiteral("ln1(%1)").arg(i); }
    // The numbers a row shows, from its first `count` labels; empty when one
    // of them holds no number or a label after them is not empty.
    QList<int> shownSeries(int series, int count = 6) const;
    // Runs the application's own event loop with `action` queued on it. Returns the loop's exit
    // code, or 99 if the watchdog had to end it.
    int runProgram(const std::function<void()> &action);
    // Builds a ConditionSet from these texts and applies it in one call. The defaults give the
    // range 1 to 49 with six numbers shown.
    void setConditions(Mode mode, const QString &r1 = {}, const QString &r2 = {}, const QString &low = QStringLiteral("1"),
                       const QString &high = QStringLiteral("49"), const QString &count = QStringLiteral("6"));

    // Starts a new window in the current folder, so that it reads the settings and language files
    // written since.
    void restart();
    // Replaces the settings file with `lines`, each ending in CRLF.
    void writeSettings(const QList<QByteArray> &lines);
    // Text of the named child, whether it is a label, button, menu or action.
    QString caption(const char *name) const;
    // Indexes 0–8 of the language menu's entries that are checked.
    QList<int> checkedEntries() const;

    // Declared first, so that it is destroyed after the window, which is started inside it.
    std::unique_ptr<WorkingFolder> m_folder;
    // Its `closed` counter grows for each splash or About window it closes; tests compare it to
    // see whether an About window appeared.
    SplashCloser m_splashCloser;
    // The window under test; restart() replaces it and cleanup() destroys it.
    std::unique_ptr<MainForm> m_form;
};

void MainFormTest::initTestCase()
{
    // The news panel loads from a loopback port where nothing listens: it
    // fails at once, and no test reaches beyond this machine.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void MainFormTest::init()
{
    // Each test starts in a working folder of its own, with an empty config/.
    m_folder = std::make_unique<WorkingFolder>();
    // Relative paths such as config/ must resolve inside this folder, not inside the folder the
    // runner started in.
    QVERIFY(m_folder->isCurrent());
    // Made before restart(), so the window starts with a config folder that holds no settings
    // file.
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    restart();
}

void MainFormTest::restart()
{
    // m_form is handed over whole, so the helper can set the window it starts in its place.
    startMainWindow(m_form);
}

void MainFormTest::cleanup()
{
    // The window goes before the folder it was started in.
    m_form.reset();
    m_folder.reset();
}

void MainFormTest::writeSettings(const QList<QByteArray> &lines)
{
    // Example: {"0", "1"} is written as "0\r\n1\r\n". The last line also gets its CRLF.
    writeFile(QStringLiteral("config/drawlark.cfg"), lines.join("\r\n") + "\r\n");
}

// Looks at all six labels of the row, not only the first `count`. A number in a label that should
// be hidden is therefore caught.
QList<int> MainFormTest::shownSeries(int series, int count) const
{
    QList<int> numbers;
    for (int k = 0; k < 6; ++k) {
        // Example: series 1, k 2 reads Label1(11). A missing label has already failed the test,
        // and the empty list ends the comparison.
        const auto *label = findChildOrFail<QLabel>(m_form.get(), numberName(k + 9 * series), __FILE__, __LINE__);
        if (!label)
            return {};
        // Past `count` a label must be empty; with count 2, labels 2 to 5 are checked this way.
        if (k >= count) {
            if (!label->text().isEmpty())
                return {};
            continue;
        }
        // Text that is not a whole number, an empty label included, makes the whole row come back
        // empty.
        bool ok = false;
        numbers << label->text().toInt(&ok);
        if (!ok)
            return {};
    }
    return numbers;
}

void MainFormTest::setConditions(Mode mode, const QString &r1, const QString &r2, const QString &low, const QString &high,
                                 const QString &count)
{
    // Fields not set here keep ConditionSet's own defaults.
    ConditionSet set;
    set.mode = mode;
    set.RequiredNumber1 = r1;
    set.RequiredNumber2 = r2;
    set.LowBound = low;
    set.HighBound = high;
    set.ExtractCount = count;
    m_form->applyConditions(set);
}

void MainFormTest::shouldStartWithEmptyLightGreenBalls()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Drawlark 1.6.2"));
    // The client area's size in pixels.
    QCOMPARE(m_form->centralWidget()->size(), QSize(669, 527));
    for (int i = 0; i < 14; ++i) {
        FIND_CHILD(ShapeWidget, ball, m_form.get(), ballName(i));
        // 1335 twips, at 15 twips per pixel, give the 89 pixels checked next.
        QCOMPARE(ball->widthTwips().value, 1335);
        QCOMPARE(ball->width(), 89);
        QCOMPARE(ball->fillColor(), kBallGreen);
    }
    // Index 6 is the title, checked below; index 7 is not looked at.
    for (const int i : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15}) {
        FIND_CHILD(QLabel, number, m_form.get(), numberName(i));
        QVERIFY(number->text().isEmpty());
    }
    FIND_CHILD(QLabel, title, m_form.get(), numberName(6));
    QCOMPARE(title->text(), QStringLiteral("Drawlark"));
    QCOMPARE(m_form->range(), (Range{1, 49}));
    // No file was read, so the conditions equal a default ConditionSet.
    QCOMPARE(m_form->conditions(), ConditionSet());

    // The hidden panel holds the conditions; its boxes follow index 2.
    FIND_CHILD(QWidget, panel, m_form.get(), QStringLiteral("Frame1"));
    FIND_CHILD(QWidget, firstBox, m_form.get(), QStringLiteral("Text1"));
    FIND_CHILD(QWidget, thirdBox, m_form.get(), QStringLiteral("Text3"));
    QVERIFY(!panel->isVisible());
    QVERIFY(firstBox->isHidden());
    QVERIFY(thirdBox->isHidden());

    // The four clickable faces hold the same text until a language file replaces it.
    for (const char *face : {"Label4", "Label5", "Label6", "Label7"}) {
        FIND_CHILD(QLabel, label, m_form.get(), QString::fromLatin1(face));
        QCOMPARE(label->text(), QStringLiteral("Label4"));
    }
    FIND_CHILD(QMenu, info, m_form.get(), QStringLiteral("abo"));
    FIND_CHILD(QAction, about, m_form.get(), QStringLiteral("ab"));
    FIND_CHILD(QMenu, options, m_form.get(), QStringLiteral("op"));
    FIND_CHILD(QMenu, languages, m_form.get(), QStringLiteral("Cha"));
    // The built-in captions, each with its access key.
    QCOMPARE(info->title(), QStringLiteral("&Info"));
    QCOMPARE(about->text(), QStringLiteral("&About"));
    QCOMPARE(options->title(), QStringLiteral("&Options"));
    QCOMPARE(languages->title(), QStringLiteral("Change &Language"));
    // The nine language entries stay hidden while no language files are listed.
    for (int i = 0; i < 9; ++i) {
        FIND_CHILD(QAction, entry, m_form.get(), entryName(i));
        QVERIFY(!entry->isVisible());
    }
}

void MainFormTest::shouldDrawAcceptedSeriesUnderEachMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    // The count is an int here and is turned into the text ExtractCount expects when applied.
    QTest::addColumn<int>("count");

    QTest::newRow("no conditions") << Mode::NoConditions << "" << "" << "1" << "49" << 6;
    QTest::newRow("only even") << Mode::OnlyEven << "" << "" << "1" << "49" << 6;
    QTest::newRow("only odd") << Mode::OnlyOdd << "" << "" << "1" << "49" << 6;
    QTest::newRow("must contain 7") << Mode::MustContain << "7" << "" << "1" << "49" << 6;
    QTest::newRow("must contain 7 and 12") << Mode::MustContain << "7" << "12" << "1" << "49" << 6;
    QTest::newRow("must contain 7 twice") << Mode::MustContain << "7" << "7" << "1" << "49" << 6;
    QTest::newRow("10 to 20") << Mode::NoConditions << "" << "" << "10" << "20" << 6;
    QTest::newRow("1 to 7") << Mode::NoConditions << "" << "" << "1" << "7" << 6;
    // A negative low bound is accepted; only the even numbers from -3 to 10 can appear.
    QTest::newRow("-3 to 10") << Mode::OnlyEven << "" << "" << "-3" << "10" << 6;
    // Fewer shown: the condition holds among the numbers shown.
    QTest::newRow("two shown, must contain 7") << Mode::MustContain << "7" << "" << "1" << "20" << 2;
    QTest::newRow("two shown, must contain 7 and 12") << Mode::MustContain << "7" << "12" << "1" << "20" << 2;
    QTest::newRow("one shown, must contain 7 twice") << Mode::MustContain << "7" << "7" << "1" << "20" << 1;
    QTest::newRow("three shown, only odd") << Mode::OnlyOdd << "" << "" << "1" << "49" << 3;
    QTest::newRow("five shown, only even of five") << Mode::OnlyEven << "" << "" << "1" << "11" << 5;
    QTest::newRow("one shown, 1 to 7") << Mode::NoConditions << "" << "" << "1" << "7" << 1;
    // With no numbers shown, the draw still runs and every label of each row must stay empty.
    QTest::newRow("none shown, only even") << Mode::OnlyEven << "" << "" << "1" << "49" << 0;
}

void MainFormTest::shouldDrawAcceptedSeriesUnderEachMode()
{
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, count);
    // ExtractCount is text, so the count goes in as its decimal string, e.g. "2".
    setConditions(mode, r1, r2, low, high, QString::number(count));
    const Range range = m_form->range();

    // Five draws per row, so that one lucky random draw cannot pass alone.
    for (int draw = 0; draw < 5; ++draw) {
        m_form->newSerie();
        // newSerie() returns only once the draw has finished showing.
        QVERIFY(!m_form->isDrawing());
        // The shown numbers are copied into the form that acceptanceTest takes, so the verdict can
        // be checked independently.
        OrderedSeries ordered[2] = {};
        for (int s = 0; s < 2; ++s) {
            const QList<int> series = shownSeries(s, count);
            QCOMPARE(series.size(), count);
            for (int k = 0; k < count; ++k) {
                QVERIFY(range.contains(series[k]));
                if (k > 0)
                    QVERIFY2(series[k - 1] < series[k], "ascending and distinct");
                // Safe to narrow, since every range in the data fits in 16 bits.
                ordered[s][k] = qint16(series[k]);
            }
            // Row 0's Jolly is in label 8 and drawnNumbers slot 6; row 1's is in label 15 and slot
            // 13.
            FIND_CHILD(QLabel, jollyLabel, m_form.get(), numberName(s == 0 ? 8 : 15));
            const int jolly = jollyLabel->text().toInt();
            QVERIFY(range.contains(jolly));
            QVERIFY(!series.contains(jolly));
            QCOMPARE(jolly, int(m_form->drawnNumbers()[s == 0 ? 6 : 13]));
        }
        // Whatever the window showed, the same acceptance test must call the pair accepted.
        QCOMPARE(acceptanceTest(m_form->conditions(), ordered[0], ordered[1]), Verdict::Accepted);
        // One required number is among the numbers shown in both rows.
        if (mode == Mode::MustContain && r2.isEmpty()) {
            QVERIFY(shownSeries(0, count).contains(r1.toInt()));
            QVERIFY(shownSeries(1, count).contains(r1.toInt()));
        }
        // An accepted draw turns every ball white, the seventh balls included.
        for (int i = 0; i < 14; ++i) {
            FIND_CHILD(ShapeWidget, ball, m_form.get(), ballName(i));
            QCOMPARE(ball->widthTwips().value, 1335);
            QCOMPARE(ball->fillColor(), QColor(Qt::white));
        }
        // Of slots 0 to 12, only slot 6 keeps a value after the draw. The rows are read from the
        // labels, not from this array.
        for (int slot = 0; slot < 13; ++slot) {
            if (slot != 6)
                QCOMPARE(m_form->drawnNumbers()[slot], qint16(0));
        }
    }
}

void MainFormTest::shouldShowAFairChoiceOfFewNumbers()
{
    // A player of two numbers out of 90 plays what the window shows: two
    // numbers anywhere in the range, not the smallest of a larger series
    // (their mean would lie near 20).
    setConditions(Mode::NoConditions, {}, {}, QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("2"));
    QList<int> shown;
    for (int draw = 0; draw < 100; ++draw) {
        m_form->newSerie();
        for (int s = 0; s < 2; ++s) {
            const QList<int> series = shownSeries(s, 2);
            QCOMPARE(series.size(), 2);
            shown << series;
        }
    }
    // A uniform pick from 1 to 90 has mean 45.5 and a spread of about 26 per number.
    const double mean = std::accumulate(shown.begin(), shown.end(), 0.0) / shown.size();
    // 400 numbers: the mean's standard deviation is 26 / 20 = 1.3.
    QVERIFY2(std::abs(mean - 45.5) < 6.5, qPrintable(QStringLiteral("mean %1").arg(mean)));
    // A third of 1 to 90 lies above 60, so about 133 of 400 are expected. Taking the two smallest
    // of six would leave far fewer than 80.
    const auto high = std::ranges::count_if(shown, [](int n) { return n > 60; });
    QVERIFY2(high > 80, qPrintable(QStringLiteral("%1 of 400 above 60").arg(high)));
}

void MainFormTest::shouldDrawTheSeriesOfAName()
{
    ConditionSet set;
    set.mode = Mode::ByName;
    // Lower case on purpose: the window keeps the word upper-cased, as checked below.
    set.NameWord = QStringLiteral("anna");
    m_form->applyConditions(set);
    FIND_CHILD(QLabel, firstJolly, m_form.get(), numberName(8));
    FIND_CHILD(QLabel, secondJolly, m_form.get(), numberName(15));
    for (int draw = 0; draw < 2; ++draw) {
        m_form->newSerie();
        QCOMPARE(m_form->conditions().NameWord, QStringLiteral("ANNA"));
        // A name fixes the series, so the first attempt is always the one kept.
        QCOMPARE(m_form->lastAttemptCount(), 1);
        // Both draws give the same rows and Jollies, which shows that the word, not the clock,
        // seeds them.
        QCOMPARE(shownSeries(0), (QList<int>{4, 18, 21, 34, 38, 40}));
        QCOMPARE(firstJolly->text(), QStringLiteral("42"));
        QCOMPARE(shownSeries(1), (QList<int>{17, 22, 25, 33, 34, 44}));
        QCOMPARE(secondJolly->text(), QStringLiteral("32"));
    }

    // Without a word the clock seeds the draw, as with no conditions.
    set.NameWord.clear();
    m_form->applyConditions(set);
    m_form->newSerie();
    QCOMPARE(shownSeries(0).size(), 6);
    FIND_CHILD(ShapeWidget, firstBall, m_form.get(), ballName(0));
    // The clock-seeded draw is still accepted, so its balls turn white.
    QCOMPARE(firstBall->fillColor(), QColor(Qt::white));
}

void MainFormTest::shouldLeaveBallsGreenWithoutTest_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");

    // Rows in which the window draws without running the acceptance test. An empty or negative
    // required number disables MustContain, and Mode::None has no test at all.
    QTest::newRow("no required number") << Mode::MustContain << "";
    QTest::newRow("required number below 0") << Mode::MustContain << "-5";
    QTest::newRow("no mode") << Mode::None << "7";
}

void MainFormTest::shouldLeaveBallsGreenWithoutTest()
{
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    setConditions(mode, r1);
    m_form->newSerie();
    // Only one attempt is made, since nothing can be refused.
    QCOMPARE(m_form->lastAttemptCount(), 1);
    QCOMPARE(shownSeries(0).size(), 6);
    QCOMPARE(shownSeries(1).size(), 6);
    for (int i = 0; i < 14; ++i) {
        FIND_CHILD(ShapeWidget, ball, m_form.get(), ballName(i));
        // Only the seventh balls turn white; the row balls keep their start colour.
        if (i == 6 || i == 13)
            QCOMPARE(ball->fillColor(), QColor(Qt::white));
        else
            QCOMPARE(ball->fillColor(), kBallGreen);
    }
}

void MainFormTest::shouldColourTheSeventhBall_data()
{
    QTest::addColumn<SeventhBall>("choice");
    QTest::newRow("random colour") << SeventhBall::ShowRandomColor;
    // Mode::None still yields coloured seventh balls, as the test below expects for both rows.
    QTest::newRow("nothing chosen") << SeventhBall::None;
}

void MainFormTest::shouldColourTheSeventhBall()
{
    QFETCH(SeventhBall, choice);
    ConditionSet set;
    set.seventhBall = choice;
    m_form->applyConditions(set);
    // Colours seen across all draws, as RGB values so they can go in a set.
    QSet<QRgb> seen;
    // 60 draws give 120 seventh balls. The chance of one of six colours never showing is about 6 ×
    // (5/6)^120, roughly 2e-9.
    for (int draw = 0; draw < 60; ++draw) {
        m_form->newSerie();
        for (const int jolly : {8, 15}) {
            FIND_CHILD(QLabel, number, m_form.get(), numberName(jolly));
            // A coloured seventh ball leaves its Jolly label empty.
            QVERIFY(number->text().isEmpty());
        }
        for (const int index : {6, 13}) {
            FIND_CHILD(ShapeWidget, ball, m_form.get(), ballName(index));
            QVERIFY(kBallColours.contains(ball->fillColor()));
            seen.insert(ball->fillColor().rgb());
        }
        // The Jolly numbers are drawn all the same.
        QVERIFY(m_form->drawnNumbers()[6] >= 1);
    }
    // All six colours must have shown up.
    QCOMPARE(seen.size(), 6);
}

void MainFormTest::shouldShowNumbersRightToLeftOneAtATime()
{
    // Record, for each paint of a number label, which labels hold a number.
    struct Recorder : QObject
    {
        // The twelve number labels in the order they are expected to fill.
        QList<QLabel *> labels;
        QList<QPair<int, int>> paints; // label index, labels filled at that moment
        // Returns false, so every paint still reaches the label.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                auto *label = static_cast<QLabel *>(watched);
                int filled = 0;
                for (QLabel *l : labels)
                    filled += !l->text().isEmpty();
                // Only a label that holds a number counts. Repeat paints of the label just
                // recorded are folded into one.
                if (!label->text().isEmpty() && (paints.isEmpty() || paints.last().first != labels.indexOf(label)))
                    paints << qMakePair(int(labels.indexOf(label)), filled);
            }
            return false;
        }
    } recorder;
    // Right to left within each row: row 0 is labels 5 down to 0, then row 1 is 14 down to 9.
    const int order[12] = {5, 4, 3, 2, 1, 0, 14, 13, 12, 11, 10, 9};
    for (const int index : order) {
        FIND_CHILD(QLabel, number, m_form.get(), numberName(index));
        recorder.labels << number;
        number->installEventFilter(&recorder);
    }
    m_form->newSerie();
    // One paint per label, so no label was shown twice and none was skipped.
    QCOMPARE(recorder.paints.size(), 12);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(recorder.paints[i].first, i);      // right to left, series 1 first
        // Example: at the third paint, i = 2 and three labels hold numbers, the two shown before
        // it and itself.
        QCOMPARE(recorder.paints[i].second, i + 1); // the others still empty
    }
}

void MainFormTest::shouldShowTheCountOfSlots_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("shown");

    QTest::newRow("3") << "3" << 3;
    QTest::newRow("0") << "0" << 0;
    // Empty text and text that is no number both show no slots.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "x" << 0;
    QTest::newRow("6") << "6" << 6;
    // Counts above six show the six slots there are.
    QTest::newRow("49") << "49" << 6;
    // "1.5" shows one slot.
    QTest::newRow("1.5") << "1.5" << 1;
}

void MainFormTest::shouldShowTheCountOfSlots()
{
    QFETCH(QString, count);
    QFETCH(int, shown);
    ConditionSet set;
    set.ExtractCount = count;
    m_form->applyConditions(set);
    for (int i = 0; i < 6; ++i) {
        // Slot i of each row is number labels i and i+9 and balls i and i+7; all four show or hide
        // together.
        for (const QString &name : {numberName(i), numberName(i + 9), ballName(i), ballName(i + 7)}) {
            FIND_CHILD(QWidget, slot, m_form.get(), name);
            QCOMPARE(slot->isVisible(), i < shown);
        }
    }
    // The first Jolly label and both seventh balls stay visible whatever the count, even 0.
    for (const QString &name : {numberName(8), ballName(6), ballName(13)}) {
        FIND_CHILD(QWidget, jolly, m_form.get(), name);
        QVERIFY2(jolly->isVisible(), qPrintable(name));
    }

    // The hidden slots stay empty: only the numbers shown are drawn for the
    // row.
    m_form->newSerie();
    // The hidden slots stay empty after the draw.
    QCOMPARE(shownSeries(0, shown).size(), shown);
    QCOMPARE(shownSeries(1, shown).size(), shown);
}

void MainFormTest::shouldRefuseDrawsThatCannotFinish_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("count");
    // A fragment that the refusal message must contain.
    QTest::addColumn<QString>("message");

    // Six numbers out of six allow only one series, so the range is called too small.
    QTest::newRow("six numbers") << Mode::NoConditions << "" << "" << "1" << "6" << "6" << "too small";
    QTest::newRow("low above high") << Mode::ByName << "" << "" << "49" << "1" << "6" << "too small";
    QTest::newRow("required outside") << Mode::MustContain << "50" << "" << "1" << "49" << "6" << "outside the range";
    // 1 to 11 holds five even numbers, one fewer than the six shown.
    QTest::newRow("too few even") << Mode::OnlyEven << "" << "" << "1" << "11" << "6" << "fewer even numbers";
    // 2 to 11 holds five odd numbers.
    QTest::newRow("too few odd") << Mode::OnlyOdd << "" << "" << "2" << "11" << "6" << "fewer odd numbers";
    // A required 7 among six of 30000 is refused as too unlikely.
    QTest::newRow("too unlikely") << Mode::MustContain << "7" << "" << "1" << "30000" << "6" << "too unlikely";
    // Two required numbers cannot both fit in a single shown slot.
    QTest::newRow("two required, one shown") << Mode::MustContain << "7" << "12" << "1" << "49" << "1"
                                             << "more numbers than it shows";
    QTest::newRow("one required, none shown") << Mode::MustContain << "7" << "" << "1" << "49" << "0"
                                              << "more numbers than it shows";
    // With one shown, a required 7 out of 1 to 200 is refused as too unlikely.
    QTest::newRow("one shown, required in a wide range") << Mode::MustContain << "7" << "" << "1" << "200" << "1"
                                                         << "too unlikely";
}

void MainFormTest::shouldRefuseDrawsThatCannotFinish()
{
    QFETCH(Mode, mode);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, count);
    QFETCH(QString, message);
    // A draw is shown first, so the refusal is seen to clear the display back to green and empty.
    m_form->newSerie(); // something on display first
    setConditions(mode, r1, r2, low, high, count);
    // Made only now, so the earlier draw's start is not counted.
    QSignalSpy started(m_form.get(), &MainForm::drawStarted);
    MessageCatcher catcher;
    m_form->newSerie();
    QCOMPARE(catcher.messages.size(), 1);
    // The message's window title and text are joined by "|".
    QVERIFY2(catcher.messages[0].startsWith(u"Drawlark|"), qPrintable(catcher.messages[0]));
    QVERIFY2(catcher.messages[0].contains(message), qPrintable(catcher.messages[0]));
    // A refusal happens before a draw starts.
    QCOMPARE(started.count(), 0);
    for (int i = 0; i < 14; ++i) {
        FIND_CHILD(ShapeWidget, ball, m_form.get(), ballName(i));
        QCOMPARE(ball->fillColor(), kBallGreen);
    }
    // Both rows' first and last labels and both Jolly labels are checked empty.
    for (const int i : {0, 5, 8, 9, 15}) {
        FIND_CHILD(QLabel, number, m_form.get(), numberName(i));
        QVERIFY(number->text().isEmpty());
    }
}

void MainFormTest::shouldKeepBoundsThatOverflow()
{
    // The count stays at its default "6".
    setConditions(Mode::NoConditions, {}, {}, QStringLiteral("5"), QStringLiteral("40"));
    QCOMPARE(m_form->range(), (Range{5, 40}));
    // A high bound beyond 16 bits keeps the previous High; a low one keeps both.
    setConditions(Mode::NoConditions, {}, {}, QStringLiteral("2"), QStringLiteral("99999"));
    QCOMPARE(m_form->range(), (Range{2, 40}));
    setConditions(Mode::NoConditions, {}, {}, QStringLiteral("-99999"), QStringLiteral("30"));
    QCOMPARE(m_form->range(), (Range{2, 40}));
}

void MainFormTest::shouldStartFromTheSettingsFile()
{
    // Settings lines as these tests use them: a 1 in the second, third or fourth line selects
    // ByName, NoConditions or OnlyEven; the eighth holds the name word; the ninth and tenth hold
    // the high and low bounds; the eleventh the count; "0","1" in the twelfth and thirteenth give
    // ShowRandomColor and "1","0" give ShowJolly; the fourteenth holds the language path.
    writeSettings({"0", "0", "0", "1", "0", "", "", "", "40", "5", "3", "0", "1", "languages\\Italiano.lng"});
    restart();
    QCOMPARE(m_form->range(), (Range{5, 40}));
    QCOMPARE(m_form->conditions().mode, Mode::OnlyEven);
    QCOMPARE(m_form->conditions().seventhBall, SeventhBall::ShowRandomColor);
    QCOMPARE(m_form->state().LanguagePath, QStringLiteral("languages\\Italiano.lng"));
    FIND_CHILD(QLabel, third, m_form.get(), numberName(2));
    FIND_CHILD(QLabel, fourth, m_form.get(), numberName(3));
    FIND_CHILD(ShapeWidget, fourthOfSecond, m_form.get(), ballName(10));
    // A count of 3 shows label 2 but hides label 3 and ball 10, the fourth ball of the second row.
    QVERIFY(third->isVisible() && !fourth->isVisible() && !fourthOfSecond->isVisible());

    m_form->newSerie();
    for (int s = 0; s < 2; ++s) {
        // The low bound 5 and high bound 40 from the file limit every shown number.
        for (const int n : shownSeries(s))
            QVERIFY(n >= 5 && n <= 40);
    }
    FIND_CHILD(QLabel, jolly, m_form.get(), numberName(8));
    // With random colours chosen, the Jolly label stays empty.
    QVERIFY(jolly->text().isEmpty());
}

void MainFormTest::shouldStopLoadingAtTheEndOfAShortFile_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("countApplied");
    QTest::addColumn<bool>("ballsRead");
    QTest::addColumn<bool>("rangeAndLanguageRead");

    // Each row says which parts of the file still take effect when it is cut after `lines` lines.
    QTest::newRow("14 lines") << 14 << true << true << true;
    // The range and the language apply only once the fourteenth line is there, even though both
    // bounds were read.
    QTest::newRow("13 lines") << 13 << true << true << false;
    // Eleven lines reach the count but not the seventh-ball flags.
    QTest::newRow("11 lines") << 11 << true << false << false;
    // Ten lines stop before the count, so all six slots stay shown.
    QTest::newRow("10 lines") << 10 << false << false << false;
    QTest::newRow("no file") << 0 << false << false << false;
}

void MainFormTest::shouldStopLoadingAtTheEndOfAShortFile()
{
    QFETCH(int, lines);
    QFETCH(bool, countApplied);
    QFETCH(bool, ballsRead);
    QFETCH(bool, rangeAndLanguageRead);
    const QList<QByteArray> file = {"0", "1", "0", "0", "0", "", "", "anna", "30", "10", "2", "0", "1",
                                    "languages\\English.lng"};
    // With 0, no file is written at all.
    if (lines > 0)
        writeSettings(file.mid(0, lines));
    restart();

    const ConditionSet set = m_form->conditions();
    // The mode flag sits in the second line, so two lines are enough to read it.
    QCOMPARE(set.mode, lines >= 2 ? Mode::ByName : Mode::NoConditions);
    QCOMPARE(set.NameWord, lines >= 8 ? QStringLiteral("anna") : QString());
    // The bound text is read from line nine onward, even when the range is not applied.
    QCOMPARE(set.HighBound, lines >= 9 ? QStringLiteral("30") : QStringLiteral("49"));
    FIND_CHILD(QLabel, third, m_form.get(), numberName(2));
    // The count of 2 hides the third label only when it was applied.
    QCOMPARE(third->isVisible(), !countApplied);
    QCOMPARE(set.seventhBall, ballsRead ? SeventhBall::ShowRandomColor : SeventhBall::ShowJolly);
    QCOMPARE(m_form->range(), rangeAndLanguageRead ? (Range{10, 30}) : (Range{1, 49}));
    QCOMPARE(m_form->state().LanguagePath,
             rangeAndLanguageRead ? QStringLiteral("languages\\English.lng") : QString());
}

void MainFormTest::shouldKeepBoundsThatOverflowInTheFile_data()
{
    QTest::addColumn<QByteArray>("low");
    QTest::addColumn<QByteArray>("high");
    QTest::addColumn<Range>("range");

    QTest::newRow("both fit") << QByteArray("5") << QByteArray("40") << Range{5, 40};
    // 40000 is beyond 16 bits, so the previous high bound 49 stays while the low bound 5 is taken.
    QTest::newRow("high beyond 16 bits") << QByteArray("5") << QByteArray("40000") << Range{5, 49};
    // An overflowing low bound keeps both previous bounds.
    QTest::newRow("low beyond 16 bits") << QByteArray("-40000") << QByteArray("40") << Range{1, 49};
}

void MainFormTest::shouldKeepBoundsThatOverflowInTheFile()
{
    QFETCH(QByteArray, low);
    QFETCH(QByteArray, high);
    QFETCH(Range, range);
    // NoConditions with six shown, random colours off and no language path. The bounds go in lines
    // nine and ten.
    writeSettings({"0", "0", "1", "0", "0", "", "", "", high, low, "6", "1", "0", ""});
    // Reads the file again in the running window, without a restart.
    m_form->LoadConditions();
    QCOMPARE(m_form->range(), range);
    // The texts themselves are kept as written.
    QCOMPARE(m_form->conditions().HighBound, QString::fromLatin1(high));
}

void MainFormTest::shouldStartWithBadSettingsFiles_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("binary garbage") << "garbage";
    QTest::newRow("NUL bytes everywhere") << "nul";
    QTest::newRow("no read permission") << "unreadable";
}

void MainFormTest::shouldStartWithBadSettingsFiles()
{
    QFETCH(QString, fault);
    const QString path = QStringLiteral("config/drawlark.cfg");
    if (fault == u"folder") {
        // A folder where the settings file should be.
        QVERIFY(QDir().mkpath(path));
    } else if (fault == u"fifo") {
        // A named pipe with no writer, in place of the file.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (fault == u"garbage") {
        writeFile(path, randomBytes(2048, 7));
    } else if (fault == u"unreadable") {
        writeSettings({"0", "0", "0", "1", "0", "", "", "", "40", "5", "6", "1", "0", ""});
        // The file exists but no one may read it.
        QVERIFY(QFile::setPermissions(path, {}));
    } else {
        writeFile(path, QByteArray(300, '\0'));
    }
    // Only readable regular files are compared before and after, to prove the start left them as
    // they were.
    const bool regularFile = QFileInfo(path).isFile() && fault != u"unreadable";
    const QByteArray before = regularFile ? readFile(path) : QByteArray();
    {
        // Held only while the window starts.
        const PermissionsBindRoot bound;
        restart();
    }
    QVERIFY(m_form->isVisible());
    if (fault == u"unreadable") {
        // Started on the initial values; the file is left as it was.
        QCOMPARE(m_form->range(), (Range{1, 49}));
        QCOMPARE(m_form->conditions().mode, Mode::NoConditions);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // The same bytes as written above, with read access given back first.
        QCOMPARE(readFile(path), QByteArray("0\r\n0\r\n0\r\n1\r\n0\r\n\r\n\r\n\r\n40\r\n5\r\n6\r\n1\r\n0\r\n\r\n"));
    } else if (regularFile) {
        QCOMPARE(readFile(path), before);
    }
    // Whatever was read, New Serie either draws or says why it cannot.
    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    MessageCatcher catcher;
    m_form->newSerie();
    QVERIFY(!m_form->isDrawing());
    // Exactly one of these: a finished draw or one message.
    QCOMPARE(drawn.count() + catcher.messages.size(), 1);
}

void MainFormTest::shouldSaveTheCurrentConditions()
{
    // No settings file yet: saving writes the main window's own values, with
    // the count of slots it shows (6; its hidden panel holds 49, which the
    // conditions dialog would call an error), unlike the dialog's initial "1".
    m_form->state().LanguagePath = QStringLiteral("languages\\Magyar.lng");
    QVERIFY(m_form->SaveConditions());
    // The line layout of the settings file: the NoConditions flag, high 49, low 1, count 6,
    // ShowJolly, then the path.
    QCOMPARE(readFile(QStringLiteral("config/drawlark.cfg")), QByteArray("0\r\n0\r\n1\r\n0\r\n0\r\n\r\n\r\n\r\n49\r\n1\r\n6\r\n1\r\n0\r\n"
                                        "languages\\Magyar.lng\r\n"));
}

void MainFormTest::shouldReportAFailedSave()
{
    // Without its folder the settings file cannot be written.
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    m_form->state().LanguagePath = QStringLiteral("languages\\English.lng");
    const ConditionSet before = m_form->conditions();
    MessageCatcher catcher;
    QVERIFY(!m_form->SaveConditions());
    QCOMPARE(catcher.messages.size(), 1);
    QVERIFY2(catcher.messages[0].contains(QStringLiteral("drawlark.cfg")), qPrintable(catcher.messages[0]));
    // The built-in text is used, since no language file was applied, and the file name follows it.
    QVERIFY(catcher.messages[0].startsWith(QStringLiteral("Drawlark|") + builtInText(Message::SaveFailed)));
    // A failed save does not make the folder again.
    QVERIFY(!QDir(QStringLiteral("config")).exists());
    QCOMPARE(m_form->conditions(), before);
    QCOMPARE(m_form->state().LanguagePath, QStringLiteral("languages\\English.lng"));
}

QString MainFormTest::caption(const char *name) const
{
    QObject *target = m_form->findChild<QObject *>(QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(target))
        return label->text();
    if (auto *button = qobject_cast<QPushButton *>(target))
        return button->text();
    if (auto *menu = qobject_cast<QMenu *>(target))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(target))
        return action->text();
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// The indexes of the checked entries of the language menu; none, the test
// having failed with its name, when an entry is missing.
QList<int> MainFormTest::checkedEntries() const
{
    QList<int> checked;
    for (int i = 0; i < 9; ++i) {
        const auto *entry = findChildOrFail<QAction>(m_form.get(), entryName(i), __FILE__, __LINE__);
        if (!entry)
            return {};
        if (entry->isChecked())
            checked << i;
    }
    return checked;
}

void MainFormTest::shouldFillTheLanguageMenu()
{
    // Without a languages folder the menu cannot be opened.
    FIND_CHILD(QMenu, emptyMenu, m_form.get(), QStringLiteral("Cha"));
    // Checked on the menu's action: a disabled menu cannot be opened from the menu bar.
    QVERIFY(!emptyMenu->menuAction()->isEnabled());

    // English lands on entry 0 although it is written second.
    writeLanguage(QStringLiteral("Italiano"), "*2Esci\r\n");
    writeLanguage(QStringLiteral("English"), "*2Exit\r\n");
    restart();
    FIND_CHILD(QMenu, menu, m_form.get(), QStringLiteral("Cha"));
    FIND_CHILD(QAction, english, m_form.get(), entryName(0));
    FIND_CHILD(QAction, italiano, m_form.get(), entryName(1));
    QVERIFY(menu->menuAction()->isEnabled());
    // The names as the files give them, each with its first letter as its key.
    QCOMPARE(english->text(), QStringLiteral("&English"));
    QCOMPARE(italiano->text(), QStringLiteral("&Italiano"));
    QVERIFY(english->isVisible() && italiano->isVisible());
    for (int i = 2; i < 9; ++i) {
        FIND_CHILD(QAction, unused, m_form.get(), entryName(i));
        QVERIFY(!unused->isVisible());
        // Unused entries keep the text "....".
        QCOMPARE(unused->text(), QStringLiteral("...."));
    }
    // No language path was stored, so no entry starts checked.
    QVERIFY(!english->isChecked() && !italiano->isChecked());
}

void MainFormTest::shouldApplyTheMainWindowTexts()
{
    const QByteArray longText(300, 'x');
    // In this file, "# main window" and the "*1" line take no caption; the "*2" lines fill the
    // captions in the order checked below, and the ninth is left over.
    writeLanguage(QStringLiteral("Test"), "# main window\r\n*2" + longText
                                              + "\r\n*2Print it\r\n*1not mine\r\n*2Conditions!\r\n*2Draw\r\n"
                                                "*2Settings\r\n*2Language\r\n*2Help\r\n*2About it\r\n*2ninth\r\n");
    restart();
    FIND_CHILD(QAction, test, m_form.get(), entryName(0));
    test->trigger();
    // The 300-character text is cut to 255.
    const QString cut(255, u'x');
    QCOMPARE(caption("Command1"), cut);
    // Each face label shows its button's caption after a carriage return.
    QCOMPARE(caption("Label7"), u'\r' + cut);
    QCOMPARE(caption("Command6"), QStringLiteral("Print it"));
    QCOMPARE(caption("Label6"), QStringLiteral("\rPrint it"));
    QCOMPARE(caption("Command3"), QStringLiteral("Conditions!"));
    QCOMPARE(caption("Label5"), QStringLiteral("\rConditions!"));
    QCOMPARE(caption("Command2"), QStringLiteral("Draw"));
    QCOMPARE(caption("Label4"), QStringLiteral("\rDraw"));
    QCOMPARE(caption("op"), QStringLiteral("Settings"));
    QCOMPARE(caption("Cha"), QStringLiteral("Language"));
    QCOMPARE(caption("abo"), QStringLiteral("Help"));
    QCOMPARE(caption("ab"), QStringLiteral("About it"));
}

void MainFormTest::shouldKeepTextsTheNewFileLacks()
{
    writeLanguage(QStringLiteral("Full"), "*2Q\r\n*2P\r\n*2C\r\n*2N\r\n*2O\r\n*2L\r\n*2I\r\n*2A\r\n");
    // "**" ends the file's texts, so "ignored" is never applied. Captions it does not reach keep
    // the texts of Full.
    writeLanguage(QStringLiteral("Short"), "*2Quit\r\n*2Print\r\n**\r\n*2ignored\r\n");
    restart();
    FIND_CHILD(QAction, full, m_form.get(), entryName(0));
    FIND_CHILD(QAction, shortFile, m_form.get(), entryName(1));
    full->trigger();
    shortFile->trigger();
    QCOMPARE(caption("Command1"), QStringLiteral("Quit"));
    QCOMPARE(caption("Label6"), QStringLiteral("\rPrint"));
    QCOMPARE(caption("Command3"), QStringLiteral("C"));
    QCOMPARE(caption("Label4"), QStringLiteral("\rN"));
    QCOMPARE(caption("op"), QStringLiteral("O"));
    QCOMPARE(caption("ab"), QStringLiteral("A"));
}

void MainFormTest::shouldSwitchLanguageAndRememberIt()
{
    // Nine files, A to I, fill all nine entries in that order.
    for (const char *name : {"A", "B", "C", "D", "E", "F", "G", "H", "I"})
        writeLanguage(QString::fromLatin1(name), QByteArray("*2Exit ") + name + "\r\n");
    restart();
    const auto storedLanguage = [] {
        // The fourteenth line of the saved file, with its CR removed by trimmed().
        return QString::fromUtf8(readFile(QStringLiteral("config/drawlark.cfg")).split('\n').value(13).trimmed());
    };

    FIND_CHILD(QAction, entryC, m_form.get(), entryName(2));
    FIND_CHILD(QAction, entryF, m_form.get(), entryName(5));
    FIND_CHILD(QAction, entryI, m_form.get(), entryName(8));
    // Each choice is saved at once.
    entryI->trigger();
    QCOMPARE(storedLanguage(), QStringLiteral("languages\\I.lng"));
    entryC->trigger();
    // Choosing C clears I's check mark.
    QCOMPARE(checkedEntries(), QList<int>{2});
    QCOMPARE(m_form->state().LanguagePath, QStringLiteral("languages\\C.lng"));
    QCOMPARE(storedLanguage(), QStringLiteral("languages\\C.lng"));
    QCOMPARE(caption("Command1"), QStringLiteral("Exit C"));

    // Choosing the checked entry again applies and saves again.
    QVERIFY(QFile::remove(QStringLiteral("config/drawlark.cfg")));
    entryC->trigger();
    QCOMPARE(storedLanguage(), QStringLiteral("languages\\C.lng"));

    // Ignored while a draw is being shown.
    setConditions(Mode::OnlyEven);
    QTimer::singleShot(0, m_form.get(), [entryF] { entryF->trigger(); });
    m_form->newSerie();
    QVERIFY(entryC->isChecked() && !entryF->isChecked());

    // The choice survives a restart, with its texts and its check mark.
    restart();
    QCOMPARE(m_form->state().LanguagePath, QStringLiteral("languages\\C.lng"));
    QCOMPARE(caption("Label7"), QStringLiteral("\rExit C"));
    QCOMPARE(checkedEntries(), QList<int>{2});
}

void MainFormTest::shouldMarkOnlyTheStoredPathWithItsCase()
{
    writeLanguage(QStringLiteral("English"), "*2Exit\r\n");
    // The stored path differs from the file only in the case of one letter.
    writeSettings({"0", "0", "1", "0", "0", "", "", "", "49", "1", "6", "1", "0", "languages\\english.lng"});
    restart();
    FIND_CHILD(QAction, otherCase, m_form.get(), entryName(0));
    // Paths are compared with their case, so this entry stays unchecked.
    QVERIFY(!otherCase->isChecked());
    writeSettings({"0", "0", "1", "0", "0", "", "", "", "49", "1", "6", "1", "0", "languages\\English.lng"});
    restart();
    FIND_CHILD(QAction, english, m_form.get(), entryName(0));
    QVERIFY(english->isChecked());
    QCOMPARE(caption("Command1"), QStringLiteral("Exit"));
}

void MainFormTest::shouldOfferAFileNamedDotLng()
{
    // An empty name gives a file called ".lng".
    writeLanguage(QString(), "*2Nameless\r\n");
    restart();
    FIND_CHILD(QAction, nameless, m_form.get(), entryName(0));
    QVERIFY(nameless->isVisible());
    // The entry has no text and therefore no access key.
    QCOMPARE(nameless->text(), QString());
    nameless->trigger();
    QCOMPARE(m_form->state().LanguagePath, QStringLiteral("languages\\.lng"));
    QCOMPARE(caption("Command1"), QStringLiteral("Nameless"));
}

void MainFormTest::shouldKeepTheLanguageWhenSavingFails()
{
    writeLanguage(QStringLiteral("English"), "*2Leave\r\n");
    restart();
    // Removed after the start, so only saving the choice fails.
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    MessageCatcher catcher;
    FIND_CHILD(QAction, english, m_form.get(), entryName(0));
    english->trigger();
    // One message, for the failed save.
    QCOMPARE(catcher.messages.size(), 1);
    QCOMPARE(m_form->state().LanguagePath, QStringLiteral("languages\\English.lng"));
    QCOMPARE(caption("Command1"), QStringLiteral("Leave"));
    // The language is applied and marked even though it could not be stored.
    QVERIFY(english->isChecked());
}

void MainFormTest::shouldSayItsMessagesInTheCurrentLanguage()
{
    // The conditions dialog is never opened: the main window takes the
    // messages with its own texts.
    prepareWorkingFolder();
    // High 5 and low 1: a range the window refuses as too small.
    writeSettings({"0", "0", "1", "0", "0", "", "", "", "5", "1", "6", "1", "0", "languages\\Italiano.lng"});
    restart();
    const auto errorRow = [](const char *language, int row) {
        const LanguageSections texts = ReadLanguageFile(languagePathOf(QString::fromLatin1(language)));
        return texts.errors.value(row - 1, QStringLiteral("<no row %1>").arg(row));
    };
    MessageCatcher catcher;
    m_form->newSerie(); // 1 to 5: too small a range
    QCOMPARE(catcher.texts(), QStringList{errorRow("Italiano", 8)});
    // The message must really come from the file and not from the built-in text.
    QVERIFY(catcher.texts()[0] != builtInText(Message::RangeTooSmall));

    FIND_CHILD(QAction, magyar, m_form.get(), entryName(3));
    FIND_CHILD(QAction, romanian, m_form.get(), entryName(4));
    QCOMPARE(magyar->text(), QStringLiteral("&Magyar"));
    magyar->trigger();
    m_form->newSerie();
    // After switching, the same refusal comes from Magyar's row 8.
    QCOMPARE(catcher.texts().value(1), errorRow("Magyar", 8));

    // A choice that cannot be saved says so in the language just chosen.
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    romanian->trigger();
    QCOMPARE(catcher.texts().size(), 3);
    // Romanian's row 10 is followed by a newline and further text.
    QVERIFY2(catcher.texts()[2].startsWith(errorRow("Romanian", 10) + u'\n'), qPrintable(catcher.texts()[2]));
}

void MainFormTest::shouldGiveHoverFeedback()
{
    QWidget *canvas = m_form->centralWidget();
    FIND_CHILD(QLabel, link, m_form.get(), QStringLiteral("Label3(0)"));
    // A second link label, empty, found as a plain widget.
    FIND_CHILD(QWidget, emptyLink, m_form.get(), QStringLiteral("Label3(1)"));
    // No colour, which no comparison below expects, for a shape that is missing.
    const auto face = [this](const char *name) {
        const auto *shape = findChildOrFail<ShapeWidget>(m_form.get(), QString::fromLatin1(name), __FILE__, __LINE__);
        return shape ? shape->fillColor() : QColor();
    };
    const auto linkColour = [link] { return link->palette().color(QPalette::WindowText); };
    const auto moveOver = [this](const QString &name) {
        FIND_CHILD(QWidget, w, m_form.get(), name);
        QTest::mouseMove(w, w->rect().center());
    };

    // Each face lights its shape: Shape5 for Label4, Shape6 for Label5, and so on to Shape8.
    moveOver(QStringLiteral("Label4"));
    QCOMPARE(face("Shape5"), kLightBlue);
    // Straight onto the neighbour, without crossing the background.
    moveOver(QStringLiteral("Label5"));
    QCOMPARE(face("Shape5"), kLightBlue);
    QCOMPARE(face("Shape6"), kLightBlue);
    moveOver(QStringLiteral("Label6"));
    // Moving from face to face leaves the shapes passed over lit, until the pointer meets the
    // background.
    moveOver(QStringLiteral("Label7"));
    QCOMPARE(face("Shape7"), kLightBlue);
    QCOMPARE(face("Shape8"), kLightRed);
    // Number labels, the title and the news strip change nothing.
    moveOver(QStringLiteral("Label1(3)"));
    moveOver(QStringLiteral("Label1(6)"));
    // wb1 is the news strip named in the comment above.
    moveOver(QStringLiteral("wb1"));
    QCOMPARE(face("Shape5"), kLightBlue);
    QCOMPARE(face("Shape8"), kLightRed);

    // Over the link its text turns red.
    moveOver(QStringLiteral("Label3(0)"));
    QCOMPARE(linkColour(), QColor(Qt::red));

    // The bare background, here over the outer border, which lets the
    // pointer through, restores all five colours.
    QTest::mouseMove(canvas, QPoint(9, 300));
    QCOMPARE(face("Shape5"), kDarkBlue);
    QCOMPARE(face("Shape6"), kDarkBlue);
    QCOMPARE(face("Shape7"), kDarkBlue);
    QCOMPARE(face("Shape8"), kDarkRed);
    QCOMPARE(linkColour(), kDarkBlue);

    // The empty second link label, where the numbers do not cover it.
    QTest::mouseMove(emptyLink, QPoint(3, 16));
    QCOMPARE(linkColour(), QColor(Qt::red));
    QStringList opened;
    // Opening is caught, so nothing is launched. Each click adds the requested file.
    setOpenHandlerForTesting([&opened](const OpenRequest &request) { opened << request.file; });
    QTest::mouseClick(emptyLink, Qt::LeftButton, {}, QPoint(3, 16));
    QTest::mouseClick(link, Qt::LeftButton);
    setOpenHandlerForTesting({});
    // Both links open Site::home(), which initTestCase set to the loopback address.
    QCOMPARE(opened, QStringList(2, Site::home()));
}

void MainFormTest::shouldIgnoreCommandsDuringADraw()
{
    // Even numbers take dozens of attempts, each showing twelve labels, so
    // the clicks below arrive while numbers are being shown.
    setConditions(Mode::OnlyEven);
    FIND_CHILD(QWidget, newSeriesFace, m_form.get(), QStringLiteral("Label4"));
    FIND_CHILD(QPushButton, newSeriesButton, m_form.get(), QStringLiteral("Command2"));
    FIND_CHILD(QWidget, conditionsFace, m_form.get(), QStringLiteral("Label5"));
    FIND_CHILD(QAction, about, m_form.get(), QStringLiteral("ab"));
    QSignalSpy started(m_form.get(), &MainForm::drawStarted);
    QSignalSpy finished(m_form.get(), &MainForm::drawFinished);
    int clicksDuringDraw = 0;
    QTimer clicker;
    // A 0 ms timer fires on each pass of the event loop the draw makes. Clicks count only while a
    // draw is running.
    connect(&clicker, &QTimer::timeout, this, [&] {
        if (!m_form->isDrawing())
            return;
        ++clicksDuringDraw;
        QTest::mouseClick(newSeriesFace, Qt::LeftButton);
        QTest::mouseClick(newSeriesButton, Qt::LeftButton);
        QTest::mouseClick(conditionsFace, Qt::LeftButton);
        about->trigger();
    });
    // Any About window would be closed by m_splashCloser and raise its counter.
    const int aboutsBefore = m_splashCloser.closed;
    clicker.start(0);
    m_form->newSerie();
    clicker.stop();
    QVERIFY(clicksDuringDraw > 0);
    QCOMPARE(m_splashCloser.closed, aboutsBefore); // no About window either
    // The draw that was running is the only one: no click started another.
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    // The one draw finished with an accepted pair on display.
    const QList<int> one = shownSeries(0), two = shownSeries(1);
    const auto even = [](const QList<int> &s) { return s.size() == 6 && std::all_of(s.begin(), s.end(), [](int n) { return n % 2 == 0; }); };
    // The draw stops once a pair is accepted, so at least one row is all even.
    QVERIFY(even(one) || even(two));
    QVERIFY(!m_form->isDrawing());
}

int MainFormTest::runProgram(const std::function<void()> &action)
{
    // As in the program: the main event loop runs and ends when the last
    // window closes. A program that fails to end is stopped after a while.
    QTimer::singleShot(0, m_form.get(), action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 99 marks a loop ended by the watchdog, not by the program.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    // Twenty seconds.
    watchdog.start(20000);
    // The event loop returns 0 when the window closes on its own.
    return QApplication::exec();
}

void MainFormTest::shouldExitDuringADraw()
{
    setConditions(Mode::OnlyEven);
    FIND_CHILD(QWidget, exitFace, m_form.get(), QStringLiteral("Label7"));
    FIND_CHILD(QLabel, firstOfSecond, m_form.get(), numberName(9));
    QSignalSpy finished(m_form.get(), &MainForm::drawFinished);
    bool clickedDuringDraw = false;
    // newSerie() runs inside the program's event loop. The exit click is queued to land during the
    // draw.
    const int exitCode = runProgram([&] {
        QTimer::singleShot(0, m_form.get(), [&] {
            clickedDuringDraw = m_form->isDrawing();
            QTest::mouseClick(exitFace, Qt::LeftButton);
        });
        m_form->newSerie();
    });
    // 0: the program ended by itself, not through the watchdog.
    QCOMPARE(exitCode, 0);
    QVERIFY(clickedDuringDraw);
    // The interrupted draw still reports that it finished, once.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!m_form->isDrawing());
    QVERIFY(!m_form->isVisible());
    // The draw stopped at once: the second row was never shown.
    QVERIFY(firstOfSecond->text().isEmpty());
    // Nothing runs after closing: a further New Serie is ignored.
    m_form->newSerie();
    QCOMPARE(finished.count(), 1);
}

void MainFormTest::shouldExitFromTheExitFace()
{
    FIND_CHILD(QWidget, exitFace, m_form.get(), QStringLiteral("Label7"));
    // The exit face alone ends the event loop, with code 0.
    const int exitCode = runProgram([exitFace] { QTest::mouseClick(exitFace, Qt::LeftButton); });
    QCOMPARE(exitCode, 0);
    QVERIFY(!m_form->isVisible());
}

// QTEST_MAIN builds the QApplication, calling initMain() first, and then runs every private slot
// in declaration order.
QTEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
