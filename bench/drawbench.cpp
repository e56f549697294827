// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory of the draw, printed as tables:
//  1. attempts per second of the core alone (seed, draw two series, order
//     them, test the pair), per draw mode;
//  2. wall time of one whole New Serie in the shown main window, per mode;
//  3. the time to load and to save the settings file (the save waits for the
//     disk), and from a click on Conditions to the dialog being shown;
//  4. peak and current resident memory after many ordinary draws and after
//     a draw that is rejected about 100,000 times;
//  5. what appending to a full history file adds to one New Serie;
//  6. the first New Serie of a freshly made main window with a 100 MB
//     history, against one with no history yet;
//  7. the same draw with 20 of its 49 numbers left out and without, taken in
//     turn: the core's attempts per second and a whole New Serie;
//  8. New Serie of EuroMillions (5 of 50 and two stars of 1..12) and of 5 of
//     50 without extras, each chosen in the Game menu, taken in turn.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
// Usage: drawbench [--quick] [--left-out | --extras]   (--quick: a short smoke
// run, fewer draws; --left-out: part 7 alone; --extras: part 8 alone)

#include "app/startup.h"
#include "core/draw/acceptance.h"
#include "core/draw/conditionset.h"
#include "core/draw/generator.h"
#include "core/draw/seriesdraw.h"
#include "core/files/exclusionfile.h"
#include "core/files/settingsfile.h"
#include "core/history/historyfile.h"
#include "core/program/errortexts.h"
#include "core/program/site.h"
#include "support/memorystatus.h"
#include "widgets/fonts.h"
#include "widgets/newsengineloader.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kCoreGoalPerSecond = 5e6;
constexpr double kMedianGoalMs = 30.0;
constexpr double kMemoryGoalMb = 2.0;
constexpr double kHistoryGoalMs = 2.0;
constexpr double kLargeHistoryGoalMs = 50.0;
constexpr qint64 kLargeHistoryBytes = 100 << 20;
// A draw with numbers left out may be at most this much slower.
constexpr double kLeftOutGoalSlower = 0.10;
// And a draw of a game with extras than the same game without.
constexpr double kExtrasGoalSlower = 0.10;
// The games of part 8, the only ones of the benchmark's Game menu: 5 of 50
// (the goal's floor, six balls a row with the coloured one), EuroMillions
// (seven: five numbers and two stars) and 6 of 50 (seven balls too, none an
// extra), which tells what the seventh ball costs apart from the extras.
const char *const kGamesFile = "1-50 | 5 | 5 | no | Five of fifty\n"
                               "1-50 | 5 | 5 | 2 of 1-12 | EuroMillions | extra=star\n"
                               "1-50 | 6 | 6 | no | Six of fifty\n";
// Twenty of 1..49, spread over the range.
const char *const kTwentyLeftOut = "1 3 5 10 11 13 17 21 22 28 30 33 35 39-41 44 45 47 49";

struct Options
{
    qint64 coreBudgetNs = 500'000'000;
    int drawsPerMode = 50;
    int memoryDraws = 100;
    bool longDraw = true;
    int dialogOpenings = 20;
    int historyDraws = 300;
    int firstDrawRounds = 5;
};

struct ModeCase
{
    const char *name;
    ConditionSet conditions;
    bool medianGoal; // whether the median New Serie time has a goal
};

ConditionSet conditionsFor(Mode mode, const QString &required1 = {}, const QString &required2 = {},
                           const QString &nameWord = {})
{
    ConditionSet set;
    set.mode = mode;
    set.RequiredNumber1 = required1;
    set.RequiredNumber2 = required2;
    set.NameWord = nameWord; // the range stays the default 1..49
    return set;
}

std::vector<ModeCase> modeCases()
{
    return {
        {"NoConditions", conditionsFor(Mode::NoConditions), false},
        {"ByName ANNA", conditionsFor(Mode::ByName, {}, {}, QStringLiteral("ANNA")), false},
        {"OnlyEven", conditionsFor(Mode::OnlyEven), true},
        {"OnlyOdd", conditionsFor(Mode::OnlyOdd), false},
        {"MustContain 7", conditionsFor(Mode::MustContain, QStringLiteral("7")), true},
        {"MustContain 7+12", conditionsFor(Mode::MustContain, QStringLiteral("7"), QStringLiteral("12")), false},
    };
}

