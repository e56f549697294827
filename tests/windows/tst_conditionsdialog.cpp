// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/settingsfile.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "support/findchild.h"
#include "support/messagecatcher.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/shapewidget.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/main/mainform.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Registers Mode with the meta-type system so it can be a column in data-driven rows.
Q_DECLARE_METATYPE(Mode)

namespace {

// Raw bytes, so comparisons also catch changes in line breaks and encoding.
QByteArray settingsBytes()
{
    return readFile(SettingsFile::path());
}

// SettingsFile::write returns an empty string on success. Anything else fails the test with the
// returned text shown.
void writeSettings(const ConditionSet &set)
{
    QCOMPARE(SettingsFile::write(SettingsFile::path(), set, QStringLiteral("languages\\English.lng")), QString());
}

// The lines of the settings file for the dialog's initial values, no language.
QStringList initialLines()
{
    // Index n+4 holds the text of box n: 5 and 6 the required numbers, 7 the name, 8 the high
    // bound, 9 the low bound and 10 the count. Indexes 0 to 4 are the five mode lines, and 13 is
    // the empty language line.
    return {"0", "0", "1", "0", "0", "", "", "", "49", "1", "1", "1", "0", ""};
}

// Drops text on a box as a drag from another program does.
void dropText(QWidget *target, const QString &text)
{
    // Sends enter, move and drop in the order a real drag does. The box must accept both the enter
    // and the drop, or the test fails there.
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

// Each test gets a new working folder with an empty config folder and a state whose first three
// error texts are E1 to E3. Those error texts let expected messages be written out in full.
class ConditionsDialogTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldOpenWithTheDefaultsWithoutAFile();
    void shouldLoadTheSettingsFile();
    void shouldShowTheBoxesOfTheSelectedMode_data();
    void shouldShowTheBoxesOfTheSelectedMode();
    void shouldShowTheBoxesOfTheLastSelectedMode_data();
    void shouldShowTheBoxesOfTheLastSelectedMode();
    void shouldKeepLineBreaksOutOfTheFile_data();
    void shouldKeepLineBreaksOutOfTheFile();
    void shouldTypeOnAfterAPastedBreak_data();
    void shouldTypeOnAfterAPastedBreak();
    void shouldCheckBeforeSaving_data();
    void shouldCheckBeforeSaving();
    void shouldShowBlanksWithoutErrorTexts();
    void shouldCloseWithoutWriting_data();
    void shouldCloseWithoutWriting();
    void shouldStayOpenWhenTheFileCannotBeWritten();
    void shouldGiveHoverFeedback();
    void shouldShowTheSeventhBallColours();
    void shouldFollowTheTabOrder();
    void shouldApplyTheDialogTexts();
    void shouldKeepErrorTextsAcrossLanguages();
    void shouldWordProgramMessagesFromTheFile();
    void shouldDrawUnderTheSavedConditions();
    void shouldDrawAgainAfterExit();

private:
    void openDialog();
    QString caption(const QString &name) const;
    QLineEdit *text(int number) const { return m_dialog->frame()->textBox(number); }

    std::unique_ptr<WorkingFolder> m_folder;
    // A member, so it closes the splash for every test that starts a MainForm.
    SplashCloser m_splashCloser;
    ProgramState m_state;
    std::unique_ptr<ConditionsDialog> m_dialog;
};

void ConditionsDialogTest::initTestCase()
{
    // The news panel loads from a loopback port where nothing listens: it
    // fails at once, and no test reaches beyond this machine.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void ConditionsDialogTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    m_state = ProgramState();
    // Short error texts make messages easy to spell out, as in "E2 1 E3 49" for a required number
    // outside 1 to 49.
    m_state.ErrorText.set(1, QStringLiteral("E1"));
    m_state.ErrorText.set(2, QStringLiteral("E2"));
    m_state.ErrorText.set(3, QStringLiteral("E3"));
}

void ConditionsDialogTest::cleanup()
{
    m_dialog.reset();
    m_folder.reset();
}

void ConditionsDialogTest::openDialog()
{
    // The dialog reads the settings file and the language file when built, so each test writes
    // those files before calling this.
    m_dialog = std::make_unique<ConditionsDialog>(m_state);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void ConditionsDialogTest::shouldOpenWithTheDefaultsWithoutAFile()
{
    openDialog();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Condition form"));
    QCOMPARE(m_dialog->size(), QSize(596, 330));
    // With no settings file, the dialog starts from ConditionSet::dialogDefaults.
    QCOMPARE(m_dialog->frame()->conditions(), ConditionSet::dialogDefaults());
    // The box rule has not run yet: all three boxes are shown.
    for (const int n : {1, 2, 3})
        QVERIFY(text(n)->isVisible());
    // Before any language text is applied, both faces show the same built-in caption.
    for (const char *face : {"Label4", "Label7"}) {
        FIND_CHILD(QLabel, label, m_dialog.get(), QString::fromLatin1(face));
        QCOMPARE(label->text(), QStringLiteral("Label4"));
    }
}

void ConditionsDialogTest::shouldLoadTheSettingsFile()
{
    ConditionSet set;
    set.mode = Mode::ByName;
    // A comma, quotes, a trailing space and a non-ASCII letter must all survive the round trip
    // through the file.
    set.NameWord = QString::fromUtf8("Zoë, \"the\" one ");
    set.LowBound = QStringLiteral("-5");
    set.HighBound = QStringLiteral("99999"); // longer than a box takes when typed
    set.ExtractCount = QStringLiteral("4");
    set.seventhBall = SeventhBall::ShowRandomColor;
    writeSettings(set);
    openDialog();
    QCOMPARE(m_dialog->frame()->conditions(), set);
    // ByName shows only the name box.
    QVERIFY(!text(1)->isVisible() && !text(2)->isVisible() && text(3)->isVisible());
    QCOMPARE(text(4)->text(), QStringLiteral("99999"));

    // Typing is limited to two characters; a longer loaded text may shrink.
    text(5)->clear();
    // Typing stops at two characters, so 123 becomes 12. The loaded 99999 in box 4 is not cut to
    // fit, and one Backspace leaves 9999.
    QTest::keyClicks(text(5), QStringLiteral("123"));
    QCOMPARE(text(5)->text(), QStringLiteral("12"));
    text(4)->setFocus();
    text(4)->end(false);
    QTest::keyClick(text(4), Qt::Key_Backspace);
    QCOMPARE(text(4)->text(), QStringLiteral("9999"));
}

void ConditionsDialogTest::shouldShowTheBoxesOfTheSelectedMode_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<bool>>("shown");

    // The option index selects a mode. Each row lists whether boxes 1 to 3 are shown.
    QTest::newRow("must contain") << 0 << QList<bool>{true, true, false};
    QTest::newRow("by name") << 1 << QList<bool>{false, false, true};
    QTest::newRow("no conditions") << 2 << QList<bool>{false, false, false};
    QTest::newRow("only even") << 3 << QList<bool>{false, false, false};
    QTest::newRow("only odd") << 4 << QList<bool>{false, false, false};
}

void ConditionsDialogTest::shouldShowTheBoxesOfTheSelectedMode()
{
    QFETCH(int, option);
    QFETCH(QList<bool>, shown);
    openDialog();
    // The hidden boxes get texts before the mode changes, to show that hiding keeps them.
    text(1)->setText(QStringLiteral("7"));
    text(3)->setText(QStringLiteral("ANNA"));
    // ballOption(1) belongs to a separate group, so the mode clicks must leave it checked, giving
    // ShowRandomColor.
    QTest::mouseClick(m_dialog->frame()->ballOption(1), Qt::LeftButton);
    QTest::mouseClick(m_dialog->frame()->modeOption(option), Qt::LeftButton);
    // Clicking the selected option keeps it, and the seventh-ball options
    // form a choice of their own.
    QTest::mouseClick(m_dialog->frame()->modeOption(option), Qt::LeftButton);
    // The order of modeOption indexes, from 0 to 4.
    constexpr Mode modes[5] = {Mode::MustContain, Mode::ByName, Mode::NoConditions, Mode::OnlyEven, Mode::OnlyOdd};
    QCOMPARE(m_dialog->frame()->conditions().mode, modes[option]);
    QCOMPARE(m_dialog->frame()->conditions().seventhBall, SeventhBall::ShowRandomColor);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(text(n)->isVisible(), shown[n - 1]);
    // Hidden boxes keep their texts, which are saved unchecked.
    QCOMPARE(text(1)->text(), QStringLiteral("7"));
    QCOMPARE(text(3)->text(), QStringLiteral("ANNA"));
}

void ConditionsDialogTest::shouldShowTheBoxesOfTheLastSelectedMode_data()
{
    // With two mode lines holding 1, the later one wins: 1 and 2 give option 1, by name.
    QTest::addColumn<QList<int>>("ones"); // the mode lines holding "1"
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<bool>>("shown");

    QTest::newRow("must contain, then by name") << QList<int>{1, 2} << 1 << QList<bool>{false, false, true};
    QTest::newRow("must contain, then only even") << QList<int>{1, 4} << 3 << QList<bool>{false, false, false};
    QTest::newRow("by name, then no conditions") << QList<int>{2, 3} << 2 << QList<bool>{false, false, false};
}

void ConditionsDialogTest::shouldShowTheBoxesOfTheLastSelectedMode()
{
    QFETCH(QList<int>, ones);
    QFETCH(int, option);
    QFETCH(QList<bool>, shown);
    QStringList lines = initialLines();
    for (int line = 1; line <= 5; ++line)
        lines[line - 1] = ones.contains(line) ? QStringLiteral("1") : QStringLiteral("0");
    lines[7] = QStringLiteral("ANNA");
    // Every line ends in CR LF, the last one included, as the file format has it.
    writeFile(SettingsFile::path(), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    openDialog();
    // Exactly one mode option ends up checked.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_dialog->frame()->modeOption(i)->isChecked(), i == option);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(text(n)->isVisible(), shown[n - 1]);
}

void ConditionsDialogTest::shouldKeepLineBreaksOutOfTheFile_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");

    // Vertical tab, form feed, NEL, line separator and paragraph separator, each of which must
    // become a space like CR LF does.
    const QString others = QStringLiteral("A\vB\fC") + QChar(0x85) + u'D' + QChar(0x2028) + u'E' + QChar(0x2029) + u'F';
    const QString separator(QChar(0x2028));
    QTest::newRow("name pasted with LF") << 3 << 1 << "paste" << "ANNA\nSMITH" << "ANNA SMITH";
    QTest::newRow("name pasted with CR LF") << 3 << 1 << "paste" << "ANNA\r\nSMITH" << "ANNA SMITH";
    QTest::newRow("name pasted with the other breaks") << 3 << 1 << "paste" << others << "A B C D E F";
    // A break at the end of the pasted text is dropped rather than turned into a space. CR LF
    // counts as one break.
    QTest::newRow("name pasted from a cell") << 3 << 1 << "paste" << "ANNA SMITH\r\n" << "ANNA SMITH";
    // CRs at either end are dropped; the one in the middle becomes a space.
    QTest::newRow("name dropped with CR") << 3 << 1 << "drop" << "\rANNA\rSMITH\r" << "ANNA SMITH";
    QTest::newRow("name from an input method") << 3 << 1 << "input method" << "ANNA" + separator + "SMITH"
                                                << "ANNA SMITH";
    QTest::newRow("high bound pasted from a cell") << 4 << 2 << "paste" << "30\r\n" << "30";
    QTest::newRow("required number dropped from a cell") << 1 << 0 << "drop" << "7\n" << "7";
    // The low bound box takes two characters, so only 1 remains of the pasted text.
    QTest::newRow("low bound too long with a break inside") << 5 << 2 << "paste" << "1\r\n2" << "1";
    // A leading separator from an input method is dropped, leaving 5.
    QTest::newRow("count from an input method") << 6 << 2 << "input method" << separator + "5" << "5";
}

void ConditionsDialogTest::shouldKeepLineBreaksOutOfTheFile()
{
    QFETCH(int, box);
    QFETCH(int, option);
    QFETCH(QString, how);
    QFETCH(QString, given);
    QFETCH(QString, shown);
    openDialog();
    // Selects the mode whose boxes include the one under test, so that box is visible and its text
    // is saved.
    QTest::mouseClick(m_dialog->frame()->modeOption(option), Qt::LeftButton);
    QLineEdit *edit = text(box);
    edit->setFocus();
    // Selecting everything first makes the paste replace the box's text instead of adding to it.
    edit->selectAll();
    if (how == u"paste") {
        QApplication::clipboard()->setText(given);
        // The paste is only meaningful if the clipboard holds the breaks exactly as given.
        QCOMPARE(QApplication::clipboard()->text(), given);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else if (how == u"drop") {
        // The drop inserts at the drop point, so the box is emptied first.
        edit->clear();
        dropText(edit, given);
    } else {
        QInputMethodEvent typed;
        typed.setCommitString(given);
        QApplication::sendEvent(edit, &typed);
    }
    QCOMPARE(edit->text(), shown);

    FIND_CHILD(QWidget, saveFace, m_dialog.get(), QStringLiteral("Label4"));
    QTest::mouseClick(saveFace, Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    const QByteArray bytes = settingsBytes();
    // Fourteen lines, each ending in one CR LF: any break that leaked into a value would raise
    // these counts.
    QCOMPARE(bytes.count('\r'), 14);
    QCOMPARE(bytes.count('\n'), 14);
    QStringList expected = initialLines();
    // Clears the default mode line, index 2, and marks the chosen option's line.
    expected[2] = QStringLiteral("0");
    expected[option] = QStringLiteral("1");
    // Box n is stored at index n+4, so box 3, the name, goes to index 7.
    expected[box + 4] = shown;
    QCOMPARE(SettingsFile::readLines(SettingsFile::path()), expected);
}

void ConditionsDialogTest::shouldTypeOnAfterAPastedBreak_data()
{
    QTest::addColumn<int>("cursor"); // in "ANNA"
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typedOn"); // the box after a Y typed next

    // In the middle, both breaks become spaces, giving "AN X NA" with the cursor after the second
    // space; Y then gives "AN X YNA". At the start, the leading break is dropped, and at the end
    // the trailing one is.
    QTest::newRow("inside") << 2 << "\r\nX\r\n" << "AN X YNA";
    QTest::newRow("at the start") << 0 << "\nX\r\n" << "X YANNA";
    QTest::newRow("at the end") << 4 << "\u2028X\r\n" << "ANNA XY";
}

void ConditionsDialogTest::shouldTypeOnAfterAPastedBreak()
{
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, typedOn);
    openDialog();
    QLineEdit *name = text(3);
    name->setText(QStringLiteral("ANNA"));
    name->setFocus();
    name->setCursorPosition(cursor);
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(name, QKeySequence::Paste);
    QTest::keyClicks(name, QStringLiteral("Y"));
    QCOMPARE(name->text(), typedOn);
}

void ConditionsDialogTest::shouldCheckBeforeSaving_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("boxes"); // Text1 .. Text6
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");

    // The boxes go in Text1 to Text6 order: two required numbers, name, high bound, low bound,
    // count.
    const auto boxes = [](const char *r1, const char *r2, const char *name, const char *high, const char *low,
                          const char *count) {
        return QStringList{QString::fromUtf8(r1), QString::fromUtf8(r2), QString::fromUtf8(name),
                           QString::fromUtf8(high), QString::fromUtf8(low), QString::fromUtf8(count)};
    };
    QTest::newRow("valid") << Mode::NoConditions << boxes("", "", "", "49", "1", "6") << QStringList() << true;
    // A count of 0 warns with ERROR but still saves.
    QTest::newRow("count 0 warns and saves") << Mode::NoConditions << boxes("", "", "", "49", "1", "0")
                                             << QStringList{"ERROR"} << true;
    // Three numbers, 10 to 12, cannot supply 7: ERROR and E1 both appear and nothing is saved.
    QTest::newRow("count 7, range 10 to 12") << Mode::NoConditions << boxes("", "", "", "12", "10", "7")
                                             << QStringList{"ERROR", "E1"} << false;
    // The range must hold more numbers than are shown: 1 to 7 holds 7 and passes with 6, while 1
    // to 6 holds 6 and fails.
    QTest::newRow("range 1 to 7 passes") << Mode::NoConditions << boxes("", "", "", "7", "1", "6") << QStringList()
                                         << true;
    QTest::newRow("range 1 to 6 is too small") << Mode::NoConditions << boxes("", "", "", "6", "1", "6")
                                               << QStringList{"E1"} << false;
    QTest::newRow("range 49 to 1") << Mode::ByName << boxes("", "", "X", "1", "49", "6") << QStringList{"E1"}
                                   << false;
    // The message joins error text 2, the low bound, error text 3 and the high bound with spaces.
    QTest::newRow("required 50 outside 1 to 49") << Mode::MustContain << boxes("50", "", "", "49", "1", "6")
                                                 << QStringList{"E2 1 E3 49"} << false;
    // The bounds in the message are the ones typed, here -3 and 49.
    QTest::newRow("second required outside") << Mode::MustContain << boxes("7", "99", "", "49", "-3", "6")
                                             << QStringList{"E2 -3 E3 49"} << false;
    // An empty required box, 0 and negative numbers are not range-checked.
    QTest::newRow("required empty and 0") << Mode::MustContain << boxes("", "0", "", "49", "1", "6")
                                          << QStringList() << true;
    QTest::newRow("required below 0 unchecked") << Mode::MustContain << boxes("-5", "", "", "49", "1", "6")
                                                << QStringList() << true;
    QTest::newRow("other modes leave the boxes unchecked") << Mode::OnlyOdd << boxes("99", "77", "", "49", "1", "6")
                                                           << QStringList() << true;
    // 1 to 11 holds five even numbers, fewer than the six to show.
    QTest::newRow("too few even numbers") << Mode::OnlyEven << boxes("", "", "", "11", "1", "6")
                                          << QStringList{builtInText(Message::TooFewEven)} << false;
    QTest::newRow("two required, one shown") << Mode::MustContain << boxes("7", "12", "", "49", "1", "1")
                                             << QStringList{builtInText(Message::TooFewShown)} << false;
    QTest::newRow("two required, two shown") << Mode::MustContain << boxes("7", "12", "", "49", "1", "2")
                                             << QStringList() << true;
    QTest::newRow("five even numbers, five shown") << Mode::OnlyEven << boxes("", "", "", "11", "1", "5")
                                                   << QStringList() << true;
    // 99999 does not fit in 16 bits.
    QTest::newRow("bound beyond 16 bits") << Mode::NoConditions << boxes("", "", "", "99999", "1", "6")
                                          << QStringList{builtInText(Message::BoundTooLarge)} << false;
    // An empty name in ByName mode stops the save without any message.
    QTest::newRow("empty name stops silently") << Mode::ByName << boxes("", "", "", "49", "1", "6")
                                               << QStringList() << false;
    QTest::newRow("name in capitals") << Mode::ByName << boxes("", "", "Smith", "49", "1", "6") << QStringList()
                                      << true;
}

void ConditionsDialogTest::shouldCheckBeforeSaving()
{
    QFETCH(Mode, mode);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    openDialog();
    ConditionSet set;
    set.mode = mode;
    set.RequiredNumber1 = boxes[0];
    set.RequiredNumber2 = boxes[1];
    set.NameWord = boxes[2];
    set.HighBound = boxes[3];
    set.LowBound = boxes[4];
    set.ExtractCount = boxes[5];
    m_dialog->frame()->setConditions(set);
    // Set after the dialog opens; the saved file's language line must carry this path.
    m_state.LanguagePath = QStringLiteral("languages\\Italiano.lng");

    MessageCatcher catcher;
    FIND_CHILD(QWidget, saveFace, m_dialog.get(), QStringLiteral("Label4"));
    QTest::mouseClick(saveFace, Qt::LeftButton);
    QCOMPARE(catcher.texts(), messages);
    // Every caught message starts with the program name followed by a bar.
    for (const QString &message : catcher.messages)
        QVERIFY(message.startsWith(u"Drawlark|"));

    QCOMPARE(m_dialog->isVisible(), !saved);
    if (!saved) {
        // A failed check writes no file and leaves the boxes as they were set.
        QVERIFY(!QFile::exists(SettingsFile::path()));
        QCOMPARE(m_dialog->frame()->conditions(), set);
        return;
    }
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // The name is saved in capitals and the box shows it so.
    if (mode == Mode::ByName)
        set.NameWord = set.NameWord.toUpper();
    QCOMPARE(text(3)->text(), set.NameWord);
    QCOMPARE(settingsBytes(), SettingsFile::contents(set, m_state.LanguagePath));
}

void ConditionsDialogTest::shouldShowBlanksWithoutErrorTexts()
{
    // A state without error texts leaves blanks where they would stand, giving " 1  49".
    m_state = ProgramState();
    openDialog();
    ConditionSet set = ConditionSet::dialogDefaults();
    set.mode = Mode::MustContain;
    set.RequiredNumber1 = QStringLiteral("50");
    m_dialog->frame()->setConditions(set);
    MessageCatcher catcher;
    m_dialog->saveAndExit();
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral(" 1  49")});
}

