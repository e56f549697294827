// SPDX-License-Identifier: GPL-3.0-or-later
// How fast Drawlark starts and what the whole program weighs, against floors
// measured in the same run: a bare Qt Widgets window, and the same window
// linked to each further Qt module the program links (Qt WebEngine, Charts,
// PrintSupport, Network) without using it, and the bare window showing a line
// of text. It starts the program as built
// (build/src/app/drawlark, with the arguments given after "--") and the
// floors as child processes, in turn, offscreen and then on an X server
// (Xvfb, through xvfb-run), each watched from inside by the startwatch
// plugin. It prints, as medians:
// - the time from process start to the first paint (the splash's for the
//   program), warm and cold (the page cache dropped before each run, where
//   the system allows it), the program's ratio to the bare window and what
//   each module adds to the bare window;
// - the time from a click on the splash's Close to the main window's paint;
// - the memory of the whole program, its process and every helper process
//   the web engine started (PSS and USS from /proc/<pid>/smaps_rollup), once
//   the news page is shown, beside the bare window's; and, when the program
//   offers --no-news (its --help says so), the same with the news switched
//   off and the count of the web engine's processes then.
// The news page comes from a proxy of the benchmark's own on the loopback
// address, whatever site the program was built for.
// As root, run with QTWEBENGINE_DISABLE_SANDBOX=1.
// Usage: startbench [--quick] [runs] [--cold-runs N] [--program PATH] [-- PROGRAM ARGUMENTS]

#include "newsproxy.h"
#include "startrun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

const char *const kXvfbScreen = "-screen 0 1280x1024x24";
constexpr int kSettleMs = 1000;
constexpr int kPauseMs = 300;
// The goals.
constexpr double kStartRatio = 1.5;       // program / bare window, to the first paint
constexpr double kMainMs = 100;           // splash Close to main window painted, offscreen
constexpr double kProgramMb = 150;        // whole program with the news shown, PSS on X
constexpr double kNoNewsRatio = 1.3;      // whole program without news / bare window, PSS on X
constexpr int kNoNewsHelpers = 0;         // web engine processes without news

const QByteArray kNewsPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>News</title></head>"
                             "<body style=\"font:13px sans-serif\"><b>Drawlark news</b>: the next draw is on "
                             "Saturday.<script>document.body.append(' ' + new Date().getFullYear());</script>"
                             "</body></html>";

struct Options
{
    int runs = 10;
    int coldRuns = -1; // as many as the warm ones
    QString program = QStringLiteral(DRAWLARK_BENCH_PROGRAM);
    QStringList arguments;

    // The same options, for the run under xvfb-run.
    QStringList forwarded() const
    {
        return QStringList{QString::number(runs), QStringLiteral("--cold-runs"), QString::number(coldRuns),
                           QStringLiteral("--program"), program, QStringLiteral("--")}
               + arguments;
    }
};

// What one subject gave on one platform.
struct Figures
{
    Subject subject;
    QByteArray module; // the Qt library a floor must map, "" for the others
    std::vector<Run> warm;
    std::vector<Run> cold;
    QString skipped; // why its runs stopped after a failed first one
};

std::vector<Figures> subjects(const Options &options, bool noNews)
{
    const QString here = QCoreApplication::applicationDirPath() + u'/';
    std::vector<Figures> list;
    // Its news page is awaited unless the arguments given switch it off.
    const bool news = !options.arguments.contains(QStringLiteral("--no-news"));
    list.push_back({{QStringLiteral("Drawlark"), options.program, options.arguments, true, news, false}, {}, {}, {}, {}});
    if (noNews)
        list.push_back({{QStringLiteral("Drawlark --no-news"), options.program,
                         options.arguments + QStringList{QStringLiteral("--no-news")}, true, false, false},
                        {}, {}, {}, {}});
    const auto floor = [&](const char *label, const char *file, const char *module, bool memory, QStringList arguments = {}) {
        list.push_back({{QString::fromLatin1(label), here + QLatin1String(file), arguments, false, false, memory}, module, {}, {}, {}});
    };
    floor("bare window", "floorwindow", "Widgets", true);
    floor("bare window + a line of text", "floorwindow", "Widgets", true, {QStringLiteral("--text")});
    floor("bare window + Qt WebEngine", "floorwindow_webengine", "WebEngineCore", false);
    floor("bare window + Qt Charts", "floorwindow_charts", "Charts", false);
    floor("bare window + Qt PrintSupport", "floorwindow_printsupport", "PrintSupport", false);
    floor("bare window + Qt Network", "floorwindow_network", "Network", false);
    return list;
}

