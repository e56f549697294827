// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "app/webengineflags.h"
#include "core/files/languagefile.h"
#include "core/files/settingsfile.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "support/httpserver.h"
#include "support/newssite.h"
#include "support/processtree.h"
#include "support/selfsignedtls.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "widgets/newspanel.h"
#include "windows/dialogs/aboutwindow.h"
#include "windows/main/mainform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {


// The news engine's page of a panel: its web view's, or the page an unseen
// panel asks for alone; none before the panel asked for one.
QWebEnginePage *webPage(const NewsPanel *panel)
{
    return panel->findChild<QWebEnginePage *>();
}

QString pageTitle(const NewsPanel *panel)
{
    const QWebEnginePage *page = webPage(panel);
    return page ? page->title() : QString();
}

// What a script finds in the page the panel shows now, as text.
QString pageValue(NewsPanel *panel, const QString &script)
{
    QString text;
    bool answered = false;
    QWebEnginePage *page = webPage(panel);
    if (!page)
        return QStringLiteral("<no page>");
    page->runJavaScript(script, [&](const QVariant &result) {
        text = result.toString();
        answered = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!answered && waited.elapsed() < 2000)
        QTest::qWait(20);
    return text;
}

// The text the panel shows now.
QString pageText(NewsPanel *panel)
{
    return pageValue(panel, QStringLiteral("document.body ? document.body.innerText : ''"));
}

// The languages of an Accept-Language header in their order of preference,
// "it, en;q=0.8" as {"it", "en"}. The web engine of Qt 6.4 sends the
// languages in their order without their weights.
QStringList acceptedLanguages(const QByteArray &header)
{
    QList<std::pair<double, QString>> weighted;
    for (const QByteArray &item : header.split(',')) {
        const QList<QByteArray> parts = item.split(';');
        double weight = 1;
        for (const QByteArray &parameter : parts.mid(1)) {
            if (parameter.trimmed().startsWith("q="))
                weight = parameter.trimmed().mid(2).toDouble();
        }
        weighted.append({-weight, QString::fromLatin1(parts[0].trimmed())});
    }
    std::ranges::stable_sort(weighted, {}, [](const auto &item) { return item.first; });
    QStringList languages;
    for (const auto &[weight, language] : weighted)
        languages << language;
    return languages;
}

// The language the page says it is in ("" when it says none).
QString pageLanguage(NewsPanel *panel)
{
    return pageValue(panel, QStringLiteral("document.documentElement.lang"));
}

// The files and folders below a folder, hidden ones included.
QStringList contentsOf(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

// Calls back on every paint of the window it watches.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

} // namespace

class WebPanelTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldShowTheNewsPageInTheMainWindow();
    void shouldLoadTheNewsPageUnseenInTheAboutWindow();
    void shouldStartNoWebPageBeforeTheSplashHasPainted();
    void shouldShowBothPanelsFromOneRenderer();
    void shouldReplaceAPageThatFails_data();
    void shouldReplaceAPageThatFails();
    void shouldShowNoDialogForAnyScript_data();
    void shouldShowNoDialogForAnyScript();
    void shouldStayUsableWithAHostilePage();
    void shouldRefuseABadCertificate();
    void shouldHideThePanelWhenTheRequestFails();
    void shouldWriteTheNoteInTheLanguage();
    void shouldWriteTheAboutWindowsNoteInTheLanguage();
    void shouldNeverUseTheEngineForAQuietPanel();
    void shouldAskForThePageInTheLanguageFirst_data();
    void shouldAskForThePageInTheLanguageFirst();

private:
    NewsPanel *mainPanel() const { return m_form->findChild<NewsPanel *>(QStringLiteral("wb1")); }
    void startMainWindow();
    void chooseLanguage(const QString &name);

    std::unique_ptr<WorkingFolder> m_folder;
    std::unique_ptr<HttpServer> m_server;
    SplashCloser m_splashCloser;
    std::unique_ptr<MainForm> m_form;
};

void WebPanelTest::initTestCase()
{
    WebEngineFlags::apply(); // as main() does
}

void WebPanelTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    m_server = serveNewsSite();
}

void WebPanelTest::cleanup()
{
    m_form.reset();
    m_server.reset();
    m_folder.reset();
}

