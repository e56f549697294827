// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/exclusionfile.h"
#include "core/files/languagefile.h"
#include "core/files/settingsfile.h"
#include "core/history/historyfile.h"
#include "core/program/exclusiontexts.h"
#include "core/program/site.h"
#include "support/findchild.h"
#include "support/messagecatcher.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/dialogs/excludedialog.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Drives the main window's list of numbers to leave out under Qt Test, end to end. Each test
// starts a fresh main window in its own working folder and opens the dialog through its menu
// action. A zero-delay timer then types and clicks inside the dialog, and the test checks the list
// file, the window's note, the history records and the numbers the draws show. Other tests pair
// the list with condition sets, checking that the dialog, the conditions dialog and the draw
// refuse the same impossible combinations, in the language named by the settings. The macro lets
// Mode values travel through the data rows read with QFETCH.
Q_DECLARE_METATYPE(Mode)

// Options > Numbers to leave out: its dialog through its controls, the note
// in the main window, and the draws with a list in force.
class ExcludeDialogTest : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it builds the application object, and Qt requires
    // AA_ShareOpenGLContexts to be set before that point.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around every test function, and around each data row of a
    // data-driven one, so every case gets a new folder and a new window.
    void init();
    void cleanup();

    void shouldSaveTheListAndShowTheNote();
    void shouldOpenWithTheListAndKeepItOnCancel();
    // Qt Test pairs each slot ending in _data with the slot of the same name before it, running
    // that slot once for each row added here.
    void shouldNameWhatItCannotReadAndStayOpen_data();
    void shouldNameWhatItCannotReadAndStayOpen();
    void shouldRefuseAListTheConditionsCannotBeDrawnWith();
    void shouldRefuseAListThatLeavesEveryDrawTooUnlikely();
    void shouldStartWithoutAWordFromABadFile_data();
    void shouldStartWithoutAWordFromABadFile();
    void shouldNeverShowANumberLeftOut_data();
    void shouldNeverShowANumberLeftOut();
    void shouldRefuseDrawsTheListMakesImpossible_data();
    void shouldRefuseDrawsTheListMakesImpossible();
    void shouldRefuseConditionsTheListMakesImpossible();
    void shouldSpeakTheLanguageOfTheFile();
    void shouldIgnoreTheEntryDuringADraw();

private:
    // Runs `inDialog` on the dialog once the menu entry has opened it.
    void openDialog(const std::function<void(ExcludeDialog *)> &inDialog);
    QList<int> shownNumbers() const;
    void writeList(const QByteArray &contents) { writeFile(ExclusionFile::path(), contents); }
    void restart() { startMainWindow(m_form); }

    // Declared before m_form, so by default the window would be destroyed before its folder;
    // cleanup keeps that order explicitly.
    std::unique_ptr<WorkingFolder> m_folder;
    SplashCloser m_splashCloser;
    std::unique_ptr<MainForm> m_form;
};

void ExcludeDialogTest::initTestCase()
{
    // Points the site's home address at the loopback interface once for the whole run, so that no
    // test contacts an outside server.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void ExcludeDialogTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    // The folder must be the current directory, because the mkdir below and the relative file
    // paths resolve against it.
    QVERIFY(m_folder->isCurrent());
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    // Every test begins from a main window started inside this empty folder, with only a config
    // directory present.
    restart();
}

void ExcludeDialogTest::cleanup()
{
    // The window is released first, so that it is gone before the folder it reads and writes is
    // removed.
    m_form.reset();
    m_folder.reset();
}

void ExcludeDialogTest::openDialog(const std::function<void(ExcludeDialog *)> &inDialog)
{
    // FIND_CHILD is used throughout as a declaration of a pointer named by its second argument,
    // looked up by object name under the given parent.
    FIND_CHILD(QAction, entry, m_form.get(), QStringLiteral("mnuExclude"));
    bool ran = false;
    // The dialog is modal, so trigger() below does not return until it closes. This zero-delay
    // timer fires inside the dialog's own event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, m_form.get(), [&] {
        auto *dialog = qobject_cast<ExcludeDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("frmExclude"));
        QCOMPARE(dialog->parentWidget(), m_form.get());
        // ran is set only after the identity checks pass. The check after trigger() therefore
        // fails if the timer never fired or the dialog was not the expected one.
        ran = true;
        inDialog(dialog);
        // Whatever the check did, the dialog must not stay open.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Returns once the dialog has closed, so the checks that callers make after openDialog see
    // whatever the dialog saved.
    entry->trigger();
    QVERIFY(ran);
}

