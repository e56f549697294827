// How fast Drawlark starts: from process start to the splash screen being
// painted, from a click on the splash's Close to the main window being
// painted (its web panel loading), and the peak memory after start-up.
// Runs itself as a child process several times and prints the figures.
// Run with QT_QPA_PLATFORM=offscreen where there is no display (and, as
// root, QTWEBENGINE_DISABLE_SANDBOX=1).
// Usage: startbench [runs]

#include "app/startup.h"
#include "core/program/site.h"
#include "support/memorystatus.h"
#include "widgets/fonts.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Watches the first paints of the splash and of the main window, and closes
// the splash the way a user does, through its Close button.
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
            // Let the web panel go on loading for a while, then report.
            QTimer::singleShot(1000, qApp, [this] {
                std::printf("%.2f %.2f %.2f\n", m_splashMs, m_mainMs, memoryStatusMb("VmHWM:"));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    qint64 m_startNs;
    qint64 m_closeNs = 0;
    double m_splashMs = -1;
    double m_mainMs = -1;
};

int child(int argc, char *argv[])
{
    const qint64 startNs = qEnvironmentVariableIntValue("DRAWLARK_BENCH_START") > 0
                               ? qgetenv("DRAWLARK_BENCH_START").toLongLong()
                               : monotonicNs();
    // As the program itself starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    StartWatcher watcher(startNs);
    app.installEventFilter(&watcher);
    Fonts::registerSubstitutions();
    // The news panel loads from a loopback port where nothing listens, so
    // the figures do not depend on a network.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--child")
        return child(argc, argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<double> splash, main, memory;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DRAWLARK_BENCH_START"), QString::number(monotonicNs()));
        process.setProcessEnvironment(environment);
        process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child")});
        if (!process.waitForFinished(60000)) {
            std::fprintf(stderr, "run %d did not finish\n", i + 1);
            return 1;
        }
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 3) {
            std::fprintf(stderr, "run %d gave no figures\n", i + 1);
            return 1;
        }
        splash.push_back(figures[0].toDouble());
        main.push_back(figures[1].toDouble());
        memory.push_back(figures[2].toDouble());
    }
    const auto line = [](const char *what, const std::vector<double> &v, const char *unit, double goal) {
        const double worst = *std::max_element(v.begin(), v.end());
        std::printf("   %-40s median %8.1f %s, max %8.1f %s  %s\n", what, median(v), unit, worst, unit,
                    goal > 0 ? (median(v) <= goal ? "ok" : "MISSED") : "");
    };
    std::printf("Start-up, %d runs (goals: splash <= 300 ms, main window <= 100 ms after Close)\n", runs);
    line("process start to splash painted", splash, "ms", 300);
    line("splash Close to main window painted", main, "ms", 100);
    line("peak memory after start-up", memory, "MB", 0);
    return 0;
}
