// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the history window over a full history (10,000 records):
//  1. from making the window to its first paint (the History tab's table;
//     the chart is worked out too, and painted once its tab is chosen), and
//     the part of it that reads the file; then the Chart tab chosen, until
//     the chart is painted;
//  2. a check of an official draw against every record: the check itself,
//     and until the table is painted again;
//  3. Import official draws of 2,000 draws (three a week, about thirteen
//     years) and the season's check of every record against them: until the
//     click returns (the file is read on a thread of its own) and until the
//     season table is painted; then the window's first paint with those
//     draws kept, which it reads and checks as it opens.
//  4. Import official draws of the largest file it reads: just under
//     kImportReadLimit bytes in kImportRowLimit lines, one draw a day with ISO
//     dates going back from the newest, of which only the kDrawsLimit newest
//     are kept. The core alone: reading the file, the plan of its columns
//     and the draws read from it (what the window does aside, on a thread of
//     its own), then keeping them and the season's check (what it does on the
//     interface's thread). Then through the button, with no draws kept before:
//     until the click returns, until the season table is painted, and the
//     longest the interface thread stayed busy in between.
//  5. The season of a game with extras and prize tiers: a history of 10,000
//     EuroMillions series (five numbers and two stars) and Import official
//     draws of 2,000 EuroMillions draws with their stars, the season counted
//     by its thirteen tiers: until the click returns, until the season table
//     is painted; and the core's season check alone.
// Each the median of several runs, after one warm-up. It works in a
// temporary folder of its own. Run with QT_QPA_PLATFORM=offscreen where there
// is no display. Usage: historywindowbench [--quick]

#include "core/files/gamesfile.h"
#include "core/history/historyfile.h"
#include "core/season/drawimport.h"
#include "core/season/drawsfile.h"
#include "core/season/seasoncheck.h"
#include "core/text/csvfile.h"
#include "core/program/programstate.h"
#include "support/paintwatch.h"
#include "widgets/fonts.h"
#include "windows/history/historywindow.h"
#include "windows/history/seasonview.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The user's own game (Custom) the history's series were drawn for: six of
// the range with the Jolly, checked against a draw of six and its bonus.
Game sixWithJolly(Range range)
{
    Game game;
    game.range = range;
    game.seventh = true;
    return game;
}

constexpr double kOpenGoalMs = 150;
constexpr double kCheckGoalMs = 20;
constexpr double kSeasonGoalMs = 100;
constexpr int kSeasonDraws = 2000;
// The blink: from the click on Import to the window answering again.
constexpr double kLargeImportGoalMs = 100;
// The largest file: every line the import reads, the headings among them, and
// a little less than the bytes it reads.
constexpr int kLargeDraws = kImportRowLimit - 1;
constexpr qint64 kLargeFileBytes = kImportReadLimit - 256;
const QDate kLargeNewest(2026, 12, 13);

// The first day of the season of official draws, and the day of the n-th
// draw: Tuesday, Thursday and Saturday of every week.
const QDate kSeasonStart(2014, 1, 7); // a Tuesday
QDate seasonDay(int n)
{
    static constexpr int kOffsets[3] = {0, 2, 4};
    return kSeasonStart.addDays(7 * (n / 3) + kOffsets[n % 3]);
}

// Official results as a results site writes them: columns of no use among
// them, dates as "13-Dec-2026", six numbers of 1..49 and a bonus.
QByteArray seasonFile()
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QRandomGenerator random(20261214);
    QByteArray data = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,DrawNumber\r\n";
    for (int n = kSeasonDraws - 1; n >= 0; --n) { // newest first, as sites list them
        const QDate day = seasonDay(n);
        data += QByteArray::number(day.day()).rightJustified(2, '0') + '-' + kMonths[day.month() - 1] + '-'
                + QByteArray::number(day.year());
        std::vector<int> seven;
        while (seven.size() < 7) {
            const int number = int(random.bounded(1, 50));
            if (std::ranges::find(seven, number) == seven.end())
                seven.push_back(number);
        }
        for (const int number : seven)
            data += ',' + QByteArray::number(number);
        data += ",3,Lancelot," + QByteArray::number(n + 1) + "\r\n";
    }
    return data;
}