QList<int> ExcludeDialogTest::shownNumbers() const
{
    // The numbers of both rows and both Jolly balls that hold one.
    QList<int> numbers;
    // Each label that holds text adds one number. With three numbers drawn per row and a Jolly
    // shown, three labels per row plus the two Jolly labels give 8 numbers; a refused draw leaves
    // every label empty and gives an empty list.
    for (const int index : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15}) {
        const auto *label = m_form->findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(index));
        if (label && !label->text().isEmpty())
            numbers << label->text().toInt();
    }
    return numbers;
}

void ExcludeDialogTest::shouldSaveTheListAndShowTheNote()
{
    FIND_CHILD(QLabel, note, m_form.get(), QStringLiteral("lblExclude"));
    QVERIFY(!note->isVisible());
    QSignalSpy draws(m_form.get(), &MainForm::drawFinished);
    openDialog([](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        FIND_CHILD(QPushButton, save, dialog, QStringLiteral("cmdSave"));
        QCOMPARE(box->text(), QString());
        // The saved form below shows how the input is normalised: the comma is accepted, the
        // reversed range 45-40 becomes 40-45, the second 13 is dropped and the entries are sorted.
        QTest::keyClicks(box, QStringLiteral("45-40, 13 17 13"));
        save->click();
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(readFile(ExclusionFile::path()), QByteArray("13 17 40-45\r\n"));
    // The list is kept in its own file and is not written into the settings.
    QVERIFY(!readFile(SettingsFile::path()).contains("13 17"));
    QCOMPARE(m_form->numbersLeftOut().text(), QStringLiteral("13 17 40-45"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Left out: 13 17 40-45"));
    QCOMPARE(note->accessibleName(), QStringLiteral("Numbers left out"));
    QCOMPARE(note->accessibleDescription(), QStringLiteral("13 17 40-45"));
    // The dialog closed into a draw without the numbers left out; the
    // history says how many of 1..49 were.
    QCOMPARE(draws.count(), 1);
    for (const int n : shownNumbers())
        QVERIFY2(n != 13 && n != 17 && (n < 40 || n > 45), qPrintable(QString::number(n)));
    const HistoryRead history = readHistory();
    // One draw adds two records here, just as 40 draws add 80 records in a later test.
    QCOMPARE(history.records.size(), 2);
    // 8 is the count left out: 13 and 17, plus the six numbers 40 to 45.
    QCOMPARE(history.records[0].leftOut, 8);

    // An empty list: nothing left out, the note hidden, the file empty.
    openDialog([](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        QCOMPARE(box->text(), QStringLiteral("13 17 40-45"));
        box->clear();
        // Return saves the same way the Save button does, here with an empty box.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(readFile(ExclusionFile::path()), QByteArray());
    QVERIFY(m_form->numbersLeftOut().isEmpty());
    QVERIFY(!note->isVisible());
    // The draw that follows the empty list records that nothing was left out.
    QCOMPARE(readHistory().records.last().leftOut, 0);
}

void ExcludeDialogTest::shouldOpenWithTheListAndKeepItOnCancel()
{
    // The list file is read when the window starts, so the window is restarted after the file is
    // written.
    writeList("7 9-11\r\n");
    restart();
    FIND_CHILD(QLabel, note, m_form.get(), QStringLiteral("lblExclude"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Left out: 7 9-11"));
    QSignalSpy draws(m_form.get(), &MainForm::drawFinished);
    openDialog([](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        FIND_CHILD(QPushButton, cancel, dialog, QStringLiteral("cmdCancel"));
        QCOMPARE(box->text(), QStringLiteral("7 9-11"));
        // Text typed before Cancel must leave both the file and the list in force untouched.
        box->setText(QStringLiteral("1-30"));
        cancel->click();
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(readFile(ExclusionFile::path()), QByteArray("7 9-11\r\n"));
    QCOMPARE(m_form->numbersLeftOut().text(), QStringLiteral("7 9-11"));
    QCOMPARE(note->text(), QStringLiteral("Left out: 7 9-11"));
    // Escape closes it unsaved as well; a draw follows either way.
    openDialog([](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        box->setText(QStringLiteral("1-30"));
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(readFile(ExclusionFile::path()), QByteArray("7 9-11\r\n"));
    // One draw after each of the two closes, although neither of them saved.
    QCOMPARE(draws.count(), 2);
}

void ExcludeDialogTest::shouldNameWhatItCannotReadAndStayOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // The message quotes only the token that failed, not the whole input.
    QTest::newRow("a word") << "13 abc 17" << "This could not be read as a number or a range: abc";
    QTest::newRow("an open range") << "13 40-" << "This could not be read as a number or a range: 40-";
    // The whole range is quoted, because its upper end lies outside the signed 16-bit range named
    // in the message.
    QTest::newRow("beyond 16 bits") << "1-2000000000"
                                    << "Every number must lie between -32768 and 32767: 1-2000000000";
}

void ExcludeDialogTest::shouldNameWhatItCannotReadAndStayOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    writeList("5\r\n");
    restart();
    openDialog([&](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        FIND_CHILD(QPushButton, save, dialog, QStringLiteral("cmdSave"));
        box->setText(typed);
        {
            // The catcher lives only within this block, so it stops catching before the mended
            // list is saved. QTRY_COMPARE keeps processing events until the message has arrived.
            MessageCatcher catcher;
            save->click();
            QTRY_COMPARE(catcher.texts(), QStringList{message});
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(box->text(), typed);
        // A refused list leaves the file exactly as it was before.
        QCOMPARE(readFile(ExclusionFile::path()), QByteArray("5\r\n"));
        // Mended, it saves.
        box->setText(QStringLiteral("6"));
        save->click();
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(readFile(ExclusionFile::path()), QByteArray("6\r\n"));
}

void ExcludeDialogTest::shouldRefuseAListTheConditionsCannotBeDrawnWith()
{
    ConditionSet set;
    set.mode = Mode::MustContain;
    set.RequiredNumber1 = QStringLiteral("13");
    set.ExtractCount = QStringLiteral("6");
    // 13 must be in every draw; both lists tried below leave 13 out, so each is refused.
    m_form->applyConditions(set);
    openDialog([](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        FIND_CHILD(QPushButton, save, dialog, QStringLiteral("cmdSave"));
        for (const char *list : {"10-15", "8-49"}) {
            box->setText(QString::fromLatin1(list));
            MessageCatcher catcher;
            save->click();
            // Each attempt gets its own catcher, so each one must raise exactly one message.
            QTRY_COMPARE(catcher.texts().size(), 1);
            QVERIFY(dialog->isVisible());
        }
        // Nothing was saved before this point, and no refusal creates the file.
        QVERIFY(!QFileInfo::exists(ExclusionFile::path()));
    });
    QVERIFY(m_form->numbersLeftOut().isEmpty());
}

void ExcludeDialogTest::shouldRefuseAListThatLeavesEveryDrawTooUnlikely()
{
    // Only even numbers of 1-90, six shown: with 2 to 70 left out, ten even
    // numbers are left of 55, and a draw would take millions of attempts.
    // The dialog refuses the list with the words the conditions dialog has
    // for the same case, before anything is kept; 2 to 20 left out is drawn.
    ConditionSet set;
    set.mode = Mode::OnlyEven;
    set.HighBound = QStringLiteral("90");
    set.ExtractCount = QStringLiteral("6");
    m_form->applyConditions(set);
    QString evenTo70;
    for (int n = 2; n <= 70; n += 2)
        evenTo70 += QString::number(n) + u' ';
    evenTo70 = evenTo70.trimmed();
    // The expected words come from the form's own error texts, the same source the conditions
    // dialog uses for this case.
    const QString tooUnlikely = m_form->state().ErrorText.message(Message::TooUnlikely);

    QStringList refusals;
    openDialog([&](ExcludeDialog *dialog) {
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        FIND_CHILD(QPushButton, save, dialog, QStringLiteral("cmdSave"));
        box->setText(evenTo70);
        MessageCatcher catcher;
        save->click();
        QTRY_COMPARE(catcher.texts().size(), 1);
        refusals = catcher.texts();
        QVERIFY(dialog->isVisible());
        QCOMPARE(box->text(), evenTo70);
        QVERIFY(!QFileInfo::exists(ExclusionFile::path()));
        box->setText(QStringLiteral("2 4 6 8 10 12 14 16 18 20"));
        save->click();
        // The count stays at 1: the second save raises no new message and closes the dialog.
        QCOMPARE(catcher.texts().size(), 1);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(refusals, QStringList{tooUnlikely});
    QCOMPARE(readFile(ExclusionFile::path()), QByteArray("2 4 6 8 10 12 14 16 18 20\r\n"));

    // The conditions dialog, with that list in force, says the same.
    writeList(evenTo70.toUtf8());
    restart();
    // The conditions dialog is built on the stack and never shown. Its frame is filled, and
    // saveAndExit is called directly, just as its save would run.
    ConditionsDialog dialog(m_form->state(), m_form.get());
    ConditionSet inDialog = dialog.frame()->conditions();
    inDialog.mode = Mode::OnlyEven;
    inDialog.LowBound = QStringLiteral("1");
    inDialog.HighBound = QStringLiteral("90");
    inDialog.ExtractCount = QStringLiteral("6");
    dialog.frame()->setConditions(inDialog);
    MessageCatcher catcher;
    dialog.saveAndExit();
    QCOMPARE(catcher.texts(), refusals);
    // The refusal comes before anything is written, so the settings file is never created.
    QVERIFY(!QFileInfo::exists(SettingsFile::path()));
}

void ExcludeDialogTest::shouldStartWithoutAWordFromABadFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("binary") << "binary";
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("too large") << "large";
}

void ExcludeDialogTest::shouldStartWithoutAWordFromABadFile()
{
    // No message at start, nothing left out, the draw as ever; the dialog
    // shows the text to mend.
    QFETCH(QString, kind);
    if (kind == u"garbage")
        writeList("13 17 4O\r\n");
    else if (kind == u"binary")
        writeList(randomBytes(2000, 5));
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(ExclusionFile::path()));
    else
        writeList(QByteArray(ExclusionFile::kSizeLimit + 1, '1'));
    MessageCatcher catcher;
    // The catcher is created before the restart, so any message raised while the file is read at
    // start is caught.
    restart();
    QVERIFY(m_form->numbersLeftOut().isEmpty());
    FIND_CHILD(QLabel, note, m_form.get(), QStringLiteral("lblExclude"));
    QVERIFY(!note->isVisible());
    m_form->newSerie();
    // The default draw fills all 14 labels, which shows that the unreadable file did not restrict
    // it.
    QCOMPARE(shownNumbers().size(), 14);
    QCOMPARE(catcher.messages, QStringList());
    // Only readable text comes back in the box to be mended.
    if (kind == u"garbage") {
        openDialog([](ExcludeDialog *dialog) {
            FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
            QCOMPARE(box->text(), QStringLiteral("13 17 4O"));
        });
    }
}

void ExcludeDialogTest::shouldNeverShowANumberLeftOut_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("jolly");
    QTest::newRow("no conditions") << Mode::NoConditions << true;
    QTest::newRow("no conditions, colour") << Mode::NoConditions << false;
    QTest::newRow("must contain") << Mode::MustContain << true;
    QTest::newRow("by name") << Mode::ByName << true;
    QTest::newRow("only even") << Mode::OnlyEven << true;
    QTest::newRow("only odd") << Mode::OnlyOdd << true;
}

void ExcludeDialogTest::shouldNeverShowANumberLeftOut()
{
    QFETCH(Mode, mode);
    QFETCH(bool, jolly);
    // 1..20 less eleven numbers: nine left, the fewest a Jolly leaves room for.
    writeList("1 2 5-8 13 17 18 19 20\r\n");
    restart();
    ConditionSet set;
    set.mode = mode;
    set.LowBound = QStringLiteral("1");
    set.HighBound = QStringLiteral("20");
    set.ExtractCount = QStringLiteral("3");
    // Required number and name word are set in every row; each mode reads only the field it uses.
    set.RequiredNumber1 = QStringLiteral("9");
    set.NameWord = QStringLiteral("Anna");
    // With the random colour instead of a Jolly, the two Jolly labels stay empty, so 6 numbers are
    // shown instead of 8.
    set.seventhBall = jolly ? SeventhBall::ShowJolly : SeventhBall::ShowRandomColor;
    m_form->applyConditions(set);
    const Exclusions &leftOut = m_form->numbersLeftOut();
    QList<int> first;
    for (int draw = 0; draw < 40; ++draw) {
        MessageCatcher catcher;
        m_form->newSerie();
        QCOMPARE(catcher.messages, QStringList());
        const QList<int> shown = shownNumbers();
        QCOMPARE(shown.size(), jolly ? 8 : 6);
        for (const int n : shown)
            QVERIFY2(n >= 1 && n <= 20 && !leftOut.contains(n), qPrintable(QString::number(n)));
        // Drawing by name repeats the same numbers for the same name, so every draw must match the
        // first.
        if (mode == Mode::ByName) {
            if (draw == 0)
                first = shown;
            QCOMPARE(shown, first);
        }
    }
    const HistoryRead history = readHistory();
    // 40 draws at two records each.
    QCOMPARE(history.records.size(), 80);
    for (const HistoryRecord &record : history.records)
        QCOMPARE(record.leftOut, 11);
}

void ExcludeDialogTest::shouldRefuseDrawsTheListMakesImpossible_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("required");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<ExclusionText>("refusal");

    // 7-49 leaves only 1 to 6. 12-49 leaves five even numbers, 2 to 10. 11-49 leaves five odd
    // numbers, 1 to 9.
    QTest::newRow("six left") << Mode::NoConditions << "" << QByteArray("7-49") << ExclusionText::LeftTooSmall;
    QTest::newRow("required left out") << Mode::MustContain << "13" << QByteArray("13") << ExclusionText::RequiredLeftOut;
    QTest::newRow("too few even left") << Mode::OnlyEven << "" << QByteArray("12-49") << ExclusionText::TooFewEvenLeft;
    QTest::newRow("too few odd left") << Mode::OnlyOdd << "" << QByteArray("11-49") << ExclusionText::TooFewOddLeft;
}

void ExcludeDialogTest::shouldRefuseDrawsTheListMakesImpossible()
{
    // A hand-edited file can hold what the dialog refuses: the draw refuses
    // it then, in the language of the file, and shows nothing.
    QFETCH(Mode, mode);
    QFETCH(QString, required);
    QFETCH(QByteArray, list);
    QFETCH(ExclusionText, refusal);
    prepareWorkingFolder();
    // The settings text ends with the path of the Italian language file, so the messages follow
    // that file.
    writeFile(SettingsFile::path(), "0\r\n0\r\n1\r\n0\r\n0\r\n\r\n\r\n\r\n49\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\Italiano.lng\r\n");
    writeList(list);
    restart();
    ConditionSet set = m_form->conditions();
    set.mode = mode;
    set.RequiredNumber1 = required;
    m_form->applyConditions(set);
    const ExclusionTexts italian(ReadLanguageFile(QStringLiteral("languages\\Italiano.lng")).exclusions);
    MessageCatcher catcher;
    m_form->newSerie();
    QCOMPARE(catcher.texts(), QStringList{italian.text(refusal)});
    // The Italian words differ from the default texts, so the comparison above could not pass on
    // default words.
    QVERIFY(catcher.texts()[0] != ExclusionTexts().text(refusal));
    QCOMPARE(shownNumbers(), QList<int>());
    // A refused draw writes no history at all.
    QVERIFY(!QFileInfo::exists(historyPath()));
}

void ExcludeDialogTest::shouldRefuseConditionsTheListMakesImpossible()
{
    // The conditions dialog refuses what the draw would refuse with the
    // list in force, and keeps nothing.
    writeList("13\r\n");
    restart();
    ConditionsDialog dialog(m_form->state(), m_form.get());
    ConditionSet set = dialog.frame()->conditions();
    set.mode = Mode::MustContain;
    set.RequiredNumber1 = QStringLiteral("13");
    set.ExtractCount = QStringLiteral("6");
    dialog.frame()->setConditions(set);
    MessageCatcher catcher;
    dialog.saveAndExit();
    // Without a language file, the refusal uses the default texts.
    QCOMPARE(catcher.texts(), QStringList{ExclusionTexts().text(ExclusionText::RequiredLeftOut)});
    QVERIFY(!QFileInfo::exists(SettingsFile::path()));
    // 14 is not left out: saved.
    set.RequiredNumber1 = QStringLiteral("14");
    dialog.frame()->setConditions(set);
    dialog.saveAndExit();
    // Still one message: the second save raised none.
    QCOMPARE(catcher.texts().size(), 1);
    QVERIFY(QFileInfo::exists(SettingsFile::path()));
}

void ExcludeDialogTest::shouldSpeakTheLanguageOfTheFile()
{
    prepareWorkingFolder();
    writeFile(SettingsFile::path(), "0\r\n0\r\n1\r\n0\r\n0\r\n\r\n\r\n\r\n49\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\Italiano.lng\r\n");
    writeList("13 17\r\n");
    restart();
    FIND_CHILD(QAction, entry, m_form.get(), QStringLiteral("mnuExclude"));
    FIND_CHILD(QLabel, note, m_form.get(), QStringLiteral("lblExclude"));
    // The & marks the mnemonic letter in the menu text.
    QCOMPARE(entry->text(), QStringLiteral("Numeri da &escludere..."));
    QCOMPARE(note->text(), QStringLiteral("Esclusi: 13 17"));
    QCOMPARE(note->accessibleName(), QStringLiteral("Numeri esclusi"));
    openDialog([](ExcludeDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Numeri da escludere"));
        FIND_CHILD(QLineEdit, box, dialog, QStringLiteral("txtExclude"));
        QCOMPARE(box->accessibleName(), QStringLiteral("Numeri da non proporre mai:"));
        FIND_CHILD(QLabel, save, dialog, QStringLiteral("lblSave"));
        QCOMPARE(save->text(), QStringLiteral("Salva ed esci"));
        box->setText(QStringLiteral("x"));
        MessageCatcher catcher;
        // The keypad Enter key saves like Return; the unreadable x keeps the dialog open with the
        // Italian message.
        QTest::keyClick(box, Qt::Key_Enter);
        QTRY_COMPARE(catcher.texts(), QStringList{QStringLiteral("Questo non si può leggere come numero o intervallo: x")});
    });
}

void ExcludeDialogTest::shouldIgnoreTheEntryDuringADraw()
{
    // Even numbers over a wide range take many attempts: the entry chosen
    // while they are shown opens no dialog, and the draw runs to its end.
    ConditionSet set;
    set.mode = Mode::OnlyEven;
    // Only even numbers up to 60 leave few candidates per attempt, so the draw takes long enough
    // for the poke timer to fire while it runs.
    set.HighBound = QStringLiteral("60");
    set.ExtractCount = QStringLiteral("6");
    m_form->applyConditions(set);
    FIND_CHILD(QAction, entry, m_form.get(), QStringLiteral("mnuExclude"));
    int triedDuringDraw = 0;
    bool opened = false;
    // A dialog that did open is closed again by a timer of its own (the
    // poke's does not fire while its handler waits), so that the test fails
    // rather than waits.
    QTimer closer;
    connect(&closer, &QTimer::timeout, m_form.get(), [&] {
        if (auto *dialog = qobject_cast<ExcludeDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    closer.start(5);
    QTimer poke;
    connect(&poke, &QTimer::timeout, m_form.get(), [&] {
        // Acts only while a draw is running, and stops once a dialog has been seen.
        if (!m_form->isDrawing() || opened)
            return;
        ++triedDuringDraw;
        // Timers fire while newSerie runs only because the draw processes events, so the entry is
        // triggered in the middle of the draw.
        entry->trigger();
    });
    QSignalSpy finished(m_form.get(), &MainForm::drawFinished);
    poke.start(0);
    // Returns only when the draw is done, after which the poke timer is stopped.
    m_form->newSerie();
    poke.stop();
    QVERIFY(triedDuringDraw > 0);
    QVERIFY(!opened);
    // The entry neither stopped the draw nor started a second one.
    QCOMPARE(finished.count(), 1);
    // No dialog was opened, so no list was saved.
    QVERIFY(!QFileInfo::exists(ExclusionFile::path()));
}

QTEST_MAIN(ExcludeDialogTest)
#include "tst_excludedialog.moc"