const char *mark(bool met) { return met ? "ok" : "MISSED"; }

double expectedAttempts(const ConditionSet &set)
{
    return 1.0 / acceptanceProbability(set, *rangeOf(set));
}

// Keeps the results of the core loop alive, so that nothing is optimised away.
volatile quint64 g_sink = 0;

// Attempts per second of the core, the way the main window makes them,
// drawing from the range less a list.
double coreAttemptsPerSecond(const ConditionSet &set, qint64 budgetNs, const Exclusions &leftOut = {})
{
    NumberPool pool(*rangeOf(set), leftOut);
    const bool byName = set.mode == Mode::ByName;
    const QString word = set.NameWord.toUpper();
    const ModeTest test(set); // made once per draw, as the main window does
    Generator generator;
    NumberSlots numbers{};
    quint64 sink = 0;
    qint64 attempts = 0;
    QElapsedTimer timer;
    timer.start();
    do {
        for (int i = 0; i < 4096; ++i) {
            if (byName)
                generator.seed(nameSeed(word));
            else
                generator.seedFromClock();
            drawTwoSeries(numbers, pool, generator);
            const OrderedSeries one = takeOrderedSeries(numbers, kSeriesOneFirst, test.shown());
            const OrderedSeries two = takeOrderedSeries(numbers, kSeriesTwoFirst, test.shown());
            sink += quint64(one[0]) + quint64(two[5]) + quint64(test(one, two));
        }
        attempts += 4096;
    } while (timer.nsecsElapsed() < budgetNs);
    const qint64 elapsedNs = timer.nsecsElapsed();
    g_sink = g_sink + sink;
    return double(attempts) * 1e9 / double(elapsedNs);
}

void printCoreTable(const std::vector<ModeCase> &modes, const Options &options)
{
    std::printf("1. Core attempts per second (seed + two series + order + test), goal >= %.1f M/s\n",
                kCoreGoalPerSecond / 1e6);
    std::printf("   %-18s %14s  %s\n", "mode", "attempts/s", "goal");
    for (const ModeCase &m : modes) {
        const double perSecond = coreAttemptsPerSecond(m.conditions, options.coreBudgetNs);
        std::printf("   %-18s %12.2f M  %s\n", m.name, perSecond / 1e6, mark(perSecond >= kCoreGoalPerSecond));
    }
    std::printf("\n");
}

// Linear interpolation between the closest ranks of sorted values.
double percentile(const std::vector<double> &sorted, double q)
{
    const double position = q * double(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(position));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (position - double(below)) * (sorted[above] - sorted[below]);
}

// Lets the window paint what the last draw left pending, outside any timing.
void settle() { QCoreApplication::processEvents(); }

struct DrawTimes
{
    double medianMs, p95Ms, meanAttempts;
    double msPerAttempt; // all the time over all the attempts
};

DrawTimes timeNewSeries(MainForm &form, int draws)
{
    std::vector<double> ms;
    qint64 attempts = 0;
    QElapsedTimer timer;
    for (int i = 0; i < draws; ++i) {
        timer.start();
        form.newSerie();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        attempts += form.lastAttemptCount();
        settle();
    }
    const double totalMs = std::accumulate(ms.begin(), ms.end(), 0.0);
    std::sort(ms.begin(), ms.end());
    return {percentile(ms, 0.5), percentile(ms, 0.95), double(attempts) / draws, totalMs / double(attempts)};
}

// False (and a note) when the window would refuse the conditions with a
// message box, which would wait for a user.
bool applyFeasible(MainForm &form, const ConditionSet &set, const char *name,
                   double maxExpectedAttempts = kMaxExpectedAttempts)
{
    form.applyConditions(set);
    const Feasibility feasibility = checkFeasibility(form.conditions(), form.range(), maxExpectedAttempts);
    if (feasibility == Feasibility::Feasible)
        return true;
    std::printf("   %-18s refused: %s\n", name, qPrintable(builtInText(refusalMessage(feasibility))));
    return false;
}