void WebPanelTest::startMainWindow()
{
    ::startMainWindow(m_form);
}

void WebPanelTest::chooseLanguage(const QString &name)
{
    const int index = int(languageNames().indexOf(name));
    QVERIFY2(index >= 0, qPrintable(name));
    m_form->selectLanguage(index);
}

void WebPanelTest::shouldShowTheNewsPageInTheMainWindow()
{
    startMainWindow();
    NewsPanel *panel = mainPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isSilent());
    QCOMPARE(panel->geometry(), QRect(8, 328, 649, 97));
    // The engine's web view fills the panel and shows the panel's page.
    auto *view = qobject_cast<QWebEngineView *>(panel->view());
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), panel->rect());
    QCOMPARE(view->page(), webPage(panel));
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(panel), QStringLiteral("News"), 20000);
    QVERIFY(m_server->requests.contains(kNewsPath));
    QVERIFY(!panel->isShowingFailedPage());
    QCOMPARE(pageText(panel), QStringLiteral("Draw news"));
    // Nothing of the panel reaches the disk.
    QVERIFY(view->page()->profile()->isOffTheRecord());
}

void WebPanelTest::shouldLoadTheNewsPageUnseenInTheAboutWindow()
{
    ProgramState state;
    AboutWindow about(state);
    about.show();
    NewsPanel *panel = about.newsPanel();
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(panel), QStringLiteral("News"), 20000);
    QVERIFY(m_server->requests.contains(kNewsPath));
    QVERIFY(panel->isSilent());
    QVERIFY(webPage(panel)->profile()->isOffTheRecord());
    // Asked for, never drawn: no web view anywhere in the window.
    QVERIFY(!panel->view());
    QVERIFY(!about.findChild<QWebEngineView *>());
    // The frame lies in front of the panel and covers it whole.
    auto *frame = about.findChild<QFrame *>(QStringLiteral("Frame1"));
    QVERIFY(frame->geometry().contains(panel->geometry()));
    const QObjectList &order = about.children();
    QVERIFY(order.indexOf(frame) > order.indexOf(panel));
}

// The web engine takes longer to start than the whole splash screen to
// paint: neither the main window nor the splash makes a page before that
// paint, and the splash then loads the news on its own.
void WebPanelTest::shouldStartNoWebPageBeforeTheSplashHasPainted()
{
    MainForm form;
    QVERIFY(!form.findChild<QWebEnginePage *>());
    ProgramState state;
    AboutWindow about(state, &form);
    QVERIFY(!about.findChild<QWebEnginePage *>());
    bool painted = false;
    bool pageAtFirstPaint = false;
    PaintWatcher watcher([&] {
        if (!painted)
            pageAtFirstPaint = about.findChild<QWebEnginePage *>() != nullptr;
        painted = true;
    });
    about.installEventFilter(&watcher);
    // This splash stays open.
    qApp->removeEventFilter(&m_splashCloser);
    const auto closeSplashes = qScopeGuard([this] { qApp->installEventFilter(&m_splashCloser); });
    about.show();
    QTRY_VERIFY(painted);
    QVERIFY(!pageAtFirstPaint);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests.contains(kNewsPath), 20000);
    auto *panel = about.findChild<NewsPanel *>(QStringLiteral("wb1"));
    QVERIFY(panel);
    QVERIFY(panel->isSilent());
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(panel), QStringLiteral("News"), 20000);
}

// The About window opened over the main window: two pages, one renderer
// process between them, and no standing zygote for unsandboxed helpers.
void WebPanelTest::shouldShowBothPanelsFromOneRenderer()
{
    startMainWindow();
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(mainPanel()), QStringLiteral("News"), 20000);
    AboutWindow about(m_form->state(), m_form.get());
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(about.newsPanel()), QStringLiteral("News"), 20000);
    QCOMPARE(m_server->requests.count(kNewsPath), 2);
    QByteArrayList helpers;
    for (const ProcessTree::Process &process : ProcessTree::program()) {
        if (process.role != "program")
            helpers << process.role;
    }
    std::sort(helpers.begin(), helpers.end());
    QCOMPARE(helpers.join(' '), QByteArray("renderer zygote"));
}

void WebPanelTest::shouldReplaceAPageThatFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("HTTP error") << "404";
    QTest::newRow("no server") << "refused";
}

