// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/historyfile.h"
#include "core/history/ticketcheck.h"
#include "support/calllog.h"
#include "support/permissions.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimeZone>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks the history's CSV format (parseRecord, formatRecord, historyTimeStamp and exportHistory),
// the tolerant reading of a history (parseHistory, readHistory), and HistoryFile's locked append,
// trim and clear, including through symbolic links and across processes. QTest calls init before
// each test function, and before each data row, so every row starts on a fresh temporary folder;
// cleanup removes it after any scratch mount is gone. Made-up records come from numbered(), whose
// stamps grow one second per index, so their order can be checked in the file and in what is read
// back. CallTracer swaps the history's system calls for traced ones, so a chosen call fails and
// the test can see which calls ran and that the old file still stands. Some helpers read Linux
// /proc, and the mount tests skip when the process cannot mount; this line registers HistoryRecord
// so it can travel in QTest data columns.
Q_DECLARE_METATYPE(HistoryRecord)

namespace {

// A record line as parseRecord takes it, with no line break: stamp, mode, series 1, six ascending
// numbers, Jolly 7 and an empty colour field, so eleven fields in ten commas. The rows below
// derive most of their cases from it, either by replacing one part, by chopping its last comma
// (ten fields), or by appending fields (twelve and more).
const QByteArray kLine = "2026-12-13T15:30:00+01:00,NoConditions,1,3,8,15,22,30,49,7,";

// Builds a HistoryRecord in the aggregate's field order. The defaults keep the common case short:
// no Jolly, colour 0, six numbers shown and none left out. leftOut is narrowed to quint16, so
// callers pass counts that fit that range.
HistoryRecord record(const char *drawnAt, Mode mode, int series, OrderedSeries numbers,
                     std::optional<qint16> jolly = std::nullopt, int colour = 0, int shown = 6, int leftOut = 0)
{
    return {QString::fromLatin1(drawnAt), mode, series, numbers, jolly, colour, shown, quint16(leftOut)};
}

// The i-th record of a made-up history: one a second from a fixed time, so
// that the records' order shows in their time stamps.
HistoryRecord numbered(int i)
{
    // Adding i seconds to a fixed UTC time gives every record a distinct, ordered stamp;
    // shouldNeverInterleaveTwoProcesses turns the seconds back into an index.
    const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(i);
    // The last number runs from 6 to 45 (i = 41 gives 6 + 1 = 7), always above 5, so the six stay
    // strictly ascending as the parser demands; the Jolly, one above it, is therefore never among
    // them.
    const auto last = qint16(6 + i % 40);
    // The series alternates 1 and 2 with i, and the colour is 0 because the record has a Jolly.
    return {at.toString(Qt::ISODate), Mode::NoConditions, 1 + i % 2, {1, 2, 3, 4, 5, last}, qint16(last + 1), 0};
}

// Two consecutive records, the unit HistoryFile::append takes; callers step indices by two so
// successive pairs share no record.
HistoryPair numberedPair(int first)
{
    return {numbered(first), numbered(first + 1)};
}

// The header and the records first .. first + count - 1.
QByteArray historyOf(int count, int first = 0)
{
    // The text an append leaves: the header, then each formatRecord line with its CR LF. For
    // example historyOf(3, 5) holds the header and records 5, 6 and 7.
    QByteArray data = historyHeader();
    for (int i = first; i < first + count; ++i)
        data += formatRecord(numbered(i));
    return data;
}

// While it lives, the history's system calls go through it: it notes each
// call as "write tmp", "fsync tmp", "rename", "fsync dir", "write file" or
// "sync file", and makes the one named fail with EIO.
class CallTracer : public CallLog
{
public:
    // Only one tracer may live at a time, because the static callbacks reach it through s_current.
    // The history's write, fsync and rename calls and its fdatasync are replaced together, so
    // every call the history makes is noted by name, and fails() decides per name whether the call
    // returns -1 instead of reaching the system.
    explicit CallTracer(QString failing) : CallLog(std::move(failing))
    {
        s_current = this;
        historyCalls() = {{tracedWrite, tracedFsync, tracedRename}, tracedFdatasync};
    }
    // The system's calls go back before s_current is cleared, so no traced call can run against a
    // dead tracer; tests end a tracer's scope before checking the file, so their own reads go to
    // the system.
    ~CallTracer()
    {
        historyCalls() = systemHistoryCalls();
        s_current = nullptr;
    }
    // Copies are deleted: a copy's destructor would restore the calls and clear s_current while
    // the original was still tracing.
    CallTracer(const CallTracer &) = delete;
    CallTracer &operator=(const CallTracer &) = delete;

private:
    // Names a descriptor by what it is. A folder gives dir; otherwise the target of its
    // /proc/self/fd entry is looked up, and a file name starting with a dot gives tmp, any other
    // file. That is how the rows tell a trim's dot copy (write tmp, fsync tmp) from the history
    // itself (write file, sync file). It relies on Linux /proc.
    static QString kindOf(int fd)
    {
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
            return QStringLiteral("dir");
        const QString name = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        return QFileInfo(name).fileName().startsWith(u'.') ? QStringLiteral("tmp") : QStringLiteral("file");
    }
    // When fails() picks this call by its name, -1 goes back and nothing is written; otherwise the
    // bytes go to the real write.
    static ssize_t tracedWrite(int fd, const void *data, size_t size)
    {
        return s_current->fails(QStringLiteral("write ") + kindOf(fd)) ? -1 : ::write(fd, data, size);
    }
    // fsync is noted as fsync, while fdatasync below is noted as sync: the rows expect write file
    // and sync file for an append, and fsync tmp and fsync dir for a trim or clear.
    static int tracedFsync(int fd)
    {
        return s_current->fails(QStringLiteral("fsync ") + kindOf(fd)) ? -1 : ::fsync(fd);
    }
    static int tracedFdatasync(int fd)
    {
        return s_current->fails(QStringLiteral("sync ") + kindOf(fd)) ? -1 : ::fdatasync(fd);
    }
    // A rename is noted without a kind, as its arguments are paths rather than descriptors.
    static int tracedRename(const char *from, const char *to)
    {
        return s_current->fails(QStringLiteral("rename")) ? -1 : ::rename(from, to);
    }

    // The callbacks are plain function pointers and hold no state, so they find the live tracer
    // through this pointer; it is nullptr between tracers.
    static inline CallTracer *s_current = nullptr;
};

// The names of a folder's files, sorted. Hidden takes in dot files such as a leftover copy, and
// System takes in broken symbolic links, so a link whose target is missing still shows up in the
// lists the tests compare.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// What a symbolic link holds, "" when path is no link.
QString linkText(const QString &path)
{
    // readlink does not end its text with NUL: the buffer starts zeroed and one byte less than its
    // size is offered, so the text always ends inside it. A failing readlink, as for a path that
    // is no link, returns -1 and gives the empty string.
    char held[4096] = {};
    return ::readlink(QFile::encodeName(path).constData(), held, sizeof held - 1) < 0 ? QString()
                                                                                       : QFile::decodeName(held);
}

// The link holds target exactly as written; a relative target is resolved from the link's own
// folder, not the working folder, which linkedLayout relies on.
bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// The folders of a history reached through links: data/ beside config/,
// or, with config/ itself a link to elsewhere/cfg, elsewhere/data, where
// config/'s ../data leads (data/ then is where a reading of the link as text
// would lead, and must stay empty). The folder the history's ../data/ links
// reach; "" when the folders could not be made.
QString linkedLayout(const QDir &top, bool configIsALink)
{
    // top/data is made in both layouts; when config is a link it is the folder a textual ../ would
    // reach, and the tests check that it stays empty.
    if (!top.mkpath(QStringLiteral("data")))
        return {};
    // Plain layout: config and data side by side, so config/../data is top/data and that is
    // returned.
    if (!configIsALink)
        return top.mkpath(QStringLiteral("config")) ? top.filePath(QStringLiteral("data")) : QString();
    // config becomes a link holding elsewhere/cfg, resolved from top. The kernel then resolves
    // config/../data through that real folder to elsewhere/data, whereas folding config/.. as text
    // would give top/data.
    if (!top.mkpath(QStringLiteral("elsewhere/cfg")) || !top.mkpath(QStringLiteral("elsewhere/data"))
        || !makeLink(QStringLiteral("elsewhere/cfg"), top.filePath(QStringLiteral("config"))))
        return {};
    // The folder a history opened as config/history.csv, linking to ../data/history.csv, really
    // lives in.
    return top.filePath(QStringLiteral("elsewhere/data"));
}

// The bytes this process has read from files so far.
qint64 bytesRead()
{
    // Reads the rchar line of /proc/self/io, the count of bytes this process has taken in through
    // read calls of any kind; tests subtract two readings taken around one call. It gives -1 when
    // the file cannot be opened or holds no such line.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A history file of about 100 MB: the same 10,000 records again and again,
// then `end`.
void writeLargeHistory(const QString &path, const QByteArray &end)
{
    // 100 MiB, that is 104,857,600 bytes; the loop keeps the whole file, end included, at most
    // this size.
    constexpr qint64 kSize = 100 << 20;
    // kHistoryLimit records numbered from 0, without the header, written again and again to fill
    // the file.
    const QByteArray block = historyOf(kHistoryLimit).mid(historyHeader().size());
    QFile file(path);
    // QVERIFY and QCOMPARE only return from this helper, so its caller checks
    // QTest::currentTestFailed to stop as well.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(historyHeader()), historyHeader().size());
    // A block is written only while it still leaves room for end, so the file always closes with
    // end and never passes kSize.
    while (file.size() + block.size() + end.size() <= kSize)
        QCOMPARE(file.write(block), block.size());
    QCOMPARE(file.write(end), end.size());
}

} // namespace

// Test functions run in declared order, each on a fresh temporary folder; every _data slot feeds
// rows to the slot of the same name without the suffix.
class HistoryFileTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shouldParseARecordByTheFormat_data();
    void shouldParseARecordByTheFormat();
    void shouldFormatARecordAndReadItBack_data();
    void shouldFormatARecordAndReadItBack();
    void shouldReadAndCheckAFileMixingCounts();
    void shouldReadOldAndNewRecordsMixed();
    void shouldStampTheTimeWithItsOffset_data();
    void shouldStampTheTimeWithItsOffset();
    void shouldReadTheLinesOfAHistory_data();
    void shouldReadTheLinesOfAHistory();
    void shouldKeepTheNewestRecordsOnly();
    void shouldReadOnlyRegularFilesAndTheirEnd_data();
    void shouldReadOnlyRegularFilesAndTheirEnd();
    void shouldAppendBothRecordsAfterTheHeader();
    void shouldStartANewLineAfterATornOne_data();
    void shouldStartANewLineAfterATornOne();
    void shouldDoNothingWithoutTheFolder();
    void shouldGiveUpWhileAnotherHoldsTheLock();
    void shouldNeverInterleaveTwoProcesses();
    void shouldKeepTheOldFileWhenAppendingFails_data();
    void shouldKeepTheOldFileWhenAppendingFails();
    void shouldTrimToTheNewestRecords_data();
    void shouldTrimToTheNewestRecords();
    void shouldTakeNoPartOfALongLineForARecord_data();
    void shouldTakeNoPartOfALongLineForARecord();
    void shouldCountAgainAfterAnotherProcessChangedTheFile();
    void shouldCountAndTrimOnlyTheEndOfALargeFile_data();
    void shouldCountAndTrimOnlyTheEndOfALargeFile();
    void shouldTellAFailedTrimOnceAndNotTryAgain_data();
    void shouldTellAFailedTrimOnceAndNotTryAgain();
    void shouldKeepTheOldFileWhenTrimmingOrClearingFails_data();
    void shouldKeepTheOldFileWhenTrimmingOrClearingFails();
    void shouldClearToTheHeaderKeepingThePermissions();
    void shouldTrimAndClearTheFileALinkLeadsTo_data();
    void shouldTrimAndClearTheFileALinkLeadsTo();
    void shouldAppendThroughALinkToAFileNotThereYet_data();
    void shouldAppendThroughALinkToAFileNotThereYet();
    void shouldShareOneLockThroughTwoLinks();
    void shouldKnowTheHistoryFileUnderAnyName_data();
    void shouldKnowTheHistoryFileUnderAnyName();
    void shouldExportTheTable_data();
    void shouldExportTheTable();
    void shouldExportTheExtrasInColumnsOfTheirOwn();

private:
    // Remade by init for each test function and row so no file outlives it; the unique_ptr lets
    // cleanup delete it at a chosen point.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A scratch file system that some append tests mount over a folder; cleanup unmounts it.
    ScratchMount m_mount;
    // history.csv inside the temporary folder; tests needing another layout build their own paths.
    QString m_path;
};

