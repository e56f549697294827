// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/savecalls.h"
#include "core/season/drawsfile.h"
#include "support/testfiles.h"

#include <QTest>

#include <memory>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The kept official draws: written and read back, what a damaged file
// gives, a failed write that keeps the old file, and adding draws to them.
class DrawsFileTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shouldReadBackWhatItWrites();
    void shouldSkipLinesThatAreNoDraws_data();
    void shouldSkipLinesThatAreNoDraws();
    void shouldRefuseWhatItCannotRead();
    void shouldKeepTheOldFileWhenAWriteFails();
    void shouldAddOnlyDrawsOfNewDays();
    void shouldLoseNothingTheFileHeldWhenDrawsAreAdded();
    void shouldKeepWhatAnotherCopyWroteMeanwhile();
    void shouldKeepDrawsBeyondTheLimitInTheFile();
    void shouldKeepTheExtrasOfADraw();
    void shouldReadOldAndNewLinesOfOneFile();
    void shouldCompleteAKeptDrawWithItsExtras();

private:
    std::unique_ptr<WorkingFolder> m_folder;
};

namespace {

SeasonDraw drawOf(const QDate &date, const QList<int> &numbers, std::optional<int> bonus = std::nullopt,
                  const QList<int> &extras = {})
{
    SeasonDraw draw;
    draw.date = date;
    draw.draw.drawn = int(numbers.size());
    std::copy(numbers.begin(), numbers.end(), draw.draw.numbers.begin());
    draw.draw.bonus = bonus;
    draw.draw.extraCount = int(extras.size());
    std::copy(extras.begin(), extras.end(), draw.draw.extras.begin());
    return draw;
}

int failingRename(const char *, const char *)
{
    errno = EACCES;
    return -1;
}

} // namespace

void DrawsFileTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
}

void DrawsFileTest::cleanup()
{
    SettingsFile::saveCalls() = SettingsFile::systemSaveCalls();
    m_folder.reset();
}

void DrawsFileTest::shouldReadBackWhatItWrites()
{
    // Six numbers in the order drawn and a bonus; five without one (a wheel
    // of Italy's Lotto); one number; numbers of a range below zero.
    const QList<SeasonDraw> draws = {drawOf({2026, 1, 3}, {44, 5, 12, 19, 23, 38}, 7),
                                     drawOf({2026, 1, 6}, {77, 12, 90, 3, 41}),
                                     drawOf({2026, 1, 8}, {9}, 1),
                                     drawOf({2026, 1, 10}, {-32768, -1, 0, 32767, 5, 6})};
    QCOMPARE(writeDraws(draws), QString());
    QCOMPARE(readFile(drawsPath()), QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                                               "2026-01-03,44,5,12,19,23,38,7\r\n"
                                               "2026-01-06,77,12,90,3,41,,\r\n"
                                               "2026-01-08,9,,,,,,1\r\n"
                                               "2026-01-10,-32768,-1,0,32767,5,6,\r\n"));
    const DrawsRead read = readDraws();
    QCOMPARE(read.failure, QString());
    QCOMPARE(read.skipped, 0);
    QVERIFY(read.draws == draws);

    // No draws: the header alone; and a missing file is no failure.
    QCOMPARE(writeDraws({}), QString());
    QCOMPARE(readFile(drawsPath()), drawsHeader());
    QVERIFY(QFile::remove(drawsPath()));
    const DrawsRead none = readDraws();
    QVERIFY(none.draws.isEmpty() && none.failure.isEmpty() && none.skipped == 0);
}