void WebPanelTest::shouldReplaceAPageThatFails()
{
    QFETCH(QString, fault);
    if (fault == u"404") {
        m_server->setPage(kNewsPath, {404, "<html><head><title>Missing</title></head><body>gone</body></html>"});
    } else {
        const QString home = m_server->home();
        m_server.reset(); // nothing listens there any more
        Site::setHomeForTesting(home);
    }
    startMainWindow();
    NewsPanel *panel = mainPanel();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isShowingFailedPage(), 20000);
    QVERIFY(panel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(pageText(panel).contains(QStringLiteral("The news cannot be shown now.")), 20000);
}

void WebPanelTest::shouldShowNoDialogForAnyScript_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("main window") << false;
    QTest::newRow("About window, unseen") << true;
}

void WebPanelTest::shouldShowNoDialogForAnyScript()
{
    QFETCH(bool, about);
    m_server->setPage(kNewsPath, {200, R"(<html><head><title>start</title></head><body><script>
        alert('hello');
        const ok = confirm('sure?');
        const answer = prompt('name?', 'x');
        window.open('/popup.html');
        navigator.mediaDevices && navigator.mediaDevices.getUserMedia({video: true}).catch(() => {});
        console.log('noise');
        document.title = 'done ' + ok + ' ' + answer;
        </script></body></html>)"});
    startMainWindow();
    // The About window stays open.
    qApp->removeEventFilter(&m_splashCloser);
    const auto closeSplashes = qScopeGuard([this] { qApp->installEventFilter(&m_splashCloser); });
    std::unique_ptr<AboutWindow> aboutWindow;
    if (about) {
        aboutWindow = std::make_unique<AboutWindow>(m_form->state(), m_form.get());
        aboutWindow->show();
    }
    // A dialog that does open is closed again and counted, so that the
    // test goes on to fail instead of waiting for an answer.
    int dialogs = 0;
    QTimer dialogCloser;
    connect(&dialogCloser, &QTimer::timeout, this, [&dialogs] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            ++dialogs;
            dialog->close();
        }
    });
    dialogCloser.start(50);
    NewsPanel *panel = about ? aboutWindow->newsPanel() : mainPanel();
    // Every dialog was answered at once: the script ran to its end.
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(panel), QStringLiteral("done false null"), 20000);
    QTest::qWait(300);
    QCOMPARE(dialogs, 0);
    QWidgetList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    QStringList names;
    for (const QWidget *window : shown)
        names << window->objectName();
    names.sort();
    // The program's own windows alone.
    const QStringList expected = about ? QStringList{"frmSplash", "mainform"} : QStringList{"mainform"};
    QCOMPARE(names, expected);
    QVERIFY(!m_server->requests.contains(QStringLiteral("/popup.html")));
}

void WebPanelTest::shouldStayUsableWithAHostilePage()
{
    m_server->setPage(kNewsPath, {200, R"(<html><head><title>start</title></head><body><script>
        const link = document.createElement('a');
        link.href = '/drawlark-test-download.bin';
        link.download = 'drawlark-test-download.bin';
        document.body.appendChild(link);
        link.click();
        for (let i = 0; i < 500; ++i) alert(i);
        for (let i = 0; i < 20; ++i) window.open('/popup.html');
        document.title = 'looped';
        </script></body></html>)"});
    m_server->setPage(QStringLiteral("/drawlark-test-download.bin"), {200, QByteArray(4096, 'd')});
    const QString downloads = QWebEngineProfile().downloadPath();
    startMainWindow();
    NewsPanel *panel = mainPanel();
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(panel), QStringLiteral("looped"), 20000);
    QTest::qWait(500);
    QVERIFY(!QApplication::activeModalWidget());
    // The download was asked for, and refused: nothing reached the disk.
    QVERIFY(m_server->requests.contains(QStringLiteral("/drawlark-test-download.bin")));
    QVERIFY(!QFile::exists(downloads + QStringLiteral("/drawlark-test-download.bin")));
    QVERIFY(!m_server->requests.contains(QStringLiteral("/popup.html")));
    // The program goes on as usual.
    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    m_form->newSerie();
    QCOMPARE(drawn.count(), 1);
}

