// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "app/webengineflags.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "support/httpserver.h"
#include "support/processtree.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/newspanel.h"
#include "windows/aboutwindow.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QFrame>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <functional>
#include <memory>

namespace {

const QString kNews = QStringLiteral("/riq-drawlark.html");

// The text the panel shows now.
QString pageText(NewsPanel *panel)
{
    QString text;
    bool answered = false;
    panel->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                 [&](const QVariant &result) {
                                     text = result.toString();
                                     answered = true;
                                 });
    QElapsedTimer waited;
    waited.start();
    while (!answered && waited.elapsed() < 2000)
        QTest::qWait(20);
    return text;
}

// A TLS set-up with a certificate that nobody vouches for, made fresh by
// openssl for 127.0.0.1.
QSslConfiguration selfSignedTls()
{
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {};
    QFile keyFile(key);
    QFile certificateFile(certificate);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return {};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(&certificateFile));
    return tls;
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
    void shouldShowNoDialogForAnyScript();
    void shouldStayUsableWithAHostilePage();
    void shouldRefuseABadCertificate();
    void shouldHideThePanelWhenTheRequestFails();

private:
    NewsPanel *mainPanel() const { return m_form->findChild<NewsPanel *>(QStringLiteral("wb1")); }
    void startMainWindow();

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
    m_server = std::make_unique<HttpServer>();
    m_server->setPage(kNews, {200, "<html><head><title>News</title></head><body>Draw news</body></html>"});
    Site::setHomeForTesting(m_server->home());
}

void WebPanelTest::cleanup()
{
    m_form.reset();
    m_server.reset();
    m_folder.reset();
}

void WebPanelTest::startMainWindow()
{
    m_form = std::make_unique<MainForm>();
    Startup::start(*m_form);
    m_form->show();
}

void WebPanelTest::shouldShowTheNewsPageInTheMainWindow()
{
    startMainWindow();
    NewsPanel *panel = mainPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isSilent());
    QCOMPARE(panel->geometry(), QRect(8, 328, 649, 97));
    QTRY_COMPARE_WITH_TIMEOUT(panel->page()->title(), QStringLiteral("News"), 20000);
    QVERIFY(m_server->requests.contains(kNews));
    QVERIFY(!panel->isShowingFailedPage());
    QCOMPARE(pageText(panel), QStringLiteral("Draw news"));
    // Nothing of the panel reaches the disk.
    QVERIFY(panel->page()->profile()->isOffTheRecord());
}

void WebPanelTest::shouldLoadTheNewsPageUnseenInTheAboutWindow()
{
    ProgramState state;
    AboutWindow about(state);
    about.show();
    NewsPanel *panel = about.newsPanel();
    QTRY_COMPARE_WITH_TIMEOUT(panel->page()->title(), QStringLiteral("News"), 20000);
    QVERIFY(m_server->requests.contains(kNews));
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
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests.contains(kNews), 20000);
    auto *panel = about.findChild<NewsPanel *>(QStringLiteral("wb1"));
    QVERIFY(panel);
    QVERIFY(panel->isSilent());
    QTRY_COMPARE_WITH_TIMEOUT(panel->page()->title(), QStringLiteral("News"), 20000);
}

// The About window opened over the main window: two pages, one renderer
// process between them.
void WebPanelTest::shouldShowBothPanelsFromOneRenderer()
{
    startMainWindow();
    QTRY_COMPARE_WITH_TIMEOUT(mainPanel()->page()->title(), QStringLiteral("News"), 20000);
    AboutWindow about(m_form->state(), m_form.get());
    QTRY_COMPARE_WITH_TIMEOUT(about.newsPanel()->page()->title(), QStringLiteral("News"), 20000);
    QCOMPARE(m_server->requests.count(kNews), 2);
    int renderers = 0;
    for (const ProcessTree::Process &process : ProcessTree::program())
        renderers += process.role == "renderer";
    QCOMPARE(renderers, 1);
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
        m_server->setPage(kNews, {404, "<html><head><title>Missing</title></head><body>gone</body></html>"});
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

void WebPanelTest::shouldShowNoDialogForAnyScript()
{
    m_server->setPage(kNews, {200, R"(<html><head><title>start</title></head><body><script>
        alert('hello');
        const ok = confirm('sure?');
        const answer = prompt('name?', 'x');
        window.open('/popup.html');
        navigator.mediaDevices && navigator.mediaDevices.getUserMedia({video: true}).catch(() => {});
        console.log('noise');
        document.title = 'done ' + ok + ' ' + answer;
        </script></body></html>)"});
    startMainWindow();
    NewsPanel *panel = mainPanel();
    // Every dialog was answered at once: the script ran to its end.
    QTRY_COMPARE_WITH_TIMEOUT(panel->page()->title(), QStringLiteral("done false null"), 20000);
    QTest::qWait(300);
    QVERIFY(!QApplication::activeModalWidget());
    QWidgetList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    QCOMPARE(shown, QWidgetList{m_form.get()}); // the main window alone
    QVERIFY(!m_server->requests.contains(QStringLiteral("/popup.html")));
}

void WebPanelTest::shouldStayUsableWithAHostilePage()
{
    m_server->setPage(kNews, {200, R"(<html><head><title>start</title></head><body><script>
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
    QTRY_COMPARE_WITH_TIMEOUT(panel->page()->title(), QStringLiteral("looped"), 20000);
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
    m_server->setPage(kNews, {200, "<html><head><title>Untrusted</title></head><body>not to be shown</body></html>"});
    Site::setHomeForTesting(m_server->home());
    QVERIFY(m_server->home().startsWith(QStringLiteral("https://127.0.0.1:")));
    const QStringList before = contentsOf(m_folder->path());

    startMainWindow();
    NewsPanel *panel = mainPanel();
    int certificateErrors = 0;
    connect(panel->page(), &QWebEnginePage::certificateError, this, [&] { ++certificateErrors; });
    QTRY_VERIFY_WITH_TIMEOUT(panel->isShowingFailedPage(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(pageText(panel).contains(QStringLiteral("The news cannot be shown now.")), 20000);
    // The browser met the server, was shown the certificate, refused it and
    // never asked for the page; nobody was asked anything.
    QVERIFY(m_server->handshakes > 0);
    QVERIFY(certificateErrors > 0);
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(panel->page()->title() != QStringLiteral("Untrusted"));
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

QTEST_MAIN(WebPanelTest)
#include "tst_webpanel.moc"
