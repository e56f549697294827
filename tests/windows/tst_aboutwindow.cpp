// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/languagefile.h"
#include "core/program/credits.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "support/findchild.h"
#include "support/pixels.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/accessibility.h"
#include "widgets/commandlabel.h"
#include "widgets/shapewidget.h"
#include "widgets/shellopen.h"
#include "windows/dialogs/aboutwindow.h"
#include "windows/main/mainform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Credit text expected as the first credit line whenever the language path names no Italian file,
// including an empty path.
const QString kEnglish = QStringLiteral("Special thanks to Orvel for localization, beta-testing and support of "
                                        "Drawlark's development");
const QString kItalian = QStringLiteral("Ringraziamento speciale ad Orvel per localizzazione, beta-testing, e "
                                        "supporto allo sviluppo di Drawlark");
// Second credit lines, each expected only for the language whose file name contains the matching
// word; every other case expects an empty second line.
const QString kRomanian = QStringLiteral("Special thanks to Tasso and Brin for Romanian translation");
const QString kHungarian = QStringLiteral("Special thanks to Edvin Marsk for Hungarian translation");
const QString kFrench = QStringLiteral("Special thanks to Quillan for the French translation");

} // namespace

// Each test gets a new working folder, a fresh ProgramState and, once openAbout runs, a new
// AboutWindow built from that state. Tests that start the main window build their own MainForm
// instead.
class AboutWindowTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldChooseCredits_data();
    void shouldChooseCredits();
    void shouldShowBuiltInTexts();
    void shouldShowTheCurrentLanguage();
    void shouldGiveHoverFeedback();
    void shouldOpenTheMakersPages();
    void shouldTabThroughTheLinksShowingTheFocus();
    void shouldOpenLinksFromKeys_data();
    void shouldOpenLinksFromKeys();
    void shouldShowLinksToReaders_data();
    void shouldShowLinksToReaders();
    void shouldShowTheSplashBeforeTheMainWindow();
    void shouldOpenFromTheMenuInTheCurrentLanguage();
    void shouldOpenTheHomePageFromTheMainWindow();

private:
    // Returns the text of the QLabel with this object name or, when no label has it, the text of
    // the QPushButton with it. The About window mixes both kinds, so callers need not know which
    // kind a control is.
    QString text(const char *name) const
    {
        auto *label = m_about->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : m_about->findChild<QPushButton *>(QString::fromLatin1(name))->text();
    }
    QWidget *child(const char *name) const { return m_about->findChild<QWidget *>(QString::fromLatin1(name)); }
    // Builds the window from m_state as it stands at the call. Tests therefore set LanguagePath
    // and similar fields first. The window must be exposed before mouse moves and grabs mean
    // anything.
    void openAbout()
    {
        m_about = std::make_unique<AboutWindow>(m_state);
        m_about->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_about.get()));
    }

    // Held by pointer so init can make a new one per test and cleanup can drop it after the window
    // that may have read files from it.
    std::unique_ptr<WorkingFolder> m_folder;
    ProgramState m_state;
    std::unique_ptr<AboutWindow> m_about;
};