Figures *find(std::vector<Figures> &all, const char *label)
{
    const auto it = std::find_if(all.begin(), all.end(), [&](const Figures &f) { return f.subject.label == QLatin1String(label); });
    return it == all.end() ? nullptr : &*it;
}

// Whether the program's --help names the option (asked without a display).
bool offersOption(const QString &program, const QString &option)
{
    QProcess help;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    help.setProcessEnvironment(environment);
    help.start(program, {QStringLiteral("--help")});
    if (!help.waitForFinished(30000))
        return false;
    const QByteArray text = help.readAllStandardOutput() + help.readAllStandardError();
    return text.contains(option.toUtf8() + ' ') || text.contains(option.toUtf8() + '\n') || text.contains(option.toUtf8() + ',');
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double maximum(const std::vector<double> &values)
{
    return values.empty() ? NAN : *std::max_element(values.begin(), values.end());
}

std::vector<double> figure(const std::vector<Run> &runs, const std::function<double(const Run &)> &of)
{
    std::vector<double> values;
    for (const Run &run : runs) {
        if (run.ok())
            values.push_back(of(run));
    }
    return values;
}

QByteArray number(double value, const char *format = "%.1f")
{
    if (std::isnan(value))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

QByteArray sorted(const QByteArray &modules)
{
    QByteArrayList list = modules.split(',');
    std::sort(list.begin(), list.end());
    return list.join(',');
}

const char *verdict(double value, double goal)
{
    return std::isnan(value) ? "" : value <= goal ? "ok" : "MISSED";
}

int failures(const std::vector<Run> &runs)
{
    return int(std::count_if(runs.begin(), runs.end(), [](const Run &run) { return !run.ok(); }));
}

QString firstError(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (!run.ok())
            return run.error;
    }
    return {};
}

const Run *firstGood(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.ok())
            return &run;
    }
    return nullptr;
}

void printTimes(std::vector<Figures> &all, bool cold)
{
    const auto paint = [](const Run &run) { return run.paintMs; };
    std::printf("   %-36s %12s %8s", "process start to first paint, ms", "warm median", "max");
    std::printf(cold ? " %12s %8s\n" : "\n", "cold median", "max");
    for (const Figures &f : all) {
        const QString label = f.subject.program ? f.subject.label + QStringLiteral(" (splash)") : f.subject.label;
        const std::vector<double> warm = figure(f.warm, paint);
        const std::vector<double> coldTimes = figure(f.cold, paint);
        std::printf("   %-36s %12s %8s", qPrintable(label), number(median(warm)).constData(), number(maximum(warm)).constData());
        std::printf(cold ? " %12s %8s\n" : "\n", number(median(coldTimes)).constData(), number(maximum(coldTimes)).constData());
    }
    for (const Figures &f : all) {
        if (!f.skipped.isEmpty())
            std::printf("   %s: not measured, its first run failed: %s\n", qPrintable(f.subject.label), qPrintable(f.skipped));
        for (const auto *runs : {&f.warm, &f.cold}) {
            if (const int failed = failures(*runs))
                std::printf("   %s: %d of %zu %s runs gave no figures: %s\n", qPrintable(f.subject.label), failed,
                            runs->size(), runs == &f.warm ? "warm" : "cold", qPrintable(firstError(*runs)));
        }
        const Run *run = firstGood(f.warm);
        if (run && !f.subject.program && !run->mappedAtPaint.split(',').contains(f.module))
            std::printf("   %s does not map Qt6%s: the linker left it out, its row is no floor\n",
                        qPrintable(f.subject.label), f.module.constData());
        if (run && f.subject.program && run->window != "frmSplash")
            std::printf("   %s painted %s first, not the splash (frmSplash)\n", qPrintable(f.subject.label),
                        run->window.constData());
    }
}

