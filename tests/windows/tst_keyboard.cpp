// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/languagefile.h"
#include "core/files/settingsfile.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "core/text/accesskeys.h"
#include "support/findchild.h"
#include "support/messagecatcher.h"
#include "support/pixels.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/accessibility.h"
#include "widgets/commandlabel.h"
#include "widgets/linewidget.h"
#include "widgets/shapewidget.h"
#include "widgets/shellopen.h"
#include "windows/dialogs/aboutwindow.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/main/mainform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

const QString kEnglish = QStringLiteral("languages\\English.lng");

// Closes every dialog but a message box as soon as it is the modal window,
// remembering its objectName; MessageCatcher answers the message boxes.
class DialogCloser : public QObject
{
public:
    DialogCloser()
    {
        // Each tick looks at the modal window, so dialogs are only caught while an event loop
        // turns, as in a dialog's own exec loop or a QTRY wait. A QMessageBox is also a QDialog,
        // so it is excluded here and left for MessageCatcher.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (dialog && !qobject_cast<QMessageBox *>(modal)) {
                // The name is recorded before the dialog closes. expectMainEffect compares these
                // names, for example the single "frmcondi" expected after the Conditions command.
                opened << dialog->objectName();
                // reject() ends the dialog as if cancelled. Callers still see whatever follows a
                // cancelled dialog, such as the draw that expectMainEffect waits for after
                // Conditions.
                dialog->reject();
            }
        });
        // A 5 ms interval keeps polling for as long as the closer lives, so a DialogCloser held in
        // a Watch or a local covers only that scope.
        m_timer.start(5);
    }

    // Names in the order the dialogs were caught. An empty list means no dialog reached the modal
    // position while this closer lived.
    QStringList opened;

private:
    QTimer m_timer;
};

// What a command of the main window did: draws finished, dialogs opened,
// messages shown, links opened.
struct Watch
{
    // The spy connects when the Watch is built, so draws from start-up or from any earlier step
    // are not counted. Tests build the Watch after openMain for that reason.
    explicit Watch(MainForm *form) : draws(form, &MainForm::drawFinished)
    {
        // Every open request is diverted into links while the Watch lives, so a test can compare
        // the requested file with Site::home().
        setOpenHandlerForTesting([this](const OpenRequest &request) { links << request.file; });
    }
    // Clearing the handler matters because the lambda captures this; a request after destruction
    // would otherwise write into a dead Watch.
    ~Watch() { setOpenHandlerForTesting({}); }

    QSignalSpy draws;
    DialogCloser dialogs;
    MessageCatcher messages;
    QStringList links;
};

// The entries of a menu that a user sees: shown, no separators.
QList<QAction *> shownEntries(const QList<QAction *> &actions)
{
    // Hidden actions and separators cannot be reached by a user, so they are neither required to
    // carry a key nor allowed to clash with one.
    QList<QAction *> shown;
    for (QAction *action : actions) {
        if (action->isVisible() && !action->isSeparator())
            shown << action;
    }
    return shown;
}

// What is wrong with the access keys of one menu's entries: an entry
// without a key, or a key taken twice; nothing when each has its own. The
// menus below the entries are looked at too.
QStringList keyFaults(const QString &menu, const QList<QAction *> &actions)
{
    QStringList faults;
    // taken maps each key to the text of the first entry that used it. On a clash the second entry
    // is reported next to that first holder, and the first stays in the map.
    QHash<QChar, QString> taken;
    for (QAction *entry : shownEntries(actions)) {
        const QChar key = AccessKeys::keyOf(entry->text());
        // A null QChar from AccessKeys::keyOf means the text carries no key. Such an entry is
        // reported and kept out of taken.
        if (key.isNull())
            faults << QStringLiteral("%1: \"%2\" has no key").arg(menu, entry->text());
        else if (taken.contains(key))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(menu, taken[key], entry->text(), key);
        else
            taken.insert(key, entry->text());
        // A submenu is checked with a fresh taken map, because keys only have to differ among
        // entries shown together. Its faults are labelled with the parent entry's text.
        if (entry->menu())
            faults << keyFaults(entry->text(), entry->menu()->actions());
    }
    return faults;
}

// What a screen reader is told of a menu's entries that still holds an
// ampersand, or differs from the words shown; the menus below them too.
QStringList spokenFaults(QWidget *menu)
{
    QStringList faults;
    // A widget without an accessibility interface yields a single fault, and none of its children
    // are examined.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(menu);
    if (!view)
        return {QStringLiteral("%1: nothing for a reader").arg(menu->objectName())};
    // The menu's own spoken name is checked as well as its entries.
    if (view->text(QAccessible::Name).contains(u'&'))
        faults << view->text(QAccessible::Name);
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface *child = view->child(i);
        // A null child, or a child whose object is not a QAction, is skipped along with
        // separators.
        auto *entry = qobject_cast<QAction *>(child ? child->object() : nullptr);
        if (!entry || entry->isSeparator())
            continue;
        const QString spoken = child->text(QAccessible::Name);
        // Two separate rules apply: no ampersand may be spoken, and the spoken name must equal the
        // shown words exactly as AccessKeys::plainWords gives them from the entry text.
        if (spoken.contains(u'&') || spoken != AccessKeys::plainWords(entry->text()))
            faults << QStringLiteral("%1 read as \"%2\"").arg(entry->text(), spoken);
        // The submenu's QMenu widget is walked recursively, so a fault at any depth is gathered
        // into one list.
        if (entry->menu())
            faults << spokenFaults(entry->menu());
    }
    return faults;
}

} // namespace

