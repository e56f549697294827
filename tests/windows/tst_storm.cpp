// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/settingsfile.h"
#include "core/program/site.h"
#include "support/testfiles.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A click storm: thousands of user actions, in an order and at a pace drawn
// from a seeded script, arrive while draws are being shown, dialogs are open
// and languages change. The program must never nest a draw, never leave a
// half-written settings file, and end cleanly on the last Exit.
class StormTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void shouldWeatherAClickStorm_data();
    void shouldWeatherAClickStorm();
};

void StormTest::shouldWeatherAClickStorm_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2024") << 2024u;
}

void StormTest::shouldWeatherAClickStorm()
{
    QFETCH(quint32, seed);
    const WorkingFolder folder;
    QVERIFY(folder.isCurrent());
    prepareWorkingFolder();
    // Even numbers take many attempts: the storm meets draws in progress.
    writeFile(SettingsFile::path(), "0\r\n0\r\n0\r\n1\r\n0\r\n\r\n\r\n\r\n49\r\n1\r\n6\r\n1\r\n0\r\n\r\n");
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));

    QRandomGenerator script(seed);
    MainForm form;
    int depth = 0, deepest = 0, draws = 0, events = 0, halfFiles = 0;
    connect(&form, &MainForm::drawStarted, this, [&] { deepest = qMax(deepest, ++depth); ++draws; });
    connect(&form, &MainForm::drawFinished, this, [&] { --depth; });

    const auto click = [](QWidget *w) {
        if (w && w->isVisible())
            QTest::mouseClick(w, Qt::LeftButton);
    };
    const auto named = [](QWidget *window, const char *name) {
        return window->findChild<QWidget *>(QString::fromLatin1(name));
    };
    const int total = qEnvironmentVariableIntValue("DRAWLARK_STORM_EVENTS") > 0 ? qEnvironmentVariableIntValue("DRAWLARK_STORM_EVENTS") : 3000;
    QTimer storm;
    storm.setSingleShot(true);
    connect(&storm, &QTimer::timeout, this, [&] {
        ++events;
        // The next event is due before this one is handled: it arrives while
        // a draw is being shown or a window is open.
        if (events < total + 200)
            storm.start(int(script.bounded(4u)));
        QWidget *modal = QApplication::activeModalWidget();
        const quint32 pick = script.bounded(100u);
        if (events >= total) {
            // The last word: close whatever is open, then Exit.
            if (modal)
                static_cast<QDialog *>(modal)->reject();
            else
                click(named(&form, "Label7"));
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->accept();
        } else if (modal && modal->objectName() == u"frmcondi") {
            if (pick < 30)
                QTest::keyClicks(static_cast<QLineEdit *>(named(modal, pick < 15 ? "Text4" : "Text5")),
                                 QString::number(script.bounded(60)));
            else if (pick < 55)
                click(named(modal, "Label4")); // Save and Exit
            else if (pick < 75)
                click(named(modal, "Label7")); // Exit
            else if (pick < 85)
                modal->close(); // the close box
            else
                QTest::mouseMove(modal, QPoint(int(script.bounded(596u)), int(script.bounded(330u))));
        } else if (modal) {
            click(named(modal, "Command1")); // the About window's Close
        } else if (pick < 35) {
            click(named(&form, pick < 30 ? "Label4" : "Command2")); // New Serie
        } else if (pick < 45) {
            click(named(&form, "Label5")); // Conditions
        } else if (pick < 50) {
            click(named(&form, "Label6")); // Print
        } else if (pick < 60) {
            // The menus and the canvas come with the main window's start-up.
            if (QAction *entry = form.findChild<QAction *>(QStringLiteral("ln1(%1)").arg(script.bounded(5))))
                entry->trigger();
        } else if (pick < 64) {
            if (QAction *about = form.findChild<QAction *>(QStringLiteral("ab")))
                about->trigger();
        } else if (form.centralWidget()) {
            QTest::mouseMove(form.centralWidget(), QPoint(int(script.bounded(669u)), int(script.bounded(527u))));
        }
        // Whenever the file is there, it is whole.
        if (QFile::exists(SettingsFile::path()) && SettingsFile::readLines(SettingsFile::path()).size() != 14)
            ++halfFiles;
    });

    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(240000);
    // The storm begins with the splash screen, which waits for its Close.
    storm.start(0);
    QTimer::singleShot(0, &form, [&] {
        Startup::start(form);
        form.show();
    });
    const int exitCode = QApplication::exec();

    qInfo("%d events, %d draws", events, draws);
    QCOMPARE(exitCode, 0);
    QVERIFY(events >= total);
    QCOMPARE(deepest, 1);
    QVERIFY(draws > 10);
    QCOMPARE(halfFiles, 0);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
