// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/savecalls.h"
#include "core/files/settingsfile.h"
#include "support/calllog.h"
#include "support/permissions.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(SeventhBall)
Q_DECLARE_METATYPE(ConditionSet)

namespace {

// The settings of a file written from the dialog's initial values, line by
// line, with some lines replaced.
QByteArray fileWith(QMap<int, QByteArray> replaced, int lineCount = 14)
{
    const QByteArray initial[14] = {"0", "0", "1", "0", "0", "", "", "", "49", "1", "1", "1", "0", ""};
    QByteArray data;
    for (int i = 0; i < lineCount; ++i)
        data += replaced.value(i + 1, initial[i]) + "\r\n";
    return data;
}

// While it lives, the writer's system calls go through it: it records each
// call on the files it is told about, by their short names, and can make one
// call fail.
class SaveTracer : public CallLog
{
public:
    SaveTracer(QMap<QString, QString> names, QString failing = {})
        : CallLog(std::move(failing)), m_names(std::move(names))
    {
        s_current = this;
        SettingsFile::saveCalls() = {tracedWrite, tracedFsync, tracedRename};
    }
    ~SaveTracer()
    {
        SettingsFile::saveCalls() = SettingsFile::systemSaveCalls();
        s_current = nullptr;
    }
    SaveTracer(const SaveTracer &) = delete;
    SaveTracer &operator=(const SaveTracer &) = delete;

private:
    // A name given, else "tmp": the writer's temporary file, which may have
    // no name in the folder until it is complete.
    QString nameOf(const QString &path) const { return m_names.value(path, QStringLiteral("tmp")); }
    QString nameOfHandle(int fd) const
    {
        return nameOf(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    }
    static ssize_t tracedWrite(int fd, const void *data, size_t size)
    {
        if (s_current->fails(QStringLiteral("write ") + s_current->nameOfHandle(fd)))
            return -1;
        return SettingsFile::systemSaveCalls().write(fd, data, size);
    }
    static int tracedFsync(int fd)
    {
        if (s_current->fails(QStringLiteral("fsync ") + s_current->nameOfHandle(fd)))
            return -1;
        return SettingsFile::systemSaveCalls().fsync(fd);
    }
    static int tracedRename(const char *from, const char *to)
    {
        const QString call = QStringLiteral("rename %1 %2").arg(s_current->nameOf(QFile::decodeName(from)),
                                                                s_current->nameOf(QFile::decodeName(to)));
        if (s_current->fails(call))
            return -1;
        return SettingsFile::systemSaveCalls().rename(from, to);
    }

    static inline SaveTracer *s_current = nullptr;
    QMap<QString, QString> m_names;
};

} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shouldRoundTripEveryField_data();
    void shouldRoundTripEveryField();
    void shouldReadACountAboveSixAsSix_data();
    void shouldReadACountAboveSixAsSix();
    void shouldWriteTheInitialValuesByteForByte();
    void shouldKeepThePermissions();
    void shouldReadByTheLineRules_data();
    void shouldReadByTheLineRules();
    void shouldSurviveBadFiles_data();
    void shouldSurviveBadFiles();
    void shouldKeepTheOldFileWhenWritingFails_data();
    void shouldKeepTheOldFileWhenWritingFails();
    void shouldNeverWriteABreakInsideAValue_data();
    void shouldNeverWriteABreakInsideAValue();
    void shouldSyncTheFileBeforeTheRenameAndTheFolderAfter_data();
    void shouldSyncTheFileBeforeTheRenameAndTheFolderAfter();
    void shouldKeepALinkALink_data();
    void shouldKeepALinkALink();
    void shouldFindTheLastSelectedMode_data();
    void shouldFindTheLastSelectedMode();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    ScratchMount m_mount;
    QString m_path;
};

void SettingsFileTest::cleanup()
{
    m_mount.unmount();
    m_dir.reset();
}

void SettingsFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("drawlark.cfg"));
}

