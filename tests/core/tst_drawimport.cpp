// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawimport.h"
#include "support/testfiles.h"

#include <QTest>

#include <memory>

#include <sys/stat.h>

// Reading files of official results: the columns found by their headings,
// the dates, good files in their many shapes, and what a hostile file gives.
class DrawImportTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shouldFindColumnsByTheirHeadings_data();
    void shouldFindColumnsByTheirHeadings();
    void shouldReadDrawDates_data();
    void shouldReadDrawDates();
    void shouldImportFilesOfEveryShape_data();
    void shouldImportFilesOfEveryShape();
    void shouldReportEveryLineItCannotReadAndGoOn();
    void shouldTakeEveryNumberOfTheRange();
    void shouldRefuseWhatIsNoFileOfDraws_data();
    void shouldRefuseWhatIsNoFileOfDraws();
    void shouldStopReadingAtItsLimits();

private:
    std::unique_ptr<WorkingFolder> m_folder;
};

namespace {

// The draws as the draws file writes them, one a line, and the problems as
// "line:kind:value".
QString drawsText(const QList<SeasonDraw> &draws)
{
    QByteArray text;
    for (const SeasonDraw &draw : draws)
        text += formatDraw(draw);
    return QString::fromLatin1(text).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}

QStringList problemsText(const QList<ImportProblem> &problems)
{
    QStringList texts;
    for (const ImportProblem &problem : problems)
        texts << QStringLiteral("%1:%2:%3").arg(problem.line).arg(int(problem.kind)).arg(problem.value);
    return texts;
}

DrawImport importBytes(const QByteArray &bytes, Range range = {1, 90}, const QLocale &locale = QLocale::c())
{
    const CsvTable table = parseCsv(bytes);
    return importDraws(table, findColumns(table.header), range, locale);
}

} // namespace

void DrawImportTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
}

void DrawImportTest::cleanup()
{
    m_folder.reset();
}

void DrawImportTest::shouldFindColumnsByTheirHeadings_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("date");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("bonus");

    QTest::newRow("British, with columns of no use")
        << QStringList{"DrawDate", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Bonus Ball",
                       "Ball Set", "Machine", "DrawNumber"}
        << 0 << QList<int>{1, 2, 3, 4, 5, 6} << 7;
    QTest::newRow("product and sequence first")
        << QStringList{"Product", "Draw Date", "Sequence", "Number Drawn 1", "Number Drawn 2", "Number Drawn 3",
                       "Number Drawn 4", "Number Drawn 5", "Number Drawn 6", "Bonus Number"}
        << 1 << QList<int>{3, 4, 5, 6, 7, 8} << 9;
    QTest::newRow("numbers in reverse, date last")
        << QStringList{"N6", "N5", "N4", "N3", "N2", "N1", "Date"} << 6 << QList<int>{5, 4, 3, 2, 1, 0} << -1;
    QTest::newRow("case and blanks") << QStringList{" DATE ", "ball1", "BALL-2", "Ball_3", "bonus number"} << 0
                                     << QList<int>{1, 2, 3} << 4;
    QTest::newRow("Italian, a wheel of five")
        << QStringList{"Concorso", "Data estrazione", "Ruota", "1° estratto", "2° estratto", "3° estratto",
                       "4° estratto", "5° estratto"}
        << 1 << QList<int>{3, 4, 5, 6, 7} << -1;
    QTest::newRow("Italian with the Jolly")
        << QStringList{"Data", "Numero 1", "Numero 2", "Numero 3", "Numero 4", "Numero 5", "Numero 6", "Jolly",
                       "SuperStar"}
        << 0 << QList<int>{1, 2, 3, 4, 5, 6} << 7;
    QTest::newRow("French") << QStringList{"Date de tirage", "Boule 1", "Boule 2", "Boule 3", "Boule 4",
                                           "Boule 5", "Numéro Chance"}
                            << 0 << QList<int>{1, 2, 3, 4, 5} << 6;
    QTest::newRow("Hungarian") << QStringList{"Húzás dátuma", "1. szám", "2. szám", "3. szám", "4. szám",
                                              "5. szám", "Pótszám"}
                               << 0 << QList<int>{1, 2, 3, 4, 5} << 6;
    QTest::newRow("Romanian") << QStringList{"Număr 2", "Număr 1", "Data extragerii", "Bonus"} << 2
                              << QList<int>{1, 0} << 3;
    QTest::newRow("seventh and later numbers pass") << QStringList{"Date", "Ball 1", "Ball 7", "Ball 12"} << 0
                                                    << QList<int>{1} << -1;
    QTest::newRow("a number column named twice: the first")
        << QStringList{"Date", "N1", "Ball 1", "N2"} << 0 << QList<int>{1, 3} << -1;
    QTest::newRow("nothing known") << QStringList{"when", "first", "second", "extra"} << -1 << QList<int>{}
                                   << -1;
    QTest::newRow("a weekday's column is no date")
        << QStringList{"Day", "DrawDate", "Ball 1"} << 1 << QList<int>{2} << -1;
    QTest::newRow("words round a number are no column")
        << QStringList{"Date", "Draw 2 Ball", "2ball3", "Ball 123"} << 0 << QList<int>{} << -1;
}

