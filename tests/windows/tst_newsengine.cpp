// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "app/webengineflags.h"
#include "core/program/site.h"
#include "support/httpserver.h"
#include "support/newssite.h"
#include "support/pixels.h"
#include "support/processtree.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/fonts.h"
#include "widgets/newsengineloader.h"
#include "widgets/newspanel.h"
#include "windows/main/mainform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>

// The news engine as the program meets it: a plugin loaded with the first
// page, never linked, and a start without news when it cannot be loaded.
// The engine is loaded once per process, so each case starts a program of
// its own: this test program, started with the argument below, is that
// program. It starts as main() does, in a working folder of its own, with a
// news page served on the loopback address, and prints what it met, a
// "name=value" line each.

namespace {

const QString kStartArgument = QStringLiteral("--start-as-the-program");

// The news page: a block of one colour that fills the strip. The main
// window has nothing of that colour.
const QColor kPageColour(200, 0, 200);
const QByteArray kColourPage =
    "<!DOCTYPE html><html><head><title>News</title><style>html,body{margin:0;height:100%}"
    "div{height:100%;background:rgb(200,0,200)}</style></head><body><div></div></body></html>";

// What the strip shows on the screen: the share of its pixels in the
// page's colour, waiting up to the timeout for the page to be drawn.
double pageColourShare(QWidget *strip, int timeoutMs)
{
    QWidget *window = strip->window();
    const QRect place(strip->mapTo(window, QPoint(0, 0)), strip->size());
    QElapsedTimer waited;
    waited.start();
    double share = 0;
    do {
        QTest::qWait(100);
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage().copy(place);
        share = double(countColour(shown, kPageColour)) / (place.width() * place.height());
    } while (share < 0.9 && waited.elapsed() < timeoutMs);
    return share;
}

void say(const char *name, const QString &value)
{
    std::printf("%s=%s\n", name, qPrintable(QString(value).replace(u'\n', u' ')));
    std::fflush(stdout);
}

const QString kWithoutSharedContexts = QStringLiteral("--without-shared-gl-contexts");

// The program's start with the plugin at `plugin` ("" for where the
// program finds it), and with the GL contexts shared as main() asks unless
// told not to.
int startAsTheProgram(int argc, char *argv[], const QString &plugin, bool sharedContexts)
{
    WebEngineFlags::apply();
    if (sharedContexts)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (!plugin.isEmpty())
        NewsEngineLoader::setFileName(plugin);
    Fonts::registerSubstitutions();
    const WorkingFolder folder;
    HttpServer server;
    server.setPage(kNewsPath, {200, kColourPage});
    Site::setHomeForTesting(server.home());

    MainForm form;
    say("mapped before the first page", ProcessTree::webEngineMapped() ? "yes" : "no");
    {
        const SplashCloser splashCloser;
        Startup::start(form);
    }
    form.show();
    auto *panel = form.findChild<NewsPanel *>(QStringLiteral("wb1"));
    if (!panel)
        return 2;
    QSignalSpy loaded(panel, &NewsPanel::loadFinished);
    QElapsedTimer waited;
    waited.start();
    while (loaded.isEmpty() && !panel->isShowingFailedPage() && waited.elapsed() < 30000)
        QTest::qWait(50);

    say("mapped after the first page", ProcessTree::webEngineMapped() ? "yes" : "no");
    say("failure", NewsEngineLoader::failure());
    say("view", panel->view() ? QString::fromLatin1(panel->view()->metaObject()->className()) : QStringLiteral("none"));
    say("panel shown", panel->isVisible() ? "yes" : "no");
    say("failed page", panel->isShowingFailedPage() ? "yes" : "no");
    const auto *quiet = panel->findChild<QLabel *>(QStringLiteral("quietNews"));
    say("quiet panel", quiet && quiet->isVisible() ? quiet->text() : QStringLiteral("none"));
    say("description", panel->accessibleDescription());
    say("page colour", QString::number(pageColourShare(panel, panel->view() ? 15000 : 500), 'f', 2));
    say("GL driver", ProcessTree::mappedLibraries({QStringLiteral("_dri.so"), QStringLiteral("libGLX_mesa"),
                                      QStringLiteral("libEGL_mesa"), QStringLiteral("libLLVM")})
                         .join(u' '));

    QSignalSpy drawn(&form, &MainForm::drawFinished);
    form.newSerie();
    say("drew", drawn.count() == 1 ? "yes" : "no");
    return 0;
}

// Starts the program with the plugin file given, through the command given
// before it ("xvfb-run ..." or none); what it said, by name.
QMap<QString, QString> startProgram(const QString &plugin, const QStringList &through = {},
                                    const QStringList &environment = {}, const QStringList &options = {})
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    program.setProcessEnvironment(env);
    const QStringList arguments = QStringList{QCoreApplication::applicationFilePath(), kStartArgument, plugin} + options;
    program.start(through.isEmpty() ? arguments[0] : through[0], through.mid(1) + arguments.mid(through.isEmpty()));
    QMap<QString, QString> said;
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        qWarning("the program failed (%d): %s", program.exitCode(), program.readAllStandardError().constData());
        return said;
    }
    for (const QString &line : QString::fromLocal8Bit(program.readAllStandardOutput()).split(u'\n')) {
        if (line.contains(u'='))
            said.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return said;
}

