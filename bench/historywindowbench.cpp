// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the history window over a full history (10,000 records):
//  1. from making the window to its first paint, table and chart included,
//     and the part of it that reads the file;
//  2. a check of an official draw against every record: the check itself,
//     and until the table is painted again.
// Each the median of several runs, after one warm-up. It works in a
// temporary folder of its own. Run with QT_QPA_PLATFORM=offscreen where there
// is no display. Usage: historywindowbench [--quick]

#include "core/history/historyfile.h"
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
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kOpenGoalMs = 150;
constexpr double kCheckGoalMs = 20;

// A history of kHistoryLimit records on 1..49, the same at every run.
QByteArray fullHistory()
{
    QRandomGenerator random(20261213);
    QByteArray data = historyHeader();
    for (int i = 0; i < kHistoryLimit; ++i) {
        HistoryRecord record;
        record.drawnAt = QStringLiteral("2026-12-13T15:30:%1+01:00").arg(i % 60, 2, 10, QLatin1Char('0'));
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

    const ProgramState state;
    std::vector<double> readMs;
    std::vector<double> openMs;
    std::vector<double> checkMs;
    std::vector<double> checkPaintedMs;
    int rows = 0;
    for (int run = 0; run <= runs; ++run) {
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
        if (run > 0) { // the first run warms up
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
    return 0;
}