void AboutWindowTest::initTestCase()
{
    // Installed once for the whole run; shouldShowLinksToReaders asks the links for their
    // accessible interfaces.
    Accessibility::install();
    // Nothing listens there: the panels fail quietly and fast. Set before the
    // tables of cases, which name the pages.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void AboutWindowTest::init()
{
    // Files such as languages/... and config/... are written relative to the current folder. The
    // test needs the new folder to be current before anything is written.
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    // Resets fields such as LanguagePath that an earlier test may have set, so each window starts
    // from the same defaults.
    m_state = ProgramState();
}

void AboutWindowTest::cleanup()
{
    // The window goes first, while the folder still exists. The open handler is then cleared
    // because the tests' handlers capture a local list by reference that no longer exists once the
    // test returns.
    m_about.reset();
    setOpenHandlerForTesting({});
    m_folder.reset();
}

// Each row gives a language path and the two credit lines ChooseCredits must return for it.
void AboutWindowTest::shouldChooseCredits_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("no language") << "" << kEnglish << "";
    QTest::newRow("English") << "languages\\English.lng" << kEnglish << "";
    QTest::newRow("Italiano") << "languages\\Italiano.lng" << kItalian << "";
    QTest::newRow("Romanian") << "languages\\Romanian.lng" << kEnglish << kRomanian;
    QTest::newRow("Magyar") << "languages\\Magyar.lng" << kEnglish << kHungarian;
    QTest::newRow("Français") << QString::fromUtf8("languages\\Français.lng") << kEnglish << kFrench;
    // The match is case-sensitive: ITALIANO gives the English credit, not the Italian one.
    QTest::newRow("upper-case name") << "languages\\ITALIANO.lng" << kEnglish << "";
    // A name that contains both words gets the Hungarian second line: the later check overrides
    // the Romanian one.
    QTest::newRow("nian and Magyar: the later test wins") << "languages\\RomanianMagyar.lng" << kEnglish
                                                          << kHungarian;
    // Italiano anywhere in the name selects the Italian first line and clears the second line,
    // even with Magyar also present.
    QTest::newRow("taliano wins over everything") << "languages\\ItalianoMagyar.lng" << kItalian << "";
}

void AboutWindowTest::shouldChooseCredits()
{
    QFETCH(QString, path);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Credits credits = ChooseCredits(path);
    QCOMPARE(credits.first, first);
    QCOMPARE(credits.second, second);
}

void AboutWindowTest::shouldShowBuiltInTexts()
{
    openAbout();
    // The expected size and frameless flag are those of the window with no language loaded.
    QCOMPARE(m_about->size(), QSize(484, 441));
    QVERIFY(m_about->windowFlags() & Qt::FramelessWindowHint);
    // With no language file, the lines a language file would fill stay empty and the built-in
    // English texts show.
    QCOMPARE(text("lblVersion"), QStringLiteral("Version 1.6.2"));
    QCOMPARE(text("Label1"), QStringLiteral("Drawlark"));
    QCOMPARE(text("Label2"), QString());
    QCOMPARE(text("lblWarning"), QString());
    QCOMPARE(text("Label3"), kEnglish);
    QCOMPARE(text("Label4"), QString());
    // The built-in caption ends in a space, and QCOMPARE checks it exactly.
    QCOMPARE(text("Command1"), QStringLiteral("Close "));
    QCOMPARE(text("lblCompany(0)"), Site::contact());
    // Each of the five pictures must have loaded a pixmap. A null pixmap here means a missing
    // resource.
    for (const char *picture : {"Image1(0)", "Image2(0)", "Image3", "Image4", "Image5"})
        QVERIFY(!static_cast<QLabel *>(child(picture))->pixmap().isNull());

    // A click on Close only hides the window; m_about still owns it until cleanup.
    QTest::mouseClick(child("Command1"), Qt::LeftButton);
    QVERIFY(!m_about->isVisible());
}

void AboutWindowTest::shouldShowTheCurrentLanguage()
{
    // The file holds 600 bytes of disclaimer, while the label is expected to show only the first
    // 500 characters. The `*1` lines fill, in order, the version prefix, the program line, the
    // disclaimer and the Close caption.
    const QByteArray disclaimer(600, 'd');
    writeFile(QStringLiteral("languages/Italiano.lng"),
              "*1Versione\r\n*1Un programma\r\n*1" + disclaimer + "\r\n*1Chiudi\r\n*2Esci\r\n");
    // The path uses backslashes, as the settings file stores it, while the file was written with a
    // forward slash. The window has to resolve one to the other.
    m_state.LanguagePath = QStringLiteral("languages\\Italiano.lng");
    openAbout();
    QCOMPARE(text("lblVersion"), QStringLiteral("Versione 1.6.2"));
    QCOMPARE(text("Label2"), QStringLiteral("Un programma"));
    QCOMPARE(text("lblWarning"), QString(500, u'd'));
    QCOMPARE(text("Command1"), QStringLiteral("Chiudi"));
    QCOMPARE(text("Label3"), kItalian);
    // Italian has no second credit line, so Label4 stays empty.
    QCOMPARE(text("Label4"), QString());
}