void ConditionsDialogTest::shouldCloseWithoutWriting_data()
{
    QTest::addColumn<QString>("how");
    // Each row is one way to close the dialog, with the close box handled in the test body.
    QTest::newRow("Exit face") << "Label7";
    QTest::newRow("Exit button") << "Command4";
    QTest::newRow("close box") << "close";
}

void ConditionsDialogTest::shouldCloseWithoutWriting()
{
    QFETCH(QString, how);
    ConditionSet set = ConditionSet::dialogDefaults();
    set.NameWord = QStringLiteral("KEEP");
    writeSettings(set);
    const QByteArray before = settingsBytes();
    openDialog();
    // Edits that must not reach the file, since none of these ways saves.
    text(5)->setText(QStringLiteral("3"));
    QTest::mouseClick(m_dialog->frame()->modeOption(3), Qt::LeftButton);
    if (how == u"close") {
        m_dialog->close();
    } else {
        FIND_CHILD(QWidget, exit, m_dialog.get(), how);
        QTest::mouseClick(exit, Qt::LeftButton);
    }
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(settingsBytes(), before);
}

void ConditionsDialogTest::shouldStayOpenWhenTheFileCannotBeWritten()
{
    openDialog();
    // Removing config makes the write fail. The message must start with the built-in failure text
    // and name the absolute path.
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    text(3)->setText(QStringLiteral("abc"));
    const ConditionSet typed = m_dialog->frame()->conditions();
    MessageCatcher catcher;
    m_dialog->saveAndExit();
    QCOMPARE(catcher.texts().size(), 1);
    const QString message = catcher.texts().first();
    QVERIFY2(message.startsWith(builtInText(Message::SaveFailed)), qPrintable(message));
    QVERIFY2(message.contains(QDir::current().absoluteFilePath(SettingsFile::path())), qPrintable(message));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->frame()->conditions(), typed);
    // A failed save must not recreate the folder.
    QVERIFY(!QDir(QStringLiteral("config")).exists());
}

