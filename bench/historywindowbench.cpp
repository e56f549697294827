// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the history window over a full history (10,000 records):
//  1. from making the window to its first paint, table and chart included,
//     and the part of it that reads the file;
//  2. a check of an official draw against every record: the check itself,
//     and until the table is painted again;
//  3. Import official draws of 2,000 draws (three a week, about thirteen
//     years) and the season's check of every record against them, from the
//     click to the season table painted; then the window's first paint with
//     those draws kept, which it reads and checks as it opens.
// Each the median of several runs, after one warm-up. It works in a
// temporary folder of its own. Run with QT_QPA_PLATFORM=offscreen where there
// is no display. Usage: historywindowbench [--quick]

#include "core/history/historyfile.h"
#include "core/season/drawsfile.h"
#include "core/program/programstate.h"
#include "support/paintwatch.h"
#include "widgets/fonts.h"
#include "windows/historywindow.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kOpenGoalMs = 150;
constexpr double kCheckGoalMs = 20;
constexpr double kSeasonGoalMs = 100;
constexpr int kSeasonDraws = 2000;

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
        window.setRange({1, 49});
        window.refresh();
        auto *table = window.findChild<QTableView *>(QStringLiteral("tblHistory"));
        PaintWatch tablePainted(table->viewport());
        PaintWatch chartPainted(window.findChild<QChartView *>(QStringLiteral("chartFrequency"))->viewport());
        window.show();
        waitUntil(tablePainted.painted);
        waitUntil(chartPainted.painted);
        const double opened = clock.nsecsElapsed() / 1e6;
        rows = table->model()->rowCount();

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
        window.chooseImportPath = [&] { return seasonPath; };
        auto *seasonTable = window.findChild<QTableView *>(QStringLiteral("tblSeason"));
        PaintWatch seasonPainted(seasonTable->viewport());
        clock.restart();
        window.findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
        const double imported = clock.nsecsElapsed() / 1e6;
        waitUntil(seasonPainted.painted);
        const double importPainted = clock.nsecsElapsed() / 1e6;
        seasonRows = seasonTable->model()->rowCount();
        if (readDraws().draws.size() != kSeasonDraws)
            return 1;

        // A window opened with those draws kept.
        clock.restart();
        HistoryWindow again(state);
        again.setRange({1, 49});
        again.refresh();
        PaintWatch againTable(again.findChild<QTableView *>(QStringLiteral("tblHistory"))->viewport());
        PaintWatch againChart(again.findChild<QChartView *>(QStringLiteral("chartFrequency"))->viewport());
        PaintWatch againSeason(again.findChild<QTableView *>(QStringLiteral("tblSeason"))->viewport());
        again.show();
        waitUntil(againTable.painted);
        waitUntil(againChart.painted);
        waitUntil(againSeason.painted);
        const double openedWithSeason = clock.nsecsElapsed() / 1e6;
        if (run > 0) { // the first run warms up
            importMs.push_back(imported);
            importPaintedMs.push_back(importPainted);
            openSeasonMs.push_back(openedWithSeason);
            readMs.push_back(readAlone);
            openMs.push_back(opened);
            checkMs.push_back(checked);
            checkPaintedMs.push_back(repainted);
        }
    }

    std::printf("historywindowbench%s (Qt %s, platform %s)\n", quick ? " --quick" : "", qVersion(),
                qPrintable(QGuiApplication::platformName()));
    std::printf("History of %d records shown, %d runs after a warm-up\n", rows, runs);
    printRow("window made to first paint", openMs, kOpenGoalMs);
    printRow("  of which reading the file, alone", readMs, 0);
    printRow("check of a draw", checkMs, kCheckGoalMs);
    printRow("check of a draw, table painted again", checkPaintedMs, kCheckGoalMs);
    std::printf("Import of %d official draws, season table of %d rows\n", kSeasonDraws, seasonRows);
    printRow("import and season check", importMs, 0);
    printRow("import to season table painted", importPaintedMs, kSeasonGoalMs);
    printRow("window with the draws kept, first paint", openSeasonMs, kOpenGoalMs);
    return 0;
}