void AboutWindowTest::shouldGiveHoverFeedback()
{
    openAbout();
    // Hover feedback is read from the WindowText palette role, which is the colour the labels
    // paint their text in.
    const auto colour = [this](const char *name) {
        return static_cast<QLabel *>(child(name))->palette().color(QPalette::WindowText);
    };
    // Navy is the resting colour and red the hover colour, both for the link texts and for the
    // donation picture's border.
    const QColor navy(0, 0, 128), red(255, 0, 0);
    QCOMPARE(colour("lblCompany(0)"), navy);
    QTest::mouseMove(child("lblCompany(0)"), child("lblCompany(0)")->rect().center());
    QCOMPARE(colour("lblCompany(0)"), red);
    // The two strips touch: straight onto the other leaves both red.
    QTest::mouseMove(child("weblink"), child("weblink")->rect().center());
    QCOMPARE(colour("lblCompany(0)"), red);
    QCOMPARE(colour("weblink"), red);
    // A point on Frame1 outside both strips restores both strips to navy at once.
    QTest::mouseMove(child("Frame1"), QPoint(470, 320));
    QCOMPARE(colour("lblCompany(0)"), navy);
    QCOMPARE(colour("weblink"), navy);

    // The border of Shape5 reacts to the picture Image4, but only the window's own background
    // resets it. Frame1, unlike with the strips, leaves it red.
    auto *donationFrame = static_cast<ShapeWidget *>(child("Shape5"));
    QTest::mouseMove(child("Image4"), child("Image4")->rect().center());
    QCOMPARE(donationFrame->borderColor(), red);
    QTest::mouseMove(child("Frame1"), QPoint(470, 300)); // the frame leaves the picture's frame alone
    QCOMPARE(donationFrame->borderColor(), red);
    QTest::mouseMove(m_about.get(), QPoint(4, 338)); // the window's own background
    QCOMPARE(donationFrame->borderColor(), navy);
}

void AboutWindowTest::shouldOpenTheMakersPages()
{
    openAbout();
    QList<OpenRequest> requests;
    // The handler records each request instead of opening anything, so the clicks can be checked
    // without leaving the machine.
    setOpenHandlerForTesting([&requests](const OpenRequest &request) { requests << request; });
    // Six controls are clicked but four requests are expected. Label3 and Image1(0) must open
    // nothing, and the order of the first four fixes the order of the expected list.
    for (const char *control : {"Image4", "Image5", "lblCompany(0)", "weblink", "Label3", "Image1(0)"})
        QTest::mouseClick(child(control), Qt::LeftButton);

    const QStringList expected = {Site::donationPage(), Site::donationPage(), Site::mailLink(), Site::messagePage()};
    QCOMPARE(requests.size(), expected.size());
    for (int i = 0; i < requests.size(); ++i) {
        QCOMPARE(requests[i].file, expected[i]);
        QCOMPARE(requests[i].owner, m_about.get());
        QCOMPARE(requests[i].verb, QStringLiteral("Open"));
        QVERIFY(!requests[i].parameters.has_value());
        // Each request carries the window as owner, the Open verb, no parameters, the application
        // folder and show command 1.
        QCOMPARE(requests[i].directory, QCoreApplication::applicationDirPath());
        QCOMPARE(requests[i].showCommand, 1);
    }
    // The pages are built from Site::home, which initTestCase pointed at the loopback address.
    QCOMPARE(Site::donationPage(), Site::home() + QStringLiteral("/paypal-donate.html"));
    QCOMPARE(Site::messagePage(), Site::home() + QStringLiteral("/drawlark-message.html"));
    QVERIFY(Site::mailLink().startsWith(u"mailto:"));
}