void ConditionsDialogTest::shouldGiveHoverFeedback()
{
    openDialog();
    // No colour, which no comparison below expects, for a shape that is missing.
    const auto fill = [this](const char *name) {
        const auto *shape = findChildOrFail<ShapeWidget>(m_dialog.get(), QString::fromLatin1(name), __FILE__, __LINE__);
        return shape ? shape->fillColor() : QColor();
    };
    FIND_CHILD(QWidget, saveFace, m_dialog.get(), QStringLiteral("Label4"));
    FIND_CHILD(QWidget, exitFace, m_dialog.get(), QStringLiteral("Label7"));
    FIND_CHILD(QWidget, frame, m_dialog.get(), QStringLiteral("Frame2"));
    const auto moveOver = [this](QWidget *w) { QTest::mouseMove(w, w->rect().center()); };

    moveOver(saveFace);
    // Hovering a face changes its shape's fill. Moving over controls and Frame2 keeps the hover
    // colours.
    QCOMPARE(fill("Shape5"), QColor(128, 128, 255));
    moveOver(exitFace);
    QCOMPARE(fill("Shape8"), QColor(255, 128, 128));
    // Controls change nothing.
    moveOver(text(4));
    moveOver(frame);
    moveOver(m_dialog->frame()->modeOption(0));
    QCOMPARE(fill("Shape5"), QColor(128, 128, 255));
    QCOMPARE(fill("Shape8"), QColor(255, 128, 128));
    // The frame's own background restores both.
    QTest::mouseMove(m_dialog->frame(), QPoint(300, 190));
    QCOMPARE(fill("Shape5"), QColor(0, 0, 128));
    QCOMPARE(fill("Shape8"), QColor(128, 0, 0));
}