void DrawImportTest::shouldFindColumnsByTheirHeadings()
{
    QFETCH(QStringList, header);
    QFETCH(int, date);
    QFETCH(QList<int>, numbers);
    QFETCH(int, bonus);
    const ColumnLayout layout = findColumns(header);
    QCOMPARE(layout.date, date);
    QCOMPARE(layout.numbers, numbers);
    QCOMPARE(layout.bonus, bonus);
    QCOMPARE(layout.isComplete(), date >= 0 && !numbers.isEmpty());
}

void DrawImportTest::shouldReadDrawDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date"); // invalid: none

    const QDate dec13(2026, 12, 13);
    QTest::newRow("ISO") << "2026-12-13" << "C" << dec13;
    QTest::newRow("ISO with a time") << "2026-12-13T20:00:00+01:00" << "C" << dec13;
    QTest::newRow("ISO with a blank and a time") << "2026-12-13 20:00" << "C" << dec13;
    QTest::newRow("day-Mon-year") << "13-Dec-2026" << "C" << dec13;
    QTest::newRow("day Mon year, lower case") << "13 dec 2026" << "C" << dec13;
    QTest::newRow("month written out") << "13 December 2026" << "C" << dec13;
    QTest::newRow("Sept") << "3-Sept-2026" << "C" << QDate(2026, 9, 3);
    QTest::newRow("two-digit year") << "13-Dec-26" << "C" << dec13;
    QTest::newRow("Mon day, year") << "Dec 13, 2026" << "C" << dec13;
    QTest::newRow("weekday first") << "Sun 13 Dec 2026" << "C" << dec13;
    QTest::newRow("C locale's short date") << "13 Dec 2026" << "C" << dec13;
    QTest::newRow("English short date, month first") << "12/13/26" << "en" << dec13;
    QTest::newRow("Italian short date") << "13/12/26" << "it" << dec13;
    QTest::newRow("Italian, four-digit year") << "13/12/2026" << "it" << dec13;
    QTest::newRow("Italian month name") << "13 dic 2026" << "it" << dec13;
    QTest::newRow("French month name") << "13 déc. 2026" << "fr" << dec13;
    QTest::newRow("Hungarian short date") << "2026. 12. 13." << "hu" << dec13;
    QTest::newRow("Romanian short date") << "13.12.2026" << "ro" << dec13;
    // Nothing that is no day of the calendar.
    QTest::newRow("empty") << "" << "C" << QDate();
    QTest::newRow("month 13") << "2026-13-01" << "C" << QDate();
    QTest::newRow("31 February") << "31-Feb-2026" << "C" << QDate();
    QTest::newRow("no month of that name") << "13-Foo-2026" << "C" << QDate();
    QTest::newRow("a word") << "yesterday" << "C" << QDate();
    QTest::newRow("a number") << "20261213" << "C" << QDate();
    QTest::newRow("two fields") << "13/12" << "it" << QDate();
    QTest::newRow("three-digit year") << "13/12/026" << "it" << QDate();
    QTest::newRow("month first is no Italian date") << "12/13/26" << "it" << QDate();
}

void DrawImportTest::shouldReadDrawDates()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    const std::optional<QDate> read = parseDrawDate(text, locale == u"C" ? QLocale::c() : QLocale(locale));
    QCOMPARE(read.value_or(QDate()), date);
    QCOMPARE(read.has_value(), date.isValid());
}