void DrawsFileTest::shouldSkipLinesThatAreNoDraws_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("too few fields") << QByteArray("2026-01-03,1,2,3,4,5,6");
    QTest::newRow("too many fields") << QByteArray("2026-01-03,1,2,3,4,5,6,7,8");
    QTest::newRow("no day of the calendar") << QByteArray("2026-02-30,1,2,3,4,5,6,7");
    QTest::newRow("another date form") << QByteArray("03/01/2026,1,2,3,4,5,6,7");
    QTest::newRow("no number") << QByteArray("2026-01-03,,,,,,,7");
    QTest::newRow("a gap among the numbers") << QByteArray("2026-01-03,1,,3,4,5,6,7");
    QTest::newRow("a number twice") << QByteArray("2026-01-03,1,2,3,4,5,1,7");
    QTest::newRow("the bonus among the numbers") << QByteArray("2026-01-03,1,2,3,4,5,6,6");
    QTest::newRow("a leading zero") << QByteArray("2026-01-03,01,2,3,4,5,6,7");
    QTest::newRow("a plus") << QByteArray("2026-01-03,+1,2,3,4,5,6,7");
    QTest::newRow("a blank") << QByteArray("2026-01-03, 1,2,3,4,5,6,7");
    QTest::newRow("beyond 16 bits") << QByteArray("2026-01-03,32768,2,3,4,5,6,7");
    QTest::newRow("a letter") << QByteArray("2026-01-03,1,2,3,4,5,6,x");
    QTest::newRow("quoted") << QByteArray("\"2026-01-03\",1,2,3,4,5,6,7");
    QTest::newRow("too long") << QByteArray("2026-01-03,1,2,3,4,5,6,7") + QByteArray(200, ' ');
    QTest::newRow("binary") << QByteArray("2026-01-03,1,2\0,3,4,5,6,7", 26);
    QTest::newRow("a second draw of a day") << QByteArray("2026-01-10,9,8,7,6,5,4,3");
    // The two fields of the extras, as only a draw with extras has them.
    QTest::newRow("extras' fields both empty") << QByteArray("2026-01-03,1,2,3,4,5,,,,");
    QTest::newRow("a second extra without a first") << QByteArray("2026-01-03,1,2,3,4,5,,,,7");
    QTest::newRow("an extra twice") << QByteArray("2026-01-03,1,2,3,4,5,,,7,7");
    QTest::newRow("an extra that is no number") << QByteArray("2026-01-03,1,2,3,4,5,,,x,7");
    QTest::newRow("an extra with a leading zero") << QByteArray("2026-01-03,1,2,3,4,5,,,07,8");
    QTest::newRow("an extra beyond 16 bits") << QByteArray("2026-01-03,1,2,3,4,5,,,7,40000");
    QTest::newRow("three extras") << QByteArray("2026-01-03,1,2,3,4,5,,,7,8,9");
    QTest::newRow("extras of a damaged draw") << QByteArray("2026-01-03,1,1,3,4,5,,,7,8");
}

// A damaged line is passed over and counted, and kept as it stands; the
// draws around it stay.
void DrawsFileTest::shouldSkipLinesThatAreNoDraws()
{
    QFETCH(QByteArray, line);
    writeFile(drawsPath(), drawsHeader() + "2026-01-10,1,2,3,4,5,6,7\r\n" + line + "\r\n2026-01-01,1,2,3,4,5,6,\n");
    const DrawsRead read = readDraws();
    QCOMPARE(read.failure, QString());
    QCOMPARE(read.skipped, 1);
    QCOMPARE(read.otherLines, QList<QByteArray>{line});
    // Oldest first, whatever the file's order.
    QCOMPARE(read.draws.size(), 2);
    QCOMPARE(read.draws[0].date, QDate(2026, 1, 1));
    QCOMPARE(read.draws[1].date, QDate(2026, 1, 10));
    QCOMPARE(read.draws[1].draw.bonus, std::optional<int>(7));
}