void AboutWindowTest::shouldTabThroughTheLinksShowingTheFocus()
{
    openAbout();
    // Tab and key events go to the focus widget, which exists only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_about.get()));
    QWidget *close = child("Command1");
    QCOMPARE(QApplication::focusWidget(), close);
    // The window as painted where a link lies: the outlines of the pictures
    // lie over their edges, and a focus mark hidden under them is no mark.
    const auto painted = [this](QWidget *link) {
        // Grabs the window, not the link, over the link's rectangle, so the picture outlines that
        // overlap the link appear in the image just as the user sees them.
        return m_about->grab(QRect(link->mapTo(m_about.get(), QPoint()), link->size())).toImage();
    };
    const QStringList order = {"lblCompany(0)", "weblink", "Image4", "Image5"};
    // Baselines are taken while Close holds the focus, so the later difference counts only pixels
    // the focus mark adds.
    QList<QImage> unfocused;
    for (const QString &name : order) {
        FIND_CHILD(QWidget, link, m_about.get(), name);
        unfocused << painted(link);
    }

    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *link = qobject_cast<CommandLabel *>(QApplication::focusWidget());
        QVERIFY2(link, qPrintable(order[i]));
        QCOMPARE(link->objectName(), order[i]);
        // A dotted outline in the link's colour: a good share of the focus
        // frame's perimeter turns that colour.
        const QColor ink = link->palette().color(QPalette::WindowText);
        const QRect frame = link->focusFrame();
        const int perimeter = 2 * (frame.width() + frame.height());
        // Example: a focus frame of 100 by 20 has a perimeter of 240. The focused image must then
        // hold at least 60 more pixels of the link's colour than the baseline.
        QVERIFY2(countColour(painted(link), ink) - countColour(unfocused[i], ink) >= perimeter / 4,
                 qPrintable(order[i]));
    }
    // Then Close again, and nothing else: the news panel behind the frame
    // takes no focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), child("Image5"));
}

void AboutWindowTest::shouldOpenLinksFromKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("opened"); // "" for nothing
    // The result column holds a QDialog result code when the key must close the window.
    QTest::addColumn<int>("result");     // -1 while the window stays open

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // A keypad Enter carries KeypadModifier, as real keypad keys do, and must still open the link.
    QTest::newRow("Enter on the contact address") << "lblCompany(0)" << int(Qt::Key_Enter) << keypad
                                                  << Site::mailLink() << -1;
    QTest::newRow("Space on the message strip") << "weblink" << int(Qt::Key_Space) << none << Site::messagePage()
                                                << -1;
    QTest::newRow("Return on the donation picture") << "Image4" << int(Qt::Key_Return) << none
                                                    << Site::donationPage() << -1;
    QTest::newRow("Space on the coffee") << "Image5" << int(Qt::Key_Space) << none << Site::donationPage() << -1;
    // Return with Control held must neither open the link nor close the window.
    QTest::newRow("Ctrl+Return on a link") << "weblink" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                           << "" << -1;
    // Escape on a link rejects the window. Return on Close accepts it.
    QTest::newRow("Escape on a link") << "Image4" << int(Qt::Key_Escape) << none << "" << int(QDialog::Rejected);
    QTest::newRow("Return on Close") << "Command1" << int(Qt::Key_Return) << none << "" << int(QDialog::Accepted);
}

void AboutWindowTest::shouldOpenLinksFromKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, opened);
    QFETCH(int, result);
    openAbout();
    QVERIFY(QTest::qWaitForWindowActive(m_about.get()));
    QList<OpenRequest> requests;
    setOpenHandlerForTesting([&requests](const OpenRequest &request) { requests << request; });
    FIND_CHILD(QWidget, target, m_about.get(), focus);
    // TabFocusReason gives the link focus as keyboard navigation would, which is how focus reaches
    // a link in use.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    // The column stores the key as an int, so it is cast back to Qt::Key here.
    QTest::keyClick(target, Qt::Key(key), modifiers);

    if (opened.isEmpty()) {
        QCOMPARE(requests.size(), 0);
    } else {
        // The request a click makes.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].file, opened);
        QCOMPARE(requests[0].owner, m_about.get());
        QCOMPARE(requests[0].verb, QStringLiteral("Open"));
        QCOMPARE(requests[0].showCommand, 1);
    }
    if (result < 0) {
        // Waits 50 ms so that a queued close, if one were sent, would already have hidden the
        // window before the check.
        QTest::qWait(50);
        QVERIFY(m_about->isVisible());
        QCOMPARE(QApplication::focusWidget(), target);
    } else {
        // QTRY_VERIFY polls, because the close may happen after keyClick returns.
        QTRY_VERIFY(!m_about->isVisible());
        QCOMPARE(m_about->result(), result);
    }
}

