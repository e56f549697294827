// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a screen reader meets them, for read_tree.py: started as
// main() starts the program, in a temporary working folder with the shipped
// languages and the one named on the command line chosen; the main window
// shows a draw with its Jolly numbers, the history window holds that draw
// and checks it against a kept official draw of the next day, and the
// conditions dialog, the dialog of the numbers left out (13 and 17, noted in
// the main window), the dialog that names a file's columns and the About
// window (from Info > About) are open over it. Prints "ready", the contact
// address and the message page
// (the targets of the About window's text links) once all are shown, then
// runs until its standard input closes. An "s" on the input makes the
// history window follow EuroMillions, a game of two stars.
//
// With "stars" after the language, the main window plays EuroMillions
// instead (five numbers and two stars a row), as the Game menu keeps it.
#include "app/startup.h"
#include "core/files/gamesfile.h"
#include "core/files/languagefile.h"
#include "core/files/settingsfile.h"
#include "core/program/site.h"
#include "core/season/drawimport.h"
#include "support/splashcloser.h"
#include "widgets/accessibility.h"
#include "windows/history/columndialog.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/dialogs/excludedialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

namespace {

bool prepareFolder(const QString &language, bool stars)
{
    if (!QDir().mkpath(QStringLiteral("config")) || !QDir().mkpath(QStringLiteral("languages")))
        return false;
    const QDir shipped(QStringLiteral(DRAWLARK_LANGUAGES));
    for (const QString &file : shipped.entryList({QStringLiteral("*.lng"), QStringLiteral("games.txt")})) {
        if (!QFile::copy(shipped.filePath(file), QStringLiteral("languages/") + file))
            return false;
    }
    // Must contain, with no numbers given: its two boxes are shown, any draw
    // passes. 1 to 49, the Jolly shown.
    ConditionSet set;
    set.mode = Mode::MustContain;
    set.ExtractCount = QStringLiteral("6");
    if (stars) {
        set.LowBound = QStringLiteral("1");
        set.HighBound = QStringLiteral("50");
        set.ExtractCount = QStringLiteral("5");
        set.seventhBall = SeventhBall::ShowRandomColor;
        QFile game(QStringLiteral("config/game.cfg"));
        const QByteArray choice = "extras=2 of 1-12\r\ngame=EuroMillions 5/50 + 2/12\r\n";
        if (!game.open(QIODevice::WriteOnly) || game.write(choice) != choice.size())
            return false;
    }
    QFile leftOut(QStringLiteral("config/exclude.cfg"));
    if (!leftOut.open(QIODevice::WriteOnly) || leftOut.write("13 17\r\n") != 7)
        return false;
    // An official draw of the next day: the draw made now is checked against it.
    SeasonDraw tomorrow;
    tomorrow.date = QDate::currentDate().addDays(1);
    tomorrow.draw.numbers = {3, 11, 17, 25, 32, 46};
    tomorrow.draw.bonus = 8;
    if (!writeDraws({tomorrow}).isEmpty())
        return false;
    return SettingsFile::write(SettingsFile::path(), set, languagePathOf(language)).isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // as main() does, for the news engine
    QApplication app(argc, argv);
    const bool stars = argc == 3 && QByteArray(argv[2]) == "stars";
    if (argc != 2 && !stars) {
        std::fprintf(stderr, "usage: readerwindows <language> [stars]\n");
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())
        || !prepareFolder(QString::fromLocal8Bit(argv[1]), stars)) {
        std::fprintf(stderr, "readerwindows: cannot prepare a working folder\n");
        return 2;
    }
    Accessibility::install();
    // The news panel asks a loopback port where nothing listens.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));

    MainForm form;
    {
        const SplashCloser splashCloser;
        Startup::start(form);
    }
    form.show();
    form.newSerie();
    Startup::showHistory(form);
    ConditionsDialog dialog(form.state(), &form);
    dialog.show();
    ExcludeDialog exclude(form.state(), form.conditions(), form.range(), &form);
    exclude.show();
    // The columns of a file whose headings say nothing, as the user set them.
    const CsvTable table = parseCsv("when,a,b,c,d,e,f\r\n2026-12-12,3,11,17,25,32,46\r\n");
    ImportPlan plan;
    plan.layout.date = 0;
    plan.layout.numbers = {1, 2, 3, 4, 5, 6};
    ColumnDialog columns(form.state().seasonTexts, table, plan, QLocale(), &form);
    columns.show();
    // The About window is modal: the menu's exec() runs an event loop of its
    // own, in which the reader is answered, "ready" is printed and the end of
    // the input quits (which ends that loop too).
    QTimer::singleShot(0, form.findChild<QAction *>(QStringLiteral("ab")), &QAction::trigger);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input, &form] {
        char byte;
        if (read(STDIN_FILENO, &byte, 1) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        auto *history = form.findChild<HistoryWindow *>(QStringLiteral("frmHistory"));
        if (byte != 's' || !history)
            return;
        for (const Game &game : GamesFile::read()) {
            if (game.extras.kind == ExtraKind::Star) {
                history->setGame(game);
                break;
            }
        }
    });
    QTimer::singleShot(0, [] {
        std::printf("ready %s %s\n", qPrintable(Site::contact()), qPrintable(Site::messagePage()));
        std::fflush(stdout);
    });
    const int code = app.exec();
    QDir::setCurrent(QDir::tempPath());
    return code;
}