// The keyboard and screen readers in the three windows: Tab, Space, Enter,
// Return, Escape and the main window's shortcuts; the commands, the balls and
// the decorations as a screen reader meets them.
class KeyboardTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    // initTestCase runs once before all slots. init and cleanup run around each test function, and
    // around each data row of a data-driven test.
    void initTestCase();
    void init();
    void cleanup();

    void shouldTabThroughTheMainWindowShowingTheFocus();
    void shouldRunMainWindowCommandsFromKeys_data();
    void shouldRunMainWindowCommandsFromKeys();
    void shouldIgnoreKeysDuringADraw();

    void shouldTabThroughTheDialogFacesOnly();
    void shouldSaveOrLeaveTheDialogFromKeys_data();
    void shouldSaveOrLeaveTheDialogFromKeys();

    void shouldCloseTheAboutWindowFromKeys_data();
    void shouldCloseTheAboutWindowFromKeys();

    void shouldShowCommandsToReaders_data();
    void shouldShowCommandsToReaders();
    void shouldReadBallsAsTheirNumbers();
    void shouldNameTheSeventhBallByWhatItShows_data();
    void shouldNameTheSeventhBallByWhatItShows();
    void shouldKeepDecorationsOutOfTheReadersWay();

    void shouldGiveEveryMenuEntryAKeyOfItsOwn_data();
    void shouldGiveEveryMenuEntryAKeyOfItsOwn();
    void shouldOpenTheMenusFromKeys_data();
    void shouldOpenTheMenusFromKeys();

private:
    void openMain();
    void openDialog(const QString &high);
    void openAbout();
    void pressKey(const QString &focus, QWidget *window, int key, Qt::KeyboardModifiers modifiers);
    void expectMainEffect(const QString &effect, const Watch &watch);
    void expectDialogOutcome(const QString &outcome, const MessageCatcher &catcher);

    // The working folder is made current in init and destroyed last in cleanup, after the windows
    // that may still use it.
    std::unique_ptr<WorkingFolder> m_folder;
    // Rebuilt in init for every row, so ErrorText or language changes made by one row do not reach
    // the next. Dialogs and the About window are built from it.
    ProgramState m_state;
    // The exact bytes of the settings file after init's write. They are the baseline for telling a
    // saved dialog from one that was left or refused.
    QByteArray m_settingsBefore;
    std::unique_ptr<MainForm> m_form;
    std::unique_ptr<ConditionsDialog> m_dialog;
    std::unique_ptr<AboutWindow> m_about;
};

// Runs once, so the loopback home, the print server variable and Accessibility::install apply to
// every window built later in the run.
void KeyboardTest::initTestCase()
{
    // The news panels load from a loopback port where nothing listens, and
    // Print never finds a print server.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
    // A CUPS_SERVER already set in the environment is kept; only an empty or missing one is
    // replaced.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        qputenv("CUPS_SERVER", "127.0.0.1:9");
    Accessibility::install();
}

void KeyboardTest::init()
{
    // A working folder of its own, with the shipped languages and English
    // chosen, so every caption is the one a user reads.
    m_folder = std::make_unique<WorkingFolder>();
    // Checked before anything is written, so SettingsFile::path() and prepareWorkingFolder act on
    // this fresh folder.
    QVERIFY(m_folder->isCurrent());
    prepareWorkingFolder();
    ConditionSet set;
    set.ExtractCount = QStringLiteral("6");
    // write returns an empty string on success. Any text it returns is an error, which QCOMPARE
    // prints.
    QCOMPARE(SettingsFile::write(SettingsFile::path(), set, kEnglish), QString());
    // The file is read back rather than rebuilt, so later comparisons cover exactly what write
    // produced.
    m_settingsBefore = readFile(SettingsFile::path());
    m_state = ProgramState();
    m_state.LanguagePath = kEnglish;
}

void KeyboardTest::cleanup()
{
    // Windows are destroyed before the folder, so nothing they do while closing touches a removed
    // folder. Resetting an empty pointer does nothing, so rows that opened no window are fine.
    m_form.reset();
    m_dialog.reset();
    m_about.reset();
    m_folder.reset();
}

