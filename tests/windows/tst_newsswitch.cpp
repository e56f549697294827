// SPDX-License-Identifier: GPL-3.0-or-later
// The news switch: the Options menu's News entry, the choice kept in
// config/news.cfg, and --no-news for one run. While the news is off no page
// is asked for, the web engine is never loaded (nor by the About window) and
// the strip shows the program's quiet panel.
//
// The engine, once loaded, stays for the life of the process: the cases run
// in their order, those with the news off first, and each says whether the
// engine may be loaded by then.
#include "app/startup.h"
#include "app/webengineflags.h"
#include "core/files/languagefile.h"
#include "core/files/newssetting.h"
#include "core/files/settingsfile.h"
#include "core/program/site.h"
#include "support/httpserver.h"
#include "support/messagecatcher.h"
#include "support/newssite.h"
#include "support/processtree.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "widgets/newsengineloader.h"
#include "widgets/newspanel.h"
#include "windows/dialogs/aboutwindow.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {


QString quietText(const NewsPanel *panel)
{
    const auto *quiet = panel->findChild<QLabel *>(QStringLiteral("quietNews"));
    return quiet && quiet->isVisible() ? quiet->text() : QStringLiteral("<no quiet panel>");
}

} // namespace

class NewsSwitchTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The engine is never loaded in these.
    void shouldShowTheQuietPanelWhileTheNewsIsOff_data();
    void shouldShowTheQuietPanelWhileTheNewsIsOff();
    void shouldTakeTheMenuOnlyBetweenDraws();
    void shouldSayWhenTheChoiceCannotBeKept();
    // These switch it on.
    void shouldSwitchTheNewsOnAndOffFromTheMenu();
    void shouldSwitchOffWhileThePageLoadsOrHasTheFocus();

private:
    void start(Startup::Options options = {});
    NewsPanel *strip() const { return m_form->findChild<NewsPanel *>(QStringLiteral("wb1")); }
    QAction *newsEntry() const { return m_form->findChild<QAction *>(QStringLiteral("mnuNews")); }

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<HttpServer> m_server;
    SplashCloser m_splashCloser;
    std::unique_ptr<MainForm> m_form;
};

void NewsSwitchTest::initTestCase()
{
    WebEngineFlags::apply();
}

void NewsSwitchTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    prepareWorkingFolder();
    m_server = serveNewsSite();
}

void NewsSwitchTest::cleanup()
{
    m_form.reset();
    m_server.reset();
    m_folder.reset();
}

void NewsSwitchTest::start(Startup::Options options)
{
    startMainWindow(m_form, options);
}

void NewsSwitchTest::shouldShowTheQuietPanelWhileTheNewsIsOff_data()
{
    QTest::addColumn<QByteArray>("file");   // config/news.cfg; "-" for none
    QTest::addColumn<bool>("noNews");       // started with --no-news
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("note");
    QTest::newRow("kept off") << QByteArray("off\r\n") << false << "English" << "The news is switched off.";
    QTest::newRow("kept off, blanks and capitals") << QByteArray("  OFF \n") << false << "Italiano"
                                                   << "Le notizie sono disattivate.";
    QTest::newRow("--no-news, no file") << QByteArray("-") << true << "Magyar" << "A hírek ki vannak kapcsolva.";
    QTest::newRow("--no-news over a kept on") << QByteArray("on\n") << true << "English" << "The news is switched off.";
}

// Off, by the kept choice or for one run: the entry is unchecked, the strip
// is the quiet panel with the note in the language, no page is asked for by
// the main window or the About window, and no web engine is loaded or
// started; --no-news leaves the kept choice as it is.
void NewsSwitchTest::shouldShowTheQuietPanelWhileTheNewsIsOff()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, noNews);
    QFETCH(QString, language);
    QFETCH(QString, note);
    if (file != "-")
        writeFile(NewsSetting::path(), file);
    QCOMPARE(SettingsFile::write(SettingsFile::path(), ConditionSet{}, languagePathOf(language)), QString());

    start({.noNews = noNews});
    QVERIFY(newsEntry());
    QVERIFY(newsEntry()->isCheckable());
    QVERIFY(!newsEntry()->isChecked());
    QVERIFY(m_form->findChild<QMenu *>(QStringLiteral("op"))->actions().contains(newsEntry()));
    QVERIFY(!m_form->state().newsShown);
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Quiet);
    QVERIFY(strip()->isVisible());
    QCOMPARE(quietText(strip()), note);
    QCOMPARE(strip()->accessibleDescription(), note);

    AboutWindow about(m_form->state(), m_form.get());
    // This one stays open until it has painted.
    qApp->removeEventFilter(&m_splashCloser);
    const auto closeSplashes = qScopeGuard([this] { qApp->installEventFilter(&m_splashCloser); });
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::qWait(300);
    QVERIFY(!about.newsPanel());
    QVERIFY(!about.findChild<NewsPanel *>());
    about.close();

    QTest::qWait(300);
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(!NewsEngineLoader::loadedEngine());
    QVERIFY(!ProcessTree::webEngineMapped());
    QCOMPARE(ProcessTree::webEngineHelpers(), 0);
    QCOMPARE(readFile(NewsSetting::path()), file == "-" ? QByteArray() : file);
    QCOMPARE(QFile::exists(NewsSetting::path()), file != "-");
}