void printDrawTable(MainForm &form, const std::vector<ModeCase> &modes, const Options &options)
{
    std::printf("2. One whole New Serie in the shown main window, %d draws per mode (after one warm-up)\n",
                options.drawsPerMode);
    std::printf("   %-18s %10s %8s %14s %9s %11s  %s\n", "mode", "median ms", "p95 ms", "mean attempts",
                "expected", "ms/attempt", "goal (median <= 30 ms)");
    for (const ModeCase &m : modes) {
        if (!applyFeasible(form, m.conditions, m.name))
            continue;
        form.newSerie(); // warm-up: the first draw of a mode lays out texts first seen
        settle();
        const DrawTimes t = timeNewSeries(form, options.drawsPerMode);
        std::printf("   %-18s %10.2f %8.2f %14.1f %9.1f %11.3f  %s\n", m.name, t.medianMs, t.p95Ms, t.meanAttempts,
                    expectedAttempts(m.conditions), t.msPerAttempt,
                    m.medianGoal ? mark(t.medianMs <= kMedianGoalMs) : "-");
    }
    std::printf("\n");
}

// Reads the peak (VmHWM) and current (VmRSS) resident memory and prints both;
// returns the peak in MB.
double reportMemory(const std::string &when)
{
    const double peak = memoryStatusMb("VmHWM:");
    std::printf("   %-44s peak (VmHWM) %8.2f MB   current (VmRSS) %8.2f MB\n", when.c_str(), peak,
                memoryStatusMb("VmRSS:"));
    return peak;
}

// The median time in ms of running an action the given number of times.
double medianMs(int count, const std::function<void()> &action)
{
    std::vector<double> ms;
    ms.reserve(count);
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        action();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return percentile(ms, 0.5);
}

// Closes the splash screen at once, so that start-up goes on unattended.
class SplashCloser : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"frmSplash")
            QTimer::singleShot(0, static_cast<QDialog *>(watched), &QDialog::accept);
        return false;
    }
};

// Notes when the conditions dialog has painted itself for the first time,
// then closes it.
class DialogWatcher : public QObject
{
public:
    QElapsedTimer sinceClick;
    double shownMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && shownMs < 0 && watched->objectName() == u"frmcondi") {
            shownMs = double(sinceClick.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, static_cast<QDialog *>(watched), &QDialog::reject);
        }
        return false;
    }
};

void printSettingsFigures(MainForm &form, const Options &options)
{
    std::printf("3. Settings file and conditions dialog (goals: save, synced to the disk, <= 5 ms, load <= 0.5 ms,\n"
                "   dialog shown <= 50 ms)\n");
    ConditionSet set;
    set.mode = Mode::ByName;
    set.NameWord = QString::fromUtf8("Zoë, \"the\" name");
    const QString language = QStringLiteral("languages\\English.lng");
    const double save = medianMs(1000, [&] { SettingsFile::write(SettingsFile::path(), set, language); });
    const double load = medianMs(1000, [&] { form.LoadConditions(); });
    std::printf("   save, median of 1000     %8.3f ms  %s\n", save, mark(save <= 5.0));
    std::printf("   load, median of 1000     %8.3f ms  %s\n", load, mark(load <= 0.5));

    // From a click on Conditions to the dialog's first paint.
    set.mode = Mode::NoConditions;
    SettingsFile::write(SettingsFile::path(), set, language);
    form.LoadConditions();
    DialogWatcher watcher;
    qApp->installEventFilter(&watcher);
    std::vector<double> shown;
    for (int i = 0; i < options.dialogOpenings; ++i) {
        watcher.shownMs = -1;
        watcher.sinceClick.start();
        form.conditionsCommand();
        settle();
        shown.push_back(watcher.shownMs);
    }
    qApp->removeEventFilter(&watcher);
    std::sort(shown.begin(), shown.end());
    std::printf("   dialog shown after click %8.2f ms median, %.2f ms max over %d openings  %s\n",
                percentile(shown, 0.5), shown.back(), options.dialogOpenings, mark(shown.back() <= 50.0));
    std::printf("\n");
}