void KeyboardTest::openMain()
{
    m_form = std::make_unique<MainForm>();
    {
        // Start-up waits for the splash screen; the About window tests keep
        // theirs open.
        const SplashCloser splashCloser;
        // The SplashCloser lives only in this block, so it acts during Startup::start and never in
        // the About window tests.
        Startup::start(*m_form);
    }
    m_form->show();
    // Keys and Tab only reach the form once it is the active window, so a window that never
    // becomes active fails the test here.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void KeyboardTest::openDialog(const QString &high)
{
    m_dialog = std::make_unique<ConditionsDialog>(m_state);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    // The high bound is set in the box named Text4 before any key is pressed. The rows with "5"
    // use it to make the dialog's checks refuse the conditions.
    FIND_CHILD(QLineEdit, highBound, m_dialog.get(), QStringLiteral("Text4"));
    highBound->setText(high);
}

void KeyboardTest::openAbout()
{
    m_about = std::make_unique<AboutWindow>(m_state);
    m_about->show();
    QVERIFY(QTest::qWaitForWindowActive(m_about.get()));
}

// Gives the named control the focus as Tab would, then presses the key where
// the focus is.
void KeyboardTest::pressKey(const QString &focus, QWidget *window, int key, Qt::KeyboardModifiers modifiers)
{
    // findChild searches all descendants and returns the first widget with that objectName.
    QWidget *target = window->findChild<QWidget *>(focus);
    QVERIFY2(target, qPrintable(focus));
    target->setFocus(Qt::TabFocusReason);
    // Fails when the control refuses focus, for example one with Qt::NoFocus, so a key is never
    // sent to the wrong place unnoticed.
    QVERIFY2(target->hasFocus(), qPrintable(focus));
    // The key goes to whatever Qt reports as focused rather than to target, so a focus proxy
    // receives it as it would under a real keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void KeyboardTest::expectMainEffect(const QString &effect, const Watch &watch)
{
    // Each branch first waits with QTRY for its own effect. The checks after the chain then
    // require that nothing else happened.
    if (effect == u"draw") {
        QTRY_COMPARE(watch.draws.count(), 1);
    } else if (effect == u"conditions") {
        // Conditions is the one effect with two parts: the dialog, which DialogCloser rejects, and
        // then exactly one draw.
        QTRY_COMPARE(watch.dialogs.opened, QStringList{QStringLiteral("frmcondi")});
        // However the dialog closes, a draw follows.
        QTRY_COMPARE(watch.draws.count(), 1);
    } else if (effect == u"print") {
        // With CUPS_SERVER pointing at nothing, Print produces exactly one message, and only its
        // opening words are compared.
        QTRY_COMPARE(watch.messages.texts().size(), 1);
        QVERIFY2(watch.messages.texts().first().startsWith(QStringLiteral("Printing failed")),
                 qPrintable(watch.messages.texts().first()));
    } else if (effect == u"exit") {
        QTRY_VERIFY(!m_form->isVisible());
    } else if (effect == u"link") {
        QTRY_COMPARE(watch.links, QStringList{Site::home()});
    } else {
        // For the "nothing" rows there is no event to wait for. A fixed 100 ms pause gives a late
        // effect time to show before the checks below.
        QTest::qWait(100);
    }
    // Nothing else happened.
    if (effect != u"draw" && effect != u"conditions")
        QCOMPARE(watch.draws.count(), 0);
    if (effect != u"conditions")
        QCOMPARE(watch.dialogs.opened, QStringList());
    if (effect != u"print")
        QCOMPARE(watch.messages.texts(), QStringList());
    if (effect != u"link")
        QCOMPARE(watch.links, QStringList());
    // The form must still be shown for every effect except exit, and hidden for exit.
    QCOMPARE(m_form->isVisible(), effect != u"exit");
}

void KeyboardTest::expectDialogOutcome(const QString &outcome, const MessageCatcher &catcher)
{
    if (outcome == u"saved") {
        // Saved means the dialog closed with Accepted, the settings file changed from the init
        // snapshot, and its bytes equal what SettingsFile::contents makes of the frame's
        // conditions.
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        const QByteArray saved = readFile(SettingsFile::path());
        QVERIFY(saved != m_settingsBefore);
        QCOMPARE(saved, SettingsFile::contents(m_dialog->frame()->conditions(), kEnglish));
        QCOMPARE(catcher.texts(), QStringList());
    } else if (outcome == u"left") {
        // Left means Rejected with the settings file byte for byte as init wrote it, and no
        // message shown.
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(readFile(SettingsFile::path()), m_settingsBefore);
        QCOMPARE(catcher.texts(), QStringList());
    } else {
        // Refused by the checks: the message, and the dialog stays open.
        QTRY_COMPARE(catcher.texts().size(), 1);
        // The message must be ErrorText entry 1 of the state given to the dialog. The non-empty
        // check keeps two empty strings from passing as a match.
        QCOMPARE(catcher.texts().first(), m_state.ErrorText.text(1));
        QVERIFY(!catcher.texts().first().isEmpty());
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(readFile(SettingsFile::path()), m_settingsBefore);
    }
}

void KeyboardTest::shouldTabThroughTheMainWindowShowingTheFocus()
{
    openMain();
    // The expected focus chain: Backtab from Label4 must land on Label3(0), and each Tab then
    // moves one step along this list.
    const QStringList order = {"Label3(0)", "Label4", "Label5", "Label6", "Label7"};
    // The keyboard starts on New series.
    FIND_CHILD(QWidget, newSeries, m_form.get(), QStringLiteral("Label4"));
    QCOMPARE(QApplication::focusWidget(), newSeries);
    // The push buttons are taken out of the Tab chain so that focus stays on the visible command
    // faces.
    for (const char *command : {"Command2", "Command3", "Command6", "Command1"}) {
        FIND_CHILD(QWidget, button, m_form.get(), QString::fromLatin1(command));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // Focus is cleared so each face is grabbed without its focus frame; these images are the
    // baseline for the pixel counts below.
    QApplication::focusWidget()->clearFocus();
    QList<QImage> unfocused;
    for (const QString &name : order) {
        FIND_CHILD(QWidget, face, m_form.get(), name);
        unfocused << face->grab().toImage();
    }

    newSeries->setFocus(Qt::TabFocusReason);
    // Backtab needs Shift together with Key_Backtab, as a real Shift+Tab produces.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    for (int i = 0; i < order.size(); ++i) {
        if (i > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *label = qobject_cast<CommandLabel *>(QApplication::focusWidget());
        QVERIFY2(label, qPrintable(order[i]));
        QCOMPARE(label->objectName(), order[i]);
        // A dotted outline in the caption's colour runs round the focus
        // frame: a good share of its perimeter turns that colour.
        const QImage focused = label->grab().toImage();
        const QColor ink = label->palette().color(QPalette::WindowText);
        const QRect frame = label->focusFrame();
        // For example, a 100 by 20 frame has a perimeter of 240, so at least 60 more pixels in the
        // caption's colour must appear than in the unfocused image.
        const int perimeter = 2 * (frame.width() + frame.height());
        QVERIFY2(countColour(focused, ink) - countColour(unfocused[i], ink) >= perimeter / 4,
                 qPrintable(order[i]));
    }
    // Past Exit the focus never lands on a push button out of sight.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Whatever takes the focus after Exit, it must not be a push button.
    QVERIFY(!qobject_cast<QPushButton *>(QApplication::focusWidget()));
}

void KeyboardTest::shouldRunMainWindowCommandsFromKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("effect");

    // Keypad Enter is sent with KeypadModifier, as a real keypad key reports it; the row on the
    // site link sends Enter without it.
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("Space on New series") << "Label4" << int(Qt::Key_Space) << none << "draw";
    QTest::newRow("Enter on New series") << "Label4" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                         << "draw";
    QTest::newRow("Return on Conditions") << "Label5" << int(Qt::Key_Return) << none << "conditions";
    QTest::newRow("Space on Print") << "Label6" << int(Qt::Key_Space) << none << "print";
    QTest::newRow("Return on Exit") << "Label7" << int(Qt::Key_Return) << none << "exit";
    QTest::newRow("Enter on the site link") << "Label3(0)" << int(Qt::Key_Enter) << none << "link";
    // The shortcut rows put focus on a different control from the one they name, so each shortcut
    // is shown to work wherever the focus is.
    QTest::newRow("Ctrl+N on the site link") << "Label3(0)" << int(Qt::Key_N) << ctrl << "draw";
    QTest::newRow("Ctrl+K on Exit") << "Label7" << int(Qt::Key_K) << ctrl << "conditions";
    QTest::newRow("Ctrl+P on New series") << "Label4" << int(Qt::Key_P) << ctrl << "print";
    QTest::newRow("Ctrl+Q on Conditions") << "Label5" << int(Qt::Key_Q) << ctrl << "exit";
    // A bare letter must trigger nothing: only the Ctrl forms are shortcuts.
    QTest::newRow("N alone on New series") << "Label4" << int(Qt::Key_N) << none << "nothing";
    QTest::newRow("Escape on Exit") << "Label7" << int(Qt::Key_Escape) << none << "nothing";
}

void KeyboardTest::shouldRunMainWindowCommandsFromKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, effect);
    openMain();
    // The Watch is built after openMain, so only what the key causes is counted.
    const Watch watch(m_form.get());
    pressKey(focus, m_form.get(), key, modifiers);
    expectMainEffect(effect, watch);
}