void HistoryFileTest::init()
{
    // QTest calls init before each test function, once per data row, so every row starts on an
    // empty folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("history.csv"));
}

void HistoryFileTest::cleanup()
{
    // Unmounting first leaves no file system mounted inside the folder the reset then removes.
    m_mount.unmount();
    m_dir.reset();
}

void HistoryFileTest::shouldParseARecordByTheFormat_data()
{
    // The expected record is compared only for valid rows; invalid ones carry a default record.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<HistoryRecord>("expected");

    const HistoryRecord jolly = record("2026-12-13T15:30:00+01:00", Mode::NoConditions, 1, {3, 8, 15, 22, 30, 49}, 7);
    QTest::newRow("Jolly") << kLine << true << jolly;
    // A colour record: the Jolly field empty and colour 6 last; Z marks UTC.
    QTest::newRow("colour, UTC") << QByteArray("2024-02-29T23:59:59Z,OnlyEven,2,2,4,6,8,10,12,,6") << true
                                 << record("2024-02-29T23:59:59Z", Mode::OnlyEven, 2, {2, 4, 6, 8, 10, 12}, {}, 6);
    // The 16-bit ends, -32768 and 32767, are accepted, and negative numbers sort below zero for
    // the ascending check.
    QTest::newRow("colour, west of UTC")
        << QByteArray("2000-01-01T00:00:00-03:30,OnlyOdd,1,-32768,-1,0,1,3,32767,,2") << true
        << record("2000-01-01T00:00:00-03:30", Mode::OnlyOdd, 1, {-32768, -1, 0, 1, 3, 32767}, {}, 2);
    // Quoting any field, even an empty one as "", reads as the bare value.
    QTest::newRow("every field quoted")
        << QByteArray(R"("2026-12-13T15:30:00+01:00","ByName","2","3","8","15","22","30","49","","1")") << true
        << record("2026-12-13T15:30:00+01:00", Mode::ByName, 2, {3, 8, 15, 22, 30, 49}, {}, 1);
    // A copy of the first row with only its mode changed, to match kLine with the mode name
    // replaced.
    HistoryRecord mustContain = jolly;
    mustContain.mode = Mode::MustContain;
    QTest::newRow("MustContain") << QByteArray(kLine).replace("NoConditions", "MustContain") << true << mustContain;
    // A series that showed fewer numbers leaves the fields after them empty.
    QTest::newRow("three shown") << QByteArray("2026-12-13T15:30:00+01:00,NoConditions,1,3,15,49,,,,7,") << true
                                 << record("2026-12-13T15:30:00+01:00", Mode::NoConditions, 1, {3, 15, 49}, 7, 0, 3);
    // One number shown, with a colour in place of a Jolly.
    QTest::newRow("one shown, colour") << QByteArray("2026-12-13T15:30:00Z,OnlyOdd,2,5,,,,,,,2") << true
                                       << record("2026-12-13T15:30:00Z", Mode::OnlyOdd, 2, {5}, {}, 2, 1);
    QTest::newRow("five shown") << QByteArray("2026-12-13T15:30:00Z,MustContain,1,1,2,3,4,90,,6,") << true
                                << record("2026-12-13T15:30:00Z", Mode::MustContain, 1, {1, 2, 3, 4, 90}, 6, 0, 5);
    // No numbers shown but a Jolly reads as a record with shown 0; with neither a Jolly nor a
    // colour it is rejected further down.
    QTest::newRow("none shown, Jolly") << QByteArray("2026-12-13T15:30:00Z,NoConditions,1,,,,,,,7,") << true
                                       << record("2026-12-13T15:30:00Z", Mode::NoConditions, 1, {}, 7, 0, 0);
    // A draw that left numbers out says how many in a twelfth field.
    QTest::newRow("numbers left out") << kLine + ",20" << true
                                      << record("2026-12-13T15:30:00+01:00", Mode::NoConditions, 1,
                                                {3, 8, 15, 22, 30, 49}, 7, 0, 6, 20);
    // 65529 is the largest count the rows accept and equals kMostLeftOut; 65530 is rejected among
    // the invalid rows.
    QTest::newRow("left out, colour, two shown")
        << QByteArray("2026-12-13T15:30:00Z,ByName,2,4,9,,,,,,3,65529") << true
        << record("2026-12-13T15:30:00Z", Mode::ByName, 2, {4, 9}, {}, 3, 2, kMostLeftOut);
    // The count may be quoted like any other field.
    QTest::newRow("left out, quoted") << kLine + ",\"1\"" << true
                                      << record("2026-12-13T15:30:00+01:00", Mode::NoConditions, 1,
                                                {3, 8, 15, 22, 30, 49}, 7, 0, 6, 1);
    // A series of a game with extras: left_out (perhaps empty), then the
    // extras, and no seventh ball.
    const auto withExtras = [](HistoryRecord base, std::initializer_list<qint16> extras) {
        // Turns a record into one with extras: Jolly and colour are cleared, as the rows below
        // reject either beside extras, extraCount is set and the values are copied into the
        // record's extras array from its first slot.
        base.jolly.reset();
        base.colour = 0;
        base.extraCount = int(extras.size());
        std::copy(extras.begin(), extras.end(), base.extras.begin());
        return base;
    };
    // Fourteen fields: sixth number, Jolly, colour and left_out empty, then extras 3 and 9.
    QTest::newRow("two extras") << QByteArray("2026-12-13T15:30:00Z,NoConditions,1,3,8,15,22,30,,,,,3,9") << true
                                << withExtras(record("2026-12-13T15:30:00Z", Mode::NoConditions, 1,
                                                     {3, 8, 15, 22, 30}, {}, 0, 5), {3, 9});
    // A left-out count sits before the extras, an extra may be negative, and an empty extra2 gives
    // extraCount 1.
    QTest::newRow("one extra, numbers left out")
        << QByteArray("2026-12-13T15:30:00Z,OnlyOdd,2,1,3,5,7,9,11,,,20,-4,") << true
        << withExtras(record("2026-12-13T15:30:00Z", Mode::OnlyOdd, 2, {1, 3, 5, 7, 9, 11}, {}, 0, 6, 20), {-4});
    // Extras are not checked against the main numbers, so 90 may be both.
    QTest::newRow("an extra equal to a main number")
        << QByteArray("2026-12-13T15:30:00Z,NoConditions,1,3,8,15,22,30,90,,,,90,") << true
        << withExtras(record("2026-12-13T15:30:00Z", Mode::NoConditions, 1, {3, 8, 15, 22, 30, 90}, {}, 0), {90});

    // Each invalid row carries a default record that the test never compares.
    const auto invalid = [](const char *name, const QByteArray &line) {
        QTest::newRow(name) << line << false << HistoryRecord();
    };
    // The two-extras line from above; extrasReplaced derives each invalid extras case from it by
    // one replacement.
    const QByteArray extrasLine("2026-12-13T15:30:00Z,NoConditions,1,3,8,15,22,30,,,,,3,9");
    const auto extrasReplaced = [&extrasLine](const char *from, const char *to) {
        return QByteArray(extrasLine).replace(from, to);
    };
    // With extras, the Jolly and colour fields must stay empty.
    invalid("extras and a Jolly", extrasReplaced(",,,,3,9", ",7,,,3,9"));
    invalid("extras and a colour", extrasReplaced(",,,,3,9", ",,2,,3,9"));
    invalid("extras not ascending", extrasReplaced(",3,9", ",9,3"));
    invalid("an extra twice", extrasReplaced(",3,9", ",3,3"));
    // extra1 empty with extra2 filled is rejected: extras fill from the first.
    invalid("the second extra alone", extrasReplaced(",3,9", ",,9"));
    // Fourteen fields with both extras empty are no record.
    invalid("no extras in their fields", extrasReplaced(",3,9", ",,"));
    invalid("an extra beyond 16 bits", extrasReplaced(",3,9", ",3,40000"));
    invalid("an extra that is no number", extrasReplaced(",3,9", ",3,x"));
    // Nothing left out is written as an empty field, never as 0, here as in the twelve-field form.
    invalid("none left out before extras written as 0", extrasReplaced(",,3,9", ",0,3,9"));
    invalid("fifteen fields", extrasLine + ",");
    const auto replaced = [](const char *from, const char *to) { return QByteArray(kLine).replace(from, to); };
    // The header without its CR LF is no record.
    invalid("header", historyHeader().chopped(2));
    invalid("empty", "");
    invalid("ten fields", kLine.chopped(1));
    // A twelfth field, once present, must hold a count.
    invalid("twelve fields, the last empty", kLine + ",");
    invalid("thirteen fields", kLine + ",5,");
    invalid("none left out written as 0", kLine + ",0");
    invalid("left out with a leading zero", kLine + ",05");
    invalid("left out negative", kLine + ",-5");
    // 65530 is one past kMostLeftOut.
    invalid("left out beyond a 16-bit range", kLine + ",65530");
    invalid("left out not a number", kLine + ",x");
    invalid("left out with a blank", kLine + ", 5");
    // Doubled quotes inside a field are not accepted, nor a bare quote, text after a closing quote
    // or an unclosed quote.
    invalid("quote inside a quoted field", replaced("NoConditions", R"("No""Conditions")"));
    invalid("quote inside a field", replaced("NoConditions", R"(No"Conditions)"));
    invalid("text after a closing quote", replaced("NoConditions,", R"("NoConditions"x)"));
    invalid("unclosed quote", replaced("NoConditions", R"("NoConditions)"));
    // No field may hold a line break, a CR or a NUL byte, quoted or not.
    invalid("line break in a quoted field", replaced("NoConditions", "\"No\nConditions\""));
    invalid("CR in a field", replaced(",7,", ",7\r,"));
    invalid("NUL byte", replaced("NoConditions", QByteArray("No\0Conditions", 13)));
    // The stamp must carry Z or a full ±HH:MM offset of less than 24 hours.
    invalid("no offset", replaced("+01:00", ""));
    invalid("local offset without minutes", replaced("+01:00", "+01"));
    invalid("offset of 24 hours", replaced("+01:00", "+24:00"));
    // Only a capital T joins date and time.
    invalid("lower-case t", replaced("T15", "t15"));
    invalid("space for T", replaced("T15", " 15"));
    // Dates are checked against the calendar: 1900, divisible by 100 but not by 400, has no 29
    // February.
    invalid("29 February of a common year", replaced("2026-12-13", "2026-02-29"));
    invalid("29 February 1900", replaced("2026-12-13", "1900-02-29"));
    invalid("31 April", replaced("2026-12-13", "2026-04-31"));
    invalid("month 13", replaced("2026-12-13", "2026-13-01"));
    invalid("day 0", replaced("2026-12-13", "2026-12-00"));
    // Year 0, hour 24, second 60 and fractions of a second are all rejected.
    invalid("year 0", replaced("2026-12-13", "0000-12-13"));
    invalid("hour 24", replaced("T15:30:00", "T24:00:00"));
    invalid("second 60", replaced("T15:30:00", "T15:30:60"));
    invalid("milliseconds", replaced("15:30:00", "15:30:00.000"));
    // Mode names must match exactly, case included.
    invalid("unknown mode", replaced("NoConditions", "None"));
    invalid("mode in other case", replaced("NoConditions", "noconditions"));
    // Only series 1 and 2 are accepted.
    invalid("series 0", replaced(",1,3,", ",0,3,"));
    invalid("series 3", replaced(",1,3,", ",3,3,"));
    // Numbers must strictly ascend, so a repeated one fails too.
    invalid("numbers not ascending", replaced("15,22", "22,15"));
    invalid("a number twice", replaced("15,22", "15,15"));
    // Each number must fit 16 signed bits: 32768 and -32769 fail.
    invalid("number beyond 16 bits", replaced(",49,", ",32768,"));
    invalid("number below 16 bits", replaced(",3,8,", ",-32769,8,"));
    // Numbers are plain decimal digits: no sign, blank or fraction.
    invalid("plus sign", replaced(",8,", ",+8,"));
    invalid("space in a number", replaced(",8,", ", 8,"));
    invalid("fraction", replaced(",8,", ",8.0,"));
    invalid("missing number", replaced(",8,", ",,"));
    // Shown numbers fill from the first slot without gaps: a number after an empty slot, or an
    // empty first slot, is rejected.
    invalid("a number after an empty field", replaced(",3,8,15,22,30,49,", ",3,8,,,,49,"));
    invalid("the first number empty", replaced(",3,8,15,22,30,49,", ",,8,15,,,,"));
    // Here the Jolly 7 is also one of the three numbers shown.
    invalid("Jolly among three shown", replaced(",3,8,15,22,30,49,7,", ",3,7,15,,,,7,"));
    invalid("three shown, not ascending", replaced(",3,8,15,22,30,49,", ",8,3,15,,,,"));
    // Even with none shown, a Jolly or a colour is needed.
    invalid("none shown, no seventh ball", replaced(",3,8,15,22,30,49,7,", ",,,,,,,,"));
    invalid("Jolly among the six", replaced(",7,", ",22,"));
    invalid("Jolly beyond 16 bits", replaced(",7,", ",99999,"));
    // The accepted rows use colours 1 to 6; 0 and 7 fall outside.
    invalid("colour 0", replaced(",7,", ",,0"));
    invalid("colour 7", replaced(",7,", ",,7"));
    // kLine already has Jolly 7; appending 3 fills the colour as well.
    invalid("both Jolly and colour", kLine + "3");
    // A colour record cut before its colour leaves both fields empty.
    invalid("neither Jolly nor colour (a torn colour record)", replaced(",7,", ",,"));
}

// parseRecord takes a line without its break and gives nothing for an invalid one; the record is
// compared field by field only for valid rows.
void HistoryFileTest::shouldParseARecordByTheFormat()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(HistoryRecord, expected);
    const std::optional<HistoryRecord> parsed = parseRecord(line);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, expected);
}