void printMemoryFigures(MainForm &form, const Options &options)
{
    std::printf("4. Memory\n");
    if (!applyFeasible(form, conditionsFor(Mode::MustContain, QStringLiteral("7")), "MustContain 7"))
        return;
    timeNewSeries(form, options.memoryDraws);
    const double peakBefore = reportMemory("after " + std::to_string(options.memoryDraws) + " more draws, MustContain 7");
    if (!options.longDraw) {
        std::printf("   (--quick: the draws of about 100,000 attempts are skipped)\n");
        return;
    }

    ConditionSet rare = conditionsFor(Mode::MustContain, QStringLiteral("7"));
    rare.HighBound = QStringLiteral("1897");
    form.setMaxExpectedAttempts(1e9);
    if (!applyFeasible(form, rare, "MustContain 7 in 1..1897", 1e9))
        return;
    // The attempts of one draw are random (geometric); when a draw ends early
    // by luck, more follow until at least 90,000 attempts have been made.
    std::printf("   rare draws: MustContain 7 in 1..1897, expected %.0f attempts each\n", expectedAttempts(rare));
    qint64 attempts = 0;
    for (int draw = 1; draw <= 20 && attempts < 90'000; ++draw) {
        QElapsedTimer timer;
        timer.start();
        form.newSerie();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        settle();
        attempts += form.lastAttemptCount();
        std::printf("     draw %d: %d attempts in %.1f s (%.0f attempts/s)\n", draw, form.lastAttemptCount(), seconds,
                    form.lastAttemptCount() / seconds);
    }
    const double growth = reportMemory("after the rare draws, " + std::to_string(attempts) + " attempts") - peakBefore;
    std::printf("   peak growth %.2f MB, goal <= %.1f MB: %s\n", growth, kMemoryGoalMb,
                mark(std::abs(growth) <= kMemoryGoalMb));
}

// The records of a history of kHistoryLimit records, as after long use.
QByteArray fullHistoryRecords()
{
    QByteArray data;
    HistoryPair pair;
    for (int i = 0; i < kHistoryLimit / 2; ++i) {
        for (int s = 0; s < 2; ++s) {
            HistoryRecord &record = pair[s];
            record.drawnAt = historyTimeStamp(QDateTime(QDate(2026, 1, 1), QTime(12, 0)).addSecs(60 * i));
            record.mode = Mode(1 + (i % 5));
            record.series = s + 1;
            for (int k = 0; k < 6; ++k)
                record.numbers[k] = qint16(1 + k * 8 + (i + s) % 8);
            record.jolly = qint16(49 - (i % 3));
            data += formatRecord(record);
        }
    }
    return data;
}

// A history file of kHistoryLimit records.
bool writeFullHistory(const QString &path)
{
    const QByteArray data = historyHeader() + fullHistoryRecords();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A history file of valid records, about kLargeHistoryBytes long: the same
// kHistoryLimit records again and again, as a history never trimmed would be.
bool writeLargeHistory(const QString &path)
{
    const QByteArray records = fullHistoryRecords();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(historyHeader()) != historyHeader().size())
        return false;
    while (file.size() + records.size() <= kLargeHistoryBytes) {
        if (file.write(records) != records.size())
            return false;
    }
    // On the disk before it is timed, as a history from earlier sessions
    // is: else the append's sync would write all of it out.
    return file.flush() && ::fsync(file.handle()) == 0;
}