void SettingsFileTest::shouldRoundTripEveryField_data()
{
    QTest::addColumn<ConditionSet>("conditions");
    QTest::addColumn<QString>("language");

    ConditionSet everything;
    everything.mode = Mode::OnlyOdd;
    everything.RequiredNumber1 = QStringLiteral("7");
    everything.RequiredNumber2 = QStringLiteral("-3");
    everything.NameWord = QString::fromUtf8("  \"Zoë\", Ångström; 中文 'x'  ");
    everything.HighBound = QStringLiteral("99999");
    everything.LowBound = QStringLiteral(" 2.5");
    everything.ExtractCount = QStringLiteral("x");
    everything.seventhBall = SeventhBall::ShowRandomColor;
    QTest::newRow("every field") << everything << QString::fromUtf8("languages\\Français.lng");

    ConditionSet nothingChosen = ConditionSet::dialogDefaults();
    nothingChosen.mode = Mode::None;
    nothingChosen.seventhBall = SeventhBall::None;
    QTest::newRow("no mode, no ball") << nothingChosen << QString();

    for (const Mode mode : {Mode::MustContain, Mode::ByName, Mode::NoConditions, Mode::OnlyEven}) {
        ConditionSet set = ConditionSet::dialogDefaults();
        set.mode = mode;
        QTest::addRow("mode %d", int(mode)) << set << QStringLiteral("languages\\English.lng");
    }
}

void SettingsFileTest::shouldRoundTripEveryField()
{
    QFETCH(ConditionSet, conditions);
    QFETCH(QString, language);
    QCOMPARE(SettingsFile::write(m_path, conditions, language), QString());

    const QStringList lines = SettingsFile::readLines(m_path);
    QCOMPARE(lines.size(), 14);
    // Applied over other values, every one of them is replaced.
    ConditionSet read = ConditionSet::dialogDefaults();
    read.mode = Mode::MustContain;
    read.seventhBall = SeventhBall::ShowRandomColor;
    QString readLanguage = QStringLiteral("before");
    SettingsFile::applyLines(lines, read, readLanguage);
    QCOMPARE(read, conditions);
    QCOMPARE(readLanguage, language);
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drawlark.cfg")});
}

void SettingsFileTest::shouldWriteTheInitialValuesByteForByte()
{
    const QByteArray golden = readFile(QStringLiteral(DRAWLARK_TEST_DATA "/initial.cfg"));
    QVERIFY(!golden.isEmpty());
    QCOMPARE(SettingsFile::contents(ConditionSet::dialogDefaults(), QString()), golden);
    QCOMPARE(SettingsFile::write(m_path, ConditionSet::dialogDefaults(), QString()), QString());
    QCOMPARE(readFile(m_path), golden);
}

void SettingsFileTest::shouldKeepThePermissions()
{
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QCOMPARE(SettingsFile::write(m_path, ConditionSet(), QString()), QString());
    QCOMPARE(QFile::permissions(m_path) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), readable);
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(m_path, ownerOnly));
    QCOMPARE(SettingsFile::write(m_path, ConditionSet(), QStringLiteral("x")), QString());
    QCOMPARE(QFile::permissions(m_path) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), ownerOnly);
}