void KeyboardTest::shouldIgnoreKeysDuringADraw()
{
    // Even numbers take dozens of attempts, so the keys below arrive while
    // numbers are being shown; the guards of the clicks hold for them too.
    writeFile(SettingsFile::path(), "0\r\n0\r\n0\r\n1\r\n0\r\n\r\n\r\n\r\n49\r\n1\r\n6\r\n1\r\n0\r\n" + kEnglish.toLatin1()
                                        + "\r\n");
    openMain();
    FIND_CHILD(QWidget, newSeries, m_form.get(), QStringLiteral("Label4"));
    FIND_CHILD(QWidget, conditions, m_form.get(), QStringLiteral("Label5"));
    // Counts draws started. Exactly one may start, the one from the Space pressed below.
    QSignalSpy started(m_form.get(), &MainForm::drawStarted);
    const DialogCloser dialogs;
    int keysDuringDraw = 0;
    QTimer presser;
    // With a zero interval, the timer fires each time the event loop turns. Keys are sent only
    // while isDrawing() is true, so keysDuringDraw above zero shows the draw let events through.
    connect(&presser, &QTimer::timeout, this, [&] {
        if (!m_form->isDrawing())
            return;
        ++keysDuringDraw;
        QTest::keyClick(newSeries, Qt::Key_Space);
        QTest::keyClick(conditions, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    });
    presser.start(0);
    QTest::keyClick(newSeries, Qt::Key_Space);
    presser.stop();
    QVERIFY(keysDuringDraw > 0);
    // None of the four keys sent during the draw started a second draw. Return on Label5 and
    // Ctrl+K opened no dialog.
    QCOMPARE(started.count(), 1);
    QCOMPARE(dialogs.opened, QStringList());
    QVERIFY(!m_form->isDrawing());
}

void KeyboardTest::shouldTabThroughTheDialogFacesOnly()
{
    openDialog(QStringLiteral("40"));
    for (const char *command : {"Command4", "Command5"}) {
        FIND_CHILD(QWidget, button, m_dialog.get(), QString::fromLatin1(command));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    // The last box, then Exit and Save and Exit, then round to the first
    // option.
    FIND_CHILD(QWidget, lastBox, m_dialog.get(), QStringLiteral("Text6"));
    lastBox->setFocus(Qt::TabFocusReason);
    QStringList reached;
    // Three Tabs from Text6 show both the order of the two faces and the wrap back to the first
    // option.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, (QStringList{"Label7", "Label4", "Option2(1)"}));
}

void KeyboardTest::shouldSaveOrLeaveTheDialogFromKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("outcome");

    // Every row with high "40" passes the dialog's checks. The two rows with "5" are refused and
    // must leave the dialog open.
    QTest::newRow("Enter in a box") << "Text4" << int(Qt::Key_Enter) << "40" << "saved";
    QTest::newRow("Return on a mode option") << "Option1(3)" << int(Qt::Key_Return) << "40" << "saved";
    QTest::newRow("Return on a seventh-ball option") << "Option2(1)" << int(Qt::Key_Return) << "40" << "saved";
    QTest::newRow("Enter on Save and Exit") << "Label4" << int(Qt::Key_Enter) << "40" << "saved";
    QTest::newRow("Space on Save and Exit") << "Label4" << int(Qt::Key_Space) << "40" << "saved";
    QTest::newRow("Enter on Exit") << "Label7" << int(Qt::Key_Enter) << "40" << "left";
    QTest::newRow("Space on Exit") << "Label7" << int(Qt::Key_Space) << "40" << "left";
    QTest::newRow("Escape in a box") << "Text4" << int(Qt::Key_Escape) << "40" << "left";
    QTest::newRow("Escape on Save and Exit") << "Label4" << int(Qt::Key_Escape) << "40" << "left";
    QTest::newRow("Enter in a box, range too narrow") << "Text4" << int(Qt::Key_Enter) << "5" << "refused";
    QTest::newRow("Space on Save and Exit, range too narrow") << "Label4" << int(Qt::Key_Space) << "5"
                                                               << "refused";
}

void KeyboardTest::shouldSaveOrLeaveTheDialogFromKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, high);
    QFETCH(QString, outcome);
    openDialog(high);
    // Built after the dialog is open, so only messages from the key are counted.
    const MessageCatcher catcher;
    pressKey(focus, m_dialog.get(), key, Qt::NoModifier);
    expectDialogOutcome(outcome, catcher);
}