void printRatios(std::vector<Figures> &all, bool cold)
{
    Figures *program = find(all, "Drawlark");
    Figures *bare = find(all, "bare window");
    const auto paint = [](const Run &run) { return run.paintMs; };
    const auto ratio = [&](const std::vector<Run> Figures::*runs) {
        return median(figure(program->*runs, paint)) / median(figure(bare->*runs, paint));
    };
    const double warm = ratio(&Figures::warm);
    const double coldRatio = ratio(&Figures::cold);
    std::printf("   Drawlark / bare window (goal <= %.1fx)   warm %sx %-6s", kStartRatio, number(warm, "%.2f").constData(),
                verdict(warm, kStartRatio));
    if (cold)
        std::printf("   cold %sx %s", number(coldRatio, "%.2f").constData(), verdict(coldRatio, kStartRatio));
    std::printf("\n");
    std::printf("   what each further floor adds to the bare window's first paint (medians' difference):\n");
    for (const Figures &f : all) {
        if (f.subject.program || &f == bare)
            continue;
        const auto added = [&](const std::vector<Run> Figures::*runs) {
            return median(figure(f.*runs, paint)) - median(figure(bare->*runs, paint));
        };
        std::printf("     %-34s warm %8s ms", qPrintable(f.subject.label.mid(14)), number(added(&Figures::warm), "%+.1f").constData());
        if (cold)
            std::printf("   cold %8s ms", number(added(&Figures::cold), "%+.1f").constData());
        std::printf("\n");
    }
    for (const Figures &f : all) {
        if (!f.subject.program)
            continue;
        const Run *run = firstGood(f.warm);
        if (!run)
            continue;
        QByteArrayList later = run->mappedSettled.split(',');
        for (const QByteArray &module : run->mappedAtPaint.split(','))
            later.removeAll(module);
        std::printf("   Qt libraries %s maps by the splash's paint: %s; later: %s\n", qPrintable(f.subject.label),
                    sorted(run->mappedAtPaint).constData(), later.isEmpty() ? "none" : sorted(later.join(',')).constData());
    }
}

void printMemory(std::vector<Figures> &all, bool onX, const NewsProxy &proxy, const Neighbours &seen)
{
    Figures *program = find(all, "Drawlark");
    Figures *noNews = find(all, "Drawlark --no-news");
    Figures *bare = find(all, "bare window");
    Figures *text = find(all, "bare window + a line of text");
    const auto pss = [](const Run &run) { return run.totalMb(); };
    const auto uss = [](const Run &run) { return run.totalMb(&ProcessTree::Process::ussMb); };
    const auto helpers = [](const Run &run) { return double(run.helpers()); };

    const std::vector<double> main = figure(program->warm, [](const Run &run) { return run.mainMs; });
    std::printf("   splash Close to main window painted      median %8s ms, max %8s ms  %s\n",
                number(median(main)).constData(), number(maximum(main)).constData(),
                onX ? "" : qPrintable(QStringLiteral("%1 (goal <= %2 ms)").arg(QLatin1String(verdict(median(main), kMainMs))).arg(kMainMs)));

    if (seen.qt == 0)
        std::printf("   no other process mapped Qt during the warm runs\n");
    else
        std::printf("   LOWERED: up to %d other processes mapped Qt during the warm runs, %d of them Qt WebEngine (%s);\n"
                    "   every PSS and USS below is lowered by the pages they share, so not comparable\n",
                    seen.qt, seen.webEngine, qPrintable(seen.names.join(QStringLiteral(", "))));
    std::printf("   memory once settled, whole program        PSS median      max   USS median   processes\n");
    for (Figures *f : {program, noNews, bare, text}) {
        if (!f)
            continue;
        const QString label = f == program ? QStringLiteral("Drawlark, news shown") : f->subject.label;
        std::printf("     %-38s %10s %8s %12s %11s\n", qPrintable(label), number(median(figure(f->warm, pss))).constData(),
                    number(maximum(figure(f->warm, pss))).constData(), number(median(figure(f->warm, uss))).constData(),
                    number(median(figure(f->warm, helpers)) + 1, "%.0f").constData());
    }
    const double programMb = median(figure(program->warm, pss));
    const double bareMb = median(figure(bare->warm, pss));
    std::printf("   Drawlark, news shown: %s MB PSS, %sx the bare window's", number(programMb).constData(),
                number(programMb / bareMb, "%.2f").constData());
    if (onX)
        std::printf("  %s (goal <= %.0f MB)", verdict(programMb, kProgramMb), kProgramMb);
    std::printf("\n");
    if (!noNews) {
        std::printf("   Drawlark --no-news: not measured, the program's --help does not offer --no-news\n");
    } else {
        const double ratio = median(figure(noNews->warm, pss)) / bareMb;
        const std::vector<double> count = figure(noNews->warm, helpers);
        std::printf("   Drawlark --no-news / bare window, PSS: %sx", number(ratio, "%.2f").constData());
        if (onX)
            std::printf("  %s (goal <= %.1fx)", verdict(ratio, kNoNewsRatio), kNoNewsRatio);
        std::printf("; web engine processes: median %s, max %s", number(median(count), "%.0f").constData(),
                    number(maximum(count), "%.0f").constData());
        if (onX)
            std::printf("  %s (goal %d)", verdict(maximum(count), kNoNewsHelpers), kNoNewsHelpers);
        std::printf("\n");
        if (text)
            std::printf("   Drawlark --no-news / bare window with a line of text, PSS: %sx (no goal)\n",
                        number(median(figure(noNews->warm, pss)) / median(figure(text->warm, pss)), "%.2f").constData());
    }

    const int shown = int(std::count_if(program->warm.begin(), program->warm.end(), [](const Run &run) {
        return run.ok() && run.news == "loaded" && run.newsTitle == "News";
    }));
    QStringList asked = proxy.requests;
    asked.removeDuplicates();
    std::printf("   news page shown in %d of %zu runs (asked of the proxy: %s)\n", shown, program->warm.size(),
                asked.isEmpty() ? "nothing" : qPrintable(asked.join(QStringLiteral(", "))));
    for (const Run &run : program->warm) {
        if (run.ok() && run.news != "loaded") {
            std::printf("   a run's news panel: %s, title %s\n", run.news.constData(), run.newsTitle.constData());
            break;
        }
    }

    const std::vector<double> totals = figure(program->warm, pss);
    if (totals.empty())
        return;
    const double middle = median(totals);
    const auto typical = std::find_if(program->warm.begin(), program->warm.end(),
                                      [&](const Run &run) { return run.ok() && run.totalMb() == middle; });
    std::printf("   processes of the median run (Drawlark, news shown):\n");
    for (const ProcessTree::Process &process : typical->processes)
        std::printf("     pid %-8lld %-22s PSS %7.1f MB   USS %7.1f MB\n", process.pid, process.role.constData(),
                    process.pssMb, process.ussMb);
}