// The largest results file the import reads: ISO dates, newest first, one
// draw a day going back from kLargeNewest, and two columns of no use, the
// machine's name cut to the width that brings the file to kLargeFileBytes.
QByteArray largeResultsFile()
{
    static const QByteArray kMachines = "LancelotMerlinGuinevereArthurGalahadPercival";
    QRandomGenerator random(20261215);
    const QByteArray header = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\r\n";
    // Each line but its machine's name: the date, the draw and the ball set.
    std::vector<QByteArray> lines;
    lines.reserve(kLargeDraws);
    qint64 size = header.size();
    for (int n = 0; n < kLargeDraws; ++n) {
        QByteArray line = kLargeNewest.addDays(-n).toString(Qt::ISODate).toLatin1();
        std::vector<int> seven;
        while (seven.size() < 7) {
            const int number = int(random.bounded(1, 50));
            if (std::ranges::find(seven, number) == seven.end())
                seven.push_back(number);
        }
        for (const int number : seven)
            line += ',' + QByteArray::number(number);
        line += ',' + QByteArray::number(n % 8 + 1) + ',';
        size += line.size() + 2;
        lines.push_back(std::move(line));
    }
    const qint64 spare = kLargeFileBytes - size;
    if (spare < 0)
        return {};
    QByteArray data = header;
    data.reserve(kLargeFileBytes);
    for (int n = 0; n < kLargeDraws; ++n) {
        const qint64 width = spare / kLargeDraws + (n < spare % kLargeDraws ? 1 : 0);
        const qsizetype from = n * 7 % kMachines.size();
        data += lines[n] + (kMachines + kMachines).mid(from, width) + "\r\n";
    }
    return data;
}

// EuroMillions as the games file ships it: five of 1..50, two stars of 1..12,
// thirteen tiers.
Game euroMillions()
{
    return GamesFile::parseLine(QStringLiteral("1-50 | 5 | 5 | 2 of 1-12 | EuroMillions 5/50 + 2/12 | extra=star"
                                               " | tiers=5+2 5+1 5+0 4+2 4+1 3+2 4+0 2+2 3+1 3+0 1+2 2+1 2+0"))
        .value_or(Game());
}

// Distinct numbers of low..high, in the order drawn.
std::vector<int> distinctNumbers(QRandomGenerator &random, int count, int low, int high)
{
    std::vector<int> numbers;
    while (int(numbers.size()) < count) {
        const int number = int(random.bounded(low, high + 1));
        if (std::ranges::find(numbers, number) == numbers.end())
            numbers.push_back(number);
    }
    return numbers;
}

// kSeasonDraws EuroMillions draws as the UK's results file lists them,
// newest first, on the season's days: five balls, two lucky stars and a
// code of no use.
QByteArray euroMillionsFile()
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QRandomGenerator random(20261216);
    QByteArray data = "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2,UK Millionaire Maker,"
                      "DrawNumber\r\n";
    for (int n = kSeasonDraws - 1; n >= 0; --n) {
        const QDate day = seasonDay(n);
        data += QByteArray::number(day.day()).rightJustified(2, '0') + '-' + kMonths[day.month() - 1] + '-'
                + QByteArray::number(day.year());
        for (const int number : distinctNumbers(random, 5, 1, 50))
            data += ',' + QByteArray::number(number);
        for (const int star : distinctNumbers(random, 2, 1, 12))
            data += ',' + QByteArray::number(star);
        data += ",ABCD " + QByteArray::number(10000 + n) + ',' + QByteArray::number(n + 1) + "\r\n";
    }
    return data;
}