void printHistoryFigures(MainForm &form, const Options &options)
{
    std::printf("5. New Serie with the history appended (NoConditions, %d draws each, taken in turn;\n"
                "   goal: <= %.0f ms median added, the file's sync included)\n",
                options.historyDraws, kHistoryGoalMs);
    // Two folders on the same file system: one with config/ and a full
    // history, one without config/, where nothing is written.
    QTemporaryDir withHistory, withoutHistory;
    QDir(withHistory.path()).mkdir(QStringLiteral("config"));
    if (!writeFullHistory(withHistory.filePath(historyPath()))) {
        std::printf("   the history file could not be written\n");
        return;
    }
    std::printf("   folder %s (%s)\n", qPrintable(withHistory.path()),
                QStorageInfo(withHistory.path()).fileSystemType().constData());
    form.setMaxExpectedAttempts(kMaxExpectedAttempts);
    if (!applyFeasible(form, conditionsFor(Mode::NoConditions), "NoConditions"))
        return;
    const QString previous = QDir::currentPath();
    std::vector<double> with, without;
    QElapsedTimer timer;
    for (int i = 0; i < options.historyDraws; ++i) {
        for (const bool history : {true, false}) {
            QDir::setCurrent(history ? withHistory.path() : withoutHistory.path());
            timer.start();
            form.newSerie();
            (history ? with : without).push_back(double(timer.nsecsElapsed()) / 1e6);
            settle();
        }
    }
    QDir::setCurrent(previous);
    QFile file(withHistory.filePath(historyPath()));
    const qsizetype records = file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') - 1 : -1;
    std::printf("   records in the file: %d before, %lld after\n", kHistoryLimit, qlonglong(records));
    std::sort(with.begin(), with.end());
    std::sort(without.begin(), without.end());
    const double added = percentile(with, 0.5) - percentile(without, 0.5);
    std::printf("   %-22s %10s %8s %8s\n", "", "median ms", "p95 ms", "max ms");
    std::printf("   %-22s %10.2f %8.2f %8.2f\n", "with the history", percentile(with, 0.5), percentile(with, 0.95),
                with.back());
    std::printf("   %-22s %10.2f %8.2f %8.2f\n", "without", percentile(without, 0.5), percentile(without, 0.95),
                without.back());
    std::printf("   median added %.2f ms  %s\n", added, mark(added <= kHistoryGoalMs));
}

// The time of the first New Serie of a main window made, started and shown
// in the working folder, in ms; -1 when the draw is refused.
double firstNewSerieMs(const QString &folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    double ms = -1;
    {
        MainForm form;
        Startup::start(form);
        form.show();
        settle();
        if (applyFeasible(form, conditionsFor(Mode::NoConditions), "NoConditions")) {
            QElapsedTimer timer;
            timer.start();
            form.newSerie();
            ms = double(timer.nsecsElapsed()) / 1e6;
            settle();
        }
    }
    QDir::setCurrent(previous);
    return ms;
}

void printLargeHistoryFigures(const Options &options)
{
    std::printf("6. The first New Serie of a new main window (NoConditions), with a %lld MB history of valid records\n"
                "   and with none yet, taken in turn %d times each (goal: within %.0f ms of the empty history)\n",
                qlonglong(kLargeHistoryBytes >> 20), options.firstDrawRounds, kLargeHistoryGoalMs);
    QTemporaryDir withLarge, withEmpty;
    QDir(withLarge.path()).mkdir(QStringLiteral("config"));
    QDir(withEmpty.path()).mkdir(QStringLiteral("config"));
    const QString large = withLarge.filePath(historyPath());
    std::printf("   folder %s (%s)\n", qPrintable(withLarge.path()),
                QStorageInfo(withLarge.path()).fileSystemType().constData());
    std::vector<double> largeMs, emptyMs;
    qint64 sizeBefore = 0, sizeAfter = 0;
    for (int round = 0; round < options.firstDrawRounds; ++round) {
        // Each round starts from the same files: the large one is trimmed by
        // its first draw, the empty folder gets a history by its own.
        if (!writeLargeHistory(large)) {
            std::printf("   the history file could not be written\n");
            return;
        }
        QFile::remove(withEmpty.filePath(historyPath()));
        sizeBefore = QFileInfo(large).size();
        const double withFile = firstNewSerieMs(withLarge.path());
        const double without = firstNewSerieMs(withEmpty.path());
        if (withFile < 0 || without < 0)
            return;
        largeMs.push_back(withFile);
        emptyMs.push_back(without);
        sizeAfter = QFileInfo(large).size();
    }
    std::sort(largeMs.begin(), largeMs.end());
    std::sort(emptyMs.begin(), emptyMs.end());
    std::printf("   history file: %.1f MB before the first draw, %.2f MB after it\n", double(sizeBefore) / (1 << 20),
                double(sizeAfter) / (1 << 20));
    std::printf("   %-22s %10s %8s %8s\n", "", "median ms", "min ms", "max ms");
    std::printf("   %-22s %10.2f %8.2f %8.2f\n", "100 MB history", percentile(largeMs, 0.5), largeMs.front(),
                largeMs.back());
    std::printf("   %-22s %10.2f %8.2f %8.2f\n", "no history yet", percentile(emptyMs, 0.5), emptyMs.front(),
                emptyMs.back());
    const double added = percentile(largeMs, 0.5) - percentile(emptyMs, 0.5);
    std::printf("   median added %.2f ms  %s\n", added, mark(added <= kLargeHistoryGoalMs));
}