void DrawImportTest::shouldImportFilesOfEveryShape_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("draws");

    const QString two = "2026-12-10,5,12,19,23,38,44,7|2026-12-12,1,2,3,4,5,6,|";
    QTest::newRow("commas, CR LF, byte order mark")
        << QByteArray("\xEF\xBB\xBF" "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set\r\n"
                      "10-Dec-2026,5,12,19,23,38,44,7,3\r\n12-Dec-2026,1,2,3,4,5,6,,4\r\n")
        << two;
    QTest::newRow("semicolons, quoted, LF only")
        << QByteArray("\"Draw Date\";\"Number Drawn 1\";\"Number Drawn 2\";\"Number Drawn 3\";\"Number Drawn 4\";"
                      "\"Number Drawn 5\";\"Number Drawn 6\";\"Bonus Number\"\n"
                      "\"2026-12-10\";\"5\";\"12\";\"19\";\"23\";\"38\";\"44\";\"7\"\n"
                      "\"2026-12-12\";\"1\";\"2\";\"3\";\"4\";\"5\";\"6\";\"\"\n")
        << two;
    QTest::newRow("tabs, lone CR, columns in another order")
        << QByteArray("N6\tN5\tN4\tN3\tN2\tN1\tBonus\tDate\r44\t38\t23\t19\t12\t5\t7\t2026-12-10\r"
                      "6\t5\t4\t3\t2\t1\t\t2026-12-12")
        << "2026-12-10,5,12,19,23,38,44,7|2026-12-12,1,2,3,4,5,6,|";
    QTest::newRow("Windows-1252 headings, leading zeros, blanks")
        << QByteArray("Date du tirage;Num\xE9ro 1;Num\xE9ro 2;Num\xE9ro 3;Num\xE9ro 4;Num\xE9ro 5;Num\xE9ro 6;"
                      "Compl\xE9mentaire\r\n2026-12-10; 05;12 ;19;23;38;44;07\r\n2026-12-12;1;2;3;4;5;6;\r\n")
        << two;
    QTest::newRow("a quoted comma and line break in a column of no use")
        << QByteArray("Date,Notes,N1,N2,N3,N4,N5\r\n2026-12-10,\"rain, then\r\nsun\",77,12,19,23,38\r\n"
                      "2026-12-12,\"said \"\"hello\"\"\",1,2,3,4,5\r\n")
        << "2026-12-10,77,12,19,23,38,,|2026-12-12,1,2,3,4,5,,|";
    QTest::newRow("blank lines and blank rows pass")
        << QByteArray("Date,N1\r\n\r\n2026-12-10,5\r\n,\r\n\r\n2026-12-12,1\r\n") << "2026-12-10,5,,,,,,|2026-12-12,1,,,,,,|";
    QTest::newRow("the same draw twice counts once")
        << QByteArray("Date,N1,N2\r\n2026-12-10,5,6\r\n10-Dec-2026,5,6\r\n") << "2026-12-10,5,6,,,,,|";
}

void DrawImportTest::shouldImportFilesOfEveryShape()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, draws);
    writeFile(QStringLiteral("draws.csv"), file);
    const CsvTable table = readCsvFile(QStringLiteral("draws.csv"));
    QCOMPARE(int(table.failure), int(ImportFailure::None));
    const DrawImport imported = importDraws(table, findColumns(table.header), {1, 90});
    QCOMPARE(drawsText(imported.draws), draws);
    QCOMPARE(problemsText(imported.problems), QStringList());
}

void DrawImportTest::shouldReportEveryLineItCannotReadAndGoOn()
{
    // Line numbers are the file's: the quoted line break makes the third
    // row start on line 4.
    const QByteArray file = "Date,Note,N1,N2,N3,N4,N5,N6,Bonus\r\n"     // 1
                            "2026-12-01,ok,1,2,3,4,5,6,7\r\n"          // 2
                            "2026-12-02,\"two\r\nlines\",1,2,3,4,5,6\r\n" // 3-4: no bonus field at all
                            "2026-12-03,,1,2,3,4,5,6,\r\n"             // 5: good, no bonus
                            "someday,,1,2,3,4,5,6,7\r\n"               // 6
                            "2026-12-05,,1,2,x,4,5,6,7\r\n"            // 7
                            "2026-12-06,,1,2,3,4,5,91,7\r\n"           // 8
                            "2026-12-07,,1,2,3,4,5,5,7\r\n"            // 9
                            "2026-12-08,,1,2,3,4,5,6,6\r\n"            // 10: bonus among the numbers
                            "2026-12-01,,9,10,11,12,13,14,15\r\n"      // 11: another draw of the 1st
                            "2026-12-09,,1,2,3,4,5,,7\r\n"             // 12: a number missing
                            "2026-12-10,,1,2,3,4,5,0,7\r\n"            // 13: 0 below the range
                            "2026-12-11,,44,45,46,47,48,49,90\r\n";    // 14: good
    const DrawImport imported = importBytes(file, {1, 90});
    QCOMPARE(drawsText(imported.draws),
             QStringLiteral("2026-12-01,1,2,3,4,5,6,7|2026-12-03,1,2,3,4,5,6,|2026-12-11,44,45,46,47,48,49,90|"));
    QCOMPARE(imported.lines, (QList<int>{2, 5, 14}));
    QCOMPARE(problemsText(imported.problems),
             (QStringList{"3:0:", "6:1:someday", "7:2:x", "8:3:91", "9:4:5", "10:4:6", "11:5:", "12:2:",
                          "13:3:0"}));
}