void KeyboardTest::shouldCloseTheAboutWindowFromKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    // Space, Enter and Return accept the About window; Escape rejects it. The result is checked
    // after the window hides.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(QDialog::Accepted);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void KeyboardTest::shouldCloseTheAboutWindowFromKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    openAbout();
    QWidget *close = m_about->findChild<QWidget *>(QStringLiteral("Command1"));
    // Close starts with the focus (Tab through the links: tst_aboutwindow).
    QCOMPARE(QApplication::focusWidget(), close);
    // The key is sent to Close directly; the comparison above has already shown that it holds the
    // focus.
    QTest::keyClick(close, Qt::Key(key));
    QTRY_VERIFY(!m_about->isVisible());
    QCOMPARE(m_about->result(), result);
}

void KeyboardTest::shouldShowCommandsToReaders_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("effect");

    // The keys column is the shortcut a reader is told for the press action. Only the four main
    // commands have one; the others expect an empty list.
    QTest::newRow("New series") << "main" << "Label4" << QAccessible::Button << "New series" << QStringList{"Ctrl+N"}
                                << "draw";
    QTest::newRow("Conditions") << "main" << "Label5" << QAccessible::Button << "Conditions" << QStringList{"Ctrl+K"}
                                << "conditions";
    QTest::newRow("Print") << "main" << "Label6" << QAccessible::Button << "Print" << QStringList{"Ctrl+P"} << "print";
    QTest::newRow("Exit") << "main" << "Label7" << QAccessible::Button << "Exit" << QStringList{"Ctrl+Q"} << "exit";
    // A link is spoken as the host of Site::home(); with the loopback home set in initTestCase,
    // that is 127.0.0.1.
    QTest::newRow("site link") << "main" << "Label3(0)" << QAccessible::Link << QUrl(Site::home()).host()
                               << QStringList() << "link";
    QTest::newRow("Save and Exit") << "dialog" << "Label4" << QAccessible::Button << "Save and Exit" << QStringList()
                                   << "saved";
    QTest::newRow("dialog Exit") << "dialog" << "Label7" << QAccessible::Button << "Exit" << QStringList() << "left";
    QTest::newRow("About Close") << "about" << "Command1" << QAccessible::Button << "Close" << QStringList()
                                 << "closed";
}