void printLeftOutFigures(MainForm &form, const Options &options)
{
    const Exclusions leftOut = *Exclusions::fromText(QString::fromLatin1(kTwentyLeftOut));
    std::printf("7. The same draw with 20 of 1..49 left out (%s) and without, in turn\n"
                "   (goal: within %.0f%% of without)\n",
                kTwentyLeftOut, kLeftOutGoalSlower * 100);
    std::printf("   %-30s %14s %14s %9s  %s\n", "core, attempts/s", "without", "20 left out", "change", "goal");
    for (const ModeCase &m : modeCases()) {
        // In turn, a slice at a time, so both see the same machine.
        constexpr int kSlices = 20;
        double without = 0, with = 0;
        for (int slice = 0; slice < kSlices; ++slice) {
            without += coreAttemptsPerSecond(m.conditions, options.coreBudgetNs / kSlices) / kSlices;
            with += coreAttemptsPerSecond(m.conditions, options.coreBudgetNs / kSlices, leftOut) / kSlices;
        }
        // Fewer numbers draw more repeats, and the modes accept at another
        // rate: the change per accepted draw is what a user waits for.
        const NumberPool pool(*rangeOf(m.conditions), leftOut);
        const double perDrawWithout = without * acceptanceProbability(m.conditions, *rangeOf(m.conditions));
        const double perDrawWith = with * acceptanceProbability(m.conditions, pool);
        const double change = with / without - 1;
        std::printf("   %-30s %12.2f M %12.2f M %+8.1f%%  %s (accepted draws/s: %.2f M and %.2f M)\n", m.name,
                    without / 1e6, with / 1e6, change * 100, mark(change >= -kLeftOutGoalSlower),
                    perDrawWithout / 1e6, perDrawWith / 1e6);
    }

    // A whole New Serie in the window, NoConditions, the list read from its
    // file as at start.
    form.setMaxExpectedAttempts(kMaxExpectedAttempts);
    if (!applyFeasible(form, conditionsFor(Mode::NoConditions), "NoConditions"))
        return;
    std::vector<double> withMs, withoutMs;
    QElapsedTimer timer;
    for (int i = 0; i < options.historyDraws; ++i) {
        for (const bool list : {true, false}) {
            ExclusionFile::write(list ? leftOut : Exclusions());
            form.loadExclusions();
            timer.start();
            form.newSerie();
            (list ? withMs : withoutMs).push_back(double(timer.nsecsElapsed()) / 1e6);
            settle();
        }
    }
    ExclusionFile::write({});
    form.loadExclusions();
    std::sort(withMs.begin(), withMs.end());
    std::sort(withoutMs.begin(), withoutMs.end());
    const double medianWith = percentile(withMs, 0.5), medianWithout = percentile(withoutMs, 0.5);
    std::printf("   %-30s %12.2f ms %11.2f ms %+8.1f%%  %s\n", "New Serie, median of each",
                medianWithout, medianWith, (medianWith / medianWithout - 1) * 100,
                mark(medianWith <= medianWithout * (1 + kLeftOutGoalSlower)));
}