void SettingsFileTest::shouldReadByTheLineRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lines");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<SeventhBall>("ball");
    QTest::addColumn<QString>("nameWord");
    QTest::addColumn<QString>("language");

    // What the values are before the file is read.
    const QString before = QStringLiteral("languages\\Before.lng");
    QTest::newRow("initial file") << fileWith({}) << 14 << Mode::NoConditions << SeventhBall::ShowJolly << ""
                                  << "";
    QTest::newRow("two 1 lines: the last wins") << fileWith({{1, "1"}, {3, "0"}, {4, "1"}}) << 14 << Mode::OnlyEven
                                                << SeventhBall::ShowJolly << "" << "";
    QTest::newRow("no 1 line: no mode") << fileWith({{3, "0"}}) << 14 << Mode::None << SeventhBall::ShowJolly << ""
                                        << "";
    QTest::newRow("true is not 1") << fileWith({{3, "true"}, {12, "true"}}) << 14 << Mode::None << SeventhBall::None
                                   << "" << "";
    QTest::newRow("both balls: the last wins") << fileWith({{13, "1"}}) << 14 << Mode::NoConditions
                                               << SeventhBall::ShowRandomColor << "" << "";
    QTest::newRow("13 lines keep the language") << fileWith({{8, "ANNA"}}, 13) << 13 << Mode::NoConditions
                                                << SeventhBall::ShowJolly << "ANNA" << before;
    QTest::newRow("11 lines keep the balls") << fileWith({{8, "X"}, {13, "1"}}, 11) << 11 << Mode::NoConditions
                                             << SeventhBall::ShowRandomColor << "X" << before;
    QTest::newRow("lines after 14 ignored") << fileWith({{14, "languages\\A.lng"}}) + "1\r\n1\r\n" << 14
                                            << Mode::NoConditions << SeventhBall::ShowJolly << ""
                                            << "languages\\A.lng";
    QTest::newRow("no line end after line 14") << fileWith({}, 13) + "languages\\B.lng" << 14 << Mode::NoConditions
                                               << SeventhBall::ShowJolly << "" << "languages\\B.lng";
    QByteArray lf = fileWith({{8, "Name"}});
    lf.replace("\r\n", "\n");
    QTest::newRow("lone LF") << lf << 14 << Mode::NoConditions << SeventhBall::ShowJolly << "Name" << "";
    QByteArray cr = fileWith({{8, "Name"}});
    cr.replace("\r\n", "\r");
    QTest::newRow("lone CR") << cr << 14 << Mode::NoConditions << SeventhBall::ShowJolly << "Name" << "";
    QTest::newRow("Windows-1252") << fileWith({{8, "Zo\xEB \x80"}}) << 14 << Mode::NoConditions
                                  << SeventhBall::ShowJolly << QString::fromUtf8("Zoë €") << "";
    QTest::newRow("UTF-8") << fileWith({{8, "Zo\xC3\xAB \xE2\x82\xAC"}}) << 14 << Mode::NoConditions
                           << SeventhBall::ShowJolly << QString::fromUtf8("Zoë €") << "";
    QTest::newRow("U+FEFF starting a later line is text") << fileWith({{8, "\xEF\xBB\xBF\xEF\xBB\xBFx"}}) << 14
                                                         << Mode::NoConditions << SeventhBall::ShowJolly
                                                         << QString(2, QChar(0xFEFF)) + u'x' << "";
    QTest::newRow("breaks inside a line read as blanks")
        << fileWith({{8, "A\xE2\x80\xA8" "B\xE2\x80\xA9" "C\xC2\x85" "D\x0B" "E\x0C"}}) << 14 << Mode::NoConditions
        << SeventhBall::ShowJolly << "A B C D E " << "";
    QTest::newRow("VT and FF in Windows-1252") << fileWith({{8, "\xE9\x0B\x0C"}, {14, "x\x0By"}}) << 14
                                               << Mode::NoConditions << SeventhBall::ShowJolly
                                               << QString::fromUtf8("é  ") << "x y";
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + fileWith({{1, "1"}, {3, "0"}}) << 14 << Mode::MustContain
                                     << SeventhBall::ShowJolly << "" << "";
    QTest::newRow("empty file") << QByteArray() << 0 << Mode::MustContain << SeventhBall::ShowRandomColor << "old"
                                << before;
}

void SettingsFileTest::shouldReadByTheLineRules()
{
    QFETCH(QByteArray, file);
    QFETCH(int, lines);
    QFETCH(Mode, mode);
    QFETCH(SeventhBall, ball);
    QFETCH(QString, nameWord);
    QFETCH(QString, language);
    writeFile(m_path, file);

    const QStringList read = SettingsFile::readLines(m_path);
    QCOMPARE(read.size(), lines);
    ConditionSet set;
    set.mode = Mode::MustContain;
    set.NameWord = QStringLiteral("old");
    set.seventhBall = SeventhBall::ShowRandomColor;
    QString languagePath = QStringLiteral("languages\\Before.lng");
    SettingsFile::applyLines(read, set, languagePath);
    QCOMPARE(set.mode, mode);
    QCOMPARE(set.seventhBall, ball);
    QCOMPARE(set.NameWord, nameWord);
    QCOMPARE(languagePath, language);
}