void DrawsFileTest::shouldRefuseWhatItCannotRead()
{
    // A folder, a pipe (which must not block) and a file beyond the limit:
    // a failure, no draws.
    QVERIFY(QDir().mkdir(drawsPath()));
    QVERIFY(!readDraws().failure.isEmpty());
    QVERIFY(QDir().rmdir(drawsPath()));
    QCOMPARE(mkfifo(QFile::encodeName(drawsPath()).constData(), 0600), 0);
    QVERIFY(!readDraws().failure.isEmpty());
    QVERIFY(QFile::remove(drawsPath()));
    QByteArray huge = drawsHeader();
    while (huge.size() <= kDrawsReadLimit)
        huge += "2026-01-10,1,2,3,4,5,6,7\r\n";
    writeFile(drawsPath(), huge);
    const DrawsRead read = readDraws();
    QVERIFY(!read.failure.isEmpty());
    QVERIFY(read.draws.isEmpty());
}

void DrawsFileTest::shouldKeepTheOldFileWhenAWriteFails()
{
    const QByteArray old = drawsHeader() + "2026-01-10,1,2,3,4,5,6,7\r\n";
    writeFile(drawsPath(), old);
    SettingsFile::saveCalls().rename = failingRename;
    const QString failure = writeDraws({drawOf({2026, 1, 3}, {1, 2, 3, 4, 5, 6})});
    QVERIFY(!failure.isEmpty());
    QCOMPARE(readFile(drawsPath()), old);
    // No temporary file left beside it.
    QCOMPARE(QDir(QStringLiteral("config")).entryList(QDir::Files), QStringList{QStringLiteral("draws.csv")});
}

void DrawsFileTest::shouldAddOnlyDrawsOfNewDays()
{
    const QList<SeasonDraw> kept = {drawOf({2026, 1, 3}, {1, 2, 3, 4, 5, 6}, 7),
                                    drawOf({2026, 1, 6}, {7, 8, 9, 10, 11, 12})};
    const QList<SeasonDraw> added = {
        drawOf({2026, 1, 8}, {1, 2, 3, 4, 5, 6}),      // 0: new
        drawOf({2026, 1, 3}, {1, 2, 3, 4, 5, 6}, 7),   // 1: kept already
        drawOf({2026, 1, 6}, {7, 8, 9, 10, 11, 13}),   // 2: another draw of a kept day
        drawOf({2026, 1, 1}, {40, 41, 42, 43, 44, 45}), // 3: new, older than all
        drawOf({2026, 1, 8}, {1, 2, 3, 4, 5, 7}),      // 4: another draw of a day just added
    };
    const DrawsMerge merge = mergeDraws(kept, added);
    QCOMPARE(merge.added, 2);
    QCOMPARE(merge.alreadyKept, 1);
    QCOMPARE(merge.conflicts, (QList<qsizetype>{2, 4}));
    QList<QDate> dates;
    for (const SeasonDraw &draw : merge.draws)
        dates << draw.date;
    QCOMPARE(dates, (QList<QDate>{{2026, 1, 1}, {2026, 1, 3}, {2026, 1, 6}, {2026, 1, 8}}));
    // The kept draw of a day stays.
    QCOMPARE(merge.draws[2].draw.numbers[5], 12);

    // The same again adds nothing.
    const DrawsMerge again = mergeDraws(merge.draws, added);
    QCOMPARE(again.added, 0);
    QVERIFY(again.draws == merge.draws);

    // Beyond the limit the oldest go, and the merge says which: a kept one
    // for a newer draw, a new one older than all.
    QList<SeasonDraw> many;
    for (int i = 0; i < kDrawsLimit; ++i)
        many << drawOf(QDate(2000, 1, 1).addDays(i), {1});
    const DrawsMerge full = mergeDraws(many, {drawOf(QDate(2000, 1, 1).addDays(kDrawsLimit), {2})});
    QCOMPARE(full.draws.size(), qsizetype(kDrawsLimit));
    QCOMPARE(full.draws.first().date, QDate(2000, 1, 2));
    QCOMPARE(full.draws.last().draw.numbers[0], 2);
    QCOMPARE(full.added, 1);
    QCOMPARE(full.newBeyondLimit, 0);
    QCOMPARE(full.keptBeyondLimit, QList<SeasonDraw>{many.first()});
    const DrawsMerge older = mergeDraws(many, {drawOf({1999, 12, 31}, {2})});
    QCOMPARE(older.added, 0);
    QCOMPARE(older.newBeyondLimit, 1);
    QVERIFY(older.keptBeyondLimit.isEmpty());
    QVERIFY(older.draws == many);
}