void printExtrasFigures(MainForm &form, const Options &options)
{
    std::printf("8. New Serie of EuroMillions (5 of 50 + 2 stars of 12), of 5 of 50 without extras and of 6 of 50\n"
                "   (seven balls a row, as EuroMillions), in turn (goal: EuroMillions within %.0f%% of 5 of 50)\n",
                kExtrasGoalSlower * 100);
    auto *plain = form.findChild<QAction *>(QStringLiteral("mnuGame(0)"));
    auto *stars = form.findChild<QAction *>(QStringLiteral("mnuGame(1)"));
    auto *seven = form.findChild<QAction *>(QStringLiteral("mnuGame(2)"));
    if (!plain || !stars || !seven) {
        std::printf("   the benchmark's games are not in the Game menu\n");
        return;
    }
    form.setMaxExpectedAttempts(kMaxExpectedAttempts);
    std::vector<double> withMs, withoutMs, sevenMs;
    QElapsedTimer timer;
    for (int i = 0; i < options.drawsPerMode * 2; ++i) {
        for (QAction *game : {plain, stars, seven}) {
            game->trigger(); // the game's own draw, not timed: its files are written first
            settle();
            timer.start();
            form.newSerie();
            (game == stars ? withMs : game == plain ? withoutMs : sevenMs).push_back(double(timer.nsecsElapsed()) / 1e6);
            settle();
        }
    }
    for (std::vector<double> *times : {&withMs, &withoutMs, &sevenMs})
        std::sort(times->begin(), times->end());
    const double medianWith = percentile(withMs, 0.5), medianWithout = percentile(withoutMs, 0.5);
    const double medianSeven = percentile(sevenMs, 0.5);
    std::printf("   %-30s %12s %14s %9s  %-6s %12s\n", "", "5 of 50", "EuroMillions", "change", "goal", "6 of 50");
    std::printf("   %-30s %9.2f ms %11.2f ms %+8.1f%%  %-6s %9.2f ms (%+.1f%%)\n", "New Serie, median of each",
                medianWithout, medianWith, (medianWith / medianWithout - 1) * 100,
                mark(medianWith <= medianWithout * (1 + kExtrasGoalSlower)), medianSeven,
                (medianSeven / medianWithout - 1) * 100);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    NewsEngineLoader::setFileName(QStringLiteral(DRAWLARK_NEWS_ENGINE));
    Fonts::registerSubstitutions();
    SplashCloser splashCloser;
    app.installEventFilter(&splashCloser);
    // The news panel loads from a loopback port where nothing listens, so
    // the figures do not depend on a network.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));

    Options options;
    bool leftOutOnly = false;
    bool extrasOnly = false;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--left-out")) {
            leftOutOnly = true;
            continue;
        }
        if (argument == QLatin1String("--extras")) {
            extrasOnly = true;
            continue;
        }
        if (argument != QLatin1String("--quick")) {
            std::fprintf(stderr, "usage: drawbench [--quick] [--left-out | --extras]\n");
            return 2;
        }
        options = {100'000'000, 10, 10, false, 5, 20, 2};
    }

    // The main window reads and writes config/ below the working folder: use
    // a folder of the benchmark's own.
    QTemporaryDir workingFolder;
    QDir::setCurrent(workingFolder.path());
    QDir().mkdir(QStringLiteral("config"));
    QDir().mkdir(QStringLiteral("languages"));
    QFile games(QStringLiteral("languages/games.txt"));
    if (!games.open(QIODevice::WriteOnly) || games.write(kGamesFile) != qint64(qstrlen(kGamesFile)))
        return 1;
    games.close();

    const std::vector<ModeCase> modes = modeCases();
    std::printf("drawbench%s%s (Qt %s, platform %s)\n\n", options.longDraw ? "" : " --quick",
                leftOutOnly ? " --left-out" : extrasOnly ? " --extras" : "", qVersion(),
                qPrintable(QGuiApplication::platformName()));
    if (!leftOutOnly && !extrasOnly)
        printCoreTable(modes, options);

    MainForm form;
    Startup::start(form);
    form.show();
    settle();
    if (leftOutOnly) {
        printLeftOutFigures(form, options);
        std::fflush(stdout);
        return 0;
    }
    if (extrasOnly) {
        printExtrasFigures(form, options);
        std::fflush(stdout);
        return 0;
    }
    printDrawTable(form, modes, options);
    printSettingsFigures(form, options);
    printMemoryFigures(form, options);
    std::printf("\n");
    printHistoryFigures(form, options);
    std::printf("\n");
    printLargeHistoryFigures(options);
    std::printf("\n");
    printLeftOutFigures(form, options);
    std::printf("\n");
    printExtrasFigures(form, options);
    std::fflush(stdout);
    return 0;
}