// The shared libraries an ELF file needs, as readelf reads them.
QStringList neededLibraries(const QString &file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--wide"), file});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        return {};
    QStringList needed;
    for (const QByteArray &line : readelf.readAllStandardOutput().split('\n')) {
        if (line.contains("(NEEDED)"))
            needed << QString::fromLatin1(line.mid(line.indexOf('[') + 1).chopped(1));
    }
    return needed;
}

} // namespace

class NewsEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldNotLinkTheWebEngine();
    void shouldLoadTheEngineWithTheFirstPage();
    void shouldStartWithoutNewsWhenTheEngineCannotBeLoaded_data();
    void shouldStartWithoutNewsWhenTheEngineCannotBeLoaded();
    void shouldDrawThePageOnX();
};

// Neither the program nor its libraries: the dynamic loader would map the
// whole web engine, Qt Quick and QML before the splash screen could paint.
void NewsEngineTest::shouldNotLinkTheWebEngine()
{
    const QStringList needed = neededLibraries(QStringLiteral(DRAWLARK_PROGRAM));
    QVERIFY2(needed.contains(QStringLiteral("libQt6Widgets.so.6")), qPrintable(needed.join(u' ')));
    for (const QString &library : needed) {
        for (const char *part : {"WebEngine", "Quick", "Qml"})
            QVERIFY2(!library.contains(QLatin1String(part)), qPrintable(library));
    }
    // The plugin is what links it.
    QVERIFY(neededLibraries(QStringLiteral(DRAWLARK_NEWS_ENGINE)).contains(QStringLiteral("libQt6WebEngineWidgets.so.6")));
}

// Found where the program finds it, the plugin brings the web engine with
// the first page, not before, and the page shows.
void NewsEngineTest::shouldLoadTheEngineWithTheFirstPage()
{
    const QMap<QString, QString> said = startProgram(QString());
    QVERIFY(!said.isEmpty());
    QCOMPARE(said["mapped before the first page"], QStringLiteral("no"));
    QCOMPARE(said["mapped after the first page"], QStringLiteral("yes"));
    QCOMPARE(said["failure"], QString());
    QCOMPARE(said["view"], QStringLiteral("QWebEngineView"));
    QCOMPARE(said["failed page"], QStringLiteral("no"));
    QCOMPARE(said["quiet panel"], QStringLiteral("none"));
    QVERIFY2(said["page colour"].toDouble() >= 0.9, qPrintable(said["page colour"]));
    QCOMPARE(said["drew"], QStringLiteral("yes"));
}

void NewsEngineTest::shouldStartWithoutNewsWhenTheEngineCannotBeLoaded_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // a part of the reason the loader gives
    QTest::addColumn<bool>("loaded");    // Qt WebEngine came with the plugin
    QTest::newRow("no file") << "missing" << "not found" << false;
    QTest::newRow("a folder") << "folder" << "not found" << false;
    QTest::newRow("text") << "text" << "not a valid ELF object" << false;
    QTest::newRow("the plugin cut short") << "cut" << "not a valid ELF object" << false;
    QTest::newRow("a library, no Qt plugin") << "notaplugin" << "not a Qt plugin" << false;
    QTest::newRow("another plugin") << "otherplugin" << "not the news engine" << false;
    QTest::newRow("a library it needs is missing") << "unloadable" << "libdrawlark_test_missinglibrary" << false;
    // The plugin itself is sound, but the application is not made as the
    // engine needs it: the engine says so and makes no page.
    QTest::newRow("no shared GL contexts") << "unshared" << "AA_ShareOpenGLContexts" << true;
}