void WebPanelTest::shouldRefuseABadCertificate()
{
    const QSslConfiguration tls = selfSignedTls();
    QVERIFY2(!tls.localCertificate().isNull() && !tls.privateKey().isNull(), "openssl made no certificate");
    m_server = std::make_unique<HttpServer>(tls);
    m_server->setPage(kNewsPath, {200, "<html><head><title>Untrusted</title></head><body>not to be shown</body></html>"});
    Site::setHomeForTesting(m_server->home());
    QVERIFY(m_server->home().startsWith(QStringLiteral("https://127.0.0.1:")));
    const QStringList before = contentsOf(m_folder->path());

    startMainWindow();
    NewsPanel *panel = mainPanel();
    int certificateErrors = 0;
    QVERIFY(webPage(panel));
    connect(webPage(panel), &QWebEnginePage::certificateError, this, [&] { ++certificateErrors; });
    QTRY_VERIFY_WITH_TIMEOUT(panel->isShowingFailedPage(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(pageText(panel).contains(QStringLiteral("The news cannot be shown now.")), 20000);
    // The browser met the server, was shown the certificate, refused it and
    // never asked for the page; nobody was asked anything.
    QVERIFY(m_server->handshakes > 0);
    QVERIFY(certificateErrors > 0);
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(pageTitle(panel) != QStringLiteral("Untrusted"));
    // Nothing was written to the working folder, and the program goes on.
    QCOMPARE(contentsOf(m_folder->path()), before);
    QSignalSpy drawn(m_form.get(), &MainForm::drawFinished);
    m_form->newSerie();
    QCOMPARE(drawn.count(), 1);
}

void WebPanelTest::shouldHideThePanelWhenTheRequestFails()
{
    Site::setHomeForTesting(QStringLiteral("not an address"));
    startMainWindow();
    QVERIFY(!mainPanel()->isVisible());
    QVERIFY(m_form->isVisible());
}

// The note that stands in for a page that cannot be shown speaks the chosen
// language, also when it is on show as the language changes, and says which
// language it is in; screen readers have it as the panel's description.
void WebPanelTest::shouldWriteTheNoteInTheLanguage()
{
    m_server->setPage(kNewsPath, {404, "<html><body>gone</body></html>"});
    prepareWorkingFolder();
    // A language of the user's own, which declares no code, whose note holds
    // what HTML would take for markup.
    QByteArray mine;
    for (int row = 1; row < 13; ++row)
        mine += "*Areader " + QByteArray::number(row) + "\r\n";
    mine += "*A<b>Tom & Jerry</b> &amp; co.\r\n";
    writeLanguage(QStringLiteral("Mine"), mine);
    startMainWindow();
    NewsPanel *panel = mainPanel();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isShowingFailedPage(), 20000);
    // A first start in the C locale speaks English.
    const QString english = QStringLiteral("The news cannot be shown now.");
    QTRY_COMPARE_WITH_TIMEOUT(pageText(panel), english, 20000);
    QCOMPARE(pageLanguage(panel), QStringLiteral("en"));
    QCOMPARE(panel->accessibleDescription(), english);

    const struct
    {
        const char *language;
        const char *note;
        const char *code;
    } languages[] = {
        {"Italiano", "Le notizie non possono essere mostrate ora.", "it"},
        {"Français", "Les actualités ne peuvent pas être affichées pour le moment.", "fr"},
        {"Mine", "<b>Tom & Jerry</b> &amp; co.", ""},
        {"English", "The news cannot be shown now.", "en"},
    };
    for (const auto &[language, note, code] : languages) {
        chooseLanguage(QString::fromUtf8(language));
        QTRY_COMPARE_WITH_TIMEOUT(pageText(panel), QString::fromUtf8(note), 20000);
        QCOMPARE(pageLanguage(panel), QString::fromLatin1(code));
        QCOMPARE(panel->accessibleDescription(), QString::fromUtf8(note));
        QVERIFY(panel->isShowingFailedPage());
    }
    // Written as text, never read as markup.
    chooseLanguage(QStringLiteral("Mine"));
    QTRY_COMPARE_WITH_TIMEOUT(pageText(panel), QStringLiteral("<b>Tom & Jerry</b> &amp; co."), 20000);
    QCOMPARE(pageValue(panel, QStringLiteral("String(document.querySelector('b') === null)")), QStringLiteral("true"));

    // A page that shows takes the note's description away.
    m_server->setPage(kNewsPath, {200, kNewsPage});
    QVERIFY(panel->Navigate(Site::newsPage()));
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(panel), QStringLiteral("News"), 20000);
    QVERIFY(!panel->isShowingFailedPage());
    QCOMPARE(panel->accessibleDescription(), QString());
}