void KeyboardTest::shouldShowCommandsToReaders()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, spoken);
    QFETCH(QStringList, keys);
    QFETCH(QString, effect);
    QWidget *opened = nullptr;
    if (window == u"main") {
        openMain();
        opened = m_form.get();
    } else if (window == u"dialog") {
        openDialog(QStringLiteral("40"));
        opened = m_dialog.get();
    } else {
        openAbout();
        opened = m_about.get();
    }
    FIND_CHILD(QWidget, control, opened, name);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(control);
    QVERIFY2(view, qPrintable(name));
    QCOMPARE(view->role(), role);
    QCOMPARE(view->text(QAccessible::Name), spoken);
    QVERIFY(!view->state().invisible);
    // Only a Link role may carry the linked state; a button must not.
    QCOMPARE(bool(view->state().linked), role == QAccessible::Link);
    QAccessibleActionInterface *actions = view->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QStringList bindings = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    // Empty strings in the bindings are dropped, so padding cannot make an otherwise matching list
    // differ.
    bindings.removeAll(QString());
    QCOMPARE(bindings, keys);

    // The press action must have the same result as the keys, checked with the same helpers the
    // key tests use.
    if (window == u"main") {
        const Watch watch(m_form.get());
        actions->doAction(QAccessibleActionInterface::pressAction());
        expectMainEffect(effect, watch);
    } else if (window == u"dialog") {
        const MessageCatcher catcher;
        actions->doAction(QAccessibleActionInterface::pressAction());
        expectDialogOutcome(effect, catcher);
    } else {
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!m_about->isVisible());
        // Pressing Close through the reader accepts the window, like Space, Enter or Return.
        QCOMPARE(m_about->result(), int(QDialog::Accepted));
    }
}

void KeyboardTest::shouldReadBallsAsTheirNumbers()
{
    openMain();
    // The labels of the numbers shown, and what a reader sees of each.
    QList<std::pair<QLabel *, QAccessibleInterface *>> shown;
    // The fourteen number labels that are checked: indices 0 to 5 and 8 to 15. Labels 8 and 15 are
    // the seventh balls.
    for (const int index : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15}) {
        FIND_CHILD(QLabel, label, m_form.get(), QStringLiteral("Label1(%1)").arg(index));
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(label);
        QVERIFY2(view, qPrintable(label->objectName()));
        shown.append({label, view});
    }
    // Before any draw, each number label is spoken as nothing.
    for (const auto &[label, view] : shown)
        QCOMPARE(view->text(QAccessible::Name), QString());

    FIND_CHILD(QWidget, newSeries, m_form.get(), QStringLiteral("Label4"));
    // Two draws in a row show that the names follow the new numbers and do not keep the first
    // draw's.
    for (int draw = 0; draw < 2; ++draw) {
        QTest::keyClick(newSeries, Qt::Key_Space);
        QSet<int> numbers;
        for (const auto &[label, view] : shown) {
            // The seventh balls say what they are, the six just their numbers.
            const bool jolly = label->objectName() == u"Label1(8)" || label->objectName() == u"Label1(15)";
            const QString name = view->text(QAccessible::Name);
            QString spokenNumber = name;
            if (jolly) {
                QVERIFY2(name.startsWith(u"Jolly number "), qPrintable(name));
                // "Jolly number " is 13 characters long, so mid(13) leaves just the number, for
                // example "27" from "Jolly number 27".
                spokenNumber = name.mid(13);
            }
            bool ok = false;
            const int number = spokenNumber.toInt(&ok);
            QVERIFY2(ok && number >= 1 && number <= 49, qPrintable(QStringLiteral("%1: %2").arg(label->objectName(), name)));
            // The spoken number must equal the label text exactly, so a name like "7" against a
            // shown "07" would fail.
            QCOMPARE(spokenNumber, label->text());
            numbers << number;
        }
        QVERIFY(numbers.size() >= 7); // two series of seven distinct numbers
    }
}

