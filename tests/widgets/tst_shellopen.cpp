// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shellopen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real way out: the desktop's opener, xdg-open, finds the program that
// handles web addresses and hands it the address. A handler of the test's
// own, registered in a folder of its own, writes down what it receives.
// Runs under a virtual X server, as on a desktop.
class ShellOpenTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldHandTheAddressToTheDefaultProgram_data();
    void shouldHandTheAddressToTheDefaultProgram();
};

void ShellOpenTest::shouldHandTheAddressToTheDefaultProgram_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("target");
    QTest::newRow("web page") << "https" << "https://drawlark.example/paypal-donate.html";
    QTest::newRow("mail link") << "mailto" << "mailto:info@drawlark.example";
}

void ShellOpenTest::shouldHandTheAddressToTheDefaultProgram()
{
    QFETCH(QString, scheme);
    QFETCH(QString, target);
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "run under an X server (xvfb-run)");
    QTemporaryDir home;
    const QString received = home.filePath(QStringLiteral("received"));
    const QString handler = home.filePath(QStringLiteral("handler.sh"));
    {
        QFile script(handler);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$(pwd)\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(received)
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("data/applications")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    {
        QFile desktop(home.filePath(QStringLiteral("data/applications/drawlark-test-handler.desktop")));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Test handler\nExec=%1 %u\n"
                                     "MimeType=x-scheme-handler/%2;\nNoDisplay=true\n")
                          .arg(handler, scheme)
                          .toUtf8());
    }
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "");
    QProcess mime;
    mime.start(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QStringLiteral("drawlark-test-handler.desktop"),
                                            QStringLiteral("x-scheme-handler/") + scheme});
    QVERIFY(mime.waitForFinished(20000));
    QCOMPARE(mime.exitCode(), 0);

    openLink(nullptr, target);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 20000);
    QFile result(received);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // The address, opened from the program's own folder.
    QCOMPARE(QString::fromUtf8(result.readAll()), target + u'|' + QCoreApplication::applicationDirPath());
}

QTEST_MAIN(ShellOpenTest)
#include "tst_shellopen.moc"
