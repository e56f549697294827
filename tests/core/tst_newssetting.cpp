// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/newssetting.h"
#include "support/testfiles.h"

#include <QTest>

#include <sys/stat.h>

// The news switch's own small file beside the settings.
class NewsSettingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shouldReadOffOnlyWhenTheFileSaysSo_data();
    void shouldReadOffOnlyWhenTheFileSaysSo();
    void shouldKeepTheChoiceAndReadItBack();
    void shouldNeverMakeTheFolder();

private:
    // A fresh working folder for each test: init makes it, and cleanup drops it before the next
    // init.
    std::unique_ptr<WorkingFolder> m_folder;
};

void NewsSettingTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    // Every path below is relative, so the folder must be the current directory.
    QVERIFY(m_folder->isCurrent());
}

void NewsSettingTest::cleanup()
{
    m_folder.reset();
}

void NewsSettingTest::shouldReadOffOnlyWhenTheFileSaysSo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("on");

    // With no file at all, the switch reads as on.
    QTest::newRow("no file: the default") << "none" << QByteArray() << true;
    QTest::newRow("off") << "file" << QByteArray("off\r\n") << false;
    QTest::newRow("off, LF and blanks") << "file" << QByteArray("  Off \n") << false;
    QTest::newRow("off, no line end") << "file" << QByteArray("OFF") << false;
    // A UTF-8 byte order mark is skipped before the word is read.
    QTest::newRow("off after a byte order mark") << "file" << QByteArray("\xEF\xBB\xBFoff\r\n") << false;
    QTest::newRow("off, byte order mark and blanks") << "file" << QByteArray("\xEF\xBB\xBF Off\n") << false;
    QTest::newRow("on") << "file" << QByteArray("on\r\n") << true;
    QTest::newRow("on after a byte order mark") << "file" << QByteArray("\xEF\xBB\xBFon\r\n") << true;
    QTest::newRow("a byte order mark only") << "file" << QByteArray("\xEF\xBB\xBF") << true;
    QTest::newRow("empty") << "file" << QByteArray() << true;
    // Only the first line counts.
    QTest::newRow("off on a later line only") << "file" << QByteArray("on\r\noff\r\n") << true;
    // The whole first line must be off, blanks and case aside; a longer word reads as on.
    QTest::newRow("something else") << "file" << QByteArray("offline\r\n") << true;
    QTest::newRow("binary garbage") << "file" << randomBytes(4096, 19) << true;
    // Something at the path that is not a file reads as on.
    QTest::newRow("a folder in its place") << "folder" << QByteArray() << true;
    // Reading must not wait for a writer on the pipe; the test would hang if it did.
    QTest::newRow("a named pipe, answered at once") << "fifo" << QByteArray() << true;
}

void NewsSettingTest::shouldReadOffOnlyWhenTheFileSaysSo()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, contents);
    QFETCH(bool, on);
    // The setting's path lies inside config, which the test makes first.
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    if (kind == u"file")
        writeFile(NewsSetting::path(), contents);
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(NewsSetting::path()));
    else if (kind == u"fifo")
        QCOMPARE(mkfifo(QFile::encodeName(NewsSetting::path()).constData(), 0600), 0);
    QCOMPARE(NewsSetting::read(), on);
}

void NewsSettingTest::shouldKeepTheChoiceAndReadItBack()
{
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
    // A link stays a link; the file it leads to takes the choice.
    QVERIFY(QFile::link(QStringLiteral("../elsewhere/news.cfg"), NewsSetting::path()));
    // Alternating values make each write replace a different one.
    for (const bool on : {false, true, false}) {
        // An empty string means the write succeeded.
        QCOMPARE(NewsSetting::write(on), QString());
        QCOMPARE(NewsSetting::read(), on);
        QCOMPARE(readFile(QStringLiteral("elsewhere/news.cfg")), on ? QByteArray("on\r\n") : QByteArray("off\r\n"));
        // Writing goes through the link rather than replacing it with a file.
        QVERIFY(QFileInfo(NewsSetting::path()).isSymLink());
    }
    // Nothing else is left in either folder.
    QCOMPARE(QDir(QStringLiteral("config")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("news.cfg")});
    // No temporary file is left behind in the target's folder.
    QCOMPARE(QDir(QStringLiteral("elsewhere")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("news.cfg")});
}

void NewsSettingTest::shouldNeverMakeTheFolder()
{
    // Without the config folder the write fails and gives a reason.
    const QString failure = NewsSetting::write(false);
    QVERIFY2(!failure.isEmpty(), "no reason given");
    QVERIFY(!QFileInfo::exists(QStringLiteral("config")));
    // After the failed write, reading still gives the default on.
    QVERIFY(NewsSetting::read());
}

QTEST_GUILESS_MAIN(NewsSettingTest)
#include "tst_newssetting.moc"
