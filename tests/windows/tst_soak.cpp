// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/program/site.h"
#include "support/memorystatus.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

// Scales the counts down for slow builds (the sanitizer run).
int scaled(int count)
{
    const double scale = qEnvironmentVariableIsSet("DRAWLARK_SOAK_SCALE")
                             ? qEnvironmentVariable("DRAWLARK_SOAK_SCALE").toDouble()
                             : 1.0;
    return qMax(1, int(count * scale));
}

} // namespace

// A long session: a thousand draws in every mode, two hundred openings of
// the conditions dialog with Save and Exit, two hundred language switches
// and fifty About windows. The process's memory must stay flat.
class SoakTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void shouldStayFlatOverALongSession();

private:
    void session(MainForm &form, int draws, int dialogs, int switches, int abouts);
};

void SoakTest::session(MainForm &form, int draws, int dialogs, int switches, int abouts)
{
    const Mode modes[6] = {Mode::NoConditions, Mode::ByName, Mode::OnlyEven, Mode::OnlyOdd, Mode::MustContain,
                           Mode::MustContain};
    for (int m = 0; m < 6; ++m) {
        ConditionSet set;
        set.mode = modes[m];
        set.NameWord = QStringLiteral("anna");
        set.RequiredNumber1 = QStringLiteral("7");
        set.RequiredNumber2 = m == 5 ? QStringLiteral("12") : QString();
        set.seventhBall = m % 2 ? SeventhBall::ShowRandomColor : SeventhBall::ShowJolly;
        form.applyConditions(set);
        for (int i = 0; i < draws; ++i)
            form.newSerie();
    }
    for (int i = 0; i < dialogs; ++i) {
        QTimer::singleShot(0, &form, [i] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == u"frmcondi");
            dialog->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(QString::number(30 + i % 19));
            // The first start stored the main window's "49" slots, which the
            // dialog would question in a message box.
            dialog->findChild<QLineEdit *>(QStringLiteral("Text6"))->setText(QStringLiteral("6"));
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton);
        });
        form.conditionsCommand();
    }
    for (int i = 0; i < switches; ++i)
        form.findChild<QAction *>(QStringLiteral("ln1(%1)").arg(i % 5))->trigger();
    for (int i = 0; i < abouts; ++i)
        form.findChild<QAction *>(QStringLiteral("ab"))->trigger(); // the splash closer answers it
}

void SoakTest::shouldStayFlatOverALongSession()
{
    const WorkingFolder folder;
    QVERIFY(folder.isCurrent());
    prepareWorkingFolder();
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
    SplashCloser closer(true); // each About window with its own web panel
    MainForm form;
    Startup::start(form);
    form.show();

    // A first, short round fills the caches that a session fills once.
    session(form, 20, 5, 5, 2);
    const double start = memoryStatusMb("VmRSS:");
    session(form, scaled(1000), scaled(200), scaled(200), scaled(50));
    const double end = memoryStatusMb("VmRSS:");
    qInfo("resident memory: %.1f MB after warming up, %.1f MB after the session", start, end);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back on purpose, so under it the
    // resident size says nothing; LeakSanitizer checks for leaks at exit.
    QVERIFY2(end - start < 8.0, qPrintable(QStringLiteral("grew by %1 MB").arg(end - start)));
#endif
    QVERIFY(form.isVisible());
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