// Each row gives the exact line formatRecord must write, CR LF included, and the mode that reading
// it back yields.
void HistoryFileTest::shouldFormatARecordAndReadItBack_data()
{
    QTest::addColumn<HistoryRecord>("record");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Mode>("modeRead");

    QTest::newRow("Jolly") << record("2026-12-13T15:30:00+01:00", Mode::NoConditions, 1, {3, 8, 15, 22, 30, 49}, 7)
                           << kLine + "\r\n" << Mode::NoConditions;
    QTest::newRow("colour") << record("2026-12-13T15:30:00Z", Mode::OnlyOdd, 2, {1, 3, 5, 7, 9, 11}, {}, 4)
                            << QByteArray("2026-12-13T15:30:00Z,OnlyOdd,2,1,3,5,7,9,11,,4\r\n") << Mode::OnlyOdd;
    // Mode::None has no name in the file and is written as NoConditions, so reading back gives
    // NoConditions.
    QTest::newRow("no mode is kept as NoConditions")
        << record("2026-12-13T15:30:00-05:00", Mode::None, 1, {-5, -3, 0, 2, 4, 6}, {}, 5)
        << QByteArray("2026-12-13T15:30:00-05:00,NoConditions,1,-5,-3,0,2,4,6,,5\r\n") << Mode::NoConditions;
    // Two shown: four empty slots follow, then Jolly 90 and the empty colour.
    QTest::newRow("two shown") << record("2026-12-13T15:30:00Z", Mode::NoConditions, 1, {17, 88}, 90, 0, 2)
                               << QByteArray("2026-12-13T15:30:00Z,NoConditions,1,17,88,,,,,90,\r\n")
                               << Mode::NoConditions;
    QTest::newRow("four shown, colour") << record("2026-12-13T15:30:00Z", Mode::OnlyEven, 2, {2, 4, 6, 8}, {}, 3, 4)
                                        << QByteArray("2026-12-13T15:30:00Z,OnlyEven,2,2,4,6,8,,,,3\r\n")
                                        << Mode::OnlyEven;
    // leftOut 7 adds a twelfth field after the colour.
    QTest::newRow("numbers left out") << record("2026-12-13T15:30:00Z", Mode::OnlyEven, 1, {2, 4}, 8, 0, 2, 7)
                                      << QByteArray("2026-12-13T15:30:00Z,OnlyEven,1,2,4,,,,,8,,7\r\n")
                                      << Mode::OnlyEven;
    // The remaining modes round-trip by name, with Jolly 1 lying below all the even numbers.
    for (const Mode mode : {Mode::MustContain, Mode::ByName, Mode::OnlyEven}) {
        QTest::addRow("mode %s", historyModeName(mode).constData())
            << record("2026-12-13T15:30:00Z", mode, 2, {2, 4, 6, 8, 10, 12}, 1)
            << "2026-12-13T15:30:00Z," + historyModeName(mode) + ",2,2,4,6,8,10,12,1,\r\n" << mode;
    }
}

void HistoryFileTest::shouldFormatARecordAndReadItBack()
{
    QFETCH(HistoryRecord, record);
    QFETCH(QByteArray, line);
    QFETCH(Mode, modeRead);
    // The exact bytes first, then the same line without its CR LF parsed back.
    QCOMPARE(formatRecord(record), line);
    // Only the mode may differ on the way back, as it does for Mode::None.
    HistoryRecord expected = record;
    expected.mode = modeRead;
    const std::optional<HistoryRecord> parsed = parseRecord(line.chopped(2));
    QVERIFY(parsed);
    QCOMPARE(*parsed, expected);
}

void HistoryFileTest::shouldReadAndCheckAFileMixingCounts()
{
    // Six numbers as older versions wrote them, then series of three and one.
    const QByteArray file = historyHeader() + kLine + "\r\n"
                            + "2026-12-14T09:00:00+01:00,NoConditions,2,3,15,49,,,,7,\r\n"
                            + "2026-12-14T09:01:00+01:00,OnlyEven,1,42,,,,,,,5\r\n";
    // parseHistory reads the text in memory; the header line is not counted as skipped.
    const HistoryRead read = parseHistory(file);
    QCOMPARE(read.skipped, 0);
    QCOMPARE(read.records.size(), 3);
    QCOMPARE(read.records[0].shown, 6);
    QCOMPARE(read.records[1].shown, 3);
    QCOMPARE(read.records[2].shown, 1);
    // Matches among the numbers each series showed; 22 and 30 are drawn but
    // only the six-number series showed them.
    const QList<TicketMatch> matches = checkTickets(read.records, {{3, 15, 22, 30, 41, 42}, 7});
    QCOMPARE(matches[0].text(), QStringLiteral("4+1"));
    QCOMPARE(matches[1].text(), QStringLiteral("2+1"));
    QCOMPARE(matches[2].text(), QStringLiteral("1"));
    // With 3 as the bound, only the first series, at four matches, is counted.
    QCOMPARE(seriesWithMatches(matches, 3), 1);
}