void SettingsFileTest::shouldReadACountAboveSixAsSix_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("shown");

    // Above 6 shows all six slots, as 6 does, and is never refused as a
    // value the user did not type.
    QTest::newRow("the main window's own 49") << "49" << "6" << 6;
    QTest::newRow("7") << "7" << "6" << 6;
    QTest::newRow("just above 6") << "6.01" << "6" << 6;
    QTest::newRow("a number and more") << "12x" << "6" << 6;
    QTest::newRow("6") << "6" << "6" << 6;
    QTest::newRow("3 stays") << "3" << "3" << 3;
    QTest::newRow("a fraction shows its whole part") << "2.5" << "2.5" << 2;
    QTest::newRow("0 stays, hides all") << "0" << "0" << 0;
    QTest::newRow("below 0 stays") << "-4" << "-4" << 0;
    QTest::newRow("no number stays") << "x" << "x" << 0;
    QTest::newRow("empty stays") << "" << "" << 0;
}

void SettingsFileTest::shouldReadACountAboveSixAsSix()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QFETCH(int, shown);
    writeFile(m_path, fileWith({{11, stored.toLatin1()}}));
    ConditionSet set;
    QString language;
    SettingsFile::applyLines(SettingsFile::readLines(m_path), set, language);
    QCOMPARE(set.ExtractCount, read);
    QCOMPARE(shownSlots(stored), shown);
    QCOMPARE(shownSlots(read), shown);
}

void SettingsFileTest::shouldSurviveBadFiles_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("lines");

    QTest::newRow("the path is a folder") << "folder" << 0;
    QTest::newRow("a named pipe without writer") << "fifo" << 0;
    QTest::newRow("an endless device") << "device" << 0;
    QTest::newRow("binary garbage") << "garbage" << -1;
    QTest::newRow("NUL bytes") << "nul" << 14;
    QTest::newRow("a 50 MB single line") << "huge" << 1;
    QTest::newRow("cut in the middle of a line") << "cut" << 9;
    QTest::newRow("no read permission (mode 000)") << "unreadable" << 0;
}

void SettingsFileTest::shouldSurviveBadFiles()
{
    QFETCH(QString, fault);
    QFETCH(int, lines);
    if (fault == u"folder") {
        QVERIFY(QDir().mkpath(m_path));
    } else if (fault == u"fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    } else if (fault == u"device") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
    } else if (fault == u"garbage") {
        writeFile(m_path, randomBytes(4096, 4242));
    } else if (fault == u"nul") {
        writeFile(m_path, fileWith({{1, QByteArray("1\0", 2)}, {8, QByteArray("A\0B", 3)}}));
    } else if (fault == u"huge") {
        writeFile(m_path, QByteArray(50 * 1024 * 1024, 'x'));
    } else if (fault == u"unreadable") {
        writeFile(m_path, fileWith({{8, "KEPT"}}));
        QVERIFY(QFile::setPermissions(m_path, {}));
    } else {
        writeFile(m_path, fileWith({}).left(fileWith({}, 8).size() + 1)); // "4" of "49"
    }

    QStringList read;
    {
        const PermissionsBindRoot bound;
        if (fault == u"unreadable")
            QVERIFY(!QFile(m_path).open(QIODevice::ReadOnly)); // the mode really stops this process
        read = SettingsFile::readLines(m_path);
    }
    if (lines >= 0)
        QCOMPARE(read.size(), lines);
    QVERIFY(read.size() <= SettingsFile::kLines);
    ConditionSet set;
    QString language;
    SettingsFile::applyLines(read, set, language);
    if (fault == u"nul") {
        QCOMPARE(set.mode, Mode::NoConditions); // "1" and a NUL is not "1"
        QCOMPARE(set.NameWord, QString(QStringLiteral("A")) + QChar(0) + u'B');
    } else if (fault == u"cut") {
        QCOMPARE(set.HighBound, QStringLiteral("4"));
        QCOMPARE(set.LowBound, QStringLiteral("1"));
    } else if (fault == u"huge") {
        QCOMPARE(read.first().size(), 50 * 1024 * 1024);
    } else if (fault == u"unreadable") {
        QCOMPARE(set, ConditionSet()); // the initial values, untouched
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(m_path), fileWith({{8, "KEPT"}}));
    }
}