// The system's load average over the last minute, as /proc/loadavg gives it.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0) : QByteArray("?");
}

// Runs everything on one platform and prints its figures.
bool series(const Options &options, const QString &platform)
{
    const bool noNews = offersOption(options.program, QStringLiteral("--no-news"));
    std::vector<Figures> all = subjects(options, noNews);

    NewsProxy proxy(kNewsPage);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const QString plugins = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
    const QString userPlugins = environment.value(QStringLiteral("QT_PLUGIN_PATH"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), userPlugins.isEmpty() ? plugins : plugins + u':' + userPlugins);
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("startwatch"));
    environment.insert(QStringLiteral("DRAWLARK_BENCH_SETTLE_MS"), QString::number(kSettleMs));
    const QByteArray flags = (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + ' ' + proxy.chromiumFlags()).trimmed();
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QString::fromLatin1(flags));

    // The program reads languages/ below its working folder; config/ is left
    // out, so nothing is written and every run starts from the same defaults.
    QTemporaryDir folder;
    QFile::link(QStringLiteral(DRAWLARK_BENCH_LANGUAGES), folder.filePath(QStringLiteral("languages")));

    QString coldWhy;
    const bool cold = options.coldRuns > 0 && dropPageCache(&coldWhy);
    if (options.coldRuns == 0)
        coldWhy = QStringLiteral("none asked for");

    std::printf("Platform %s: %d warm runs of each program, %d cold, taken in turn\n", qPrintable(platform), options.runs,
                cold ? options.coldRuns : 0);
    std::printf("   Chromium flags given: %s (the program adds its own)\n", flags.constData());
    if (!proxy.canTunnel())
        std::printf("   openssl made no certificate: the proxy cannot serve secure pages\n");
    if (!cold)
        std::printf("   cold runs: not measured, %s\n", qPrintable(coldWhy));
    std::fflush(stdout);

    const QByteArray loadBefore = loadAverage();
    const auto reachOf = [](const Figures &f) { return f.subject.program || f.subject.memory ? Reach::Settled : Reach::Paint; };
    // A first run of each warms the caches, and tells which do not run at all.
    for (Figures &f : all) {
        const Run run = runOnce(f.subject, reachOf(f), environment, folder.path());
        if (!run.ok())
            f.skipped = run.error;
    }
    const auto round = [&](int index, bool dropCache) {
        for (size_t k = 0; k < all.size(); ++k) {
            Figures &f = all[(index + k) % all.size()];
            if (!f.skipped.isEmpty())
                continue;
            // A pause after the last run, the same before every run: the X
            // server is still tearing down a window that ended at its first paint.
            QThread::msleep(kPauseMs);
            if (dropCache) {
                dropPageCache();
                f.cold.push_back(runOnce(f.subject, Reach::Paint, environment, folder.path()));
            } else {
                f.warm.push_back(runOnce(f.subject, reachOf(f), environment, folder.path()));
            }
        }
    };
    Neighbours seen;
    for (int i = 0; i < options.runs; ++i) {
        std::fprintf(stderr, "\r%s: warm round %d of %d ", qPrintable(platform), i + 1, options.runs);
        seen.add(neighbours());
        round(i, false);
    }
    seen.add(neighbours());
    for (int i = 0; cold && i < options.coldRuns; ++i) {
        std::fprintf(stderr, "\r%s: cold round %d of %d ", qPrintable(platform), i + 1, options.coldRuns);
        round(i, true);
    }
    std::fprintf(stderr, "\r%*s\r", 40, "");
    std::printf("   load average: %s before the runs, %s after\n", loadBefore.constData(), loadAverage().constData());

    if (!firstGood(find(all, "Drawlark")->warm) || !firstGood(find(all, "bare window")->warm)) {
        printTimes(all, cold);
        std::printf("   no figures from the program or the bare window: nothing to compare\n");
        std::fflush(stdout);
        return false;
    }
    printTimes(all, cold);
    printRatios(all, cold);
    printMemory(all, platform == u"xcb", proxy, seen);
    std::fflush(stdout);
    return true;
}