void DrawImportTest::shouldTakeEveryNumberOfTheRange()
{
    // 0 and numbers below it, in a range that holds them; 0 twice is twice.
    const QByteArray file = "Date,N1,N2,N3,Bonus\n2026-12-10,3,0,-5,-1\n2026-12-11,0,1,0,\n2026-12-12,-6,1,2,\n";
    const DrawImport imported = importBytes(file, {-5, 10});
    QCOMPARE(drawsText(imported.draws), QStringLiteral("2026-12-10,3,0,-5,,,,-1|"));
    QCOMPARE(problemsText(imported.problems), (QStringList{"3:4:0", "4:3:-6"}));
}

void DrawImportTest::shouldRefuseWhatIsNoFileOfDraws_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("failure");

    QTest::newRow("empty") << QByteArray() << int(ImportFailure::Empty);
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n , \r\n") << int(ImportFailure::Empty);
    QTest::newRow("a byte order mark alone") << QByteArray("\xEF\xBB\xBF") << int(ImportFailure::Empty);
    QTest::newRow("only a header") << QByteArray("Date,N1,N2\r\n") << int(ImportFailure::OnlyHeader);
    QTest::newRow("a NUL byte") << QByteArray("Date,N1\r\n2026-12-10,5\0\r\n", 22) << int(ImportFailure::NotText);
    QTest::newRow("binary") << randomBytes(4096, 7) << int(ImportFailure::NotText);
    QByteArray controls = "Date,N1\r\n";
    for (int i = 0; i < 40; ++i)
        controls += "2026-12-10,\x01\x02\r\n";
    QTest::newRow("control characters") << controls << int(ImportFailure::NotText);
}

void DrawImportTest::shouldRefuseWhatIsNoFileOfDraws()
{
    QFETCH(QByteArray, file);
    QFETCH(int, failure);
    writeFile(QStringLiteral("draws.csv"), file);
    const CsvTable table = readCsvFile(QStringLiteral("draws.csv"));
    QCOMPARE(int(table.failure), failure);
    QVERIFY(table.rows.isEmpty() || failure == int(ImportFailure::None));
}

void DrawImportTest::shouldStopReadingAtItsLimits()
{
    // One byte beyond the limit is refused whole, the limit itself read.
    QByteArray header = "Date,N1\r\n";
    QByteArray big = header + QByteArray(kImportReadLimit - header.size() - 2, ' ') + "\r\n";
    writeFile(QStringLiteral("limit.csv"), big);
    QCOMPARE(int(readCsvFile(QStringLiteral("limit.csv")).failure), int(ImportFailure::OnlyHeader));
    writeFile(QStringLiteral("big.csv"), big + " ");
    QCOMPARE(int(readCsvFile(QStringLiteral("big.csv")).failure), int(ImportFailure::TooLarge));

    // No pipe, device, folder or missing file is read, and none blocks.
    QCOMPARE(mkfifo("pipe.csv", 0600), 0);
    for (const char *path : {"pipe.csv", "/dev/zero", ".", "missing.csv"}) {
        const CsvTable table = readCsvFile(QString::fromLatin1(path));
        QCOMPARE(int(table.failure), int(ImportFailure::Unreadable));
        QVERIFY2(!table.reason.isEmpty(), path);
    }

    // Rows beyond the limit are counted, not read, and said so once.
    QByteArray many = "Date,N1\n";
    for (int i = 0; i < kImportRowLimit + 3; ++i)
        many += "x\n";
    const CsvTable table = parseCsv(many);
    QCOMPARE(table.rows.size(), qsizetype(kImportRowLimit));
    QCOMPARE(table.rowsNotRead, 3);
    QCOMPARE(table.firstRowNotRead, kImportRowLimit + 2);
    const DrawImport imported = importDraws(table, findColumns(table.header), {1, 90});
    QCOMPARE(imported.problems.size(), qsizetype(kImportRowLimit) + 1);
    QCOMPARE(problemsText({imported.problems.last()}),
             QStringList{QStringLiteral("%1:6:3").arg(kImportRowLimit + 2)});

    // A field is cut at its limit: a long field costs no more.
    const CsvTable longField = parseCsv("Date,N1\n2026-12-10," + QByteArray(100000, '7') + "\n");
    QCOMPARE(longField.rows[0].fields[1].size(), kImportFieldLimit);
}

QTEST_GUILESS_MAIN(DrawImportTest)
#include "tst_drawimport.moc"