void DrawsFileTest::shouldLoseNothingTheFileHeldWhenDrawsAreAdded()
{
    // Lines a spreadsheet or a hand changed, a second draw of a day and a
    // blank line among the draws: an import keeps every line that is not
    // blank, the lines it cannot read as they stand.
    const QByteArray damaged = "13/12/2026,1,2,3,4,5,6,7";
    const QByteArray spare = "2026-01-03,9,8,7,6,5,4,";
    writeFile(drawsPath(), drawsHeader() + "2026-01-03,1,2,3,4,5,6,7\r\n" + damaged + "\r\n\r\n" + spare
                               + "\r\nnote: checked by hand\n");
    const DrawsKeep keep = keepDraws({drawOf({2026, 1, 6}, {10, 11, 12, 13, 14, 15})});
    QCOMPARE(keep.failure, QString());
    QVERIFY(keep.written);
    QCOMPARE(keep.merge.added, 1);
    QCOMPARE(readFile(drawsPath()), drawsHeader() + "2026-01-03,1,2,3,4,5,6,7\r\n2026-01-06,10,11,12,13,14,15,\r\n"
                                        + damaged + "\r\nnote: checked by hand\r\n" + spare + "\r\n");
    // Read again, the same draws and the same other lines.
    const DrawsRead again = readDraws();
    QCOMPARE(again.draws.size(), qsizetype(2));
    QCOMPARE(again.skipped, 3);

    // Nothing new: the file is not written.
    const QByteArray before = readFile(drawsPath());
    const DrawsKeep none = keepDraws({drawOf({2026, 1, 6}, {10, 11, 12, 13, 14, 15})});
    QVERIFY(!none.written);
    QCOMPARE(none.merge.alreadyKept, 1);
    QCOMPARE(readFile(drawsPath()), before);

    // A file it cannot read is left as it is.
    QVERIFY(QFile::remove(drawsPath()));
    QByteArray huge = drawsHeader();
    while (huge.size() <= kDrawsReadLimit)
        huge += "2026-01-10,1,2,3,4,5,6,7\r\n";
    writeFile(drawsPath(), huge);
    const DrawsKeep refused = keepDraws({drawOf({2026, 1, 6}, {1, 2})});
    QVERIFY(!refused.failure.isEmpty());
    QVERIFY(!refused.written);
    QCOMPARE(readFile(drawsPath()), huge);
}