void HistoryFileTest::shouldReadOldAndNewRecordsMixed()
{
    // An old file under the old header, appended to by a draw that left
    // numbers out and by one that did not: each reads as written, and the
    // record without a list is the very line an older version writes.
    QVERIFY(QFile::copy(QStringLiteral(DRAWLARK_TEST_DATA "/history-before-left-out.csv"), m_path));
    // QFile::copy keeps the source's permissions, so the copy is made writable by its owner before
    // anything is appended.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    // Every record of that file reads with leftOut 0 and nothing is skipped.
    const HistoryRead before = readHistory(m_path);
    QCOMPARE(before.failure, QString());
    QCOMPARE(before.skipped, 0);
    QCOMPARE(before.records.size(), 4);
    for (const HistoryRecord &old : before.records)
        QCOMPARE(old.leftOut, 0);

    // Both records of this pair get 20 left out, so each takes the twelfth field.
    HistoryPair withList = numberedPair(10);
    withList[0].leftOut = withList[1].leftOut = 20;
    const HistoryPair without = numberedPair(12);
    HistoryFile file(m_path);
    QCOMPARE(file.append(withList), QString());
    QCOMPARE(file.append(without), QString());

    QFile raw(m_path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray data = raw.readAll();
    QVERIFY(data.startsWith(historyHeader()));
    // The pair without a count ends the file byte for byte as formatRecord writes it.
    QVERIFY(data.endsWith(formatRecord(without[0]) + formatRecord(without[1])));
    // Ten commas, eleven fields, without a count; eleven commas with one.
    QCOMPARE(formatRecord(without[0]).count(','), 10);
    QCOMPARE(formatRecord(withList[0]).count(','), 11);

    // A series with extras takes fourteen fields, two more than an older
    // copy reads, which skips it as no record and keeps it as it stands.
    HistoryPair stars = numberedPair(14);
    // Five shown with the sixth slot zeroed, no Jolly or colour, and extras 2 and 11.
    for (HistoryRecord &record : stars) {
        record.shown = 5;
        record.numbers[5] = 0;
        record.jolly.reset();
        record.colour = 0;
        record.extras = {2, 11};
        record.extraCount = 2;
    }
    // Thirteen commas: fourteen fields.
    QCOMPARE(formatRecord(stars[0]).count(','), 13);
    QCOMPARE(file.append(stars), QString());
    const HistoryRead withStars = readHistory(m_path);
    QCOMPARE(withStars.skipped, 0);
    // Four records from the copied file and four appended come first, so the starred pair sits at
    // indices 8 and 9.
    QCOMPARE(withStars.records.mid(8), (QList<HistoryRecord>{stars[0], stars[1]}));

    const HistoryRead after = readHistory(m_path);
    QCOMPARE(after.skipped, 0);
    // The copied records and the two pairs still read back unchanged and in order after the extras
    // were appended.
    QCOMPARE(after.records.mid(0, 4), before.records);
    QCOMPARE(after.records.mid(4, 4), (QList<HistoryRecord>{withList[0], withList[1], without[0], without[1]}));
}

void HistoryFileTest::shouldStampTheTimeWithItsOffset_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("stamp");
    const QDate date(2026, 7, 1);
    // 250 ms on the clock, which the stamp drops: it keeps whole seconds.
    const QTime time(12, 0, 5, 250);
    // UTC is written as +00:00, not Z.
    QTest::newRow("UTC") << QDateTime(date, time, Qt::UTC) << "2026-07-01T12:00:05+00:00";
    QTest::newRow("summer time") << QDateTime(date, time, QTimeZone("Europe/Rome")) << "2026-07-01T12:00:05+02:00";
    // A fixed offset of -12,600 seconds gives -03:30.
    QTest::newRow("half an hour west") << QDateTime(date, time, QTimeZone(-(3 * 3600 + 1800)))
                                       << "2026-07-01T12:00:05-03:30";
    // Local time shows as the same clock time with the offset the system gives it.
    const QDateTime local(date, time, Qt::LocalTime);
    // The expected offset comes from the system, so the row holds in any zone; -12,600 seconds
    // would give 12:00:05-03:30, the sign chosen first and hours and minutes taken from the
    // absolute value.
    const int offset = local.offsetFromUtc();
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    QTest::newRow("local time") << local
                                << QStringLiteral("2026-07-01T12:00:05")
                                       + sign + QTime(0, 0).addSecs(qAbs(offset)).toString(u"HH:mm");
}

void HistoryFileTest::shouldStampTheTimeWithItsOffset()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, stamp);
    // Each stamp must also be accepted as the time of a record.
    QCOMPARE(historyTimeStamp(when), stamp);
    HistoryRecord made = numbered(0);
    made.drawnAt = historyTimeStamp(when);
    QVERIFY(parseRecord(formatRecord(made).chopped(2)));
}

void HistoryFileTest::shouldReadTheLinesOfAHistory_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("fromMiddle");
    QTest::addColumn<QList<int>>("records"); // the numbered() records read, in order
    QTest::addColumn<int>("skipped");

    // three holds the header and records 0 to 2 with CR LF; lf is the same text with bare LF
    // breaks.
    const QByteArray three = historyOf(3);
    QByteArray lf = three;
    lf.replace("\r\n", "\n");
    const QByteArray one = formatRecord(numbered(1));
    // Empty text reads as no records with nothing skipped, and so does a lone header.
    QTest::newRow("empty") << QByteArray() << false << QList<int>{} << 0;
    QTest::newRow("header alone") << historyHeader() << false << QList<int>{} << 0;
    QTest::newRow("CR LF") << three << false << QList<int>{0, 1, 2} << 0;
    QTest::newRow("LF") << lf << false << QList<int>{0, 1, 2} << 0;
    // The header is optional.
    QTest::newRow("without a header") << three.mid(historyHeader().size()) << false << QList<int>{0, 1, 2} << 0;
    // A last line without its break is skipped even when its text is a whole record, as a writer
    // may have stopped there.
    QTest::newRow("torn last line") << three + one.chopped(2) << false << QList<int>{0, 1, 2} << 1;
    QTest::newRow("torn after its CR") << three + one.chopped(1) << false << QList<int>{0, 1, 2} << 1;
    // A torn header is skipped like any other line that is no record.
    QTest::newRow("torn header") << historyHeader().left(10) << false << QList<int>{} << 1;
    // "garbage" and the empty line after it are two skipped lines; reading goes on to the record
    // after them.
    QTest::newRow("garbage between") << historyOf(1) + "garbage\r\n\r\n" + one << false << QList<int>{0, 1} << 2;
    QTest::newRow("NUL bytes") << historyOf(1) + QByteArray(40, '\0') + "\n" + one << false << QList<int>{0, 1} << 1;
    // A 1 MiB line of commas is one skipped line, not a failure.
    QTest::newRow("1 MB line") << historyOf(1) + QByteArray(1 << 20, ',') + "\r\n" + one << false << QList<int>{0, 1}
                               << 1;
    // A quoted line break splits the record into two lines, neither a record, so record 1 is lost
    // and two lines are skipped.
    QTest::newRow("record with a quoted line break")
        << historyOf(1) + one.left(5) + "\"\r\n\"" + one.mid(5) << false << QList<int>{0} << 2;
    // A bare CR does not end a line: it joins record 1's text and the next copy into one line that
    // is no record.
    QTest::newRow("bare CR inside a line") << historyOf(1) + one.chopped(2) + "\r" + one << false << QList<int>{0}
                                           << 1;
    // Read from the middle, the first line, which may be cut, is dropped without counting as
    // skipped; starting 20 bytes in drops only the rest of the header.
    QTest::newRow("from the middle: the first line dropped")
        << three.mid(20) << true << QList<int>{0, 1, 2} << 0;
    // Starting five bytes into record 0 drops it.
    QTest::newRow("from the middle of a record") << three.mid(historyHeader().size() + 5) << true << QList<int>{1, 2}
                                                 << 0;
    // With no line break the whole text is that first line, so nothing is read and nothing
    // skipped.
    QTest::newRow("from the middle without a break") << QByteArray(100, 'x') << true << QList<int>{} << 0;
    // A header again mid-file is passed over without counting as skipped, and the record after it
    // still reads.
    QTest::newRow("a second header") << three + historyHeader() + one << false << QList<int>{0, 1, 2, 1} << 0;
}

void HistoryFileTest::shouldReadTheLinesOfAHistory()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, fromMiddle);
    QFETCH(QList<int>, records);
    QFETCH(int, skipped);
    // olderNotRead must echo fromMiddle, and text in memory never fails.
    const HistoryRead read = parseHistory(data, fromMiddle);
    QList<HistoryRecord> expected;
    for (const int i : records)
        expected << numbered(i);
    QCOMPARE(read.records, expected);
    QCOMPARE(read.skipped, skipped);
    QCOMPARE(read.olderNotRead, fromMiddle);
    QCOMPARE(read.failure, QString());
}

void HistoryFileTest::shouldKeepTheNewestRecordsOnly()
{
    // Five records over the limit, then a torn tail.
    const HistoryRead read = parseHistory(historyOf(kHistoryLimit + 5) + "torn");
    QCOMPARE(read.records.size(), kHistoryLimit);
    // The oldest five go, keeping records 5 to kHistoryLimit + 4, and the torn tail still counts
    // as skipped.
    QCOMPARE(read.records.first(), numbered(5));
    QCOMPARE(read.records.last(), numbered(kHistoryLimit + 4));
    QCOMPARE(read.skipped, 1);
}

void HistoryFileTest::shouldReadOnlyRegularFilesAndTheirEnd_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<bool>("olderNotRead");
    QTest::addColumn<QString>("failure");

    const QString none;
    QTest::newRow("missing") << "missing" << 0 << 0 << false << none;
    // A folder, a FIFO and a device give no records and the texts of EISDIR, ESPIPE and ENODEV; a
    // missing file gives no error at all.
    QTest::newRow("a folder") << "folder" << 0 << 0 << false << QString::fromLocal8Bit(strerror(EISDIR));
    QTest::newRow("a FIFO") << "fifo" << 0 << 0 << false << QString::fromLocal8Bit(strerror(ESPIPE));
    QTest::newRow("/dev/zero") << "/dev/zero" << 0 << 0 << false << QString::fromLocal8Bit(strerror(ENODEV));
    QTest::newRow("garbage") << "garbage" << 0 << 1 << false << none;
    QTest::newRow("NUL bytes then records") << "nul" << 3 << 1 << false << none;
    // olderNotRead: only the end of these files is read, so the long line or the older records
    // before it are neither read nor counted as skipped.
    QTest::newRow("a 50 MB line then records") << "long line" << 3 << 0 << true << none;
    QTest::newRow("100 MB of records") << "large" << kHistoryLimit << 0 << true << none;
    // Chopping seven bytes tears record 2, which counts as skipped.
    QTest::newRow("cut inside a record") << "cut" << 2 << 1 << false << none;
}

