// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/exclusionfile.h"
#include "support/permissions.h"
#include "support/testfiles.h"

#include <QTest>

#include <sys/stat.h>

// The numbers left out, kept in their own small file beside the settings.
class ExclusionFileTest : public QObject
{
    Q_OBJECT
private slots:
    // Every test gets a fresh current folder holding the config folder that the exclusion file
    // lives in. shouldNeverMakeTheFolder removes that folder again.
    void init();
    void cleanup();
    void shouldReadWhatTheFileHolds_data();
    void shouldReadWhatTheFileHolds();
    void shouldLeaveNothingOutForAFileItCannotRead_data();
    void shouldLeaveNothingOutForAFileItCannotRead();
    void shouldKeepTheListAndReadItBack();
    void shouldKeepTheLongestListTheBoxTakes();
    void shouldNeverMakeTheFolder();

private:
    // Reset in cleanup, so each test's folder is gone before the next init makes a new one.
    std::unique_ptr<WorkingFolder> m_folder;
};

// Lets Read::State serve as a data column.
Q_DECLARE_METATYPE(ExclusionFile::Read::State)

void ExclusionFileTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
}

void ExclusionFileTest::cleanup()
{
    m_folder.reset();
}

void ExclusionFileTest::shouldReadWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<ExclusionFile::Read::State>("state");
    QTest::addColumn<QString>("list"); // the list in force
    QTest::addColumn<QString>("shown"); // what the dialog opens with

    using S = ExclusionFile::Read::State;
    // The trailing CR LF is dropped, and an already canonical list shows as written.
    QTest::newRow("as written") << QByteArray("13 17 40-45\r\n") << S::Kept << "13 17 40-45" << "13 17 40-45";
    QTest::newRow("empty") << QByteArray() << S::Kept << "" << "";
    // A leading UTF-8 byte order mark is skipped. A kept list shows in its canonical form, so 5
    // and 6 join to 5-6.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "5 6\n") << S::Kept << "5-6" << "5-6";
    // A blank line, a comma and a reversed range all fold into the one canonical list.
    QTest::newRow("hand-edited over lines") << QByteArray("45-40\n\n13,17\r\n") << S::Kept << "13 17 40-45"
                                            << "13 17 40-45";
    // The bytes E2 80 93 are the UTF-8 en dash, which counts as a range dash.
    QTest::newRow("en dash in UTF-8") << QByteArray("40\xE2\x80\x93" "45") << S::Kept << "40-45" << "40-45";
    // Garbage leaves nothing out; the dialog shows the text to mend.
    QTest::newRow("a typo") << QByteArray("13 17 4O\r\n") << S::Garbage << "" << "13 17 4O";
    // The shown text rejoins the lines with single blanks and drops the tab, giving "13 x".
    QTest::newRow("a typo over lines") << QByteArray("13\r\n\tx\n") << S::Garbage << "" << "13 x";
    QTest::newRow("beyond 16 bits") << QByteArray("1-70000") << S::Garbage << "" << "1-70000";
    // Bytes that are not text show nothing at all rather than the raw bytes.
    QTest::newRow("not UTF-8") << QByteArray("13 \xFF 17") << S::Garbage << "" << "";
    QTest::newRow("control characters") << QByteArray("13\x01 17") << S::Garbage << "" << "";
    QTest::newRow("binary garbage") << randomBytes(4096, 24) << S::Garbage << "" << "";
}

void ExclusionFileTest::shouldReadWhatTheFileHolds()
{
    QFETCH(QByteArray, contents);
    QFETCH(ExclusionFile::Read::State, state);
    QFETCH(QString, list);
    QFETCH(QString, shown);
    writeFile(ExclusionFile::path(), contents);
    const ExclusionFile::Read read = ExclusionFile::read();
    QCOMPARE(read.state, state);
    QCOMPARE(read.list.text(), list);
    QCOMPARE(read.text, shown);
}

void ExclusionFileTest::shouldLeaveNothingOutForAFileItCannotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ExclusionFile::Read::State>("state");

    using S = ExclusionFile::Read::State;
    QTest::newRow("no file") << "none" << S::Missing;
    QTest::newRow("a folder in its place") << "folder" << S::Unreadable;
    // The read has to give up on a named pipe with no writer instead of waiting on it.
    QTest::newRow("a named pipe, answered at once") << "fifo" << S::Unreadable;
    QTest::newRow("no permission to read") << "unreadable" << S::Unreadable;
    QTest::newRow("larger than the limit") << "large" << S::Unreadable;
    QTest::newRow("a link to nowhere") << "dangling" << S::Unreadable;
    QTest::newRow("a link to a good list") << "link" << S::Kept;
}