void KeyboardTest::shouldNameTheSeventhBallByWhatItShows_data()
{
    QTest::addColumn<bool>("colourMode");
    QTest::newRow("Jolly number") << false;
    QTest::newRow("random colour") << true;
}

void KeyboardTest::shouldNameTheSeventhBallByWhatItShows()
{
    QFETCH(bool, colourMode);
    ConditionSet set;
    set.ExtractCount = QStringLiteral("6");
    // The mode is written before openMain, so the form starts in it; init's settings are replaced
    // for this test.
    set.seventhBall = colourMode ? SeventhBall::ShowRandomColor : SeventhBall::ShowJolly;
    QCOMPARE(SettingsFile::write(SettingsFile::path(), set, kEnglish), QString());
    openMain();

    // What each language says of the seventh ball; the colours in the order
    // of the ball colours below.
    struct Language { QString name, number, colour; QStringList colours; };
    const Language languages[] = {
        {"English", "Jolly number %1", "Jolly ball, colour %1", {"green", "red", "blue", "yellow", "purple", "orange"}},
        {"Italiano", "Numero Jolly %1", "Pallina Jolly, colore %1",
         {"verde", "rosso", "blu", "giallo", "viola", "arancione"}},
    };
    // Index-matched to each Language's colours list: the fill colour found at index i is spoken as
    // colours[i].
    const QList<QColor> colours = {QColor(0, 128, 0), QColor(255, 0, 0), QColor(0, 0, 255),
                                   QColor(255, 255, 0), QColor(192, 0, 192), QColor(255, 128, 0)};
    // Each seventh ball's label paired with the shape that shows its colour.
    const std::pair<const char *, const char *> sevenths[] = {{"Label1(8)", "Shape2(6)"}, {"Label1(15)", "Shape2(13)"}};

    FIND_CHILD(QWidget, newSeries, m_form.get(), QStringLiteral("Label4"));
    QTest::keyClick(newSeries, Qt::Key_Space);
    for (const Language &language : languages) {
        // A language chosen after the draw renames what is shown.
        if (language.name != u"English")
            m_form->selectLanguage(int(languageNames().indexOf(language.name)));
        for (const auto &[labelName, ballName] : sevenths) {
            FIND_CHILD(QLabel, label, m_form.get(), QString::fromLatin1(labelName));
            FIND_CHILD(ShapeWidget, ball, m_form.get(), QString::fromLatin1(ballName));
            const QString name = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            if (!colourMode) {
                QVERIFY(!label->text().isEmpty());
                QCOMPARE(name, language.number.arg(label->text()));
            } else {
                // No number shown: the reader hears the colour the ball shows.
                QCOMPARE(label->text(), QString());
                // Gives -1 when the ball's fill colour is not one of the six, and the following
                // check then prints that colour.
                const qsizetype colour = colours.indexOf(ball->fillColor());
                QVERIFY2(colour >= 0, qPrintable(ball->fillColor().name()));
                QCOMPARE(name, language.colour.arg(language.colours[colour]));
            }
        }
    }

    // A draw refused leaves the balls empty, and silent.
    ConditionSet narrow = m_form->conditions();
    // With a high bound of 3 the draw is refused. The single message shows the refusal, and the
    // seventh-ball names must then be empty.
    narrow.HighBound = QStringLiteral("3");
    m_form->applyConditions(narrow);
    const MessageCatcher catcher;
    m_form->newSerie();
    QTRY_COMPARE(catcher.messages.size(), 1);
    for (const auto &[labelName, ballName] : sevenths) {
        FIND_CHILD(QLabel, label, m_form.get(), QString::fromLatin1(labelName));
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), QString());
    }
}

void KeyboardTest::shouldKeepDecorationsOutOfTheReadersWay()
{
    openMain();
    openDialog(QStringLiteral("40"));
    struct Area { QWidget *widget; QStringList buttons; QStringList links; };
    // The main window's central widget and the dialog's frame, each with the buttons and links a
    // reader should meet there, in child order.
    const Area areas[2] = {
        {m_form->centralWidget(), {"New series", "Conditions", "Print", "Exit"}, {QUrl(Site::home()).host()}},
        {m_dialog->frame(), {"Save and Exit", "Exit"}, {}},
    };
    for (const Area &area : areas) {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(area.widget);
        QVERIFY2(view, qPrintable(area.widget->objectName()));
        QStringList buttons, links;
        int shapes = 0, lines = 0;
        // Only direct children of each area are visited; a deeper widget is not counted.
        for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface *child = view->child(i);
            QObject *object = child->object();
            // Shapes and lines must be plain Graphic and Separator objects with no name, so a
            // reader passes over them in silence.
            if (qobject_cast<ShapeWidget *>(object)) {
                ++shapes;
                QCOMPARE(child->role(), QAccessible::Graphic);
                QCOMPARE(child->text(QAccessible::Name), QString());
            } else if (qobject_cast<LineWidget *>(object)) {
                ++lines;
                QCOMPARE(child->role(), QAccessible::Separator);
                QCOMPARE(child->text(QAccessible::Name), QString());
            } else if (child->role() == QAccessible::Button && !child->state().invisible) {
                buttons << child->text(QAccessible::Name);
            } else if (child->role() == QAccessible::Link) {
                links << child->text(QAccessible::Name);
            }
        }
        // The push buttons out of sight are not among the buttons a reader
        // sees: each command appears once, by its face.
        QCOMPARE(buttons, area.buttons);
        QCOMPARE(links, area.links);
        // At least two shapes and two lines, so the checks above ran on real decorations rather
        // than on none.
        QVERIFY(shapes >= 2);
        QVERIFY(lines >= 2);
    }
}