// Whatever stands where the plugin should be, the program starts, shows its
// own quiet panel with the note, tells screen readers, maps no web engine
// before the first page (nor after, but for a sound plugin), and draws.
void NewsEngineTest::shouldStartWithoutNewsWhenTheEngineCannotBeLoaded()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    QString plugin = dir.filePath(QStringLiteral("libdrawlark_newsengine.so"));
    if (fault == u"folder") {
        QVERIFY(QDir().mkdir(plugin));
    } else if (fault == u"text") {
        writeFile(plugin, "This is no library.\n");
    } else if (fault == u"cut") {
        // Into the part that is loaded, which the debugging sections behind
        // it may well outweigh.
        const QByteArray whole = readFile(QStringLiteral(DRAWLARK_NEWS_ENGINE));
        QVERIFY(whole.size() > 16384);
        writeFile(plugin, whole.left(16384));
    } else if (fault == u"unshared") {
        plugin = QStringLiteral(DRAWLARK_NEWS_ENGINE);
    } else if (fault != u"missing") {
        plugin = QStringLiteral(DRAWLARK_FAKE_ENGINES "/libdrawlark_test_%1.so").arg(fault);
        QVERIFY2(QFile::exists(plugin), qPrintable(plugin));
    }

    const QMap<QString, QString> said =
        startProgram(plugin, {}, {}, fault == u"unshared" ? QStringList{kWithoutSharedContexts} : QStringList{});
    QVERIFY(!said.isEmpty());
    QVERIFY(!said["failure"].isEmpty());
    QVERIFY2(said["failure"].contains(reason), qPrintable(said["failure"]));
    const QString note = QStringLiteral("The news cannot be shown now.");
    QCOMPARE(said["view"], QStringLiteral("none"));
    QCOMPARE(said["panel shown"], QStringLiteral("yes"));
    QCOMPARE(said["failed page"], QStringLiteral("yes"));
    QCOMPARE(said["quiet panel"], note);
    QCOMPARE(said["description"], note);
    QCOMPARE(said["mapped before the first page"], QStringLiteral("no"));
    QCOMPARE(said["mapped after the first page"], loaded ? QStringLiteral("yes") : QStringLiteral("no"));
    QCOMPARE(said["drew"], QStringLiteral("yes"));
}

// On an X server the page is drawn into the strip, with the program's GL
// integration off: no GL driver is loaded.
void NewsEngineTest::shouldDrawThePageOnX()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty(), "xvfb-run is missing");
    // In the sanitized build, no leak check at this program's exit: on X,
    // LeakSanitizer's thread-stopping tracer crashes among the engine's
    // threads, and libdbus keeps a buffer of the X platform's bus lookup. The
    // leaks of the program and the engine are checked offscreen, above.
    QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    sanitizer += (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("detect_leaks=0");
    const QMap<QString, QString> said =
        startProgram(QString(), {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                                 QStringLiteral("-screen 0 1024x768x24")},
                     {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("ASAN_OPTIONS=") + sanitizer});
    QVERIFY(!said.isEmpty());
    QCOMPARE(said["view"], QStringLiteral("QWebEngineView"));
    QCOMPARE(said["failed page"], QStringLiteral("no"));
    QVERIFY2(said["page colour"].toDouble() >= 0.9, qPrintable(said["page colour"]));
    QCOMPARE(said["GL driver"], QString());
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && QString::fromLocal8Bit(argv[1]) == kStartArgument)
        return startAsTheProgram(argc, argv, QString::fromLocal8Bit(argv[2]),
                                 !(argc > 3 && QString::fromLocal8Bit(argv[3]) == kWithoutSharedContexts));
    QCoreApplication app(argc, argv);
    NewsEngineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_newsengine.moc"
