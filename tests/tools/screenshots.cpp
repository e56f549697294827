// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's pictures: the main window after a draw, the history
// window after a check, the history window after an import of official
// draws, the dialog that names a file's columns, the About window and the
// conditions dialog, as the display server shows them. Run it through
// scripts/screenshots.sh, which starts a virtual X server.
//
//   drawlark_screenshots <output folder> [language]
//
// The language is the name of a shipped language file, English unless given.
// The draw is seeded by a name and the history is made from a seeded
// generator, so the pictures come out the same every time (but for the time
// of the draw in the history). The news strip shows a page served from the loopback address, which
// the web engine is told to reach under the maker's host name.

#include "app/startup.h"
#include "core/history/historyrecord.h"
#include "core/program/site.h"
#include "support/httpserver.h"
#include "support/splashcloser.h"
#include "widgets/fonts.h"
#include "widgets/newsengineloader.h"
#include "windows/history/historywindow.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char *const kNewsPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>News</title></head>
<body style="margin:0;background:#fffbe6;font:13px Arial,sans-serif;color:#000080;padding:8px">
<b>Drawlark news</b> &mdash; the maker's news page is shown in this strip.</body></html>)";

// The window as the display server holds it, without any frame.
bool save(QWidget *window, const QString &file)
{
    const QPixmap picture = window->screen()->grabWindow(window->winId());
    if (picture.isNull() || !picture.save(file)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s: %dx%d\n", qPrintable(file), picture.width(), picture.height());
    return true;
}

// A working folder as the program finds it: config/ with the settings, and
// the shipped languages.
bool prepareFolder(const QByteArray &settings)
{
    const QDir shipped(QStringLiteral(DRAWLARK_LANGUAGES));
    if (!QDir().mkpath(QStringLiteral("config")) || !QDir().mkpath(QStringLiteral("languages")))
        return false;
    for (const QString &file : shipped.entryList({QStringLiteral("*.lng"), QStringLiteral("games.txt")})) {
        if (!QFile::copy(shipped.filePath(file), QStringLiteral("languages/") + file))
            return false;
    }
    QFile file(QStringLiteral("config/drawlark.cfg"));
    return file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
}

// Sixty earlier draws without conditions, two series each, one a day, and a
// few of other modes; the six numbers of the last draw's first series, which
// the pictured check matches in part.
std::array<int, 6> writeHistory()
{
    QRandomGenerator random(20261213);
    QByteArray file = historyHeader();
    const QDateTime first(QDate(2026, 10, 14), QTime(20, 30), Qt::OffsetFromUTC, 3600);
    HistoryRecord record;
    for (int day = 0; day < 60; ++day) {
        record.drawnAt = first.addDays(day).toString(Qt::ISODate);
        record.mode = day % 10 == 9 ? Mode::OnlyEven : Mode::NoConditions;
        for (int series = 1; series <= 2; ++series) {
            QList<qint16> seven;
            while (seven.size() < 7) {
                const auto n = qint16(1 + random.bounded(49));
                if ((record.mode != Mode::OnlyEven || n % 2 == 0 || seven.size() == 6) && !seven.contains(n))
                    seven << n;
            }
            record.series = series;
            record.jolly = seven.takeLast();
            std::sort(seven.begin(), seven.end());
            std::copy(seven.begin(), seven.end(), record.numbers.begin());
            file += formatRecord(record);
        }
    }
    QFile history(QStringLiteral("config/history.csv"));
    if (!history.open(QIODevice::WriteOnly) || history.write(file) != file.size())
        return {};
    return {record.numbers[0], record.numbers[1], record.numbers[2], record.numbers[3], 48, 49};
}

// Official results of the history's weeks, as a results site writes them:
// Tuesday, Thursday and Saturday from the history's first day to its last,
// six numbers of 1..49 and a bonus, with columns of no use; one line the
// import cannot read.
bool writeResults(const QString &path)
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QRandomGenerator random(20261215);
    QByteArray data = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\r\n";
    for (QDate day(2026, 10, 13); day <= QDate(2026, 12, 12); day = day.addDays(1)) {
        if (day.dayOfWeek() != 2 && day.dayOfWeek() != 4 && day.dayOfWeek() != 6)
            continue;
        data += QByteArray::number(day.day()).rightJustified(2, '0') + '-' + kMonths[day.month() - 1] + '-'
                + QByteArray::number(day.year());
        QList<int> seven;
        while (seven.size() < 7) {
            const int n = 1 + int(random.bounded(49));
            if (!seven.contains(n))
                seven << n;
        }
        for (const int n : seven)
            data += ',' + QByteArray::number(n);
        data += ",4,Arthur\r\n";
        if (day == QDate(2026, 11, 3))
            data += "03-Nov-2026,12,19,23,38,44,51,7,4,Arthur\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A loopback port that nothing listens on now.
quint16 freeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool found = fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                       && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    if (fd >= 0)
        close(fd);
    return found ? ntohs(address.sin_port) : 0;
}

// Lets the window paint and the news page load.
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: drawlark_screenshots <output folder> [language]\n");
        return 2;
    }
    const QByteArray language = argc == 3 ? QByteArray(argv[2]) : QByteArray("English");
    // The web engine takes its own switches from the program's arguments
    // after a marker: it reaches the maker's host name at the loopback server.
    const quint16 port = freeLoopbackPort();
    const QByteArray siteHost = QUrl(Site::home()).host().toLatin1();
    QByteArray resolverRule = "--host-resolver-rules=MAP " + siteHost + " 127.0.0.1:" + QByteArray::number(port);
    QByteArray marker = "--webEngineArgs";
    char *arguments[] = {argv[0], argv[1], marker.data(), resolverRule.data(), nullptr};
    int argumentCount = 4;

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argumentCount, arguments);
    NewsEngineLoader::setFileName(QStringLiteral(DRAWLARK_NEWS_ENGINE));
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QApplication::setApplicationName(QStringLiteral("Drawlark"));
    Fonts::registerSubstitutions();

    // English, a draw seeded by the name "DRAWLARK", on 1..49 with the Jolly.
    QTemporaryDir folder;
    if (!QDir::setCurrent(folder.path())
        || !prepareFolder("0\r\n1\r\n0\r\n0\r\n0\r\n\r\n\r\nDRAWLARK\r\n49\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\" + language
                          + ".lng\r\n")) {
        std::fprintf(stderr, "could not prepare a working folder\n");
        return 1;
    }

    const std::array<int, 6> official = writeHistory();

    HttpServer server(port);
    server.setPage(QStringLiteral("/riq-drawlark.html"), {200, kNewsPage});
    Site::setHomeForTesting(QStringLiteral("http://") + QString::fromLatin1(siteHost));

    MainForm form;
    {
        // Only the splash screen; the About window is pictured below.
        const SplashCloser splashCloser;
        Startup::start(form);
    }
    form.show();
    settle(3000);
    form.newSerie();
    settle(500);
    bool saved = save(&form, output + QStringLiteral("/mainform.png"));

    // The history, checked against an official draw that the last series
    // proposed partly matches.
    Startup::showHistory(form);
    auto *history = form.findChild<QWidget *>(QStringLiteral("frmHistory"));
    if (!history) {
        std::fprintf(stderr, "the history window did not open\n");
        return 1;
    }
    for (int i = 0; i < 6; ++i) {
        if (auto *box = history->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i)))
            box->setText(QString::number(official[i]));
    }
    QMetaObject::invokeMethod(history, "check");
    settle(1000);
    saved = save(history, output + QStringLiteral("/history.png")) && saved;

    // The same window after an import of the weeks' official draws: the
    // season beside chance, and the line it could not read.
    auto *historyWindow = qobject_cast<HistoryWindow *>(history);
    const QString results = folder.filePath(QStringLiteral("results.csv"));
    if (!historyWindow || !writeResults(results)) {
        std::fprintf(stderr, "could not import official draws\n");
        return 1;
    }
    historyWindow->chooseImportPath = [&](const QString &) { return results; };
    if (auto *import = history->findChild<QPushButton *>(QStringLiteral("cmdImport")))
        import->click();
    settle(1000);
    saved = save(history, output + QStringLiteral("/season.png")) && saved;
    // The odds of the season beside chance, and the chart, in their tabs.
    if (auto *tabs = history->findChild<QTabWidget *>(QStringLiteral("tabsHistory"))) {
        tabs->setCurrentIndex(HistoryWindow::OddsTab);
        settle(500);
        saved = save(history, output + QStringLiteral("/odds.png")) && saved;
        tabs->setCurrentIndex(HistoryWindow::ChartTab);
        settle(500);
        saved = save(history, output + QStringLiteral("/chart.png")) && saved;
        tabs->setCurrentIndex(HistoryWindow::HistoryTab);
    } else {
        std::fprintf(stderr, "the history window has no tabs\n");
        saved = false;
    }

    // A file without headings whose dates read both ways: the dialog that
    // names its columns and asks the order of day and month, pictured from
    // inside its event loop, then cancelled.
    const QString unnamed = folder.filePath(QStringLiteral("unnamed.csv"));
    {
        QFile file(unnamed);
        const QByteArray data = "01/12/2026;4;18;23;31;40;47;9;Arthur\r\n05/12/2026;2;7;15;26;33;49;11;Arthur\r\n"
                                "08/12/2026;5;6;21;29;36;42;1;Merlin\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return 1;
    }
    historyWindow->chooseImportPath = [&](const QString &) { return unnamed; };
    QTimer::singleShot(1000, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->objectName() == u"frmColumns") {
            saved = save(dialog, output + QStringLiteral("/columns.png")) && saved;
            dialog->close();
        } else {
            std::fprintf(stderr, "the column dialog did not open\n");
            saved = false;
        }
    });
    if (auto *import = history->findChild<QPushButton *>(QStringLiteral("cmdImport")))
        import->click();
    history->close();

    // The About window, modal as the Info menu opens it; making it starts
    // the web engine, which may take a while.
    QTimer aboutWatch;
    QObject::connect(&aboutWatch, &QTimer::timeout, [&] {
        auto *about = form.findChild<QWidget *>(QStringLiteral("frmSplash"));
        if (!about || !about->isVisible())
            return;
        aboutWatch.stop();
        settle(1500);
        saved = save(about, output + QStringLiteral("/about.png")) && saved;
        about->close();
    });
    aboutWatch.start(100);
    Startup::showAbout(form);

    // The dialog is modal: take its picture from inside its event loop, then
    // leave it with Exit (the close box), which draws again behind it.
    QTimer::singleShot(1500, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            saved = save(dialog, output + QStringLiteral("/conditions.png")) && saved;
            dialog->close();
        } else {
            std::fprintf(stderr, "the conditions dialog did not open\n");
            saved = false;
        }
    });
    form.conditionsCommand();

    // A game with stars: EuroMillions chosen in the Game menu, drawn by the
    // same name.
    QAction *stars = nullptr;
    for (QAction *entry : form.findChildren<QAction *>()) {
        if (entry->objectName().startsWith(QStringLiteral("mnuGame(")) && QString(entry->text()).remove(u'&').contains(u"EuroMillions"))
            stars = entry;
    }
    if (!stars) {
        std::fprintf(stderr, "the Game menu holds no EuroMillions\n");
        return 1;
    }
    stars->trigger();
    settle(500);
    saved = save(&form, output + QStringLiteral("/stars.png")) && saved;

    // Its history checked against an official draw that three numbers and a
    // star of the first series match: the odds tab by prize tier.
    Startup::showHistory(form);
    history = form.findChild<QWidget *>(QStringLiteral("frmHistory"));
    if (!history) {
        std::fprintf(stderr, "the history window did not open again\n");
        return 1;
    }
    QStringList starDraw;
    for (int k = 0; k < 3; ++k) {
        if (auto *label = form.findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(k)))
            starDraw << label->text();
    }
    starDraw << QStringLiteral("48") << QStringLiteral("50");
    const QString star = form.findChild<QLabel *>(QStringLiteral("Label1(5)"))->text();
    const QStringList extras = {star, star == u"12" ? QStringLiteral("1") : QStringLiteral("12")};
    for (int i = 0; i < 5; ++i) {
        if (auto *box = history->findChild<QLineEdit *>(QStringLiteral("txtDraw(%1)").arg(i)))
            box->setText(starDraw.value(i));
    }
    for (int i = 0; i < 2; ++i) {
        if (auto *box = history->findChild<QLineEdit *>(QStringLiteral("txtExtra(%1)").arg(i)))
            box->setText(extras[i]);
    }
    QMetaObject::invokeMethod(history, "check");
    if (auto *tabs = history->findChild<QTabWidget *>(QStringLiteral("tabsHistory")))
        tabs->setCurrentIndex(HistoryWindow::OddsTab);
    settle(500);
    saved = save(history, output + QStringLiteral("/tiers.png")) && saved;
    return saved ? 0 : 1;
}