void KeyboardTest::shouldGiveEveryMenuEntryAKeyOfItsOwn_data()
{
    QTest::addColumn<QString>("language");
    // fromUtf8 keeps the accented names intact. They must match languageNames() for the index
    // lookup below.
    for (const char *language : {"English", "Français", "Italiano", "Magyar", "Romanian"})
        QTest::newRow(language) << QString::fromUtf8(language);
}

void KeyboardTest::shouldGiveEveryMenuEntryAKeyOfItsOwn()
{
    // In each shipped language, the menu bar's titles, and the entries of
    // each menu (Change language and Game included), each have an access
    // key of their own. A screen reader hears the words, never the marks.
    QFETCH(QString, language);
    openMain();
    const int index = int(languageNames().indexOf(language));
    // indexOf gives -1 for a language that is not shipped, so the row fails here rather than
    // selecting nothing.
    QVERIFY(index >= 0);
    m_form->selectLanguage(index);
    FIND_CHILD(QMenu, options, m_form.get(), QStringLiteral("op"));
    // The Options title must be entry 4 of the language file's main list, proving the language
    // switch took effect before the menus are checked.
    QCOMPARE(options->title(), ReadLanguageFile(languagePathOf(language)).main.value(4));

    const QStringList keys = keyFaults(QStringLiteral("menu bar"), m_form->menuBar()->actions());
    QVERIFY2(keys.isEmpty(), qPrintable(keys.join(u'\n')));
    const QStringList spoken = spokenFaults(m_form->menuBar());
    QVERIFY2(spoken.isEmpty(), qPrintable(spoken.join(u'\n')));

    // The history window takes the words of its menu entry as its title.
    FIND_CHILD(QAction, history, m_form.get(), QStringLiteral("mnuHistory"));
    // The History entry must have an access key, while the window opened from it must take the
    // plain words as its title.
    QVERIFY(!AccessKeys::keyOf(history->text()).isNull());
    history->trigger();
    FIND_CHILD(QWidget, window, m_form.get(), QStringLiteral("frmHistory"));
    QCOMPARE(window->windowTitle(), AccessKeys::plainWords(history->text()));
    // Closed here so the history window does not stay open while cleanup runs.
    window->close();
}

void KeyboardTest::shouldOpenTheMenusFromKeys_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("lit"); // the entry lit when the menu opens

    // F10 with no modifiers opens the first menu. Alt plus a letter opens the menu whose title
    // uses that key, which differs between English and Magyar.
    QTest::newRow("F10: the first menu") << "English" << int(Qt::Key_F10) << Qt::KeyboardModifiers() << "abo" << "ab";
    QTest::newRow("Alt+O: Options") << "English" << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::AltModifier) << "op"
                                    << "Cha";
    QTest::newRow("Alt+I: Info") << "English" << int(Qt::Key_I) << Qt::KeyboardModifiers(Qt::AltModifier) << "abo"
                                 << "ab";
    QTest::newRow("F10 in Hungarian") << "Magyar" << int(Qt::Key_F10) << Qt::KeyboardModifiers() << "abo" << "ab";
    QTest::newRow("Alt+B: Beállítások") << "Magyar" << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::AltModifier)
                                        << "op" << "Cha";
}

void KeyboardTest::shouldOpenTheMenusFromKeys()
{
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, menu);
    QFETCH(QString, lit);
    openMain();
    m_form->selectLanguage(int(languageNames().indexOf(language)));
    QVERIFY(!QApplication::activePopupWidget());

    // The key goes to the form itself, not to a focused child, as the menu bar's keys apply to the
    // whole window.
    QTest::keyClick(m_form.get(), Qt::Key(key), modifiers);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), menu);
    QVERIFY(opened->activeAction());
    // When the lit entry opens a submenu, its QMenu's objectName is compared; otherwise the
    // action's own. That is how "Cha" and "ab" are matched.
    const QString litName = opened->activeAction()->menu() ? opened->activeAction()->menu()->objectName()
                                                            : opened->activeAction()->objectName();
    QCOMPARE(litName, lit);

    // Escape closes it; nothing ran.
    const Watch watch(m_form.get());
    QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!opened->isVisible());
    QCOMPARE(watch.draws.count(), 0);
    QVERIFY(watch.dialogs.opened.isEmpty());
}

// QTEST_MAIN calls KeyboardTest::initMain before the application is made, then runs each private
// slot.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