void ConditionsDialogTest::shouldShowTheSeventhBallColours()
{
    // The swatches decode the numbers the draw stores (0x00BBGGRR), in the
    // order of its table: a swapped channel or a shifted index shows here.
    openDialog();
    // The expected colours in the order of the Shape3 indexes 0 to 5.
    const QColor expected[6] = {{0, 128, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {192, 0, 192}, {255, 128, 0}};
    for (int i = 0; i < 6; ++i) {
        FIND_CHILD(ShapeWidget, swatch, m_dialog.get(), QStringLiteral("Shape3(%1)").arg(i));
        QCOMPARE(swatch->fillColor(), expected[i]);
    }
}

void ConditionsDialogTest::shouldFollowTheTabOrder()
{
    openDialog();
    // The visible faces Label7 (Exit) and Label4 (Save and Exit) stand where
    // their push buttons out of sight stood.
    const QStringList order = {"Option2(1)", "Option2(0)", "Option1(4)", "Option1(3)", "Text5",
                               "Text4",      "Option1(2)", "Option1(1)", "Text3",      "Option1(0)",
                               "Text2",      "Text1",      "Text6",      "Label7",     "Label4"};
    // The focus chain, less the controls that take no focus.
    QStringList chain;
    FIND_CHILD(QWidget, first, m_dialog.get(), order.first());
    QWidget *w = first;
    // Walks the focus chain once round, back to the first widget, keeping only the names in order.
    // This skips controls that take no focus.
    do {
        if (order.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    QCOMPARE(chain, order);
    // The hidden push buttons must take no focus, or Tab would stop on controls the user cannot
    // see.
    for (const char *hidden : {"Command4", "Command5"}) {
        FIND_CHILD(QWidget, command, m_dialog.get(), QString::fromLatin1(hidden));
        QCOMPARE(command->focusPolicy(), Qt::NoFocus);
    }
}

// The caption of the dialog's control named name; an empty text when there is
// none, the test having failed with its name.
QString ConditionsDialogTest::caption(const QString &name) const
{
    // Tries label text, then button text, then group box title, since captions sit in all three
    // kinds.
    QObject *target = findChildOrFail<QObject>(m_dialog.get(), name, __FILE__, __LINE__);
    if (auto *label = qobject_cast<QLabel *>(target))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(target))
        return frame->title();
    return {};
}

void ConditionsDialogTest::shouldApplyTheDialogTexts()
{
    // The `*2` line belongs to another window. The `*T` lines give the title and the two frames,
    // the eleven `*3` rows give captions in order, and the `*E` lines give error texts.
    QByteArray file = "*2not the dialog's\r\n*TTitle\r\n*TFrame one\r\n*TFrame two\r\n";
    for (int k = 1; k <= 11; ++k)
        file += "*3row " + QByteArray::number(k) + "\r\n";
    file += "*Efirst\r\n*Esecond\r\n*Ethird\r\n";
    writeLanguage(QStringLiteral("Test"), file);
    m_state.LanguagePath = QStringLiteral("languages\\Test.lng");
    openDialog();

    // Row k of the `*3` lines goes to targets[k-1]; row 9 goes to Command5 and row 10 to Command4.
    const char *targets[11] = {"Label2(4)", "Label2(5)", "Label2(0)", "Label2(1)", "Label2(2)", "Label2(3)",
                               "Option2(0)", "Option2(1)", "Command5", "Command4", "Label2(7)"};
    for (int k = 0; k < 11; ++k)
        QCOMPARE(caption(QString::fromLatin1(targets[k])), QStringLiteral("row %1").arg(k + 1));
    // The faces copy the captions of Command5 and Command4, each with a leading CR.
    QCOMPARE(caption(QStringLiteral("Label4")), QStringLiteral("\rrow 9"));
    QCOMPARE(caption(QStringLiteral("Label7")), QStringLiteral("\rrow 10"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(caption(QStringLiteral("Frame1")), QStringLiteral("Frame one"));
    QCOMPARE(caption(QStringLiteral("Frame2")), QStringLiteral("Frame two"));
    // Nothing comes from the file for the separator and the title.
    QCOMPARE(caption(QStringLiteral("Label2(6)")), QStringLiteral("/  "));
    QCOMPARE(caption(QStringLiteral("Label1(7)")), QStringLiteral("Drawlark"));
    QCOMPARE(m_state.ErrorText.text(1), QStringLiteral("first"));
    QCOMPARE(m_state.ErrorText.text(3), QStringLiteral("third"));
    // The file has only three `*E` lines, so text 4 stays empty.
    QCOMPARE(m_state.ErrorText.text(4), QString());
}

void ConditionsDialogTest::shouldKeepErrorTextsAcrossLanguages()
{
    m_state = ProgramState();
    writeLanguage(QStringLiteral("First"), "*Eone\r\n*Etwo\r\n*Ethree\r\n");
    writeLanguage(QStringLiteral("Second"), "*Euno\r\n*3Solo pari\r\n");
    m_state.LanguagePath = QStringLiteral("languages\\First.lng");
    openDialog();
    m_dialog.reset();
    m_state.LanguagePath = QStringLiteral("languages\\Second.lng");
    openDialog();
    // A second language replaces only the error texts it gives: text 1 becomes uno, while texts 2
    // and 3 keep the first file's words.
    QCOMPARE(m_state.ErrorText.text(1), QStringLiteral("uno"));
    QCOMPARE(m_state.ErrorText.text(2), QStringLiteral("two"));
    QCOMPARE(m_state.ErrorText.text(3), QStringLiteral("three"));
    // The dialog's own captions start from their built-in texts each time.
    QCOMPARE(caption(QStringLiteral("Label2(4)")), QStringLiteral("Solo pari"));
    // Label2(5) falls back to its built-in caption, not the first file's, because captions are not
    // carried over in the state.
    QCOMPARE(caption(QStringLiteral("Label2(5)")), QStringLiteral("Only ODD numbers"));

    ConditionSet set = ConditionSet::dialogDefaults();
    set.mode = Mode::MustContain;
    set.RequiredNumber1 = QStringLiteral("60");
    m_dialog->frame()->setConditions(set);
    MessageCatcher catcher;
    m_dialog->saveAndExit();
    // The message uses the mixed error texts, two and three, around the bounds 1 and 49.
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("two 1 three 49")});
}

void ConditionsDialogTest::shouldWordProgramMessagesFromTheFile()
{
    QByteArray file;
    for (int k = 1; k <= 12; ++k)
        file += "*Etext " + QByteArray::number(k) + "\r\n";
    writeLanguage(QStringLiteral("Test"), file);
    m_state.LanguagePath = QStringLiteral("languages\\Test.lng");
    openDialog();
    QCOMPARE(m_state.ErrorText.text(11), QStringLiteral("text 11"));
    // Twelve `*E` lines are written but only eleven error texts are kept.
    QCOMPARE(m_state.ErrorText.text(12), QString()); // only eleven rows
    ConditionSet set = ConditionSet::dialogDefaults();
    set.mode = Mode::OnlyEven;
    set.HighBound = QStringLiteral("11");
    set.ExtractCount = QStringLiteral("6"); // five even numbers, six shown
    m_dialog->frame()->setConditions(set);
    MessageCatcher catcher;
    m_dialog->saveAndExit();
    // With OnlyEven, 1 to 11 and six shown, the message comes from error text 5.
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("text 5")});
}

