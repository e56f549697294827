// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/program/site.h"
#include "support/messagecatcher.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Where the cups-pdf queue puts what it prints.
QDir pdfFolder()
{
    return QDir(QDir::homePath() + QStringLiteral("/PDF"));
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

// Runs twice: with the cups-pdf printer as the default (the test script sets
// it up and sets DRAWLARK_EXPECT_PRINTER), and with no print server at all.
class PrintTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void init();
    void cleanup();
    void shouldPrintTheWindowOnOnePage();
    void shouldSayWhyWithoutAPrinter_data();
    void shouldSayWhyWithoutAPrinter();
    void shouldIgnorePrintDuringADraw();

private:
    std::unique_ptr<WorkingFolder> m_folder;
    SplashCloser m_splashCloser;
    std::unique_ptr<MainForm> m_form;
};

void PrintTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
    startMainWindow(m_form);
}

void PrintTest::cleanup()
{
    m_form.reset();
    m_folder.reset();
}

void PrintTest::shouldPrintTheWindowOnOnePage()
{
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (qEnvironmentVariableIsSet("DRAWLARK_EXPECT_PRINTER"))
            QFAIL("no default printer, though the test script set up the cups-pdf queue");
        QSKIP("no default printer here");
    }
    const QStringList before = pdfFolder().entryList({QStringLiteral("*.pdf")}, QDir::Files);
    m_form->newSerie();
    MessageCatcher catcher;
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label6")), Qt::LeftButton);
    QCOMPARE(catcher.messages, QStringList());

    // cups-pdf creates the file empty and fills it later: wait for its end.
    QString printed;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 90000) {
        for (const QString &file : pdfFolder().entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (before.contains(file))
                continue;
            QFile pdf(pdfFolder().filePath(file));
            if (pdf.open(QIODevice::ReadOnly) && pdf.readAll().trimmed().endsWith("%%EOF"))
                printed = pdf.fileName();
        }
        if (!printed.isEmpty())
            break;
        QTest::qWait(250);
    }
    QVERIFY2(!printed.isEmpty(), "no PDF appeared in ~/PDF");
    QVERIFY2(run(QStringLiteral("pdfinfo"), {printed}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(run(QStringLiteral("pdfinfo"), {printed})));
    // The page holds one picture with the window's proportions (669 x 527).
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), printed})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2);
    QVERIFY2(!images.isEmpty(), "no image on the page");
    const QStringList columns = images.first().simplified().split(u' ');
    const double ratio = columns.value(3).toDouble() / columns.value(4).toDouble();
    QVERIFY2(qAbs(ratio - 669.0 / 527.0) < 0.02, qPrintable(images.first()));
    QFile::remove(printed);
}

void PrintTest::shouldSayWhyWithoutAPrinter_data()
{
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("no language chosen") << QByteArray()
                                        << QStringLiteral("Printing failed: no default printer is set up.");
    QTest::newRow("the chosen language's wording")
        << QByteArray("*2Exit\r\n*PKein Drucker\r\n*Pzweite\r\n**\r\n") << QStringLiteral("Kein Drucker");
}

void PrintTest::shouldSayWhyWithoutAPrinter()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, message);
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer is set up; this case runs again without a print server");
    if (!languageFile.isEmpty()) {
        QVERIFY(QDir().mkdir(QStringLiteral("config"))); // the choice is saved
        writeLanguage(QStringLiteral("Test"), languageFile);
        m_form->FillLanguageMenu();
        m_form->findChild<QAction *>(QStringLiteral("ln1(0)"))->trigger();
    }
    MessageCatcher catcher;
    QTest::mouseClick(m_form->findChild<QWidget *>(QStringLiteral("Label6")), Qt::LeftButton);
    QCOMPARE(catcher.messages, QStringList{QStringLiteral("Drawlark|") + message});
    // The program goes on.
    m_form->newSerie();
    QVERIFY(m_form->isVisible());
}

void PrintTest::shouldIgnorePrintDuringADraw()
{
    // Without a printer every Print that runs says so in a message box, so a
    // Print taken during a draw would show here (and would run the box's
    // event loop inside the draw).
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer is set up; this case runs again without a print server");
    ConditionSet onlyEven;
    onlyEven.mode = Mode::OnlyEven;
    m_form->applyConditions(onlyEven);
    auto *command = m_form->findChild<QPushButton *>(QStringLiteral("Command6"));
    auto *label = m_form->findChild<QWidget *>(QStringLiteral("Label6"));
    QVERIFY(command && label);
    MessageCatcher catcher;
    int tries = 0;
    QTimer printer;
    connect(&printer, &QTimer::timeout, this, [&] {
        if (!m_form->isDrawing())
            return;
        switch (tries++ % 3) {
        case 0: QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier); break;
        case 1: QTest::mouseClick(label, Qt::LeftButton); break;
        default: command->click(); break;
        }
    });
    printer.start(0);
    m_form->newSerie();
    printer.stop();
    QVERIFY2(tries >= 3, qPrintable(QString::number(tries)));
    QCOMPARE(catcher.messages, QStringList());

    // Once the draw is over, Print prints again (here: says why it cannot).
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(catcher.messages.size(), 1);
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