// A history of kHistoryLimit EuroMillions series, spread as fullHistory's.
QByteArray euroMillionsHistory()
{
    QRandomGenerator random(20261217);
    QByteArray data = historyHeader();
    for (int i = 0; i < kHistoryLimit; ++i) {
        HistoryRecord record;
        const QDate day = kSeasonStart.addDays(qint64(i / 2) * 4700 / (kHistoryLimit / 2));
        record.drawnAt = day.toString(Qt::ISODate) + QStringLiteral("T15:30:%1+01:00").arg(i / 2 % 60, 2, 10, QLatin1Char('0'));
        record.series = i % 2 + 1;
        record.shown = 5;
        std::vector<int> numbers = distinctNumbers(random, 5, 1, 50);
        std::ranges::sort(numbers);
        std::ranges::copy(numbers, record.numbers.begin());
        std::vector<int> stars = distinctNumbers(random, 2, 1, 12);
        std::ranges::sort(stars);
        std::ranges::copy(stars, record.extras.begin());
        record.extraCount = 2;
        data += formatRecord(record);
    }
    return data;
}

// A history of kHistoryLimit records on 1..49, the same at every run.
QByteArray fullHistory()
{
    QRandomGenerator random(20261213);
    QByteArray data = historyHeader();
    for (int i = 0; i < kHistoryLimit; ++i) {
        HistoryRecord record;
        // Spread over the season's days, two series a draw, the last ones
        // after its last draw.
        const QDate day = kSeasonStart.addDays(qint64(i / 2) * 4700 / (kHistoryLimit / 2));
        record.drawnAt = day.toString(Qt::ISODate) + QStringLiteral("T15:30:%1+01:00").arg(i / 2 % 60, 2, 10, QLatin1Char('0'));
        record.mode = Mode::NoConditions;
        record.series = i % 2 + 1;
        std::vector<qint16> numbers;
        while (numbers.size() < 7) {
            const auto n = qint16(random.bounded(1, 50));
            if (std::ranges::find(numbers, n) == numbers.end())
                numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.begin() + 6);
        std::copy_n(numbers.begin(), 6, record.numbers.begin());
        record.jolly = numbers[6];
        data += formatRecord(record);
    }
    return data;
}

void waitUntil(const bool &flag)
{
    while (!flag)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Waits in the event loop until done() holds, looked at every millisecond;
// returns the longest the loop could not answer meanwhile, in ms: the
// longest gap between two beats of a timer of 1 ms, less the millisecond.
template<typename Done>
double waitLongestBusy(Done done)
{
    double longest = 0;
    QEventLoop loop;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceBeat;
    QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
        longest = std::max(longest, sinceBeat.nsecsElapsed() / 1e6 - 1);
        sinceBeat.restart();
        if (done())
            loop.quit();
    });
    sinceBeat.start();
    beat.start(1);
    loop.exec();
    return longest;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A goal of 0: none of its own.