void ConditionsDialogTest::shouldDrawUnderTheSavedConditions()
{
    MainForm form;
    Startup::start(form);
    form.show();
    bool edited = false;
    // Queued before the click because the dialog runs modally inside it; the timer fires in the
    // dialog's loop.
    QTimer::singleShot(0, &form, [&] {
        auto *dialog = qobject_cast<ConditionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &form);
        dialog->frame()->textBox(5)->setText(QStringLiteral("10"));
        dialog->frame()->textBox(4)->setText(QStringLiteral("20"));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
        edited = true;
    });
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Label5")), Qt::LeftButton);
    QVERIFY(edited);
    // After Save and Exit, the main window draws within the saved range of 10 to 20.
    QCOMPARE(form.range(), (Range{10, 20}));
    // Every number shown, in both rows (the dialog's own count is 1).
    QCOMPARE(form.shownCount(), 1);
    // Labels 0 and 9 stand for the two rows, and each must show a number within 10 to 20.
    for (const int index : {0, 9}) {
        const int n = form.findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(index))->text().toInt();
        QVERIFY2(n >= 10 && n <= 20, qPrintable(QString::number(n)));
    }
}

void ConditionsDialogTest::shouldDrawAgainAfterExit()
{
    ConditionSet set;
    set.LowBound = QStringLiteral("30");
    set.HighBound = QStringLiteral("40");
    writeSettings(set);
    const QByteArray before = settingsBytes();
    MainForm form;
    Startup::start(form);
    form.show();
    // Counts drawFinished, to show that leaving the dialog without saving still triggers one draw.
    QSignalSpy draws(&form, &MainForm::drawFinished);
    QTimer::singleShot(0, &form, [] {
        auto *dialog = qobject_cast<ConditionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->frame()->textBox(4)->setText(QStringLiteral("99"));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("Label7")), Qt::LeftButton);
    });
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Label5")), Qt::LeftButton);
    // The edit to 99 is not saved: the file is unchanged and the draw uses its range of 30 to 40.
    QCOMPARE(settingsBytes(), before);
    QCOMPARE(draws.count(), 1);
    QCOMPARE(form.range(), (Range{30, 40}));
}

QTEST_MAIN(ConditionsDialogTest)
#include "tst_conditionsdialog.moc"