void AboutWindowTest::shouldShowLinksToReaders_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("opened");

    // Four links in each of two languages give eight rows. Only the donation pictures change their
    // reader names between the two languages.
    for (const char *language : {"English", "Italiano"}) {
        const bool english = language == QLatin1String("English");
        const QString donate = english ? QStringLiteral("Donate") : QStringLiteral("Fai una donazione");
        const QString coffee = english ? QStringLiteral("Donate a coffee") : QString::fromUtf8("Offrici un caffè");
        QTest::addRow("%s contact address", language) << language << "lblCompany(0)" << Site::contact()
                                                      << Site::mailLink();
        // The message strip's reader name is its own page address.
        QTest::addRow("%s message strip", language) << language << "weblink" << Site::messagePage()
                                                    << Site::messagePage();
        QTest::addRow("%s donation picture", language) << language << "Image4" << donate << Site::donationPage();
        QTest::addRow("%s coffee", language) << language << "Image5" << coffee << Site::donationPage();
    }
}

void AboutWindowTest::shouldShowLinksToReaders()
{
    QFETCH(QString, language);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, opened);
    // The language as the main window takes it: its reader texts in the
    // program's state.
    prepareWorkingFolder();
    m_state.LanguagePath = languagePathOf(language);
    // Reader texts come only through spokenTexts. Setting LanguagePath alone would leave the
    // pictures with their built-in names.
    m_state.spokenTexts = SpokenTexts(ReadLanguageFile(m_state.LanguagePath).reader);
    openAbout();
    FIND_CHILD(QWidget, link, m_about.get(), control);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(link);
    QVERIFY(view);
    // Every link must be a focusable, visible Link in the accessibility tree, named as the row
    // expects.
    QCOMPARE(view->role(), QAccessible::Link);
    QCOMPARE(view->text(QAccessible::Name), name);
    QVERIFY(view->state().linked);
    QVERIFY(view->state().focusable);
    QVERIFY(!view->state().invisible);

    QList<OpenRequest> requests;
    setOpenHandlerForTesting([&requests](const OpenRequest &request) { requests << request; });
    QAccessibleActionInterface *actions = view->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action must make the same request a click makes. QTRY_COMPARE allows it to arrive
    // after doAction returns.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(requests.size(), 1);
    QCOMPARE(requests[0].file, opened);
    QCOMPARE(requests[0].owner, m_about.get());
}