void HistoryFileTest::shouldReadOnlyRegularFilesAndTheirEnd()
{
    QFETCH(QString, kind);
    QFETCH(int, records);
    QFETCH(int, skipped);
    QFETCH(bool, olderNotRead);
    QFETCH(QString, failure);

    QString path = m_path;
    // missing: nothing is made and m_path stays absent.
    if (kind == u"missing") {
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(m_path));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    } else if (kind.startsWith(u'/')) {
        path = kind;
    } else if (kind == u"garbage") {
        // Line breaks in the random bytes are replaced, so they form one line, skipped once.
        writeFile(m_path, randomBytes(4096, 7).replace('\n', 'x'));
    } else if (kind == u"nul") {
        // 1000 NUL bytes on one line before a whole history.
        writeFile(m_path, QByteArray(1000, '\0') + "\n" + historyOf(3));
    } else if (kind == u"cut") {
        writeFile(m_path, historyOf(3).chopped(7));
    } else {
        // A sparse start: a long line of NUL bytes, or a file of records
        // whose first 100 MB hold nothing.
        const qint64 start = kind == u"large" ? 100 << 20 : 50 << 20;
        // Every numbered record line is longer than 50 bytes, so kHistoryReadLimit / 50 records
        // fill more than the part the reader reads.
        const QByteArray tail = kind == u"large" ? "\n" + historyOf(kHistoryReadLimit / 50) : "\n" + historyOf(3);
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(start));
        QVERIFY(file.seek(start));
        QCOMPARE(file.write(tail), tail.size());
    }

    QElapsedTimer timer;
    // Timed because a FIFO without a writer could hold an open or a read indefinitely.
    timer.start();
    const HistoryRead read = readHistory(path);
    QVERIFY2(timer.elapsed() < 5000, "the reader waited"); // a FIFO without a writer must not block
    QCOMPARE(read.records.size(), records);
    QCOMPARE(read.skipped, skipped);
    QCOMPARE(read.olderNotRead, olderNotRead);
    QCOMPARE(read.failure, failure);
    // The newest record read: record 1 for the torn file, the last of the tail for large, record 2
    // for the others.
    if (!read.records.isEmpty())
        QCOMPARE(read.records.last(), numbered(kind == u"cut" ? 1 : kind == u"large" ? kHistoryReadLimit / 50 - 1 : 2));
}

void HistoryFileTest::shouldAppendBothRecordsAfterTheHeader()
{
    // The first append on a missing file writes the header, later ones only records.
    HistoryFile history(m_path);
    QCOMPARE(history.append(numberedPair(0)), QString());
    QCOMPARE(history.append(numberedPair(2)), QString());
    QCOMPARE(readFile(m_path), historyOf(4));
    QCOMPARE(readHistory(m_path).records.size(), 4);
}

void HistoryFileTest::shouldStartANewLineAfterATornOne_data()
{
    QTest::addColumn<QByteArray>("torn");      // the last line, as a writer left it
    QTest::addColumn<QByteArray>("lineBreak"); // what the append writes first
    QTest::addColumn<bool>("isRecord");        // whether the torn line then reads as a record

    // Record 2, torn in four ways, follows records 0 and 1.
    const QByteArray line = formatRecord(numbered(2));
    QTest::newRow("whole") << line << QByteArray() << true;
    // Cut before CR LF: the append writes CR LF first, and the line then reads as record 2.
    QTest::newRow("cut before its CR LF") << line.chopped(2) << QByteArray("\r\n") << true;
    // Cut after its CR: only LF is added to finish the break.
    QTest::newRow("cut between its CR and LF") << line.chopped(1) << QByteArray("\n") << true;
    // Cut mid-line: a full break ends it, and it is then skipped as no record.
    QTest::newRow("cut mid-line") << line.left(30) << QByteArray("\r\n") << false;
    // chopped(3) loses the empty colour field with the break, leaving ten fields: no record.
    QTest::newRow("cut inside its last field") << line.chopped(3) << QByteArray("\r\n") << false;
}

void HistoryFileTest::shouldStartANewLineAfterATornOne()
{
    QFETCH(QByteArray, torn);
    QFETCH(QByteArray, lineBreak);
    QFETCH(bool, isRecord);
    // The old bytes are never changed; only the needed break and then the new pair go after them.
    const QByteArray old = historyOf(2) + torn;
    writeFile(m_path, old);
    QCOMPARE(HistoryFile(m_path).append(numberedPair(3)), QString());
    QCOMPARE(readFile(m_path), old + lineBreak + formatRecord(numbered(3)) + formatRecord(numbered(4)));
    const HistoryRead read = readHistory(m_path);
    // Five records when the torn line reads as record 2, else four and one skipped.
    QCOMPARE(read.records.size(), isRecord ? 5 : 4);
    QCOMPARE(read.skipped, isRecord ? 0 : 1);
    QCOMPARE(read.records.last(), numbered(4));
}

void HistoryFileTest::shouldDoNothingWithoutTheFolder()
{
    // With no config folder the append makes nothing, neither the folder, the file nor a lock, and
    // reports no failure.
    const QString path = m_dir->filePath(QStringLiteral("config/history.csv"));
    QCOMPARE(HistoryFile(path).append(numberedPair(0)), QString());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));
    QCOMPARE(filesIn(m_dir->path()), QStringList());

    // The folder is there, but its history is a link into one that is not:
    // the append says so and makes nothing.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config")));
    // A dangling relative link whose target folder does not exist.
    QVERIFY(makeLink(QStringLiteral("../missing/history.csv"), path));
    // Now the append reports ENOENT, leaves the link as it is and does not make the missing
    // folder.
    QCOMPARE(HistoryFile(path).append(numberedPair(0)), QString::fromLocal8Bit(strerror(ENOENT)));
    QCOMPARE(filesIn(m_dir->filePath(QStringLiteral("config"))), QStringList{QStringLiteral("history.csv")});
    QCOMPARE(linkText(path), QStringLiteral("../missing/history.csv"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
}

void HistoryFileTest::shouldGiveUpWhileAnotherHoldsTheLock()
{
    writeFile(m_path, historyOf(2));
    // The lock beside the history is held with flock on a descriptor of this very process; flock
    // locks belong to the open file, so the history's own descriptor still conflicts with it.
    const int lock = ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
    QVERIFY(lock >= 0);
    QCOMPARE(::flock(lock, LOCK_EX), 0);
    QElapsedTimer timer;
    timer.start();
    HistoryFile history(m_path);
    // Each call waits kHistoryLockWaitMs for the lock, then gives up with the text of EWOULDBLOCK.
    QCOMPARE(history.append(numberedPair(2)), QString::fromLocal8Bit(strerror(EWOULDBLOCK)));
    QCOMPARE(history.clear(), QString::fromLocal8Bit(strerror(EWOULDBLOCK)));
    // Two waits: at least twice the wait, with 100 ms of slack below and 3 s above.
    QVERIFY(timer.elapsed() >= 2 * kHistoryLockWaitMs - 100);
    QVERIFY(timer.elapsed() < 2 * kHistoryLockWaitMs + 3000);
    // Neither call touched the file.
    QCOMPARE(readFile(m_path), historyOf(2));
    ::close(lock);
    // Once the lock is free, the same object appends.
    QCOMPARE(history.append(numberedPair(2)), QString());
    QCOMPARE(readFile(m_path), historyOf(4));
}

void HistoryFileTest::shouldNeverInterleaveTwoProcesses()
{
    // Each child appends its own records as fast as it can; the records of
    // a child are told apart by their seconds (child * 1000 + i).
    constexpr int kChildren = 4, kPairs = 150;
    QList<pid_t> children;
    // Children append concurrently, each with its own HistoryFile, and leave through _exit so the
    // test framework's teardown does not run in the child.
    for (int child = 0; child < kChildren; ++child) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            HistoryFile history(m_path);
            // ok turns false after any failed append, while later appends still run.
            bool ok = true;
            for (int i = 0; i < kPairs; ++i)
                ok = history.append(numberedPair(child * 1000 + 2 * i)).isEmpty() && ok;
            ::_exit(ok ? 0 : 1);
        }
        children << pid;
    }
    for (const pid_t pid : children) {
        // Every child must end normally with 0, meaning all 150 of its appends succeeded.
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QByteArray bytes = readFile(m_path);
    QVERIFY(bytes.startsWith(historyHeader()));
    // A single header: no two processes both found an empty file and wrote one.
    QCOMPARE(bytes.count(historyHeader()), 1);
    const HistoryRead read = parseHistory(bytes);
    QCOMPARE(read.skipped, 0);
    // 4 × 150 pairs of 2 records: 1,200 records, none torn.
    QCOMPARE(read.records.size(), kChildren * kPairs * 2);
    // Each child's records in its order, and both of a pair side by side.
    QList<int> next(kChildren, 0);
    // Steps over pairs; the child comes from the seconds since record 0 divided by 1000, as a
    // child's offsets stay below 1000 (at most 2 × 149 + 1 = 299).
    for (qsizetype i = 0; i < read.records.size(); i += 2) {
        const QDateTime start = QDateTime::fromString(numbered(0).drawnAt, Qt::ISODate);
        const int child = int(start.secsTo(QDateTime::fromString(read.records[i].drawnAt, Qt::ISODate))) / 1000;
        // next[child] is the index that child appended next, so its pairs must appear in order and
        // each pair side by side.
        QCOMPARE(read.records[i], numbered(child * 1000 + next[child]));
        QCOMPARE(read.records[i + 1], numbered(child * 1000 + next[child] + 1));
        next[child] += 2;
    }
}

void HistoryFileTest::shouldKeepTheOldFileWhenAppendingFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Nine ways the append fails, each with the error text it must report.
    QTest::newRow("a FIFO in the file's place") << "fifo" << QString::fromLocal8Bit(strerror(ENXIO));
    QTest::newRow("a folder in the file's place") << "folder" << QString::fromLocal8Bit(strerror(EISDIR));
    QTest::newRow("a link to /dev/null") << "device" << QString::fromLocal8Bit(strerror(ENODEV));
    QTest::newRow("read-only folder") << "read-only" << QString::fromLocal8Bit(strerror(EACCES));
    QTest::newRow("the write fails") << "write file" << QString::fromLocal8Bit(strerror(EIO));
    QTest::newRow("the sync fails") << "sync file" << QString::fromLocal8Bit(strerror(EIO));
    // new: there is no file yet and the first write to it fails; no file may be left behind.
    QTest::newRow("a new file's write fails") << "new" << QString::fromLocal8Bit(strerror(EIO));
    QTest::newRow("disk full") << "full" << QString::fromLocal8Bit(strerror(ENOSPC));
    QTest::newRow("read-only file system") << "read-only mount" << QString::fromLocal8Bit(strerror(EROFS));
}