void printRow(const char *what, const std::vector<double> &ms, double goal)
{
    std::printf("   %-38s median %8.2f ms, max %8.2f ms", what, median(ms), *std::max_element(ms.begin(), ms.end()));
    if (goal > 0)
        std::printf("  goal <= %.0f ms: %s", goal, median(ms) <= goal ? "ok" : "MISSED");
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Fonts::registerSubstitutions();
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int runs = quick ? 3 : 11;

    QTemporaryDir workingFolder;
    QDir::setCurrent(workingFolder.path());
    QDir().mkdir(QStringLiteral("config"));
    QFile file(historyPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(fullHistory()) < 0)
        return 1;
    file.close();
    const QString seasonPath = workingFolder.filePath(QStringLiteral("season.csv"));
    QFile season(seasonPath);
    if (!season.open(QIODevice::WriteOnly) || season.write(seasonFile()) < 0)
        return 1;
    season.close();

    const ProgramState state;
    std::vector<double> readMs;
    std::vector<double> openMs;
    std::vector<double> chartMs;
    std::vector<double> checkMs;
    std::vector<double> checkPaintedMs;
    std::vector<double> importMs;
    std::vector<double> importPaintedMs;
    std::vector<double> openSeasonMs;
    int rows = 0;
    int seasonRows = 0;
    for (int run = 0; run <= runs; ++run) {
        QFile::remove(drawsPath());
        QElapsedTimer clock;
        clock.start();
        const int read = int(readHistory().records.size());
        const double readAlone = clock.nsecsElapsed() / 1e6;
        if (read != kHistoryLimit)
            return 1;
        clock.restart();
        HistoryWindow window(state);
        window.setGame(sixWithJolly({1, 49}));
        window.refresh();
        auto *table = window.findChild<QTableView *>(QStringLiteral("tblHistory"));
        PaintWatch tablePainted(table->viewport());
        PaintWatch chartPainted(window.findChild<QChartView *>(QStringLiteral("chartFrequency"))->viewport());
        window.show();
        waitUntil(tablePainted.painted);
        const double opened = clock.nsecsElapsed() / 1e6;
        rows = table->model()->rowCount();
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabsHistory"));
        clock.restart();
        tabs->setCurrentIndex(HistoryWindow::ChartTab);
        waitUntil(chartPainted.painted);
        const double chartShown = clock.nsecsElapsed() / 1e6;
        tabs->setCurrentIndex(HistoryWindow::HistoryTab);
        QCoreApplication::processEvents();

        const int draw[] = {3, 11, 17, 25, 32, 46};
        for (int i = 0; i < 6; ++i)
            window.findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i))->setText(QString::number(draw[i]));
        window.findChild<QLineEdit *>(QStringLiteral("txtBonus"))->setText(QStringLiteral("8"));
        tablePainted.painted = false;
        clock.restart();
        window.check();
        const double checked = clock.nsecsElapsed() / 1e6;
        waitUntil(tablePainted.painted);
        const double repainted = clock.nsecsElapsed() / 1e6;

        // The import: no draws kept before it, so all are added and written.
        window.chooseImportPath = [&](const QString &) { return seasonPath; };
        auto *seasonTable = window.findChild<QTableView *>(QStringLiteral("tblSeason"));
        PaintWatch seasonPainted(seasonTable->viewport());
        clock.restart();
        window.findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
        const double imported = clock.nsecsElapsed() / 1e6;
        // The file is read on a thread of its own: wait without taking a core.
        waitLongestBusy([&] { return seasonPainted.painted; });
        const double importPainted = clock.nsecsElapsed() / 1e6;
        seasonRows = seasonTable->model()->rowCount();
        if (readDraws().draws.size() != kSeasonDraws)
            return 1;

        // A window opened with those draws kept.
        clock.restart();
        HistoryWindow again(state);
        again.setGame(sixWithJolly({1, 49}));
        again.refresh();
        PaintWatch againTable(again.findChild<QTableView *>(QStringLiteral("tblHistory"))->viewport());
        again.show();
        waitUntil(againTable.painted);
        const double openedWithSeason = clock.nsecsElapsed() / 1e6;
        if (run > 0) { // the first run warms up
            importMs.push_back(imported);
            importPaintedMs.push_back(importPainted);
            openSeasonMs.push_back(openedWithSeason);
            readMs.push_back(readAlone);
            openMs.push_back(opened);
            chartMs.push_back(chartShown);
            checkMs.push_back(checked);
            checkPaintedMs.push_back(repainted);
        }
    }

    std::printf("historywindowbench%s (Qt %s, platform %s)\n", quick ? " --quick" : "", qVersion(),
                qPrintable(QGuiApplication::platformName()));
    std::printf("History of %d records shown, %d runs after a warm-up\n", rows, runs);
    printRow("window made to first paint", openMs, kOpenGoalMs);
    printRow("  of which reading the file, alone", readMs, 0);
    printRow("Chart tab chosen to chart painted", chartMs, 0);
    printRow("check of a draw", checkMs, kCheckGoalMs);
    printRow("check of a draw, table painted again", checkPaintedMs, kCheckGoalMs);
    std::printf("Import of %d official draws, season table of %d rows\n", kSeasonDraws, seasonRows);
    printRow("click to its return", importMs, 0);
    printRow("import to season table painted", importPaintedMs, kSeasonGoalMs);
    printRow("window with the draws kept, first paint", openSeasonMs, kOpenGoalMs);

    // The largest file, imported afresh each round.
    const QString largePath = workingFolder.filePath(QStringLiteral("large.csv"));
    QFile large(largePath);
    const QByteArray largeData = largeResultsFile();
    if (largeData.isEmpty() || !large.open(QIODevice::WriteOnly) || large.write(largeData) < 0)
        return 1;
    large.close();
    const Range range{1, 49};
    const QList<HistoryRecord> records = readHistory().records;
    std::vector<double> csvMs, planMs, drawsMs, coreMs, keepMs, seasonMs, clickMs, largePaintedMs, busyMs;
    qsizetype drawsRead = 0;
    qsizetype drawsKept = 0;
    for (int run = 0; run <= runs; ++run) {
        QFile::remove(drawsPath());
        QElapsedTimer clock;
        clock.start();
        const CsvTable table = readCsvFile(largePath);
        const double csvRead = clock.nsecsElapsed() / 1e6;
        const ImportPlan plan = planImport(table, range);
        const double planned = clock.nsecsElapsed() / 1e6;
        const DrawImport read = importDraws(table, plan.layout, ImportGame{range});
        const double core = clock.nsecsElapsed() / 1e6;
        drawsRead = read.draws.size();
        if (table.failure != ImportFailure::None || plan.mustAsk || drawsRead != kLargeDraws) {
            std::fprintf(stderr, "the large file gave %lld draws\n", qlonglong(drawsRead));
            return 1;
        }
        clock.restart();
        const DrawsKeep keep = keepDraws(read.draws);
        const double kept = clock.nsecsElapsed() / 1e6;
        const SeasonCheck season = checkSeason(records, keep.merge.draws, range);
        const double checked = clock.nsecsElapsed() / 1e6;
        if (!keep.written || season.isEmpty())
            return 1;

        QFile::remove(drawsPath());
        HistoryWindow window(state);
        window.setGame(sixWithJolly(range));
        window.refresh();
        window.chooseImportPath = [&](const QString &) { return largePath; };
        PaintWatch historyPainted(window.findChild<QTableView *>(QStringLiteral("tblHistory"))->viewport());
        window.show();
        waitUntil(historyPainted.painted);
        auto *seasonTable = window.findChild<QTableView *>(QStringLiteral("tblSeason"));
        PaintWatch seasonPainted(seasonTable->viewport());
        // Only a paint of the table that holds the season counts.
        QObject::connect(seasonTable->model(), &QAbstractItemModel::modelReset, &window,
                         [&] { seasonPainted.painted = false; });
        clock.restart();
        window.findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
        const double clicked = clock.nsecsElapsed() / 1e6;
        const double longestBusy =
            waitLongestBusy([&] { return seasonPainted.painted && seasonTable->model()->rowCount() > 0; });
        const double painted = clock.nsecsElapsed() / 1e6;
        drawsKept = readDraws().draws.size();
        if (drawsKept != kDrawsLimit) {
            std::fprintf(stderr, "%lld draws kept of the large file\n", qlonglong(drawsKept));
            return 1;
        }
        if (run > 0) {
            csvMs.push_back(csvRead);
            planMs.push_back(planned - csvRead);
            drawsMs.push_back(core - planned);
            coreMs.push_back(core);
            keepMs.push_back(kept);
            seasonMs.push_back(checked - kept);
            clickMs.push_back(clicked);
            largePaintedMs.push_back(painted);
            busyMs.push_back(std::max(clicked, longestBusy));
        }
    }
    std::printf("Import of the largest file: %lld bytes, %d lines, %lld draws read, %lld kept\n",
                qlonglong(largeData.size()), kLargeDraws + 1, qlonglong(drawsRead), qlonglong(drawsKept));
    printRow("core alone: read, plan, draws", coreMs, 0);
    printRow("  of which readCsvFile", csvMs, 0);
    printRow("  of which planImport", planMs, 0);
    printRow("  of which importDraws", drawsMs, 0);
    printRow("core: keeping the draws (keepDraws)", keepMs, 0);
    printRow("core: the season check (checkSeason)", seasonMs, 0);
    printRow("click to its return", clickMs, kLargeImportGoalMs);
    printRow("click to season table painted", largePaintedMs, 0);
    printRow("longest the interface stayed busy", busyMs, kLargeImportGoalMs);

    // The season by tier: EuroMillions series against EuroMillions draws.
    QFile starHistory(historyPath());
    const QString starPath = workingFolder.filePath(QStringLiteral("euromillions.csv"));
    QFile starFile(starPath);
    if (!starHistory.open(QIODevice::WriteOnly | QIODevice::Truncate) || starHistory.write(euroMillionsHistory()) < 0
        || !starFile.open(QIODevice::WriteOnly) || starFile.write(euroMillionsFile()) < 0)
        return 1;
    starHistory.close();
    starFile.close();
    const Game game = euroMillions();
    const QList<HistoryRecord> starRecords = readHistory().records;
    if (game.tiers.size() != 13 || starRecords.size() != kHistoryLimit)
        return 1;
    std::vector<double> tierClickMs, tierPaintedMs, tierCheckMs;
    int tierRows = 0, tierColumns = 0, tierSeries = 0;
    for (int run = 0; run <= runs; ++run) {
        QFile::remove(drawsPath());
        HistoryWindow window(state);
        window.setGame(game);
        window.refresh();
        window.chooseImportPath = [&](const QString &) { return starPath; };
        PaintWatch historyPainted(window.findChild<QTableView *>(QStringLiteral("tblHistory"))->viewport());
        window.show();
        waitUntil(historyPainted.painted);
        window.findChild<QTabWidget *>(QStringLiteral("tabsHistory"))->setCurrentIndex(HistoryWindow::SeasonTab);
        QCoreApplication::processEvents();
        auto *seasonTable = window.findChild<QTableView *>(QStringLiteral("tblSeason"));
        PaintWatch seasonPainted(seasonTable->viewport());
        QObject::connect(seasonTable->model(), &QAbstractItemModel::modelReset, &window,
                         [&] { seasonPainted.painted = false; });
        QElapsedTimer clock;
        clock.start();
        window.findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
        const double clicked = clock.nsecsElapsed() / 1e6;
        waitLongestBusy([&] { return seasonPainted.painted && seasonTable->model()->rowCount() > 0; });
        const double painted = clock.nsecsElapsed() / 1e6;
        const QList<SeasonDraw> kept = readDraws().draws;
        if (kept.size() != kSeasonDraws || kept.first().draw.extraCount != 2)
            return 1;
        tierRows = seasonTable->model()->rowCount();
        tierColumns = seasonTable->model()->columnCount();
        tierSeries = window.findChild<SeasonView *>()->season().total.series;
        clock.restart();
        const SeasonCheck season = checkSeason(starRecords, kept, game);
        const double checked = clock.nsecsElapsed() / 1e6;
        if (season.total.series != tierSeries)
            return 1;
        if (run > 0) {
            tierClickMs.push_back(clicked);
            tierPaintedMs.push_back(painted);
            tierCheckMs.push_back(checked);
        }
    }
    std::printf("EuroMillions: %d series, %d draws with stars, season table of %d rows and %d columns, %d series "
                "counted\n",
                kHistoryLimit, kSeasonDraws, tierRows, tierColumns, tierSeries);
    printRow("click to its return", tierClickMs, 0);
    printRow("click to season table painted", tierPaintedMs, kSeasonGoalMs);
    printRow("core: the season check by tier", tierCheckMs, 0);
    return 0;
}