// The About window's panel lies unseen behind its frame and draws nothing,
// but a screen reader finds it: its note, the panel's description, speaks
// the language of the window's texts too.
void WebPanelTest::shouldWriteTheAboutWindowsNoteInTheLanguage()
{
    m_server->setPage(kNewsPath, {404, "<html><body>gone</body></html>"});
    ProgramState state;
    state.spokenTexts = SpokenTexts(ReadLanguageFile(QStringLiteral(DRAWLARK_LANGUAGES "/Italiano.lng")).reader);
    state.languageCode = QStringLiteral("it");
    AboutWindow about(state);
    about.show();
    NewsPanel *panel = about.newsPanel();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isShowingFailedPage(), 20000);
    QCOMPARE(panel->accessibleDescription(), QStringLiteral("Le notizie non possono essere mostrate ora."));
    QVERIFY(!panel->view());
}

// A quiet panel never asks the engine for anything, though the engine is at
// hand: it shows its note, as text, from the start and after any address.
void WebPanelTest::shouldNeverUseTheEngineForAQuietPanel()
{
    NewsPanel panel(nullptr, NewsPanel::Kind::Quiet);
    panel.resize(300, 80);
    panel.show();
    auto *quiet = panel.findChild<QLabel *>(QStringLiteral("quietNews"));
    QVERIFY(quiet);
    QVERIFY(quiet->isVisible());
    QCOMPARE(quiet->text(), QStringLiteral("The news cannot be shown now."));
    QVERIFY(panel.isShowingFailedPage());
    QCOMPARE(panel.accessibleDescription(), quiet->text());

    QVERIFY(panel.Navigate(Site::newsPage()));
    panel.setNote(QStringLiteral("Le notizie sono spente."), QStringLiteral("it"));
    QCOMPARE(quiet->text(), QStringLiteral("Le notizie sono spente."));
    QCOMPARE(panel.accessibleDescription(), quiet->text());
    QTest::qWait(500);
    QVERIFY(!panel.hasPage());
    QVERIFY(!panel.view());
    QVERIFY(!panel.findChild<QWebEnginePage *>());
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(!panel.Navigate(QStringLiteral("not an address")));
}

void WebPanelTest::shouldAskForThePageInTheLanguageFirst_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("accepted");
    QTest::newRow("Italiano") << "Italiano" << QStringList{"it", "en"};
    QTest::newRow("Magyar") << "Magyar" << QStringList{"hu", "en"};
    QTest::newRow("English") << "English" << QStringList{"en"};
}

// The news is asked for in the remembered language from the first request
// on; a language chosen later holds for the next request of any panel.
void WebPanelTest::shouldAskForThePageInTheLanguageFirst()
{
    QFETCH(QString, language);
    QFETCH(QStringList, accepted);
    prepareWorkingFolder();
    ConditionSet set;
    set.ExtractCount = QStringLiteral("6");
    QCOMPARE(SettingsFile::write(SettingsFile::path(), set, languagePathOf(language)), QString());
    startMainWindow();
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(mainPanel()), QStringLiteral("News"), 20000);
    QCOMPARE(m_server->requests.count(kNewsPath), 1);
    QCOMPARE(acceptedLanguages(m_server->header(kNewsPath, "Accept-Language")), accepted);

    chooseLanguage(language == u"Italiano" ? QStringLiteral("Français") : QStringLiteral("Italiano"));
    AboutWindow about(m_form->state(), m_form.get());
    QTRY_COMPARE_WITH_TIMEOUT(pageTitle(about.newsPanel()), QStringLiteral("News"), 20000);
    QCOMPARE(m_server->requests.count(kNewsPath), 2);
    QCOMPARE(acceptedLanguages(m_server->header(kNewsPath, "Accept-Language")),
             (QStringList{language == u"Italiano" ? "fr" : "it", "en"}));
}

QTEST_MAIN(WebPanelTest)
#include "tst_webpanel.moc"