// A choice during a draw is undone, as the language menu's is: the entry
// keeps its mark and nothing is written.
void NewsSwitchTest::shouldTakeTheMenuOnlyBetweenDraws()
{
    writeFile(NewsSetting::path(), "off\n");
    start();
    int tried = 0;
    connect(m_form.get(), &MainForm::drawStarted, this, [&] {
        newsEntry()->trigger();
        ++tried;
    });
    m_form->newSerie();
    QCOMPARE(tried, 1);
    QVERIFY(!newsEntry()->isChecked());
    QVERIFY(!m_form->state().newsShown);
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Quiet);
    QCOMPARE(readFile(NewsSetting::path()), QByteArray("off\n"));
    QVERIFY(!NewsEngineLoader::loadedEngine());
}

// No config/ to keep the choice in: the user is told where and why, and the
// choice holds for the run.
void NewsSwitchTest::shouldSayWhenTheChoiceCannotBeKept()
{
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    start({.noNews = true});
    // The choice to switch it off again, made from the on state below, is
    // what cannot be kept here; switching on would load the engine.
    m_form->state().newsShown = true;
    newsEntry()->setChecked(true);
    MessageCatcher catcher;
    newsEntry()->trigger();
    QTRY_COMPARE(catcher.texts().size(), 1);
    const QString text = catcher.texts().constFirst();
    QVERIFY2(text.startsWith(QStringLiteral("The choice could not be kept for the next start: ")), qPrintable(text));
    QVERIFY2(text.contains(QDir::current().absoluteFilePath(NewsSetting::path())), qPrintable(text));
    QVERIFY(!newsEntry()->isChecked());
    QVERIFY(!m_form->state().newsShown);
    QCOMPARE(quietText(strip()), QStringLiteral("The news is switched off."));
    QVERIFY(!QFile::exists(QStringLiteral("config")));
}

// Kept off, switched on: the choice is kept, the strip asks for the page
// and shows it; switched off again: kept, the page is gone and the quiet
// panel shows; the next start remembers. Off to on in one run loads the
// engine then, not before.
void NewsSwitchTest::shouldSwitchTheNewsOnAndOffFromTheMenu()
{
    writeFile(NewsSetting::path(), "off\n");
    start();
    QVERIFY(!NewsEngineLoader::loadedEngine());

    newsEntry()->trigger();
    QVERIFY(newsEntry()->isChecked());
    QVERIFY(NewsSetting::read());
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Shown);
    QVERIFY(strip()->isVisible());
    QVERIFY(strip()->isSilent());
    QCOMPARE(strip()->geometry(), QRect(8, 328, 649, 97));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests.contains(kNewsPath), 20000);
    QVERIFY(strip()->view());
    QTRY_VERIFY_WITH_TIMEOUT(strip()->view()->isVisible(), 5000);
    QCOMPARE(m_form->findChildren<NewsPanel *>().size(), 1);

    newsEntry()->trigger();
    QVERIFY(!newsEntry()->isChecked());
    QVERIFY(!NewsSetting::read());
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Quiet);
    QVERIFY(!strip()->view());
    QCOMPARE(quietText(strip()), QStringLiteral("The news is switched off."));
    QCOMPARE(m_form->findChildren<NewsPanel *>().size(), 1);
    // The language follows the quiet panel too.
    m_form->selectLanguage(int(languageNames().indexOf(QStringLiteral("Italiano"))));
    QCOMPARE(quietText(strip()), QStringLiteral("Le notizie sono disattivate."));
    QCOMPARE(newsEntry()->text(), QStringLiteral("&Notizie"));

    // The next start: off, as kept.
    m_form.reset();
    const qsizetype asked = m_server->requests.count(kNewsPath);
    start();
    QVERIFY(!newsEntry()->isChecked());
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Quiet);
    QTest::qWait(300);
    QCOMPARE(m_server->requests.count(kNewsPath), asked);
}

// Off again at once, while the page is on its way, and off while the page
// has the keyboard: the strip goes with its page, the focus goes back to the
// window's commands, and the window draws on.
void NewsSwitchTest::shouldSwitchOffWhileThePageLoadsOrHasTheFocus()
{
    writeFile(NewsSetting::path(), "off\n");
    start();
    for (int i = 0; i < 5; ++i) {
        newsEntry()->trigger();
        newsEntry()->trigger();
    }
    QTest::qWait(500);
    QVERIFY(!newsEntry()->isChecked());
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Quiet);
    QCOMPARE(m_form->findChildren<NewsPanel *>().size(), 1);

    newsEntry()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests.contains(kNewsPath), 20000);
    QVERIFY(strip()->view());
    QTRY_VERIFY(strip()->view()->isVisible());
    m_form->activateWindow();
    strip()->view()->setFocus();
    QTRY_VERIFY(strip()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == strip()->view());
    newsEntry()->trigger();
    QCOMPARE(strip()->kind(), NewsPanel::Kind::Quiet);
    QVERIFY(QApplication::focusWidget());
    QVERIFY(!strip()->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label7"));

    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    m_form->newSerie();
    QCOMPARE(drawn.count(), 1);
    QTest::qWait(300);
    QCOMPARE(quietText(strip()), QStringLiteral("The news is switched off."));
}

QTEST_MAIN(NewsSwitchTest)
#include "tst_newsswitch.moc"