void ExclusionFileTest::shouldLeaveNothingOutForAFileItCannotRead()
{
    QFETCH(QString, kind);
    QFETCH(ExclusionFile::Read::State, state);
    const QString path = ExclusionFile::path();
    // mkfifo takes the path in the file system's 8-bit encoding.
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"fifo") {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (kind == u"unreadable") {
        writeFile(path, "13\r\n");
        // Leaves the owner only write permission, so opening the file for reading fails.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (kind == u"large") {
        // A valid list, one byte too long: not read at all, rather than cut.
        QByteArray data;
        // Odd numbers keep the list valid, with no two of them touching. With a limit of 4 the
        // loop builds "1 3 " and then "1 3 5 ", and left(5) keeps "1 3 5", one byte over.
        for (int n = 1; data.size() <= ExclusionFile::kSizeLimit; n += 2)
            data += QByteArray::number(n) + ' ';
        writeFile(path, data.left(ExclusionFile::kSizeLimit + 1));
    } else if (kind == u"dangling") {
        // A symbolic link whose target does not exist.
        QVERIFY(QFile::link(QStringLiteral("nowhere.cfg"), path));
    } else if (kind == u"link") {
        writeFile(QStringLiteral("elsewhere/list.cfg"), "7 8\r\n");
        // The link's target is resolved from the config folder, hence the "../".
        QVERIFY(QFile::link(QStringLiteral("../elsewhere/list.cfg"), path));
    }
    const PermissionsBindRoot asAnyUser;
    const ExclusionFile::Read read = ExclusionFile::read();
    QCOMPARE(read.state, state);
    // Only the link case is Kept, and its "7 8" reads as the run 7-8.
    QCOMPARE(read.list.text(), state == ExclusionFile::Read::State::Kept ? QStringLiteral("7-8") : QString());
}

void ExclusionFileTest::shouldKeepTheListAndReadItBack()
{
    QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
    // A link stays a link; the file it leads to takes the list.
    QVERIFY(QFile::link(QStringLiteral("../elsewhere/exclude.cfg"), ExclusionFile::path()));
    // Covers an ordinary list, the empty list, the widest 16-bit run and a single number.
    for (const char *text : {"13 17 40-45", "", "-32768-32767", "5"}) {
        const Exclusions list = *Exclusions::fromText(QString::fromLatin1(text));
        // write returns an empty string on success and a reason otherwise.
        QCOMPARE(ExclusionFile::write(list), QString());
        const ExclusionFile::Read read = ExclusionFile::read();
        QCOMPARE(read.state, ExclusionFile::Read::State::Kept);
        QCOMPARE(read.list, list);
        // The empty list writes an empty file, while any other list writes its text and then CR
        // LF.
        QCOMPARE(readFile(QStringLiteral("elsewhere/exclude.cfg")),
                 *text ? QByteArray(text) + "\r\n" : QByteArray());
        QVERIFY(QFileInfo(ExclusionFile::path()).isSymLink());
    }
    // Nothing else is left in either folder.
    QCOMPARE(QDir(QStringLiteral("elsewhere")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("exclude.cfg")});
}

void ExclusionFileTest::shouldKeepTheLongestListTheBoxTakes()
{
    // The box takes kSizeLimit - 2 characters; the list it gives is never
    // longer than what was typed, so its file is read again whole.
    QString typed;
    // Each entry takes at most 8 characters, as in "-32768, ". Numbers two apart never join, so
    // the canonical text keeps every one of them with one blank each. It is therefore shorter than
    // typed, even with the CR LF added.
    for (int n = -32768; typed.size() + 8 <= ExclusionFile::kSizeLimit - 2; n += 2)
        typed += QString::number(n) + QStringLiteral(", ");
    const Exclusions list = *Exclusions::fromText(typed);
    QCOMPARE(ExclusionFile::write(list), QString());
    // A file within kSizeLimit is read rather than refused as Unreadable.
    QVERIFY(QFileInfo(ExclusionFile::path()).size() <= ExclusionFile::kSizeLimit);
    QCOMPARE(ExclusionFile::read().list, list);
}

void ExclusionFileTest::shouldNeverMakeTheFolder()
{
    // With no config folder, write must fail with a reason and not create the folder. read then
    // finds no file.
    QVERIFY(QDir().rmdir(QStringLiteral("config")));
    const QString failure = ExclusionFile::write(*Exclusions::fromText(u"13"));
    QVERIFY2(!failure.isEmpty(), "no reason given");
    QVERIFY(!QFileInfo::exists(QStringLiteral("config")));
    QCOMPARE(ExclusionFile::read().state, ExclusionFile::Read::State::Missing);
}

QTEST_GUILESS_MAIN(ExclusionFileTest)
#include "tst_exclusionfile.moc"