void HistoryFileTest::shouldKeepTheOldFileWhenAppendingFails()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // The history lives in its own config folder, so permission changes and mounts touch only it.
    const QString folder = m_dir->filePath(QStringLiteral("config"));
    const QString path = folder + QStringLiteral("/history.csv");
    QVERIFY(QDir().mkpath(folder));
    // A history that ends 50 bytes before the end of a memory page: on a full
    // tmpfs (which counts whole pages) the append is cut off after them.
    QByteArray old;
    if (fault == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (fault == u"folder")
        QVERIFY(QDir().mkpath(path));
    else if (fault == u"device")
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else if (fault != u"new") {
        // 200 records and a torn last line, so the old file has a line the append must not
        // disturb.
        old = historyOf(200) + "torn";
        // Pads old with x to 50 bytes short of a 4096-byte boundary: 10,000 bytes would round up
        // to 12,288 and take 2,238 x, ending at 12,238. The x bytes lengthen the torn last line.
        old += QByteArray((old.size() / 4096 + 1) * 4096 - 50 - old.size(), 'x');
    }
    // Only the full and read-only mount rows need the mount; it goes over the config folder before
    // the old file is written, so that file lives on it.
    if ((fault.contains(u"mount") || fault == u"full") && !m_mount.mount(folder, 64))
        QSKIP("cannot mount a file system here (needs root)");
    if (!old.isEmpty())
        writeFile(path, old);
    if (fault == u"full") {
        QVERIFY(m_mount.fill(4096));
    } else if (fault == u"read-only mount") {
        QVERIFY(m_mount.remountReadOnly());
    } else if (fault == u"read-only") {
        // Owner read and search only: nothing new, such as the lock beside the file, can be made
        // in the folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    QString failure;
    {
        const PermissionsBindRoot bound;
        // write and sync rows fail the named call, new fails the first write to the file, and
        // other rows trace with an empty name, which matches no call.
        const CallTracer tracer(fault.startsWith(u"write") || fault.startsWith(u"sync") ? fault
                                : fault == u"new"                                    ? QStringLiteral("write file")
                                                                                     : QString());
        // The block scope ends the tracer, restoring the system calls before any check.
        failure = HistoryFile(path).append(numberedPair(500));
    }
    // Write permission comes back before any check, since a failing QCOMPARE returns at once and
    // the folder must stay removable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(failure, reason);
    // A file that never existed must not appear; a FIFO, folder or device link in the file's place
    // must stay and still be no plain file; any other fault leaves the old bytes exactly.
    if (fault == u"new")
        QVERIFY(!QFileInfo::exists(path));
    else if (fault == u"fifo" || fault == u"folder" || fault == u"device")
        QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
    else
        QCOMPARE(readFile(path), old);
    // No leftover copy whose name holds .history remains in the folder.
    QVERIFY(!filesIn(folder).join(u' ').contains(u".history"));
}

void HistoryFileTest::shouldTrimToTheNewestRecords_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after"); // records after one append
    QTest::addColumn<bool>("withGarbage");
    // before = T − 2: the pair brings the count to kHistoryTrimAbove, which is not above it, so
    // nothing is trimmed.
    QTest::newRow("below the bound: nothing trimmed") << kHistoryTrimAbove - 2 << kHistoryTrimAbove << false;
    // before = T − 1: the pair makes T + 1, past the bound, and the file is cut to kHistoryLimit
    // records.
    QTest::newRow("past the bound") << kHistoryTrimAbove - 1 << kHistoryLimit << false;
    QTest::newRow("far past, with a line that is no record") << kHistoryTrimAbove + 5000 << kHistoryLimit << true;
}