bool parse(const QStringList &arguments, Options &options, bool &xcb)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        bool number = false;
        if (argument == u"--") {
            options.arguments = arguments.mid(i + 1);
            break;
        } else if (argument == u"--quick") {
            options.runs = 3;
            options.coldRuns = 2;
        } else if (argument == u"--xcb") {
            xcb = true;
        } else if (argument == u"--cold-runs" && i + 1 < arguments.size()) {
            options.coldRuns = std::max(0, arguments[++i].toInt());
        } else if (argument == u"--program" && i + 1 < arguments.size()) {
            options.program = arguments[++i];
        } else if (const int runs = argument.toInt(&number); number && runs > 0) {
            options.runs = runs;
        } else {
            return false;
        }
    }
    if (options.coldRuns < 0)
        options.coldRuns = options.runs;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Options options;
    bool xcb = false;
    if (!parse(QCoreApplication::arguments(), options, xcb)) {
        std::fprintf(stderr, "Usage: startbench [--quick] [runs] [--cold-runs N] [--program PATH] [-- PROGRAM ARGUMENTS]\n");
        return 2;
    }
    // Under xvfb-run: the runs on its X server.
    if (xcb)
        return series(options, QStringLiteral("xcb")) ? 0 : 1;

    std::printf("Start-up of %s%s against bare Qt windows, each timed from inside by the startwatch plugin\n",
                qPrintable(options.program), qPrintable(options.arguments.isEmpty() ? QString() : u' ' + options.arguments.join(u' ')));
    if (::geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "1")
        std::printf("As root without QTWEBENGINE_DISABLE_SANDBOX=1 the web engine does not start: no news page\n");
    std::fflush(stdout);
    const bool offscreen = series(options, QStringLiteral("offscreen"));
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        std::printf("Platform xcb: not measured, xvfb-run is missing\n");
        return offscreen ? 0 : 1;
    }
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start(QStringLiteral("xvfb-run"), QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QString::fromLatin1(kXvfbScreen),
                                                       QCoreApplication::applicationFilePath(), QStringLiteral("--xcb")}
                                               + options.forwarded());
    if (!xvfb.waitForFinished(-1) || xvfb.exitCode() != 0)
        return 1;
    return offscreen ? 0 : 1;
}
