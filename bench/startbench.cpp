// SPDX-License-Identifier: GPL-3.0-or-later
// How fast Drawlark starts, and what the whole program weighs once started:
// from process start to the splash screen being painted, from a click on the
// splash's Close to the main window being painted (its web panel loading),
// and the memory of the program's process with every helper process the web
// engine started (PSS, so shared pages count once), once the news page is
// shown. The page comes from a small server of the benchmark's own on the
// loopback address. Runs itself as a child process several times, offscreen
// and then on an X server (Xvfb, through xvfb-run), and prints the figures.
// As root, run with QTWEBENGINE_DISABLE_SANDBOX=1.
// Usage: startbench [runs]

#include "app/startup.h"
#include "app/webengineflags.h"
#include "core/program/site.h"
#include "support/httpserver.h"
#include "support/processtree.h"
#include "widgets/fonts.h"
#include "widgets/newsengineloader.h"
#include "widgets/newspanel.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char *const kXvfbScreen = "-screen 0 1280x1024x24";

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Watches the first paints of the splash and of the main window, and closes
// the splash the way a user does, through its Close button. Once the main
// window's news page has loaded and settled, prints the figures and quits.
class StartWatcher : public QObject
{
public:
    explicit StartWatcher(qint64 startNs) : m_startNs(startNs) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched->objectName() == u"frmSplash" && m_splashMs < 0) {
            m_splashMs = double(monotonicNs() - m_startNs) / 1e6;
            auto *splash = static_cast<QDialog *>(watched);
            QTimer::singleShot(0, splash, [this, splash] {
                m_closeNs = monotonicNs();
                splash->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            });
        } else if (watched->objectName() == u"mainform" && m_closeNs > 0 && m_mainMs < 0) {
            m_mainMs = double(monotonicNs() - m_closeNs) / 1e6;
            auto *panel = static_cast<QWidget *>(watched)->findChild<NewsPanel *>(QStringLiteral("wb1"));
            connect(panel, &NewsPanel::loadFinished, this, [this] { QTimer::singleShot(1000, this, &StartWatcher::report); });
            QTimer::singleShot(15000, this, &StartWatcher::report); // a page that never finishes
        }
        return false;
    }

private:
    void report()
    {
        std::printf("T %.2f %.2f\n", m_splashMs, m_mainMs);
        for (const ProcessTree::Process &process : ProcessTree::program())
            std::printf("P %lld %s %.2f %.2f\n", process.pid, process.role.constData(), process.pssMb, process.ussMb);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    qint64 m_startNs;
    qint64 m_closeNs = 0;
    double m_splashMs = -1;
    double m_mainMs = -1;
};

int child(int argc, char *argv[])
{
    const qint64 startNs = qEnvironmentVariableIsSet("DRAWLARK_BENCH_START")
                               ? qgetenv("DRAWLARK_BENCH_START").toLongLong()
                               : monotonicNs();
    // As the program itself starts.
    WebEngineFlags::apply();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    NewsEngineLoader::setFileName(QStringLiteral(DRAWLARK_NEWS_ENGINE));
    StartWatcher watcher(startNs);
    app.installEventFilter(&watcher);
    Fonts::registerSubstitutions();
    Site::setHomeForTesting(qEnvironmentVariable("DRAWLARK_BENCH_HOME"));
    MainForm form;
    Startup::start(form);
    form.show();
    return QApplication::exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run
{
    double splashMs = 0;
    double mainMs = 0;
    std::vector<ProcessTree::Process> processes;
    double totalMb(double ProcessTree::Process::*figure = &ProcessTree::Process::pssMb) const
    {
        double total = 0;
        for (const ProcessTree::Process &process : processes)
            total += process.*figure;
        return total;
    }
};

bool parseRun(const QByteArray &output, Run &run)
{
    bool timed = false;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 3 && fields[0] == "T") {
            run.splashMs = fields[1].toDouble();
            run.mainMs = fields[2].toDouble();
            timed = true;
        } else if (fields.size() == 5 && fields[0] == "P") {
            run.processes.push_back({fields[1].toLongLong(), fields[2], fields[3].toDouble(), fields[4].toDouble()});
        }
    }
    return timed && !run.processes.empty();
}