void HistoryFileTest::shouldTrimToTheNewestRecords()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, withGarbage);
    // All records but the newest three, then those three, with a line that is no record between
    // them in the last row; before records in all.
    QByteArray old = historyOf(before - 3);
    const QByteArray newest = historyOf(3, before - 3).mid(historyHeader().size());
    old += withGarbage ? "no record\r\n" + newest : newest;
    writeFile(m_path, old);
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(m_path, permissions));

    // The pair numbered before and before + 1.
    QCOMPARE(HistoryFile(m_path).append(numberedPair(before)), QString());
    const QByteArray appended = formatRecord(numbered(before)) + formatRecord(numbered(before + 1));
    if (after != kHistoryLimit) {
        QCOMPARE(readFile(m_path), old + appended);
        return;
    }
    // Kept: records before + 2 − kHistoryLimit to before − 4, then the stray line where it stood,
    // the newest three and the pair, so kHistoryLimit − 5 + 3 + 2 = kHistoryLimit records. The
    // stray line is not counted, yet kept among the kept records.
    QByteArray kept = historyOf(kHistoryLimit - 5, before + 2 - kHistoryLimit);
    kept += withGarbage ? "no record\r\n" + newest : newest;
    QCOMPARE(readFile(m_path), kept + appended);
    // ReadUser and WriteUser reflect the running user and are masked out; the owner and group bits
    // of the old file stay on the trimmed one.
    QCOMPARE(QFile::permissions(m_path) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), permissions);
    // Only the history and its lock remain: no dot copy.
    QCOMPARE(filesIn(m_dir->path()), (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock")}));
}

void HistoryFileTest::shouldTakeNoPartOfALongLineForARecord_data()
{
    QTest::addColumn<bool>("fromTheEnd");
    QTest::newRow("256 KiB from the start") << false;
    QTest::newRow("256 KiB from the end") << true;
}

void HistoryFileTest::shouldTakeNoPartOfALongLineForARecord()
{
    // The file is read a chunk of 256 KiB at a time: a long line that a chunk
    // cuts just before the text of a record (here numbered(0)) looks like that
    // record in the chunk. With it, the file would hold one record too many
    // and be trimmed.
    QFETCH(bool, fromTheEnd);
    constexpr int kChunk = 256 * 1024;
    // kHistoryLimit real records numbered from 1, a count the trim must see as it is.
    const QByteArray records = historyOf(kHistoryLimit, 1).mid(historyHeader().size());
    QByteArray old = historyHeader();
    if (!fromTheEnd) {
        // x bytes fill the first chunk to exactly 256 KiB with no break, so record 0's text starts
        // the next chunk while belonging to the x line.
        old += QByteArray(kChunk - old.size(), 'x') + formatRecord(numbered(0)) + records;
    } else {
        // The last 256 KiB: the record's text, later records, and a line that
        // is no record to make up the size.
        const qsizetype split = records.indexOf("\r\n", records.size() - 200 * 1024) + 2;
        QByteArray last = formatRecord(numbered(0)) + records.mid(split);
        // A y line pads last to exactly 256 KiB: its own size plus the y bytes plus CR LF.
        last += QByteArray(kChunk - last.size() - 2, 'y') + "\r\n";
        // 1000 x bytes without a break join record 0's text onto their line.
        old += records.left(split) + QByteArray(1000, 'x') + last;
        // The last 256 KiB begin exactly at record 0's text.
        QCOMPARE(old.size() - old.lastIndexOf(formatRecord(numbered(0))), kChunk);
    }
    writeFile(m_path, old);
    // trim() on kHistoryLimit records has nothing to cut; taking record 0 for a record would make
    // one too many and cut one.
    QCOMPARE(HistoryFile(m_path).trim(), QString());
    QCOMPARE(readFile(m_path), old);
}

void HistoryFileTest::shouldCountAgainAfterAnotherProcessChangedTheFile()
{
    // The reader keeps kHistoryLimit records at most: count the lines instead.
    const auto records = [this] { return readFile(m_path).count('\n') - 1; };
    // Two below the bound, so the first append lands exactly on it.
    writeFile(m_path, historyOf(kHistoryTrimAbove - 2));
    // Two objects on one path, each keeping its own count.
    HistoryFile first(m_path), second(m_path);
    QCOMPARE(first.append(numberedPair(kHistoryTrimAbove - 2)), QString()); // at the bound: kept
    QCOMPARE(records(), kHistoryTrimAbove);
    QCOMPARE(second.append(numberedPair(kHistoryTrimAbove)), QString()); // past it: trimmed
    QCOMPARE(records(), kHistoryLimit);
    // The first one's count is out of date; it must not trim again.
    QCOMPARE(first.append(numberedPair(kHistoryTrimAbove + 2)), QString());
    // No trim: the first object saw the file had changed and counted it again, finding
    // kHistoryLimit + 2 records, which it leaves.
    QCOMPARE(records(), kHistoryLimit + 2);
    // The last record is the pair's second, T + 3.
    QCOMPARE(readHistory(m_path).records.last(), numbered(kHistoryTrimAbove + 3));
}

void HistoryFileTest::shouldCountAndTrimOnlyTheEndOfALargeFile_data()
{
    QTest::addColumn<QByteArray>("end");  // the file's last bytes, after 100 MB of older records
    QTest::addColumn<int>("records");     // records at its end: numbered 1,000,000 on
    QTest::addColumn<int>("kept");        // of them, those the trim keeps

    // Records from 1,000,000 on, told apart by their stamps from the repeated 0 to kHistoryLimit −
    // 1 before them.
    const auto records = [](int count) { return historyOf(count, 1'000'000).mid(historyHeader().size()); };
    // kHistoryLimit + 500 at the end: the trim keeps the newest kHistoryLimit − 2, so with the
    // appended pair the file holds kHistoryLimit.
    QTest::newRow("records all through") << records(kHistoryLimit + 500) << kHistoryLimit + 500 << kHistoryLimit - 2;
    // Lines that are no records fill the part the reader reads but for a few
    // records: the records before it are not counted and not kept.
    QByteArray noRecords;
    // Lines of 302 bytes (300 x and CR LF) until the part the reader reads is full.
    while (noRecords.size() < kHistoryReadLimit)
        noRecords += QByteArray(300, 'x') + "\r\n";
    // Only the last five are found, and all five stay beside the pair.
    QTest::newRow("a few records in the part read") << noRecords + records(5) << 5 << 5;
}

void HistoryFileTest::shouldCountAndTrimOnlyTheEndOfALargeFile()
{
    QFETCH(QByteArray, end);
    QFETCH(int, records);
    QFETCH(int, kept);
    writeLargeHistory(m_path, end);
    // writeLargeHistory's checks only left that helper, so a failure there ends the test here.
    if (QTest::currentTestFailed())
        return;

    HistoryFile history(m_path);
    // The bytes read are measured around the append alone.
    const qint64 before = bytesRead();
    QCOMPARE(history.append(numberedPair(2'000'000)), QString());
    const qint64 read = bytesRead() - before;
    // Empty: the trim ran without failing.
    QCOMPARE(history.takeTrimFailure(), QString());

    const QByteArray trimmed = readFile(m_path);
    // The trimmed file fits in the part the reader reads.
    QVERIFY(trimmed.size() <= kHistoryReadLimit);
    // Header, the kept records in order, then the pair: the 100 MB of older records and the x
    // lines are gone.
    QCOMPARE(trimmed, historyOf(kept, 1'000'000 + records - kept) + formatRecord(numbered(2'000'000))
                          + formatRecord(numbered(2'000'001)));
    const HistoryRead shown = readHistory(m_path);
    // Now the whole trimmed file is read.
    QVERIFY(!shown.olderNotRead);
    QCOMPARE(shown.records.size(), kept + 2);
    QCOMPARE(shown.records.last(), numbered(2'000'001));
    // The count, the trim's pass and its copy read no more than the reader
    // would, each.
    QVERIFY2(read <= 3 * kHistoryReadLimit + 65536, qPrintable(QString::number(read)));
}

void HistoryFileTest::shouldTellAFailedTrimOnceAndNotTryAgain_data()
{
    QTest::addColumn<QString>("failing");
    // Each row fails one of the trim's first three calls.
    QTest::newRow("writing the copy") << "write tmp";
    QTest::newRow("syncing the copy") << "fsync tmp";
    QTest::newRow("the rename") << "rename";
}

void HistoryFileTest::shouldTellAFailedTrimOnceAndNotTryAgain()
{
    QFETCH(QString, failing);
    // T − 1 records, so the pair makes T + 1 and starts a trim.
    const QByteArray old = historyOf(kHistoryTrimAbove - 1);
    writeFile(m_path, old);
    QByteArray appended;
    HistoryFile history(m_path);
    {
        CallTracer tracer(failing);
        QCOMPARE(history.append(numberedPair(kHistoryTrimAbove - 1)), QString()); // the draw is kept all the same
        // The failing call was reached, so the trim did run.
        QVERIFY(tracer.calls.contains(failing));
        appended += formatRecord(numbered(kHistoryTrimAbove - 1)) + formatRecord(numbered(kHistoryTrimAbove));
    }
    // The trim's failure is kept for the caller and given out once.
    QCOMPARE(history.takeTrimFailure(), QString::fromLocal8Bit(strerror(EIO)));
    QCOMPARE(history.takeTrimFailure(), QString());

    // The next appends neither trim nor count the file again.
    CallTracer tracer({});
    // The bytes read from here cover the next three appends.
    const qint64 before = bytesRead();
    // Pairs starting at T + 1, T + 3 and T + 5.
    for (int i = kHistoryTrimAbove + 1; i < kHistoryTrimAbove + 7; i += 2) {
        QCOMPARE(history.append(numberedPair(i)), QString());
        appended += formatRecord(numbered(i)) + formatRecord(numbered(i + 1));
    }
    const qint64 read = bytesRead() - before;
    const QStringList oneAppend = {"write file", "sync file"};
    // Each append is one write and one sync of the file: no copy and no rename.
    QCOMPARE(tracer.calls, oneAppend + oneAppend + oneAppend);
    // Under 4096 bytes read: the file was not counted again.
    QVERIFY2(read < 4096, qPrintable(QString::number(read)));
    QCOMPARE(history.takeTrimFailure(), QString());
    // The failed trim left the old bytes, followed by every pair.
    QCOMPARE(readFile(m_path), old + appended);
    QCOMPARE(filesIn(m_dir->path()), (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock")}));

    // Another session tries again.
    QCOMPARE(HistoryFile(m_path).append(numberedPair(kHistoryTrimAbove + 7)), QString());
    // A new object counts afresh and trims: kHistoryLimit records, the last T + 8.
    QCOMPARE(readHistory(m_path).records.size(), kHistoryLimit);
    QCOMPARE(readHistory(m_path).records.last(), numbered(kHistoryTrimAbove + 8));
}

void HistoryFileTest::shouldKeepTheOldFileWhenTrimmingOrClearingFails_data()
{
    QTest::addColumn<bool>("clearing");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("done");

    // A trim or clear calls, in order: write the dot copy, fsync it, rename it over the history,
    // fsync the folder.
    const QStringList all = {"write tmp", "fsync tmp", "rename", "fsync dir"};
    for (const bool clearing : {false, true}) {
        const char *what = clearing ? "clear" : "trim";
        QTest::addRow("%s: every call succeeds", what) << clearing << QString() << all << true;
        // A failing call ends the sequence: calls lists those made up to and including it.
        QTest::addRow("%s: writing fails", what) << clearing << all[0] << all.mid(0, 1) << false;
        QTest::addRow("%s: syncing the file fails", what) << clearing << all[1] << all.mid(0, 2) << false;
        QTest::addRow("%s: the rename fails", what) << clearing << all[2] << all.mid(0, 3) << false;
        // Once renamed, the new file stands.
        QTest::addRow("%s: syncing the folder fails", what) << clearing << all[3] << all << true;
    }
}

void HistoryFileTest::shouldKeepTheOldFileWhenTrimmingOrClearingFails()
{
    QFETCH(bool, clearing);
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    QFETCH(bool, done);
    // Three records over the limit, so a trim has three to drop.
    const QByteArray old = historyOf(kHistoryLimit + 3);
    writeFile(m_path, old);

    HistoryFile history(m_path);
    QString failure;
    QStringList traced;
    {
        CallTracer tracer(failing);
        // trim() is called on its own here, without an append before it.
        failure = clearing ? history.clear() : history.trim();
        traced = tracer.calls;
    }
    // No call after a failing one is made.
    QCOMPARE(traced, calls);
    // A failed folder sync is not reported: the done rows expect no failure.
    QCOMPARE(failure, done ? QString() : QString::fromLocal8Bit(strerror(EIO)));
    const QByteArray expected = clearing ? historyHeader() : historyOf(kHistoryLimit, 3);
    // Not done: the old file is untouched. Done: the header alone after clear, records 3 to
    // kHistoryLimit + 2 after trim.
    QCOMPARE(readFile(m_path), done ? expected : old);
    // No copy is left, even when the rename failed.
    QCOMPARE(filesIn(m_dir->path()), (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock")}));
}

void HistoryFileTest::shouldClearToTheHeaderKeepingThePermissions()
{
    writeFile(m_path, historyOf(5));
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    HistoryFile history(m_path);
    // clear leaves the header alone in the file.
    QCOMPARE(history.clear(), QString());
    QCOMPARE(readFile(m_path), historyHeader());
    // The owner and group bits survive the clear; ReadUser and WriteUser are masked as they
    // reflect the running user.
    QCOMPARE(QFile::permissions(m_path) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Appends go on after the header, as in a new file.
    QCOMPARE(history.append(numberedPair(0)), QString());
    QCOMPARE(readFile(m_path), historyOf(2));
}

void HistoryFileTest::shouldTrimAndClearTheFileALinkLeadsTo_data()
{
    QTest::addColumn<bool>("clearing");
    QTest::addColumn<QString>("link");       // what config/history.csv holds
    QTest::addColumn<bool>("configIsALink"); // config -> elsewhere/cfg, so its ../data is elsewhere/data

    for (const bool clearing : {false, true}) {
        const char *what = clearing ? "clear" : "trim";
        // A relative link from config into ../data.
        QTest::addRow("%s: a link", what) << clearing << "../data/history.csv" << false;
        // A link to second.lnk, itself a link to history.csv beside it.
        QTest::addRow("%s: a link to a link", what) << clearing << "../data/second.lnk" << false;
        // @ becomes the temporary folder's absolute path.
        QTest::addRow("%s: an absolute link", what) << clearing << "@/data/history.csv" << false;
        // config itself is a link, so ../data through it is elsewhere/data.
        QTest::addRow("%s: config/ a link, a ../ link in it", what) << clearing << "../data/history.csv" << true;
    }
}

void HistoryFileTest::shouldTrimAndClearTheFileALinkLeadsTo()
{
    QFETCH(bool, clearing);
    QFETCH(QString, link);
    QFETCH(bool, configIsALink);
    const QDir top(m_dir->path());
    // An empty data means the folders could not be made.
    const QString data = linkedLayout(top, configIsALink);
    QVERIFY(!data.isEmpty());
    const QString target = data + QStringLiteral("/history.csv");
    const QByteArray old = historyOf(kHistoryLimit + 3);
    writeFile(target, old);
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    // second.lnk holds history.csv, so it resolves within data.
    QVERIFY(makeLink(QStringLiteral("history.csv"), data + QStringLiteral("/second.lnk")));
    // Makes the absolute row's link text before the link is created and compared.
    link.replace(u'@', m_dir->path());
    const QString path = top.filePath(QStringLiteral("config/history.csv"));
    // config/history.csv is the link the history is opened by.
    QVERIFY(makeLink(link, path));

    HistoryFile history(path);
    QCOMPARE(clearing ? history.clear() : history.trim(), QString());
    // The link keeps its text: the rewrite replaced the target, not the link.
    QCOMPARE(linkText(path), link);
    QCOMPARE(readFile(target), clearing ? historyHeader() : historyOf(kHistoryLimit, 3));
    // The target keeps its owner and group bits.
    QCOMPARE(QFile::permissions(target) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), permissions);
    // The lock went beside the target and no copy was left.
    QCOMPARE(filesIn(data), (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock"),
                                         QStringLiteral("second.lnk")}));
    // config holds only the link.
    QCOMPARE(filesIn(top.filePath(QStringLiteral("config"))), QStringList{QStringLiteral("history.csv")});
    // Nothing in top/data, where a textual ../ would have led.
    if (configIsALink)
        QCOMPARE(filesIn(top.filePath(QStringLiteral("data"))), QStringList());
    // The next append goes on in the same file.
    QCOMPARE(history.append(numberedPair(0)), QString());
    // The same object still writes to the target after the rename.
    QVERIFY(readFile(target).endsWith(formatRecord(numbered(1))));
}

void HistoryFileTest::shouldAppendThroughALinkToAFileNotThereYet_data()
{
    QTest::addColumn<QString>("link");       // what config/history.csv holds
    QTest::addColumn<bool>("configIsALink"); // config -> elsewhere/cfg, so its ../data is elsewhere/data

    QTest::newRow("a link") << "../data/history.csv" << false;
    QTest::newRow("a link to a link") << "../data/second.lnk" << false;
    QTest::newRow("an absolute link") << "@/data/history.csv" << false;
    QTest::newRow("config/ a link, a ../ link in it") << "../data/history.csv" << true;
}

// The first append makes the file the link leads to, as Clear does, with its
// lock beside it; the link stays a link.
void HistoryFileTest::shouldAppendThroughALinkToAFileNotThereYet()
{
    QFETCH(QString, link);
    QFETCH(bool, configIsALink);
    const QDir top(m_dir->path());
    const QString data = linkedLayout(top, configIsALink);
    QVERIFY(!data.isEmpty());
    // second.lnk holds history.csv, which does not exist yet.
    QVERIFY(makeLink(QStringLiteral("history.csv"), data + QStringLiteral("/second.lnk")));
    link.replace(u'@', m_dir->path());
    const QString path = top.filePath(QStringLiteral("config/history.csv"));
    QVERIFY(makeLink(link, path));

    HistoryFile history(path);
    // Two appends through the link make the target with a header and all four records.
    QCOMPARE(history.append(numberedPair(0)), QString());
    QCOMPARE(history.append(numberedPair(2)), QString());
    // The link keeps its text: the file was made where it leads.
    QCOMPARE(linkText(path), link);
    const QString target = data + QStringLiteral("/history.csv");
    QCOMPARE(readFile(target), historyOf(4));
    // The lock sits beside the new file, not beside the link.
    QCOMPARE(filesIn(data), (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock"),
                                         QStringLiteral("second.lnk")}));
    QCOMPARE(filesIn(top.filePath(QStringLiteral("config"))), QStringList{QStringLiteral("history.csv")});
    if (configIsALink)
        QCOMPARE(filesIn(top.filePath(QStringLiteral("data"))), QStringList());
    // Reading through the link finds the four records.
    QCOMPARE(readHistory(path).records.size(), 4);
}

// Two folders whose history.csv lead to one file take one lock, the one beside
// that file: while it is held, neither gets in.
void HistoryFileTest::shouldShareOneLockThroughTwoLinks()
{
    const QDir top(m_dir->path());
    for (const char *folder : {"data", "one", "two"})
        QVERIFY(top.mkpath(QLatin1String(folder)));
    const QString target = top.filePath(QStringLiteral("data/history.csv"));
    writeFile(target, historyOf(2));
    const QString one = top.filePath(QStringLiteral("one/history.csv"));
    const QString two = top.filePath(QStringLiteral("two/history.csv"));
    // one holds a relative link and two an absolute one, both leading to data/history.csv.
    QVERIFY(makeLink(QStringLiteral("../data/history.csv"), one));
    QVERIFY(makeLink(target, two));

    HistoryFile first(one), second(two);
    QCOMPARE(first.append(numberedPair(2)), QString());
    // No lock beside the link: it went next to the target.
    QCOMPARE(filesIn(top.filePath(QStringLiteral("one"))), QStringList{QStringLiteral("history.csv")});
    QCOMPARE(filesIn(top.filePath(QStringLiteral("data"))),
             (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock")}));

    // Held as the first would hold it: the second waits, then gives up.
    const int lock = ::open(QFile::encodeName(target + QStringLiteral(".lock")).constData(), O_RDWR);
    // The open above has no O_CREAT, so it succeeds only because the first append made this lock
    // file.
    QVERIFY(lock >= 0);
    QCOMPARE(::flock(lock, LOCK_EX), 0);
    QElapsedTimer timer;
    timer.start();
    // The second history, through the other link, finds the same lock held.
    QCOMPARE(second.append(numberedPair(4)), QString::fromLocal8Bit(strerror(EWOULDBLOCK)));
    QCOMPARE(second.clear(), QString::fromLocal8Bit(strerror(EWOULDBLOCK)));
    QVERIFY(timer.elapsed() >= 2 * kHistoryLockWaitMs - 100);
    // Still the first's four records: the second wrote nothing.
    QCOMPARE(readFile(target), historyOf(4));
    ::close(lock);

    QCOMPARE(second.append(numberedPair(4)), QString());
    QCOMPARE(readFile(target), historyOf(6));
    // After its append, two still holds only its link, and the lock is the one in data.
    QCOMPARE(filesIn(top.filePath(QStringLiteral("two"))), QStringList{QStringLiteral("history.csv")});
    QCOMPARE(filesIn(top.filePath(QStringLiteral("data"))),
             (QStringList{QStringLiteral("history.csv"), QStringLiteral("history.csv.lock")}));
}

void HistoryFileTest::shouldKnowTheHistoryFileUnderAnyName_data()
{
    QTest::addColumn<QString>("path"); // below the working folder; @ stands for its absolute path
    QTest::addColumn<bool>("historyExists");
    QTest::addColumn<bool>("isHistory");
    QTest::addColumn<QString>("history"); // the history's own name

    // history defaults to the plain config/history.csv; the last rows name a link to it instead.
    const auto row = [](const char *name, const char *path, bool historyExists, bool isHistory,
                        const char *history = "config/history.csv") {
        QTest::newRow(name) << QString::fromLatin1(path) << historyExists << isHistory << QString::fromLatin1(history);
    };
    row("the file", "config/history.csv", true, true);
    row("its absolute path", "@/config/history.csv", true, true);
    row("with ./", "config/./history.csv", true, true);
    row("with ../", "sub/../config/history.csv", true, true);
    row("a link to it", "link.csv", true, true);
    row("a link to a link to it", "link2.csv", true, true);
    row("through a linked folder", "linked/history.csv", true, true);
    row("a ../ link in a linked folder", "jump/back.csv", true, true);
    // The lock file counts as the history, and so does a link to it.
    row("the lock file", "config/history.csv.lock", true, true);
    row("a link to the lock file", "lock.lnk", true, true);
    // A hard link is the same file under another name.
    row("a hard link to it", "hard.csv", true, true);
    row("an unrelated file", "other.csv", true, false);
    row("a new file beside it", "config/new.csv", true, false);
    row("a new file in another folder", "sub/new.csv", true, false);
    // The folder holding the history is not the history.
    row("its folder", "config", true, false);
    // With no history file yet, names leading to where it would be still count.
    row("not there yet: the file", "config/history.csv", false, true);
    row("not there yet: a link to it", "link.csv", false, true);
    row("not there yet: through a linked folder", "linked/history.csv", false, true);
    row("not there yet: a ../ link in a linked folder", "jump/back.csv", false, true);
    row("not there yet: an unrelated file", "other.csv", false, false);
    // The lock is beside the file a linked history leads to.
    row("a linked history: its file", "config/history.csv", true, true, "link.csv");
    // With the history opened as link.csv, its lock is the one beside config/history.csv, not
    // beside the link.
    row("a linked history: the lock beside its file", "config/history.csv.lock", true, true, "link.csv");
    row("a linked history: a link to that lock", "lock.lnk", true, true, "link2.csv");
    row("not there yet: a linked history's lock", "config/history.csv.lock", false, true, "link.csv");
}

void HistoryFileTest::shouldKnowTheHistoryFileUnderAnyName()
{
    QFETCH(QString, path);
    QFETCH(bool, historyExists);
    QFETCH(bool, isHistory);
    QFETCH(QString, history);
    // The relative paths below only hold while this folder is the current one.
    const WorkingFolder folder;
    QVERIFY(folder.isCurrent());
    QVERIFY(QDir().mkpath(QStringLiteral("config")) && QDir().mkpath(QStringLiteral("sub/inner")));
    if (historyExists) {
        // historyPath() must lead to config/history.csv, since the hard link right after is made
        // from it.
        writeFile(historyPath(), historyOf(1));
        QCOMPARE(::link("config/history.csv", "hard.csv"), 0);
    }
    // The lock and other.csv exist in every row, with or without the history.
    writeFile(QStringLiteral("config/history.csv.lock"), {});
    writeFile(QStringLiteral("other.csv"), historyOf(1));
    QVERIFY(makeLink(QStringLiteral("config/history.csv"), QStringLiteral("link.csv")));
    QVERIFY(makeLink(QStringLiteral("link.csv"), QStringLiteral("link2.csv")));
    QVERIFY(makeLink(QStringLiteral("config/history.csv.lock"), QStringLiteral("lock.lnk")));
    // config is reachable as linked, so linked/history.csv names the history.
    QVERIFY(makeLink(QStringLiteral("config"), QStringLiteral("linked")));
    // jump/.. is sub/, not the working folder.
    QVERIFY(makeLink(QStringLiteral("sub/inner"), QStringLiteral("jump")));
    // back.csv holds ../../config/history.csv: from sub/inner that is config/history.csv, though
    // read as jump/../../ it would point above the working folder.
    QVERIFY(makeLink(QStringLiteral("../../config/history.csv"), QStringLiteral("sub/inner/back.csv")));

    // @ becomes the working folder's absolute path before the check.
    QCOMPARE(isHistoryFile(path.replace(u'@', folder.path()), history), isHistory);
}

void HistoryFileTest::shouldExportTheTable_data()
{
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QByteArray>("csv");
    // Every row has a left_out column, empty for the first record (nothing
    // left out), 12 for the second.
    const QByteArray header = historyHeader().chopped(2) + ",left_out";
    // numbered(0) leaves nothing out, so its left_out field is empty.
    const QByteArray first = formatRecord(numbered(0)).chopped(2) + ",";
    const QByteArray second = formatRecord(numbered(1)).chopped(2) + ",12";
    QTest::newRow("no check") << QStringList() << header + "\r\n" + first + "\r\n" + second + "\r\n";
    // A matches column is added only when match texts are given, one per record.
    QTest::newRow("checked") << QStringList{"3", "5+1"}
                             << header + ",matches\r\n" + first + ",3\r\n" + second + ",5+1\r\n";
    // A field with a comma or quote is wrapped in quotes with each quote doubled; an empty match
    // is an empty field.
    QTest::newRow("a match that must be quoted") << QStringList{"a,\"b\"", ""}
                                                 << header + ",matches\r\n" + first + ",\"a,\"\"b\"\"\"\r\n" + second
                                                        + ",\r\n";
}

void HistoryFileTest::shouldExportTheTable()
{
    QFETCH(QStringList, matches);
    QFETCH(QByteArray, csv);
    HistoryRecord leftOut = numbered(1);
    leftOut.leftOut = 12;
    // exportHistory writes CR LF after every row.
    QCOMPARE(exportHistory({numbered(0), leftOut}, matches), csv);
}

// A series with stars: every row gains extra1 and extra2 after left_out,
// empty for the series without; each row has as many fields as the header.
void HistoryFileTest::shouldExportTheExtrasInColumnsOfTheirOwn()
{
    // Five shown with the sixth slot zeroed, no Jolly or colour, extras 3 and 9 and four left out.
    HistoryRecord stars = numbered(2);
    stars.shown = 5;
    stars.numbers[5] = 0;
    stars.jolly.reset();
    stars.colour = 0;
    stars.extras = {3, 9};
    stars.extraCount = 2;
    stars.leftOut = 4;
    HistoryRecord powerball = stars;
    // One extra: the second slot holds 0 but is not written, as extraCount is 1.
    powerball.extras = {26, 0};
    powerball.extraCount = 1;
    powerball.leftOut = 0;
    const QByteArray csv = exportHistory({numbered(0), stars, powerball}, {"3", "5 + 2", "0 + 1"});
    // Split on LF, each line keeps its CR.
    const QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines[0], historyHeader().chopped(2) + ",left_out,extra1,extra2,matches\r");
    // A record without extras has empty left_out, extra1 and extra2.
    QCOMPARE(lines[1], formatRecord(numbered(0)).chopped(2) + ",,,,3\r");
    // Empty Jolly and colour, left_out 4, extras 3 and 9, then the match.
    QVERIFY2(lines[2].endsWith(",,,4,3,9,5 + 2\r"), lines[2].constData());
    // No count gives an empty left_out, then 26 and an empty extra2.
    QVERIFY2(lines[3].endsWith(",,,,26,,0 + 1\r"), lines[3].constData());
    // Every row has the header's column count, with extras or without.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(lines[i].count(','), lines[0].count(','));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(HistoryFileTest)
#include "tst_historyfile.moc"