void AboutWindowTest::shouldShowTheSplashBeforeTheMainWindow()
{
    // Whatever language was chosen last, the splash comes before the settings
    // are read and shows its built-in texts; readers hear its pictures in
    // English too.
    writeFile(QStringLiteral("languages/Italiano.lng"), "*1Versione\r\n*2Esci\r\n" + QByteArray("*A-\r\n").repeated(14)
                                                             + "*AFai una donazione\r\n");
    // The settings file's last line names the Italian language file, so a language is on record
    // before startup begins.
    writeFile(QStringLiteral("config/drawlark.cfg"),
              "0\r\n0\r\n1\r\n0\r\n0\r\n\r\n\r\n\r\n49\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\Italiano.lng\r\n");
    MainForm form;
    bool mainVisible = true;
    QWidget *owner = nullptr;
    QString version, credit, donate;
    // Application-wide filter that reacts to the Show event of the widget named frmSplash. It
    // returns false, so the splash still receives its event.
    struct Watcher : QObject
    {
        std::function<void(QWidget *)> onShow;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && watched->objectName() == u"frmSplash")
                onShow(static_cast<QWidget *>(watched));
            return false;
        }
    } watcher;
    // Records, at the moment the splash appears, what the main window and the splash show. It then
    // queues a click on Close: the timer fires inside the splash's own event loop, and closing the
    // splash lets Startup::start return.
    watcher.onShow = [&](QWidget *splash) {
        mainVisible = form.isVisible();
        owner = splash->parentWidget();
        version = splash->findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
        credit = splash->findChild<QLabel *>(QStringLiteral("Label3"))->text();
        donate = splash->findChild<QWidget *>(QStringLiteral("Image4"))->accessibleName();
        QVERIFY(QApplication::activeModalWidget() == splash || splash->isModal());
        QTimer::singleShot(0, splash, [splash] { QTest::mouseClick(splash->findChild<QWidget *>(QStringLiteral("Command1")), Qt::LeftButton); });
    };
    // The filter is in place only for the call to start, so no later Show event reaches the
    // lambda, which captures locals.
    qApp->installEventFilter(&watcher);
    Startup::start(form);
    qApp->removeEventFilter(&watcher);
    form.show();
    QVERIFY(!version.isEmpty());
    // The splash shows before the main window is visible, and the main window owns it as its
    // parent.
    QVERIFY(!mainVisible);
    QCOMPARE(owner, &form);
    QCOMPARE(version, QStringLiteral("Version 1.6.2"));
    QCOMPARE(credit, kEnglish);
    QCOMPARE(donate, QStringLiteral("Donate"));
    // After the splash the language of the settings file is applied.
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("Esci"));
    // An About window built from the started form's state uses the Italian reader texts that the
    // splash did not.
    const AboutWindow about(form.state());
    QCOMPARE(about.findChild<QWidget *>(QStringLiteral("Image4"))->accessibleName(),
             QStringLiteral("Fai una donazione"));
}

void AboutWindowTest::shouldOpenFromTheMenuInTheCurrentLanguage()
{
    writeFile(QStringLiteral("languages/Italiano.lng"), "*1Versione\r\n");
    SplashCloser splashCloser;
    MainForm form;
    Startup::start(form);
    form.show();
    // The version line is expected in Italian after ln1(0) is triggered and before the window
    // opens.
    form.findChild<QAction *>(QStringLiteral("ln1(0)"))->trigger();
    QString version;
    QWidget *owner = nullptr;
    // Queued before the trigger because the About window runs modally inside trigger. The timer
    // fires in its event loop, reads the window, then accepts it so trigger returns.
    QTimer::singleShot(0, &form, [&] {
        auto *about = qobject_cast<AboutWindow *>(QApplication::activeModalWidget());
        QVERIFY(about);
        owner = about->parentWidget();
        version = about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
        about->accept();
    });
    const int closedBefore = splashCloser.closed;
    // The filter is off while the About window runs, so the queued lambda alone closes it. The
    // count of closed windows must stay as it was.
    qApp->removeEventFilter(&splashCloser);
    form.findChild<QAction *>(QStringLiteral("ab"))->trigger();
    qApp->installEventFilter(&splashCloser);
    QCOMPARE(splashCloser.closed, closedBefore);
    QCOMPARE(owner, &form);
    QCOMPARE(version, QStringLiteral("Versione 1.6.2"));
}

void AboutWindowTest::shouldOpenTheHomePageFromTheMainWindow()
{
    SplashCloser splashCloser;
    MainForm form;
    Startup::start(form);
    form.show();
    QList<OpenRequest> requests;
    setOpenHandlerForTesting([&requests](const OpenRequest &request) { requests << request; });
    // A click on Label3(0) must open the home page, owned by the main form.
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Label3(0)")), Qt::LeftButton);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].file, Site::home());
    QCOMPARE(requests[0].owner, &form);
    QCOMPARE(requests[0].verb, QStringLiteral("Open"));
    QCOMPARE(requests[0].showCommand, 1);
    // The label shows only the host of the home address; with the loopback home, that is
    // 127.0.0.1.
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label3(0)"))->text(), QUrl(Site::home()).host());
}

QTEST_MAIN(AboutWindowTest)
#include "tst_aboutwindow.moc"