// Starts the program `runs` times on this platform, one after the other,
// and prints the figures. False when a run fails.
bool series(const char *self, const QString &platform, int runs)
{
    HttpServer server;
    server.setPage(QStringLiteral("/riq-drawlark.html"),
                   {200, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>News</title></head>"
                         "<body style=\"font:13px sans-serif\"><b>Drawlark news</b>: the next draw is on "
                         "Saturday.<script>document.body.append(' ' + new Date().getFullYear());</script>"
                         "</body></html>"});
    std::vector<Run> done;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("DRAWLARK_BENCH_HOME"), server.home());
        environment.insert(QStringLiteral("DRAWLARK_BENCH_START"), QString::number(monotonicNs()));
        process.setProcessEnvironment(environment);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        process.start(QString::fromLocal8Bit(self), {QStringLiteral("--child")});
        loop.exec();
        Run run;
        if (process.state() != QProcess::NotRunning || !parseRun(process.readAllStandardOutput(), run)) {
            std::fprintf(stderr, "%s run %d gave no figures\n", qPrintable(platform), i + 1);
            return false;
        }
        done.push_back(std::move(run));
    }

    std::vector<double> splash, main, total, own;
    for (const Run &run : done) {
        splash.push_back(run.splashMs);
        main.push_back(run.mainMs);
        total.push_back(run.totalMb());
        own.push_back(run.totalMb(&ProcessTree::Process::ussMb));
    }
    const auto line = [](const char *what, const std::vector<double> &v, const char *unit, double goal) {
        const double worst = *std::max_element(v.begin(), v.end());
        std::printf("   %-40s median %8.1f %s, max %8.1f %s  %s\n", what, median(v), unit, worst, unit,
                    goal > 0 ? (median(v) <= goal ? "ok" : "MISSED") : "");
    };
    // The times are judged offscreen, the memory on X, as users run it.
    const bool onX = platform == u"xcb";
    std::printf("Platform %s, %d runs (goals: %s)\n", qPrintable(platform), runs,
                onX ? "whole program <= 190 MB" : "splash <= 120 ms, main window <= 100 ms after Close");
    line("process start to splash painted", splash, "ms", onX ? 0 : 120);
    line("splash Close to main window painted", main, "ms", onX ? 0 : 100);
    line("whole program, news shown (PSS)", total, "MB", onX ? 190 : 0);
    line("whole program, private memory (USS)", own, "MB", 0);
    // The processes of the run with the median total.
    const double middle = median(total);
    const Run &typical = *std::find_if(done.begin(), done.end(), [&](const Run &run) { return run.totalMb() == middle; });
    std::printf("   processes of the median run:\n");
    for (const ProcessTree::Process &process : typical.processes)
        std::printf("     pid %-8lld %-22s PSS %7.1f MB   USS %7.1f MB\n", process.pid, process.role.constData(),
                    process.pssMb, process.ussMb);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--child")
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    // Under xvfb-run: the runs on its X server.
    if (argc > 2 && std::string(argv[1]) == "--xcb")
        return series(argv[0], QStringLiteral("xcb"), std::max(1, std::atoi(argv[2]))) ? 0 : 1;

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::printf("Start-up (Chromium flags: %s)\n", WebEngineFlags::flags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).constData());
    if (!series(argv[0], QStringLiteral("offscreen"), runs))
        return 1;
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        std::printf("Platform xcb: not measured, xvfb-run is missing\n");
        return 0;
    }
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    xvfb.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"), QString::fromLatin1(kXvfbScreen),
                                            QString::fromLocal8Bit(argv[0]), QStringLiteral("--xcb"), QString::number(runs)});
    if (!xvfb.waitForFinished(-1) || xvfb.exitCode() != 0)
        return 1;
    return 0;
}