void SettingsFileTest::shouldKeepTheOldFileWhenWritingFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("the path is a folder") << "folder";
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("disk full") << "full";
    QTest::newRow("read-only file system") << "read-only mount";
}

void SettingsFileTest::shouldKeepTheOldFileWhenWritingFails()
{
    QFETCH(QString, fault);
    const QByteArray old = fileWith({{8, "OLD"}});
    QString path = m_path;
    const QString folder = m_dir->filePath(QStringLiteral("config"));
    if (fault == u"missing") {
        path = m_dir->filePath(QStringLiteral("missing/drawlark.cfg"));
    } else if (fault == u"folder") {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config/drawlark.cfg")));
        path = folder + QStringLiteral("/drawlark.cfg");
    } else if (fault.contains(u"mount") || fault == u"full") {
        // A small file system of the test's own, mounted over config/.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config")));
        if (!m_mount.mount(folder, 16))
            QSKIP("cannot mount a file system here (needs root)");
        path = folder + QStringLiteral("/drawlark.cfg");
        writeFile(path, old);
        if (fault == u"full")
            QVERIFY(m_mount.fill(1024));
        else
            QVERIFY(m_mount.remountReadOnly());
    } else {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config")));
        path = folder + QStringLiteral("/drawlark.cfg");
        writeFile(path, old);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    ConditionSet set;
    set.NameWord = QStringLiteral("NEW");
    QString reason;
    {
        const PermissionsBindRoot bound;
        reason = SettingsFile::write(path, set, QString());
    }
    QVERIFY(!reason.isEmpty());

    if (fault == u"missing") {
        QVERIFY(!QDir(m_dir->filePath(QStringLiteral("missing"))).exists());
    } else if (fault == u"folder") {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readFile(path), old);
        QVERIFY(!QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ').contains(u".drawlark.cfg."));
    }
}

void SettingsFileTest::shouldNeverWriteABreakInsideAValue_data()
{
    QTest::addColumn<QString>("lineBreak");
    QTest::addColumn<QString>("blank"); // what stands in its place

    QTest::newRow("CR LF") << "\r\n" << " ";
    QTest::newRow("CR") << "\r" << " ";
    QTest::newRow("LF") << "\n" << " ";
    QTest::newRow("two CR LF") << "\r\n\r\n" << "  ";
    QTest::newRow("LF CR") << "\n\r" << "  ";
    QTest::newRow("VT") << "\v" << " ";
    QTest::newRow("FF") << "\f" << " ";
    QTest::newRow("NEL") << QString(QChar(0x85)) << " ";
    QTest::newRow("LINE SEPARATOR") << QString(QChar(0x2028)) << " ";
    QTest::newRow("PARAGRAPH SEPARATOR") << QString(QChar(0x2029)) << " ";
}

void SettingsFileTest::shouldNeverWriteABreakInsideAValue()
{
    QFETCH(QString, lineBreak);
    QFETCH(QString, blank);
    ConditionSet set;
    set.mode = Mode::ByName;
    set.RequiredNumber1 = QStringLiteral("7") + lineBreak;
    set.RequiredNumber2 = lineBreak + QStringLiteral("9");
    set.NameWord = QStringLiteral("ANNA") + lineBreak + QStringLiteral("SMITH");
    set.HighBound = QStringLiteral("4") + lineBreak + QStringLiteral("9");
    set.LowBound = QStringLiteral("1");
    set.ExtractCount = lineBreak;
    set.seventhBall = SeventhBall::ShowRandomColor;
    QCOMPARE(SettingsFile::write(m_path, set, QStringLiteral("languages\\Eng") + lineBreak + QStringLiteral("lish.lng")),
             QString());

    const QByteArray bytes = readFile(m_path);
    QCOMPARE(bytes.count("\r\n"), 14);
    QCOMPARE(bytes.count('\r'), 14);
    QCOMPARE(bytes.count('\n'), 14);
    for (const char *other : {"\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        QVERIFY2(!bytes.contains(other), bytes.toHex(' ').constData());
    const QStringList expected = {"0", "1", "0", "0", "0", "7" + blank, blank + "9", "ANNA" + blank + "SMITH",
                                  "4" + blank + "9", "1", blank, "0", "1", "languages\\Eng" + blank + "lish.lng"};
    QCOMPARE(SettingsFile::readLines(m_path), expected);
}

void SettingsFileTest::shouldSyncTheFileBeforeTheRenameAndTheFolderAfter_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("saved");

    const QStringList all = {"write tmp", "fsync tmp", "rename tmp cfg", "fsync dir"};
    QTest::newRow("every call succeeds") << QString() << all << true;
    QTest::newRow("write fails") << all[0] << all.mid(0, 1) << false;
    QTest::newRow("syncing the file fails") << all[1] << all.mid(0, 2) << false;
    QTest::newRow("rename fails") << all[2] << all.mid(0, 3) << false;
    // The new file stands once renamed; a power cut leaves the old or the new.
    QTest::newRow("syncing the folder fails") << all[3] << all << true;
}

void SettingsFileTest::shouldSyncTheFileBeforeTheRenameAndTheFolderAfter()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    QFETCH(bool, saved);
    const QByteArray old = fileWith({{8, "OLD"}});
    writeFile(m_path, old);
    ConditionSet set;
    set.NameWord = QStringLiteral("NEW");

    QString reason;
    QStringList traced;
    {
        SaveTracer tracer({{m_path, QStringLiteral("cfg")}, {m_dir->path(), QStringLiteral("dir")}}, failing);
        reason = SettingsFile::write(m_path, set, QString());
        traced = tracer.calls;
    }
    QCOMPARE(traced, calls);
    QCOMPARE(reason.isEmpty(), saved);
    if (!saved)
        QCOMPARE(reason, QString::fromLocal8Bit(strerror(EIO)));
    QCOMPARE(readFile(m_path), saved ? SettingsFile::contents(set, QString()) : old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drawlark.cfg")});
}

void SettingsFileTest::shouldKeepALinkALink_data()
{
    QTest::addColumn<QString>("link");   // config/drawlark.cfg's target, as the link holds it
    QTest::addColumn<QString>("target"); // the file that holds the settings, "" when the save fails
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("config"); // what config/ is: a folder, or a link to this one

    const QString folder;
    QTest::newRow("relative link") << "../real/settings.cfg" << "real/settings.cfg" << true << folder;
    QTest::newRow("absolute link") << "@/real/settings.cfg" << "real/settings.cfg" << true << folder;
    QTest::newRow("link to a link") << "../real/second.lnk" << "real/settings.cfg" << true << folder;
    QTest::newRow("link to a missing file") << "../real/new.cfg" << "real/new.cfg" << false << folder;
    QTest::newRow("link to a missing folder") << "../missing/settings.cfg" << "" << false << folder;
    QTest::newRow("links in a circle") << "drawlark.cfg" << "" << false << folder;
    // The link's ../ leads out of the folder config/ leads to, never back
    // to the top (where real/ is the wrong file).
    QTest::newRow("config/ a link, a relative link in it")
        << "../real/settings.cfg" << "elsewhere/real/settings.cfg" << true << "elsewhere/cfg";
}

void SettingsFileTest::shouldKeepALinkALink()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, targetExists);
    QFETCH(QString, config);
    const QDir top(m_dir->path());
    const QByteArray old = fileWith({{8, "OLD"}});
    const auto makeReal = [&](const QString &real) {
        QVERIFY(top.mkpath(real));
        writeFile(top.filePath(real + QStringLiteral("/settings.cfg")), old);
        QVERIFY(QFile::setPermissions(top.filePath(real + QStringLiteral("/settings.cfg")),
                                      QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(QStringLiteral("settings.cfg"), top.filePath(real + QStringLiteral("/second.lnk"))));
    };
    makeReal(QStringLiteral("real"));
    if (config.isEmpty()) {
        QVERIFY(top.mkpath(QStringLiteral("config")));
    } else {
        QVERIFY(top.mkpath(config));
        makeReal(QFileInfo(config).path() + QStringLiteral("/real"));
        QCOMPARE(symlink(QFile::encodeName(config).constData(), QFile::encodeName(top.filePath("config")).constData()),
                 0);
    }
    link.replace(u'@', m_dir->path());
    const QString path = top.filePath(QStringLiteral("config/drawlark.cfg"));
    QCOMPARE(symlink(QFile::encodeName(link).constData(), QFile::encodeName(path).constData()), 0);

    ConditionSet set;
    set.NameWord = QStringLiteral("NEW");
    QStringList traced;
    QString reason;
    {
        SaveTracer tracer({{QFileInfo(top.filePath(target)).path(), QStringLiteral("real")},
                           {top.filePath(target), QStringLiteral("target")}});
        reason = SettingsFile::write(path, set, QString());
        traced = tracer.calls;
    }
    char held[4096] = {};
    QCOMPARE(readlink(QFile::encodeName(path).constData(), held, sizeof held - 1) >= 0, true);
    QCOMPARE(QFile::decodeName(held), link);
    QCOMPARE(QDir(top.filePath(QStringLiteral("config"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("drawlark.cfg")});
    QVERIFY(!top.exists(QStringLiteral("missing")));
    if (target.isEmpty()) {
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(top.filePath(QStringLiteral("real/settings.cfg"))), old);
        QCOMPARE(traced, QStringList());
        return;
    }
    QCOMPARE(reason, QString());
    const QByteArray written = SettingsFile::contents(set, QString());
    QCOMPARE(readFile(top.filePath(target)), written);
    QCOMPARE(readFile(path), written);
    // The rename and the folder's sync are the target's, never the link's.
    QCOMPARE(traced, (QStringList{"write tmp", "fsync tmp", "rename tmp target", "fsync real"}));
    const auto mode = QFile::permissions(top.filePath(target)) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(mode, targetExists ? QFile::ReadOwner | QFile::WriteOwner
                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QDir targetFolder = QFileInfo(top.filePath(target)).dir();
    QCOMPARE(targetFolder.entryList(QDir::Files | QDir::Hidden | QDir::System).size(), targetExists ? 2 : 3);
    if (target != u"real/settings.cfg")
        QCOMPARE(readFile(top.filePath(QStringLiteral("real/settings.cfg"))), old);
}

void SettingsFileTest::shouldFindTheLastSelectedMode_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("index");

    QTest::newRow("none") << QStringList{"0", "0", "0", "0", "0", "1"} << -1;
    QTest::newRow("one") << QStringList{"0", "0", "1", "0", "0"} << 2;
    QTest::newRow("lines 1 and 2: the second") << QStringList{"1", "1", "0", "0", "0"} << 1;
    QTest::newRow("lines 2 and 5: the fifth") << QStringList{"0", "1", "0", "0", "1"} << 4;
    QTest::newRow("all five: the fifth") << QStringList{"1", "1", "1", "1", "1"} << 4;
    QTest::newRow("a 1 after the mode lines does not count") << QStringList{"1", "0", "0", "0", "0", "1", "1"} << 0;
    QTest::newRow("a file cut after line 2") << QStringList{"1", "1"} << 1;
    QTest::newRow("no lines") << QStringList() << -1;
}

void SettingsFileTest::shouldFindTheLastSelectedMode()
{
    QFETCH(QStringList, lines);
    QFETCH(int, index);
    QCOMPARE(SettingsFile::lastSelectedModeIndex(lines), index);
}

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