void DrawsFileTest::shouldKeepWhatAnotherCopyWroteMeanwhile()
{
    // This copy read the file, then another one added a draw: adding draws
    // reads the file again under the lock, so both stay.
    QCOMPARE(writeDraws({drawOf({2026, 1, 3}, {1, 2, 3})}), QString());
    const DrawsRead seen = readDraws();
    QCOMPARE(writeDraws({drawOf({2026, 1, 3}, {1, 2, 3}), drawOf({2026, 1, 5}, {4, 5, 6})}), QString());
    const DrawsKeep keep = keepDraws({drawOf({2026, 1, 8}, {7, 8, 9})});
    QCOMPARE(seen.draws.size(), qsizetype(1));
    QCOMPARE(keep.merge.draws.size(), qsizetype(3));
    QCOMPARE(readDraws().draws.size(), qsizetype(3));

    // While another copy holds the lock, nothing is written and it says why.
    {
        const int fd = ::open("config/draws.csv.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        const pid_t child = fork();
        if (child == 0) {
            // The lock is the process's: another process waits for it.
            const DrawsKeep blocked = keepDraws({drawOf({2026, 1, 10}, {1})});
            _exit(blocked.failure.isEmpty() || blocked.written ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::close(fd);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    QCOMPARE(readDraws().draws.size(), qsizetype(3));
}

void DrawsFileTest::shouldKeepDrawsBeyondTheLimitInTheFile()
{
    // A file of more draws than the limit: the newest are read, the oldest
    // stay in the file, unread, and an import writes them back.
    QByteArray file = drawsHeader();
    for (int i = 0; i < kDrawsLimit + 5; ++i)
        file += formatDraw(drawOf(QDate(1950, 1, 1).addDays(i), {1, 2}));
    writeFile(drawsPath(), file);
    const DrawsRead read = readDraws();
    QCOMPARE(read.draws.size(), qsizetype(kDrawsLimit));
    QCOMPARE(read.beyondLimit, 5);
    QCOMPARE(read.skipped, 0);
    QCOMPARE(read.draws.first().date, QDate(1950, 1, 6));
    const DrawsKeep keep = keepDraws({drawOf(QDate(1950, 1, 1).addDays(kDrawsLimit + 5), {3})});
    QVERIFY(keep.written);
    QCOMPARE(keep.merge.keptBeyondLimit.size(), qsizetype(1));
    const DrawsRead again = readDraws();
    QCOMPARE(again.draws.size(), qsizetype(kDrawsLimit));
    QCOMPARE(again.beyondLimit, 6);
    QCOMPARE(again.draws.last().draw.numbers[0], 3);
    // Every draw the file held is in it still.
    const QByteArray written = readFile(drawsPath());
    for (int i = 0; i < kDrawsLimit + 5; ++i)
        QVERIFY(written.contains(formatDraw(drawOf(QDate(1950, 1, 1).addDays(i), {1, 2}))));
}

void DrawsFileTest::shouldKeepTheExtrasOfADraw()
{
    // Two stars, one of them equal to a ball (another drum); one chance
    // number; the Jolly and the SuperStar; and a draw without extras, which
    // keeps its eight fields.
    const QList<SeasonDraw> draws = {drawOf({2026, 1, 2}, {5, 38, 17, 49, 23}, {}, {12, 5}),
                                     drawOf({2026, 1, 3}, {21, 3, 44, 9, 30}, {}, {3}),
                                     drawOf({2026, 1, 6}, {4, 17, 32, 58, 71, 86}, 23, {58}),
                                     drawOf({2026, 1, 8}, {1, 2, 3, 4, 5, 6}, 7)};
    QCOMPARE(writeDraws(draws), QString());
    QCOMPARE(readFile(drawsPath()), QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                                               "2026-01-02,5,38,17,49,23,,,12,5\r\n"
                                               "2026-01-03,21,3,44,9,30,,,3,\r\n"
                                               "2026-01-06,4,17,32,58,71,86,23,58,\r\n"
                                               "2026-01-08,1,2,3,4,5,6,7\r\n"));
    const DrawsRead read = readDraws();
    QCOMPARE(read.skipped, 0);
    QVERIFY(read.draws == draws);
    // The extras are part of the draw: other stars, another draw.
    QVERIFY(!(drawOf({2026, 1, 2}, {5, 38, 17, 49, 23}, {}, {12, 6}) == draws[0]));
    QVERIFY(!(drawOf({2026, 1, 2}, {5, 38, 17, 49, 23}, {}, {5, 12}) == draws[0]));
    QVERIFY(!(drawOf({2026, 1, 2}, {5, 38, 17, 49, 23}) == draws[0]));
    // Ten fields, two more than an older copy reads: it skips such a line as
    // no draw and keeps it in the file as it stands; every other line keeps
    // the eight fields it reads.
    QCOMPARE(formatDraw(draws[0]).count(','), 9);
    QCOMPARE(formatDraw(draws[1]).count(','), 9);
    QCOMPARE(formatDraw(draws[3]).count(','), 7);
}

void DrawsFileTest::shouldReadOldAndNewLinesOfOneFile()
{
    // A file an older copy wrote, then lines with extras this one wrote
    // after it, a line of a day the older copy also kept, and a line it
    // could not read: each draw read, the second line of a day kept as it
    // stands; an import loses none of them.
    const QByteArray old = "2026-01-03,1,2,3,4,5,6,7\r\n2026-01-06,8,9,10,11,12,,\r\n";
    const QByteArray stars = "2026-01-09,5,38,17,49,23,,,2,11";
    const QByteArray sameDay = "2026-01-06,8,9,10,11,12,,,1,2";
    writeFile(drawsPath(), drawsHeader() + old + stars + "\r\n" + sameDay + "\r\nnote\r\n");
    const DrawsRead read = readDraws();
    QCOMPARE(read.draws.size(), qsizetype(3));
    QCOMPARE(read.draws[0], drawOf({2026, 1, 3}, {1, 2, 3, 4, 5, 6}, 7));
    QCOMPARE(read.draws[1], drawOf({2026, 1, 6}, {8, 9, 10, 11, 12}));
    QCOMPARE(read.draws[2], drawOf({2026, 1, 9}, {5, 38, 17, 49, 23}, {}, {2, 11}));
    QCOMPARE(read.skipped, 2);
    QCOMPARE(read.otherLines, (QList<QByteArray>{"note", sameDay}));

    const DrawsKeep keep = keepDraws({drawOf({2026, 1, 13}, {1, 2, 3, 4, 5}, {}, {3, 4})});
    QVERIFY(keep.written);
    QCOMPARE(readFile(drawsPath()), drawsHeader() + old + stars + "\r\n2026-01-13,1,2,3,4,5,,,3,4\r\nnote\r\n"
                                        + sameDay + "\r\n");
}

void DrawsFileTest::shouldCompleteAKeptDrawWithItsExtras()
{
    // Draws kept while a game without extras was played; imported again for
    // EuroMillions, they gain their stars.
    const QList<SeasonDraw> kept = {drawOf({2026, 1, 2}, {5, 38, 17, 49, 23}), drawOf({2026, 1, 6}, {1, 2, 3, 4, 5}),
                                    drawOf({2026, 1, 9}, {6, 7, 8, 9, 10}, {}, {1, 2})};
    const QList<SeasonDraw> added = {
        drawOf({2026, 1, 2}, {5, 38, 17, 49, 23}, {}, {2, 11}), // 0: completes the kept one
        drawOf({2026, 1, 6}, {1, 2, 3, 4, 6}, {}, {2, 11}),     // 1: other numbers: a conflict
        drawOf({2026, 1, 9}, {6, 7, 8, 9, 10}),                 // 2: the kept one has more
        drawOf({2026, 1, 9}, {6, 7, 8, 9, 10}, {}, {1, 3}),     // 3: other stars: a conflict
    };
    const DrawsMerge merge = mergeDraws(kept, added);
    QCOMPARE(merge.added, 0);
    QCOMPARE(merge.completed, 1);
    QCOMPARE(merge.alreadyKept, 1);
    QCOMPARE(merge.conflicts, (QList<qsizetype>{1, 3}));
    QCOMPARE(merge.draws, (QList<SeasonDraw>{added[0], kept[1], kept[2]}));

    // Kept in the file: it is written for a completed draw alone.
    QCOMPARE(writeDraws(kept), QString());
    const DrawsKeep keep = keepDraws({added[0]});
    QVERIFY(keep.written);
    QCOMPARE(keep.merge.completed, 1);
    QCOMPARE(readDraws().draws.first(), added[0]);
    QVERIFY(!keepDraws({added[0]}).written);
}

QTEST_GUILESS_MAIN(DrawsFileTest)
#include "tst_drawsfile.moc"
