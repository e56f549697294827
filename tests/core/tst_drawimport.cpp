// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/regularfile.h"
#include "core/season/drawimport.h"
#include "core/season/drawnumbers.h"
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
    // init makes a new WorkingFolder before each test and checks that it is current, and cleanup
    // drops it after each test. The relative names these tests write, such as draws.csv and
    // pipe.csv, are resolved against that current folder.
    void init();
    void cleanup();
    void shouldFindColumnsByTheirHeadings_data();
    void shouldFindColumnsByTheirHeadings();
    void shouldFindTheColumnsOfExtraNumbers_data();
    void shouldFindTheColumnsOfExtraNumbers();
    void shouldReadTheExtrasOfAGameThatHasThem_data();
    void shouldReadTheExtrasOfAGameThatHasThem();
    void shouldAskForExtrasItCannotFind();
    void shouldReadDrawDates_data();
    void shouldReadDrawDates();
    void shouldSettleTheOrderOfDayAndMonthFromTheFile_data();
    void shouldSettleTheOrderOfDayAndMonthFromTheFile();
    void shouldImportFilesOfEveryShape_data();
    void shouldImportFilesOfEveryShape();
    void shouldReportEveryLineItCannotReadAndGoOn();
    void shouldKeepTheDrawWithoutColumnsItDoesNotNeed_data();
    void shouldKeepTheDrawWithoutColumnsItDoesNotNeed();
    void shouldReadTheDatesOfAFileInOneOrder();
    void shouldTakeTheDrawsDateOfSeveralDates_data();
    void shouldTakeTheDrawsDateOfSeveralDates();
    void shouldReadAFirstLineThatHoldsADraw();
    void shouldReadEveryLineAfterAQuoteLeftOpen();
    void shouldTakeTheSeparatorOfTheHeaderLine_data();
    void shouldTakeTheSeparatorOfTheHeaderLine();
    void shouldSplitAFieldOfEveryNumber_data();
    void shouldSplitAFieldOfEveryNumber();
    void shouldTakeEveryNumberOfTheRange();
    void shouldRefuseWhatIsNoFileOfDraws_data();
    void shouldRefuseWhatIsNoFileOfDraws();
    void shouldStopReadingAtItsLimits();

private:
    // Set only between init and cleanup; empty while no test runs.
    std::unique_ptr<WorkingFolder> m_folder;
};

namespace {

// The draws as the draws file writes them, one a line, and the problems as
// "line:kind:value".
QString drawsText(const QList<SeasonDraw> &draws)
{
    // Each formatDraw gives one line ending in CR LF, and each end becomes a bar so that a whole
    // list compares as one string. A line holds the date, six fields for numbers, the bonus and,
    // for a game with extras, two more fields: a draw of one number reads 2026-12-10,5,,,,,,|.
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

// As the import reads a file whose columns need no question.
DrawImport importBytes(const QByteArray &bytes, const ImportGame &game = ImportGame{{1, 90}})
{
    // No question is answered here: the layout the plan proposes is used as it stands, even when
    // plan.mustAsk is set. The plan also sees only the game's range and none of its other rules.
    const CsvTable table = parseCsv(bytes);
    const ImportPlan plan = planImport(table, game.range);
    return importDraws(table, plan.layout, game);
}

// The problems that are not notes.
QList<ImportProblem> withoutNotes(QList<ImportProblem> problems)
{
    problems.removeIf([](const ImportProblem &problem) { return problem.isNote(); });
    return problems;
}

} // namespace

void DrawImportTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    // A failing check in init makes Qt Test skip the test function that would follow it.
    QVERIFY(m_folder->isCurrent());
}

void DrawImportTest::cleanup()
{
    // The folder object is destroyed here, before the next init makes another.
    m_folder.reset();
}

// Each row gives a header and what findColumns must pick from it: the date's column, the numbers'
// columns in the order of their numbers, and the bonus's column, with -1 for none.
void DrawImportTest::shouldFindColumnsByTheirHeadings_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("date");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("bonus");

    // Ball Set, Machine and DrawNumber are columns of numbers too, but no ball is named in their
    // headings, so they are left aside; Bonus Ball becomes the bonus.
    QTest::newRow("British, with columns of no use")
        << QStringList{"DrawDate", "Ball 1", "Ball 2", "Ball 3", "Ball 4", "Ball 5", "Ball 6", "Bonus Ball",
                       "Ball Set", "Machine", "DrawNumber"}
        << 0 << QList<int>{1, 2, 3, 4, 5, 6} << 7;
    // Product and Sequence stand before the date, so every index moves along: the date is column 1
    // and Number Drawn 1 is column 3.
    QTest::newRow("product and sequence first")
        << QStringList{"Product", "Draw Date", "Sequence", "Number Drawn 1", "Number Drawn 2", "Number Drawn 3",
                       "Number Drawn 4", "Number Drawn 5", "Number Drawn 6", "Bonus Number"}
        << 1 << QList<int>{3, 4, 5, 6, 7, 8} << 9;
    // The list follows N1 to N6, not the columns: N1 is the sixth column, at index 5, so the list
    // runs from 5 down to 0.
    QTest::newRow("numbers in reverse, date last")
        << QStringList{"N6", "N5", "N4", "N3", "N2", "N1", "Date"} << 6 << QList<int>{5, 4, 3, 2, 1, 0} << -1;
    // Headings match in any case, with blanks around them, and with a blank, a dash, an underscore
    // or nothing between word and number; bonus number in lower case is still the bonus.
    QTest::newRow("case and blanks") << QStringList{" DATE ", "ball1", "BALL-2", "Ball_3", "bonus number"} << 0
                                     << QList<int>{1, 2, 3} << 4;
    // Concorso and Ruota are not read; the five numbers are headed 1° to 5° estratto, and the file
    // has no bonus.
    QTest::newRow("Italian, a wheel of five")
        << QStringList{"Concorso", "Data estrazione", "Ruota", "1° estratto", "2° estratto", "3° estratto",
                       "4° estratto", "5° estratto"}
        << 1 << QList<int>{3, 4, 5, 6, 7} << -1;
    // Jolly is taken as the bonus, and SuperStar is neither a number nor the bonus.
    QTest::newRow("Italian with the Jolly")
        << QStringList{"Data", "Numero 1", "Numero 2", "Numero 3", "Numero 4", "Numero 5", "Numero 6", "Jolly",
                       "SuperStar"}
        << 0 << QList<int>{1, 2, 3, 4, 5, 6} << 7;
    // Numéro Chance is no bonus here; the tests of extras below find such a column among the
    // extras.
    QTest::newRow("French") << QStringList{"Date de tirage", "Boule 1", "Boule 2", "Boule 3", "Boule 4",
                                           "Boule 5", "Numéro Chance"}
                            << 0 << QList<int>{1, 2, 3, 4, 5} << -1;
    // Pótszám is read as the bonus.
    QTest::newRow("Hungarian") << QStringList{"Húzás dátuma", "1. szám", "2. szám", "3. szám", "4. szám",
                                              "5. szám", "Pótszám"}
                               << 0 << QList<int>{1, 2, 3, 4, 5} << 6;
    // Număr 2 comes before Număr 1, so the numbers list column 1 first, and the date is found
    // after them, at index 2.
    QTest::newRow("Romanian") << QStringList{"Număr 2", "Număr 1", "Data extragerii", "Bonus"} << 2
                              << QList<int>{1, 0} << 3;
    // Ball 7 and Ball 12 are not taken as number columns; Ball 1 is the only one.
    QTest::newRow("seventh and later numbers pass") << QStringList{"Date", "Ball 1", "Ball 7", "Ball 12"} << 0
                                                    << QList<int>{1} << -1;
    // N1 and Ball 1 both name the first number. The column at index 1 comes first and is kept, and
    // Ball 1 at index 2 is not read.
    QTest::newRow("a number column named twice: the first")
        << QStringList{"Date", "N1", "Ball 1", "N2"} << 0 << QList<int>{1, 3} << -1;
    // With no date and no number found, the check below expects isComplete to be false.
    QTest::newRow("nothing known") << QStringList{"when", "first", "second", "extra"} << -1 << QList<int>{}
                                   << -1;
    // Day must not be taken for the date, so DrawDate at index 1 is.
    QTest::newRow("a weekday's column is no date")
        << QStringList{"Day", "DrawDate", "Ball 1"} << 1 << QList<int>{2} << -1;
    // None of the three headings is taken as a number column, so a date is found with no numbers,
    // and the layout is incomplete.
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
    // isComplete holds exactly when a date and at least one number are found; the bonus plays no
    // part in it.
    QCOMPARE(layout.isComplete(), date >= 0 && !numbers.isEmpty());
}

// headingOrder is the order of day and month that the headings' language gives, kept as the int of
// a DateOrder.
void DrawImportTest::shouldFindTheColumnsOfExtraNumbers_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("extras");
    QTest::addColumn<int>("headingOrder"); // DateOrder

    // Here the British and American headings leave the order Unknown, while the Italian, French,
    // Hungarian and Romanian ones give DayFirst.
    const int unknown = int(DateOrder::Unknown), dayFirst = int(DateOrder::DayFirst);
    // Numbered extras go in the order of their numbers, whatever the file's.
    QTest::newRow("British lucky stars, the second first")
        << QStringList{"DrawDate", "Ball 1", "Ball 2", "Lucky Star 2", "Lucky Star 1", "UK Millionaire Maker"}
        << QList<int>{1, 2} << QList<int>{4, 3} << unknown;
    // Thunderball and Life Ball are extras that carry no number, so they go in the file's order;
    // Ball Set is neither a number nor an extra.
    QTest::newRow("Thunderball and Life Ball")
        << QStringList{"DrawDate", "Ball 1", "Thunderball", "Life Ball", "Ball Set"} << QList<int>{1}
        << QList<int>{2, 3} << unknown;
    // Number 1, at index 2, is the only main number. Euro Number 1 and Euro Number 2 are extras
    // although they hold the word Number, and Euro Numbers, which carries no number, follows them.
    QTest::newRow("euro numbers, and a column of them all")
        << QStringList{"Draw Date", "Euro Number 1", "Number 1", "Euro Number 2", "Euro Numbers"} << QList<int>{2}
        << QList<int>{1, 3, 4} << unknown;
    // Winning Numbers, one field holding every number, counts as the single number column; Mega
    // Ball is the extra, and Multiplier is neither.
    QTest::newRow("one field of the numbers, the Mega Ball apart")
        << QStringList{"Draw Date", "Winning Numbers", "Mega Ball", "Multiplier"} << QList<int>{1} << QList<int>{2}
        << unknown;
    // Extras numbered 1 come first, in file order: Stella 1 (3), then Euronumero 1 (6). Stella 2
    // (2) follows, and then the unnumbered Numero SuperStar (4) and Stelle (5) in file order.
    QTest::newRow("Italian stars and SuperStar")
        << QStringList{"Data", "N1", "Stella 2", "Stella 1", "Numero SuperStar", "Stelle", "Euronumero 1"}
        << QList<int>{1} << QList<int>{3, 6, 2, 4, 5} << dayFirst;
    // étoile_2 and Étoiles are found with or without the accent and in either case, beside
    // etoile_1, giving 2, 3, 4, 5.
    QTest::newRow("French stars and chance number")
        << QStringList{"date_de_tirage", "boule_1", "etoile_1", "étoile_2", "Numéro Chance", "Étoiles"}
        << QList<int>{1} << QList<int>{2, 3, 4, 5} << dayFirst;
    // Worked order: 1. euroszám (2) and 1. csillag (5) are the extras numbered 1, then 2. euroszám
    // (3), then the unnumbered Euroszámok (4) and Szerencseszám (6), giving 2, 5, 3, 4, 6.
    QTest::newRow("Hungarian euro numbers, stars and chance number")
        << QStringList{"Húzásdátum", "1. szám", "1. euroszám", "2. euroszám", "Euroszámok", "1. csillag",
                       "Szerencseszám"}
        << QList<int>{1} << QList<int>{2, 5, 3, 4, 6} << dayFirst;
    // Stea and Steaua are both read as stars. Euronumăr 1 joins Stea 1 among the extras numbered
    // 1, so 2 and 4 come before Steaua 2 at 3, and Stele and Numărul șansă follow.
    QTest::newRow("Romanian stars, euro number and chance number")
        << QStringList{"Data extragerii", "Număr 1", "Stea 1", "Steaua 2", "Euronumăr 1", "Stele", "Numărul șansă"}
        << QList<int>{1} << QList<int>{2, 4, 3, 5, 6} << dayFirst;
}

void DrawImportTest::shouldFindTheColumnsOfExtraNumbers()
{
    QFETCH(QStringList, header);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, extras);
    QFETCH(int, headingOrder);
    const ColumnLayout layout = findColumns(header);
    QCOMPARE(layout.numbers, numbers);
    QCOMPARE(layout.extras, extras);
    QCOMPARE(int(layout.headingOrder), headingOrder);
}

// Each row gives a file, the game's count of extras and the top of their range, the draws kept,
// the columns said to be left out, and every problem, notes included.
void DrawImportTest::shouldReadTheExtrasOfAGameThatHasThem_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("extraCount");
    QTest::addColumn<int>("extraHigh"); // the extras' range is 1 to this
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<QStringList>("problems");

    // The extras' own kinds are built from the enum, and the other kinds stay as numbers. In the
    // first row the stars written 09 with blanks and 1.0 read as 9 and 1. In the one-field rows,
    // surplus values such as 12 in 6-9-12 or 06 after five numbers are noted beside a kept draw.
    const QString missing = QString::number(ImportProblem::ExtrasMissing);
    // Powerball worked case: with extraHigh 26, a last value of 27 is out of range and refused. A
    // line of 1 2 3 4 5 5 is kept, since the extra may equal a ball, and the seventh value of 1 2
    // 3 4 5 6 7 is only noted.
    const QString outside = QString::number(ImportProblem::ExtraOutOfRange);
    // A star may equal a ball (another drum); every line that gives no
    // draw says why: a star of 13, a star twice, one missing, one that is
    // no number, and a row without the fields of the stars.
    QTest::newRow("two stars, a column each")
        << QByteArray("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\r\n"
                      "12-Dec-2026,5,17,23,38,49,5,11\r\n"  // 2
                      "09-Dec-2026,3,12,27,30,44,13,3\r\n"  // 3
                      "05-Dec-2026,8,14,21,36,50,6,6\r\n"   // 4
                      "02-Dec-2026,1,19,31,40,46,7,\r\n"    // 5
                      "28-Nov-2026,1,19,31,40,46,x,2\r\n"   // 6
                      "25-Nov-2026,2,4,6,8,10\r\n"          // 7
                      "21-Nov-2026,2,4,6,8,10, 09 ,1.0\r\n") // 8
        << 2 << 12 << "2026-12-12,5,17,23,38,49,,,5,11|2026-11-21,2,4,6,8,10,,,9,1|" << QList<int>()
        << QStringList{"1:11:", "3:" + outside + ":13", "4:4:6", "5:" + missing + ":", "6:2:x", "7:0:"};
    // One column holds both stars: more are left out beside the draw,
    // fewer give none.
    QTest::newRow("two stars in one field")
        << QByteArray("Draw Date;N1;N2;N3;N4;N5;Lucky Stars\r\n2026-12-12;5;17;23;38;49;02 11\r\n"
                      "2026-12-09;3;12;27;30;44;3\r\n2026-12-05;8;14;21;36;50;6-9-12\r\n")
        << 2 << 12 << "2026-12-12,5,17,23,38,49,,,2,11|2026-12-05,8,14,21,36,50,,,6,9|" << QList<int>()
        << QStringList{"1:11:", "3:" + missing + ":", "4:13:12"};
    // An American file: the Powerball is the last of six numbers in one
    // field; one more is left out, one fewer gives no draw.
    QTest::newRow("the Powerball after the numbers of one field")
        << QByteArray("Draw Date,Winning Numbers,Multiplier\r\n12/14/2026,08 19 23 41 61 21,2\r\n"
                      "12/12/2026,1 2 3 4 5,3\r\n12/09/2026,1 2 3 4 5 6 7,2\r\n12/07/2026,1 2 3 4 5 27,2\r\n"
                      "12/05/2026,1 2 3 4 5 5,2\r\n")
        << 1 << 26 << "2026-12-14,8,19,23,41,61,,,21,|2026-12-09,1,2,3,4,5,,,6,|2026-12-05,1,2,3,4,5,,,5,|"
        << QList<int>() << QStringList{"1:11:", "3:" + missing + ":", "4:13:7", "5:" + outside + ":27"};
    // Mega Millions: five numbers in one field, the Mega Ball apart.
    QTest::newRow("one field of numbers, the extra apart")
        << QByteArray("Draw Date,Winning Numbers,Mega Ball,Multiplier\r\n12/15/2026,04 11 38 52 70,24,03\r\n"
                      "12/11/2026,01 02 03 04 05 06,7,02\r\n")
        << 1 << 24 << "2026-12-15,4,11,38,52,70,,,24,|2026-12-11,1,2,3,4,5,,,7,|" << QList<int>()
        << QStringList{"1:11:", "3:13:06"};
    // A game of one extra reads the first column; the other is said to be
    // left out.
    QTest::newRow("one extra of two columns")
        << QByteArray("date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2\r\n"
                      "11/12/2026;5;17;23;38;49;2;11\r\n")
        << 1 << 12 << "2026-12-11,5,17,23,38,49,,,2,|" << QList<int>{7} << QStringList{"1:11:"};
    // The chance number, in a file that also has a bonus column: the game
    // has no seventh number, so the bonus goes.
    QTest::newRow("a chance number beside a bonus")
        << QByteArray("Date;N1;N2;N3;N4;N5;Bonus;Numéro chance\r\n2026-12-12;3;9;21;30;44;7;3\r\n")
        << 1 << 10 << "2026-12-12,3,9,21,30,44,,,3,|" << QList<int>{6} << QStringList{"1:11:"};
}

void DrawImportTest::shouldReadTheExtrasOfAGameThatHasThem()
{
    QFETCH(QByteArray, file);
    QFETCH(int, extraCount);
    QFETCH(int, extraHigh);
    QFETCH(QString, draws);
    QFETCH(QList<int>, leftOut);
    QFETCH(QStringList, problems);
    const CsvTable table = parseCsv(file);
    // ImportGame here is the range, the count drawn, whether a seventh number is drawn, and the
    // extras: five numbers of 1 to 90 and extraCount stars of 1 to extraHigh.
    const ImportGame game{{1, 90}, 5, false, Extras{extraCount, {1, qint16(extraHigh)}, ExtraKind::Star}};
    // Given the whole game rather than its range alone, the plan looks for the extras' columns and
    // counts them. Every row's headings name them, so no question is left.
    const ImportPlan plan = planImport(table, game);
    QCOMPARE(plan.extraCount, extraCount);
    QVERIFY(!plan.mustAsk);
    const DrawImport imported = importDraws(table, plan.layout, game);
    QCOMPARE(drawsText(imported.draws), draws);
    QCOMPARE(imported.columnsLeftOut, leftOut);
    QCOMPARE(problemsText(imported.problems), problems);
    // Every line read is a draw or a line not read.
    QCOMPARE(imported.draws.size() + imported.linesNotRead(), table.rows.size());

    // For a game without extras, the same file gives the same draws
    // without them, and no line is refused for its extras.
    const DrawImport without = importDraws(table, plan.layout, ImportGame{{1, 90}, 5, false});
    // The same table read for a game without extras must refuse no line for extras, so lines
    // refused above only for their stars become draws here.
    for (const ImportProblem &problem : without.problems)
        QVERIFY(problem.kind != ImportProblem::ExtrasMissing && problem.kind != ImportProblem::ExtraOutOfRange);
    // draws and lines run in parallel. Since the game without extras can keep more draws, each
    // draw's counterpart is found by its file line, and its main numbers must match with no
    // extras.
    for (qsizetype i = 0; i < imported.draws.size(); ++i) {
        const qsizetype same = without.lines.indexOf(imported.lines[i]);
        QVERIFY(same >= 0);
        QVERIFY(imported.draws[i].sameMainDraw(without.draws[same]));
        QCOMPARE(without.draws[same].draw.extraCount, 0);
    }
}

void DrawImportTest::shouldAskForExtrasItCannotFind()
{
    // Five numbers of 1 to 50 and two stars of 1 to 12.
    const ImportGame euroMillions{{1, 50}, 5, false, Extras{2, {1, 12}, ExtraKind::Star}};
    // Numbers in a column each and no column of stars: the user says where
    // they are; a game without extras needs no question.
    const CsvTable noStars = parseCsv("Draw Date,N1,N2,N3,N4,N5,Machine\r\n2026-12-12,5,17,23,38,49,Lancelot\r\n");
    QVERIFY(planImport(noStars, euroMillions).mustAsk);
    // Only a game with extras turns the missing column into a question.
    QVERIFY(!planImport(noStars, ImportGame{{1, 50}, 5, false}).mustAsk);
    // Chosen anyway without them, every line says its extras are missing.
    const DrawImport unasked = importDraws(noStars, planImport(noStars, euroMillions).layout, euroMillions);
    QVERIFY(unasked.draws.isEmpty());
    QCOMPARE(problemsText(unasked.problems),
             (QStringList{"1:11:", QStringLiteral("2:%1:").arg(int(ImportProblem::ExtrasMissing))}));
    // The column the user names holds them.
    ColumnLayout chosen = planImport(noStars, euroMillions).layout;
    // Column 6 holds both stars in one field, 2 11, which splits into the two extras.
    chosen.extras = {6};
    // The layout comes from noStars but is used on named: both have the same columns in the same
    // places, so the indices hold.
    const CsvTable named = parseCsv("Draw Date,N1,N2,N3,N4,N5,Others\r\n2026-12-12,5,17,23,38,49,2 11\r\n");
    QCOMPARE(drawsText(importDraws(named, chosen, euroMillions).draws),
             QStringLiteral("2026-12-12,5,17,23,38,49,,,2,11|"));

    // Hungary's Eurojackpot without headings: the five numbers and the two
    // euro numbers after them are proposed.
    const CsvTable hungarian = parseCsv("2026;50;2026.12.12.;0;0 Ft;12;25;33;41;47;3;9\r\n"
                                        "2026;49;2026.12.05.;1;3 176 940 Ft;3;9;10;22;48;12;1\r\n");
    // With no header, columns 5 to 9 hold five values of 1 to 50 on both lines, and columns 10 and
    // 11 hold two values of 1 to 12, so these are proposed. The plan must still ask.
    const ImportPlan guessed = planImport(hungarian, euroMillions);
    QVERIFY(guessed.mustAsk);
    QCOMPARE(guessed.layout.numbers, (QList<int>{5, 6, 7, 8, 9}));
    QCOMPARE(guessed.layout.extras, (QList<int>{10, 11}));
    QCOMPARE(drawsText(importDraws(hungarian, guessed.layout, euroMillions).draws),
             QStringLiteral("2026-12-12,12,25,33,41,47,,,3,9|2026-12-05,3,9,10,22,48,,,12,1|"));
    // No column of the extras' range after the numbers: none proposed.
    const CsvTable thirteen = parseCsv("2026;50;2026.12.12.;12;25;33;41;47;13;9\r\n");
    // Column 8 holds 13, outside 1 to 12, so no column of extras follows the numbers.
    QVERIFY(planImport(thirteen, euroMillions).layout.extras.isEmpty());
}

// order is the DateOrder passed to parseDrawDate; an invalid expected date means the text must
// give none.
void DrawImportTest::shouldReadDrawDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order"); // DateOrder
    QTest::addColumn<QDate>("date"); // invalid: none

    const int any = int(DateOrder::Unknown), dayFirst = int(DateOrder::DayFirst),
              monthFirst = int(DateOrder::MonthFirst);
    const QDate dec13(2026, 12, 13);
    QTest::newRow("ISO") << "2026-12-13" << any << dec13;
    // A time after the date, here with an offset, is passed over.
    QTest::newRow("ISO with a time") << "2026-12-13T20:00:00+01:00" << any << dec13;
    QTest::newRow("ISO with a blank and a time") << "2026-12-13 20:00" << any << dec13;
    // Eight digits read as year, month and day, so 20261313 fails because of month 13.
    QTest::newRow("eight digits") << "20261213" << any << dec13;
    QTest::newRow("eight digits, no day") << "20261313" << any << QDate();
    QTest::newRow("day-Mon-year") << "13-Dec-2026" << any << dec13;
    QTest::newRow("day Mon year, lower case") << "13 dec 2026" << any << dec13;
    QTest::newRow("month written out") << "13 December 2026" << any << dec13;
    // Sept, four letters, is read as September, like Sep.
    QTest::newRow("Sept") << "3-Sept-2026" << any << QDate(2026, 9, 3);
    // A two-digit year 26 is read as 2026.
    QTest::newRow("two-digit year") << "13-Dec-26" << any << dec13;
    QTest::newRow("Mon day, year") << "Dec 13, 2026" << any << dec13;
    QTest::newRow("a month first, then a time") << "Dec 13 2026 20:00" << any << dec13;
    QTest::newRow("a time with an h") << "13/12/2026 20h00" << any << dec13;
    // A month given as a word leaves no doubt, so a MonthFirst order does not stop 13 dicembre.
    QTest::newRow("Italian month") << "13 dicembre 2026" << monthFirst << dec13;
    QTest::newRow("French abbreviation") << "13 déc. 2026" << any << dec13;
    QTest::newRow("French July") << "13 juil. 2026" << any << QDate(2026, 7, 13);
    // jui begins both juin and juillet, so it names no month and the date fails.
    QTest::newRow("juin or juillet") << "13 jui 2026" << any << QDate();
    QTest::newRow("Romanian month") << "13 decembrie 2026" << any << dec13;
    // Year first with trailing dots, and the month as a word.
    QTest::newRow("Hungarian, year first") << "2026. december 13." << any << dec13;
    QTest::newRow("Hungarian numbers") << "2026.12.13." << any << dec13;
    QTest::newRow("Hungarian with blanks") << "2026. 12. 13." << any << dec13;
    QTest::newRow("Romanian numbers") << "13.12.2026" << any << dec13;
    // 13 cannot be a month, so month first is the only reading, even with order Unknown.
    QTest::newRow("month first, read so") << "12/13/26" << any << dec13;
    // A weekday is passed over where it agrees; "mar" and "sze" are a
    // weekday before three numbers, a month before two.
    QTest::newRow("weekday first") << "Sun 13 Dec 2026" << any << dec13;
    // 15 December 2026 is a Tuesday, so the weekday agrees and is passed over.
    QTest::newRow("mar, Tuesday") << "mar 15/12/2026" << any << QDate(2026, 12, 15);
    // Before two numbers, mar is the month, which makes this 15 March.
    QTest::newRow("mar, March") << "mar 15 2026" << any << QDate(2026, 3, 15);
    QTest::newRow("márc, March") << "márc. 15, 2026" << any << QDate(2026, 3, 15);
    // 16 December 2026 is a Wednesday, which agrees with sze.
    QTest::newRow("sze, Wednesday") << "sze 2026.12.16." << any << QDate(2026, 12, 16);
    QTest::newRow("Mardi, French") << "Mardi 15 décembre 2026" << any << QDate(2026, 12, 15);
    QTest::newRow("Sâ, Romanian") << "Sâ 19.12.2026" << any << QDate(2026, 12, 19);
    QTest::newRow("weekday after the date") << "2026.12.19. szombat" << any << QDate(2026, 12, 19);
    // Blanks padding the weekday are skipped, and the weekday is matched in capitals.
    QTest::newRow("padded weekday") << "SAMEDI   19/12/2026" << dayFirst << QDate(2026, 12, 19);
    // K agrees with Tuesday 15 December; the next row's P disagrees, so its date is refused.
    QTest::newRow("Hungarian K, Tuesday") << "K 2026.12.15." << any << QDate(2026, 12, 15);
    QTest::newRow("Hungarian P, Friday, not so") << "P 2026.12.15." << any << QDate();
    // 15 December 2026 is a Tuesday, so Mon contradicts it and no date is given.
    QTest::newRow("a weekday of another day") << "Mon 15/12/2026" << any << QDate();
    QTest::newRow("another day, after it") << "15.12.2026 samedi" << any << QDate();
    // A word that is no weekday makes the whole text fail rather than being skipped.
    QTest::newRow("a word before the date") << "le 13/12/2026" << any << QDate();
    // Three numbers whose day and month may swap: the order settles them.
    QTest::newRow("both ways, no order") << "12/01/2026" << any << QDate();
    QTest::newRow("both ways, day first") << "12/01/2026" << dayFirst << QDate(2026, 1, 12);
    QTest::newRow("both ways, month first") << "12/01/2026" << monthFirst << QDate(2026, 12, 1);
    QTest::newRow("day and month the same") << "05/05/2026" << any << QDate(2026, 5, 5);
    QTest::newRow("only day first fits") << "13/12/2026" << any << dec13;
    // An order that no reading fits gives nothing: 13 cannot be the month.
    QTest::newRow("day first, not month first") << "13/12/2026" << monthFirst << QDate();
    // Read day first, this is 1 December, a Tuesday; read month first, it is 12 January, a Monday.
    // The weekday only checks a reading and does not choose one, so with no order the text gives
    // none.
    QTest::newRow("a weekday that fits one way") << "mar 01/12/2026" << any << QDate();
    // Nothing that is no day of the calendar.
    QTest::newRow("empty") << "" << any << QDate();
    QTest::newRow("month 13") << "2026-13-01" << any << QDate();
    QTest::newRow("31 February") << "31-Feb-2026" << any << QDate();
    QTest::newRow("no month of that name") << "13-Foo-2026" << any << QDate();
    QTest::newRow("a word") << "yesterday" << any << QDate();
    QTest::newRow("two fields") << "13/12" << dayFirst << QDate();
    // A year must have two or four digits; 026 has three.
    QTest::newRow("three-digit year") << "13/12/026" << dayFirst << QDate();
    // Two month names in one text are refused rather than one being picked.
    QTest::newRow("two months") << "Dec Jan 2026" << any << QDate();
}

void DrawImportTest::shouldReadDrawDates()
{
    QFETCH(QString, text);
    QFETCH(int, order);
    QFETCH(QDate, date);
    const std::optional<QDate> read = parseDrawDate(text, DateOrder(order));
    // value_or lets an empty optional meet an invalid QDate, and the next check requires a date
    // exactly when the expected one is valid.
    QCOMPARE(read.value_or(QDate()), date);
    QCOMPARE(read.has_value(), date.isValid());
}

// Each row gives the dates of a column, the values of a weekday column if there is one, the
// heading's order, and the reason and order that findDateOrder must reach.
void DrawImportTest::shouldSettleTheOrderOfDayAndMonthFromTheFile_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("weekdays");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("order");

    const int any = int(DateOrder::Unknown), dayFirst = int(DateOrder::DayFirst),
              monthFirst = int(DateOrder::MonthFirst);
    // Each date reads only one way (ISO, a named month, or day equal to month), so no order is
    // needed and none is given.
    QTest::newRow("no date reads two ways")
        << QStringList{"2026-12-12", "13-Dec-2026", "05/05/2026"} << QStringList() << any
        << int(DateOrderFinding::NoNeed) << any;
    // A value above 12 anywhere in the column, first or last.
    QTest::newRow("a day above 12 first, last line")
        << QStringList{"01/02/2026", "03/02/2026", "13/02/2026"} << QStringList() << any
        << int(DateOrderFinding::LargeValue) << dayFirst;
    // 13 in the second place is a day only if the month comes first, which overrides the heading's
    // DayFirst.
    QTest::newRow("a day above 12 second")
        << QStringList{"02/13/2026", "02/01/2026"} << QStringList() << dayFirst
        << int(DateOrderFinding::LargeValue) << monthFirst;
    // 13/02 needs day first and 02/13 needs month first; with both in the column, no order is
    // given.
    QTest::newRow("both kinds: the file contradicts itself")
        << QStringList{"13/02/2026", "01/05/2026", "02/13/2026"} << QStringList() << any
        << int(DateOrderFinding::Contradicted) << any;
    // 12/01/2026 is Monday 12 January or Tuesday 1 December.
    QTest::newRow("a weekday in the field")
        << QStringList{"mar 12/01/2026"} << QStringList() << dayFirst << int(DateOrderFinding::Weekday)
        << monthFirst;
    // The weekday column, with its padding, names Monday, and only the day-first reading, 12
    // January, falls on a Monday.
    QTest::newRow("a column of weekdays, padded")
        << QStringList{"12/01/2026"} << QStringList{"LUNDI   "} << any << int(DateOrderFinding::Weekday)
        << dayFirst;
    // Tuesday fits 12/01 only month first, while 13/01 needs day first, so the evidence
    // contradicts itself.
    QTest::newRow("a weekday against a large value")
        << QStringList{"12/01/2026", "13/01/2026"} << QStringList{"Tuesday", "Tuesday"} << any
        << int(DateOrderFinding::Contradicted) << any;
    // No value above 12, no weekday and no run of dates settles it, so the heading's DayFirst is
    // taken. The cases above show large values and weekdays outrank the heading.
    QTest::newRow("the headings' language")
        << QStringList{"01/02/2026", "04/02/2026"} << QStringList() << dayFirst
        << int(DateOrderFinding::Heading) << dayFirst;
    // Day first: 10 January, 3 and 7 February; month first: 1 October,
    // 2 March, 2 July, which is no order.
    QTest::newRow("the draws' sequence")
        << QStringList{"10/01/2026", "03/02/2026", "07/02/2026"} << QStringList() << any
        << int(DateOrderFinding::Sequence) << dayFirst;
    // Month first these are 7 February, 3 February and 10 January, newest first. Day first they
    // are 2 July, 2 March and 1 October, which run in neither direction.
    QTest::newRow("newest first, month first")
        << QStringList{"02/07/2026", "02/03/2026", "01/10/2026"} << QStringList() << any
        << int(DateOrderFinding::Sequence) << monthFirst;
    // Both readings run in order (2 and 5 January, or 1 February and 1 May), so the sequence
    // settles nothing.
    QTest::newRow("nothing settles it")
        << QStringList{"01/02/2026", "01/05/2026"} << QStringList() << any << int(DateOrderFinding::Unsettled)
        << any;
}

void DrawImportTest::shouldSettleTheOrderOfDayAndMonthFromTheFile()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, weekdays);
    QFETCH(int, heading);
    QFETCH(int, reason);
    QFETCH(int, order);
    const DateOrderFinding finding = findDateOrder(dates, weekdays, DateOrder(heading));
    QCOMPARE(int(finding.reason), reason);
    QCOMPARE(int(finding.order), order);
    // Only an unsettled or contradicted finding leaves a question for the user.
    QCOMPARE(finding.mustAsk(), reason == int(DateOrderFinding::Unsettled) || reason == int(DateOrderFinding::Contradicted));
}

void DrawImportTest::shouldImportFilesOfEveryShape_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("draws");

    // Most rows expect these two draws; the second has no bonus, so its bonus field is empty.
    const QString two = "2026-12-10,5,12,19,23,38,44,7|2026-12-12,1,2,3,4,5,6,|";
    // The byte order mark is dropped before the first heading is read, and Ball Set is left aside.
    QTest::newRow("commas, CR LF, byte order mark")
        << QByteArray("\xEF\xBB\xBF" "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set\r\n"
                      "10-Dec-2026,5,12,19,23,38,44,7,3\r\n12-Dec-2026,1,2,3,4,5,6,,4\r\n")
        << two;
    // Quotes are taken off every field, including the empty bonus.
    QTest::newRow("semicolons, quoted, LF only")
        << QByteArray("\"Draw Date\";\"Number Drawn 1\";\"Number Drawn 2\";\"Number Drawn 3\";\"Number Drawn 4\";"
                      "\"Number Drawn 5\";\"Number Drawn 6\";\"Bonus Number\"\n"
                      "\"2026-12-10\";\"5\";\"12\";\"19\";\"23\";\"38\";\"44\";\"7\"\n"
                      "\"2026-12-12\";\"1\";\"2\";\"3\";\"4\";\"5\";\"6\";\"\"\n")
        << two;
    // A lone CR ends each line, and the last line has no end at all. N6 to N1 are read back into
    // the order N1 to N6.
    QTest::newRow("tabs, lone CR, columns in another order")
        << QByteArray("N6\tN5\tN4\tN3\tN2\tN1\tBonus\tDate\r44\t38\t23\t19\t12\t5\t7\t2026-12-10\r"
                      "6\t5\t4\t3\t2\t1\t\t2026-12-12")
        << "2026-12-10,5,12,19,23,38,44,7|2026-12-12,1,2,3,4,5,6,|";
    // The é bytes are not UTF-8, yet the Numéro headings are found. Blanks around 05 and 12 and
    // the leading zeros are dropped, and Complémentaire becomes the bonus.
    QTest::newRow("Windows-1252 headings, leading zeros, blanks")
        << QByteArray("Date du tirage;Num\xE9ro 1;Num\xE9ro 2;Num\xE9ro 3;Num\xE9ro 4;Num\xE9ro 5;Num\xE9ro 6;"
                      "Compl\xE9mentaire\r\n2026-12-10; 05;12 ;19;23;38;44;07\r\n2026-12-12;1;2;3;4;5;6;\r\n")
        << two;
    // The quoted field keeps its comma and CR LF, and a doubled quote reads as one. Neither
    // disturbs the columns that follow.
    QTest::newRow("a quoted comma and line break in a column of no use")
        << QByteArray("Date,Notes,N1,N2,N3,N4,N5\r\n2026-12-10,\"rain, then\r\nsun\",77,12,19,23,38\r\n"
                      "2026-12-12,\"said \"\"hello\"\"\",1,2,3,4,5\r\n")
        << "2026-12-10,77,12,19,23,38,,|2026-12-12,1,2,3,4,5,,|";
    // A row of a single comma counts as blank and is passed over without a problem.
    QTest::newRow("blank lines and blank rows pass")
        << QByteArray("Date,N1\r\n\r\n2026-12-10,5\r\n,\r\n\r\n2026-12-12,1\r\n") << "2026-12-10,5,,,,,,|2026-12-12,1,,,,,,|";
    // 10-Dec-2026 is the same day as 2026-12-10 with the same numbers, so only the first is kept,
    // and no problem other than a note is raised.
    QTest::newRow("the same draw twice counts once")
        << QByteArray("Date,N1,N2\r\n2026-12-10,5,6\r\n10-Dec-2026,5,6\r\n") << "2026-12-10,5,6,,,,,|";
}

void DrawImportTest::shouldImportFilesOfEveryShape()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, draws);
    writeFile(QStringLiteral("draws.csv"), file);
    // The file is read back from disk by readCsvFile, so its reading and decoding are tested as
    // well, and the columns come from findColumns with no plan.
    const CsvTable table = readCsvFile(QStringLiteral("draws.csv"));
    QCOMPARE(int(table.failure), int(ImportFailure::None));
    const DrawImport imported = importDraws(table, findColumns(table.header), {1, 90});
    QCOMPARE(drawsText(imported.draws), draws);
    QCOMPARE(problemsText(withoutNotes(imported.problems)), QStringList());
    QCOMPARE(problemsText(imported.problems.first(1)), QStringList{QStringLiteral("1:%1:").arg(int(ImportProblem::Headings))});
}

void DrawImportTest::shouldReportEveryLineItCannotReadAndGoOn()
{
    // Line numbers are the file's: the quoted line break makes the third
    // row start on line 4. The main numbers are kept whenever they are
    // valid: a bonus that is missing or wrong loses no draw.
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
                            "2026-12-11,,44,45,46,47,48,49,90\r\n"     // 14: good
                            "2026-12-12,,44,45,46\r\n"                 // 15: too few fields
                            "2026-12-13,,1,2,3,4,5,6,x\r\n";           // 16: a bonus that is no number
    // The default game of 1 to 90 is used, and the layout is the one the plan proposes.
    const DrawImport imported = importBytes(file);
    QCOMPARE(drawsText(imported.draws),
             QStringLiteral("2026-12-01,1,2,3,4,5,6,7|2026-12-02,1,2,3,4,5,6,|2026-12-03,1,2,3,4,5,6,|"
                            "2026-12-08,1,2,3,4,5,6,|2026-12-11,44,45,46,47,48,49,90|2026-12-13,1,2,3,4,5,6,|"));
    QCOMPARE(imported.lines, (QList<int>{2, 3, 5, 10, 14, 16}));
    // Of these twelve problems, four are notes on lines that still gave a draw: the headings, the
    // missing bonus field, and the bonuses 6 and x. The other eight each refused a line, the date
    // already read among them.
    QCOMPARE(problemsText(imported.problems),
             (QStringList{"1:11:", "3:14:", "6:1:someday", "7:2:x", "8:3:91", "9:4:5", "10:12:6", "11:5:",
                          "12:2:", "13:3:0", "15:0:", "16:12:x"}));
    // Notes aside, every line that gave no draw is counted.
    QCOMPARE(imported.linesNotRead(), 8);
}

void DrawImportTest::shouldKeepTheDrawWithoutColumnsItDoesNotNeed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("seventh");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<QStringList>("notes");

    // France's chance number comes from 1 to 10 and often equals a ball.
    QTest::newRow("French chance number equal to a ball")
        << QByteArray("date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;numero_chance;\r\n"
                      "02/12/2026;3;9;21;30;44;3;\r\n05/12/2026;1;2;3;4;5;8;\r\n")
        << true << 5 << "2026-12-02,3,9,21,30,44,,|2026-12-05,1,2,3,4,5,,|" << QList<int>{6} << QStringList{"1:11:"};
    // Hungary's Joker is a number of six digits.
    QTest::newRow("Hungarian Joker number")
        << QByteArray("Húzás dátuma;1. szám;2. szám;3. szám;4. szám;5. szám;Jokerszám\r\n"
                      "2026.12.12.;12;25;33;41;77;482016\r\n")
        << true << 5 << "2026-12-12,12,25,33,41,77,,|" << QList<int>{6} << QStringList{"1:11:"};
    QTest::newRow("stars of EuroMillions")
        << QByteArray("date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;etoile_1;etoile_2\r\n"
                      "11/12/2026;5;17;23;38;49;2;11\r\n")
        << true << 5 << "2026-12-11,5,17,23,38,49,,|" << (QList<int>{6, 7}) << QStringList{"1:11:"};
    QTest::newRow("a bonus ball for a game without a seventh number")
        << QByteArray("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\r\n"
                      "12-Dec-2026,1,2,3,4,5,6,7\r\n")
        << false << 6 << "2026-12-12,1,2,3,4,5,6,|" << QList<int>{7} << QStringList{"1:11:"};
    QTest::newRow("a bonus ball of the game is kept")
        << QByteArray("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\r\n"
                      "12-Dec-2026,1,2,3,4,5,6,7\r\n13-Dec-2026,1,2,3,4,5,6,91\r\n")
        << true << 6 << "2026-12-12,1,2,3,4,5,6,7|2026-12-13,1,2,3,4,5,6,|" << QList<int>()
        << QStringList{"1:11:", "3:12:91"};
    // An American file: the numbers share one field, the Powerball last.
    QTest::newRow("numbers in one field")
        << QByteArray("Draw Date,Winning Numbers,Multiplier\r\n12/13/2026,02 11 48 58 65 13,2\r\n"
                      "12/09/2026,1 2 3 4 5 6,3\r\n")
        << false << 5 << "2026-12-13,2,11,48,58,65,,|2026-12-09,1,2,3,4,5,,|" << QList<int>()
        << QStringList{"1:11:", "2:13:13", "3:13:6"};
}

void DrawImportTest::shouldKeepTheDrawWithoutColumnsItDoesNotNeed()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, seventh);
    QFETCH(int, drawn);
    QFETCH(QString, draws);
    QFETCH(QList<int>, leftOut);
    QFETCH(QStringList, notes);
    const CsvTable table = parseCsv(file);
    // The plan sees only the range; the game's count and seventh number come in only at the
    // import.
    const ImportPlan plan = planImport(table, {1, 90});
    QVERIFY(!plan.mustAsk);
    // For each row, seventh and drawn decide which columns the game needs; the others go into
    // columnsLeftOut and refuse no line.
    const DrawImport imported = importDraws(table, plan.layout, ImportGame{{1, 90}, drawn, seventh});
    QCOMPARE(drawsText(imported.draws), draws);
    QCOMPARE(imported.columnsLeftOut, leftOut);
    QCOMPARE(problemsText(imported.problems), notes);
    QCOMPARE(imported.linesNotRead(), 0);
    // Chosen as the bonus, a column of its own range is read as one.
    ColumnLayout chosen = plan.layout;
    // This applies only where a column of extras was found and the game draws a seventh number.
    // Made the bonus, the first extra must then be read rather than left out, even the Joker of
    // six digits.
    if (!chosen.extras.isEmpty() && seventh) {
        chosen.bonus = chosen.extras.first();
        QVERIFY(!importDraws(table, chosen, ImportGame{{1, 90}, drawn, seventh}).columnsLeftOut.contains(chosen.bonus));
    }
}

void DrawImportTest::shouldReadTheDatesOfAFileInOneOrder()
{
    // A French file read with any interface: the headings' language, or a
    // day above 12 in any line, makes the day come first.
    const QByteArray french = "date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5\r\n"
                              "12/01/2026;1;2;3;4;5\r\n03/02/2026;6;7;8;9;10\r\n";
    // The French headings give DayFirst, so 12/01 is 12 January and 03/02 is 3 February.
    QCOMPARE(drawsText(importBytes(french).draws), QStringLiteral("2026-01-12,1,2,3,4,5,,|2026-02-03,6,7,8,9,10,,|"));
    const QByteArray english = "Draw Date,N1,N2,N3\r\n12/01/2026,1,2,3\r\n03/02/2026,4,5,6\r\n"
                               "25/02/2026,7,8,9\r\n";
    // English headings settle nothing, but 25/02 can only be day first, and that fixes every line.
    QCOMPARE(drawsText(importBytes(english).draws),
             QStringLiteral("2026-01-12,1,2,3,,,,|2026-02-03,4,5,6,,,,|2026-02-25,7,8,9,,,,|"));
    // Nothing settles it: the user is asked; unasked, no such date is kept.
    const QByteArray unsettled = "Draw Date,N1,N2,N3\r\n01/02/2026,1,2,3\r\n01/05/2026,4,5,6\r\n"
                                 "2026-06-01,7,8,9\r\n";
    const CsvTable table = parseCsv(unsettled);
    const ImportPlan plan = planImport(table, {1, 90});
    QVERIFY(plan.mustAsk);
    QCOMPARE(int(plan.dateOrder.reason), int(DateOrderFinding::Unsettled));
    // Unasked, each date that reads two ways is refused, while the ISO date is kept.
    DrawImport imported = importDraws(table, plan.layout, {1, 90});
    QCOMPARE(drawsText(imported.draws), QStringLiteral("2026-06-01,7,8,9,,,,|"));
    QCOMPARE(problemsText(withoutNotes(imported.problems)), (QStringList{"2:9:01/02/2026", "3:9:01/05/2026"}));
    ColumnLayout chosen = plan.layout;
    // Once the user chooses MonthFirst, 01/02 is 2 January and every line is kept.
    chosen.dateOrder = DateOrder::MonthFirst;
    imported = importDraws(table, chosen, {1, 90});
    QCOMPARE(drawsText(imported.draws), QStringLiteral("2026-01-02,1,2,3,,,,|2026-01-05,4,5,6,,,,|2026-06-01,7,8,9,,,,|"));
    // Weekdays that agree with both orders make the user choose; the lines
    // whose weekday the chosen order contradicts are refused.
    const QByteArray weekdays = "jour_de_tirage;date_de_tirage;boule_1;boule_2\r\nLUNDI   ;12/01/2026;1;2\r\n"
                                "MARDI   ;12/01/2026;3;4\r\nLUNDI;19/01/2026;5;6\r\n";
    const CsvTable weekdayTable = parseCsv(weekdays);
    ColumnLayout weekdayLayout = planImport(weekdayTable, {1, 90}).layout;
    // LUNDI with 12/01 needs day first (12 January is a Monday), and MARDI with 12/01 needs month
    // first (1 December is a Tuesday), so the file is contradicted.
    QCOMPARE(int(findDateOrder(weekdayTable, weekdayLayout).reason), int(DateOrderFinding::Contradicted));
    weekdayLayout.dateOrder = DateOrder::DayFirst;
    // Day first, 19/01 is 19 January, a Monday, which agrees with LUNDI; only the MARDI line
    // disagrees.
    const DrawImport checked = importDraws(weekdayTable, weekdayLayout, {1, 90});
    QCOMPARE(drawsText(checked.draws), QStringLiteral("2026-01-12,1,2,,,,,|2026-01-19,5,6,,,,,|"));
    // The refused line carries its date as the value.
    QCOMPARE(problemsText(withoutNotes(checked.problems)), QStringList{"3:10:12/01/2026"});
}

void DrawImportTest::shouldTakeTheDrawsDateOfSeveralDates_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("date");

    // date_de_forclusion is a date too, but the draw's date, date_de_tirage, wins even when it
    // comes later, and jour_de_tirage is not taken.
    QTest::newRow("the draw's date before a claim deadline")
        << QStringList{"annee_numero_de_tirage", "jour_de_tirage", "date_de_tirage", "date_de_forclusion", "boule_1"}
        << 2;
    QTest::newRow("a claim deadline first") << QStringList{"date_de_forclusion", "date_de_tirage", "boule_1"} << 1;
    // A heading naming the draw's date beats a plain Date before it.
    QTest::newRow("a draw date after a plain date") << QStringList{"Date", "Draw Date", "N1"} << 1;
    QTest::newRow("two plain dates: the first") << QStringList{"Date", "Ball 1", "Date"} << 0;
    QTest::newRow("two draw dates: the first") << QStringList{"N1", "Draw Date", "Data estrazione"} << 1;
    // Year and Week are not read as dates.
    QTest::newRow("year and week before the date") << QStringList{"Year", "Week", "Date", "N1"} << 2;
}

void DrawImportTest::shouldTakeTheDrawsDateOfSeveralDates()
{
    QFETCH(QStringList, header);
    QFETCH(int, date);
    QCOMPARE(findColumns(header).date, date);
}

void DrawImportTest::shouldReadAFirstLineThatHoldsADraw()
{
    // Hungary's files have no header line: year, week, date, prizes, then
    // the numbers.
    const QByteArray file = "2026;50;2026.12.12.;0;0 Ft;28;1 265 340 Ft;12;25;33;41;77\r\n"
                            "2026;49;2026.12.05.;1;3 176 940 Ft;30;1 102 115 Ft;3;9;10;52;88\r\n"
                            "2026;48;2026.11.28.;0;0 Ft;25;998 430 Ft;1;2;3;4;5\r\n";
    const CsvTable table = parseCsv(file);
    // The separator is found even with no header line.
    QCOMPARE(table.separator, QChar(u';'));
    const ImportPlan plan = planImport(table, {1, 90});
    QVERIFY(plan.mustAsk);
    // With no header the plan must ask, and it marks the first line as a draw.
    QVERIFY(plan.layout.firstLineIsDraw);
    QCOMPARE(plan.layout.date, 2);
    // Columns 7 to 11 hold five numbers of 1 to 90 on each line. Columns 1 and 5 are in range too,
    // but each stands alone.
    QCOMPARE(plan.layout.numbers, (QList<int>{7, 8, 9, 10, 11}));
    const DrawImport imported = importDraws(table, plan.layout, ImportGame{{1, 90}, 5, false});
    QCOMPARE(drawsText(imported.draws), QStringLiteral("2026-12-12,12,25,33,41,77,,|2026-12-05,3,9,10,52,88,,|"
                                                       "2026-11-28,1,2,3,4,5,,|"));
    QCOMPARE(imported.lines, (QList<int>{1, 2, 3}));
    QCOMPARE(problemsText(imported.problems), QStringList());
    // Read with headings, the first line is said to be them.
    ColumnLayout headings = plan.layout;
    headings.firstLineIsDraw = false;
    // Read as headings, the first line gives the headings note and no draw.
    QCOMPARE(problemsText(importDraws(table, headings, {1, 90}).problems), QStringList{"1:11:"});
    // A draw followed by its bonus and a note: the numbers the game draws
    // are proposed, the first of the run.
    const CsvTable bonusAfter = parseCsv("01/12/2026;4;18;23;31;40;47;9;Arthur\r\n05/12/2026;2;7;15;26;33;49;11;Arthur\r\n");
    // For 1 to 49, the seven columns 1 to 7 fit on both lines. With no count given the plan
    // proposes six from the start of the run, and given 5 it proposes five.
    QCOMPARE(planImport(bonusAfter, {1, 49}).layout.numbers, (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(planImport(bonusAfter, {1, 49}, 5).layout.numbers, (QList<int>{1, 2, 3, 4, 5}));
    // The run proposed stops before a column that repeats a number of it.
    const CsvTable repeated = parseCsv("2026-12-01;3;9;21;30;44;3\r\n2026-12-02;1;2;3;4;5;6\r\n");
    // The first line repeats 3 in column 6, so the run ends at column 5.
    QCOMPARE(planImport(repeated, {1, 49}).layout.numbers, (QList<int>{1, 2, 3, 4, 5}));
    // A file of headings is none, nor a line of numbers without a date.
    QVERIFY(!holdsDraw({"Draw Date", "Ball 1", "Ball 2", "Ball 3"}, {1, 90}));
    QVERIFY(!holdsDraw({"2026", "10", "11", "12"}, {1, 90}));
    QVERIFY(holdsDraw({"12-Dec-2026", "10", "11", "12"}, {1, 90}));
}

void DrawImportTest::shouldReadEveryLineAfterAQuoteLeftOpen()
{
    // The quote on line 3 is never closed: the lines after it are read.
    const QByteArray file = "Date,Note,N1,N2\r\n2026-12-01,ok,1,2\r\n2026-12-02,\"oops,3,4\r\n2026-12-03,,5,6\r\n"
                            "2026-12-04,,7,8\r\n";
    const CsvTable table = parseCsv(file);
    QCOMPARE(table.notes, (QList<CsvNote>{{CsvNote::UnclosedQuote, 3, 0}}));
    QCOMPARE(table.rows.size(), qsizetype(4));
    const DrawImport imported = importDraws(table, findColumns(table.header), {1, 90});
    QCOMPARE(drawsText(imported.draws), QStringLiteral("2026-12-01,1,2,,,,,|2026-12-03,5,6,,,,,|2026-12-04,7,8,,,,,|"));
    // The row where the quote opens gives two problems, and every row after it is read as usual.
    QCOMPARE(problemsText(imported.problems), (QStringList{"1:11:", "3:7:", "3:0:"}));
    // A quote closed some lines later makes one row of them: what it gives
    // names every line it spans, a draw or a problem.
    const QByteArray spanning = "Date,Note,N1\r\n2026-12-01,\"a\r\n2026-12-02,,5\r\n2026-12-03,b\",6,7\r\n"
                                "2026-12-05,\"c\r\nd\",x\r\n";
    const DrawImport spanned = importBytes(spanning);
    QCOMPARE(drawsText(spanned.draws), QStringLiteral("2026-12-01,6,,,,,,|"));
    QCOMPARE(problemsText(spanned.problems), (QStringList{"1:11:", "2:14:", "5:2:x"}));
    QCOMPARE(spanned.problems[1].lastLine, 4);
    QCOMPARE(spanned.problems[2].lastLine, 6);
    QCOMPARE(spanned.linesNotRead(), 2);
    // A doubled quote inside a quoted field, then a comma.
    const CsvTable doubled = parseCsv("Date,Note,N1\r\n2026-12-01,\"say \"\"hi\"\", then\",5\r\n");
    // A doubled quote gives one quote, and the comma inside the quotes splits nothing.
    QCOMPARE(doubled.rows[0].fields, (QStringList{"2026-12-01", "say \"hi\", then", "5"}));
}

void DrawImportTest::shouldTakeTheSeparatorOfTheHeaderLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("separator");

    QTest::newRow("blank lines before a semicolon header")
        << QByteArray("\r\n  \r\nDate;N1;N2\r\n2026-12-01;1;2\r\n") << ";";
    // Each note line holds more commas than tabs, yet the header line's tab is taken.
    QTest::newRow("tabs, with commas in the notes below")
        << QByteArray("Date\tNote\tN1\r\n2026-12-01\ta, b, c, d, e\t1\r\n") << "\t";
    QTest::newRow("commas, with semicolons below")
        << QByteArray("Date,Note,N1\r\n2026-12-01,a;b;c;d,1\r\n") << ",";
    // A semicolon inside quotes counts for nothing, so the only separator outside them is the
    // comma.
    QTest::newRow("a quoted semicolon in the header")
        << QByteArray("\"Date;of draw\",N1\r\n2026-12-01,1\r\n") << ",";
}

void DrawImportTest::shouldTakeTheSeparatorOfTheHeaderLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, separator);
    const CsvTable table = parseCsv(file);
    QCOMPARE(QString(table.separator), separator);
    QVERIFY(!table.rows.isEmpty());
    QCOMPARE(table.rows[0].fields.first(), QStringLiteral("2026-12-01"));
}

void DrawImportTest::shouldSplitAFieldOfEveryNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("blanks, padded") << " 02 11  48 " << QStringList{"02", "11", "48"};
    QTest::newRow("dashes between digits") << "2-11-48" << QStringList{"2", "11", "48"};
    QTest::newRow("commas, semicolons, slashes, bars") << "1,2;3/4|5" << QStringList{"1", "2", "3", "4", "5"};
    // A minus at the start of a number, at the field's start or after a blank, stays with it; only
    // a dash between digits splits.
    QTest::newRow("a minus is no dash") << "-5 1 -2" << QStringList{"-5", "1", "-2"};
    // A dot does not split, so 7.0 stays one value.
    QTest::newRow("one number") << "7.0" << QStringList{"7.0"};
}

void DrawImportTest::shouldSplitAFieldOfEveryNumber()
{
    QFETCH(QString, field);
    QFETCH(QStringList, numbers);
    QCOMPARE(numbersOfField(field), numbers);
}

void DrawImportTest::shouldTakeEveryNumberOfTheRange()
{
    // 0 and numbers below it, in a range that holds them; 0 twice is twice.
    const QByteArray file = "Date,N1,N2,N3,Bonus\n2026-12-10,3,0,-5,-1\n2026-12-11,0,1,0,\n2026-12-12,-6,1,2,\n";
    // Range -5 to 10: 0 and negatives are numbers like any other, and -1 is read as the bonus.
    const DrawImport imported = importBytes(file, ImportGame{{-5, 10}});
    QCOMPARE(drawsText(imported.draws), QStringLiteral("2026-12-10,3,0,-5,,,,-1|"));
    // The second data row has 0 twice and is refused with the value 0; the third has -6, below -5.
    QCOMPARE(problemsText(withoutNotes(imported.problems)), (QStringList{"3:4:0", "4:3:-6"}));
}

void DrawImportTest::shouldRefuseWhatIsNoFileOfDraws_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("failure");

    QTest::newRow("empty") << QByteArray() << int(ImportFailure::Empty);
    // A line of a blank, a comma and a blank is no row either.
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n , \r\n") << int(ImportFailure::Empty);
    QTest::newRow("a byte order mark alone") << QByteArray("\xEF\xBB\xBF") << int(ImportFailure::Empty);
    // A header with no row fails in its own way, not as Empty.
    QTest::newRow("only a header") << QByteArray("Date,N1,N2\r\n") << int(ImportFailure::OnlyHeader);
    // The explicit length of 22 keeps the NUL byte, which the constructor without a length would
    // stop at; the data ends right after it.
    QTest::newRow("a NUL byte") << QByteArray("Date,N1\r\n2026-12-10,5\0\r\n", 22) << int(ImportFailure::NotText);
    QTest::newRow("binary") << randomBytes(4096, 7) << int(ImportFailure::NotText);
    QByteArray controls = "Date,N1\r\n";
    // Forty rows of control bytes follow a well-formed header.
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
    // A refused file keeps no rows.
    QVERIFY(table.rows.isEmpty() || failure == int(ImportFailure::None));
}

void DrawImportTest::shouldStopReadingAtItsLimits()
{
    // One byte beyond the limit is refused whole, the limit itself read.
    QByteArray header = "Date,N1\r\n";
    // The header is 9 bytes, so 9 + (kImportReadLimit - 11) spaces + 2 gives exactly
    // kImportReadLimit bytes.
    QByteArray big = header + QByteArray(kImportReadLimit - header.size() - 2, ' ') + "\r\n";
    writeFile(QStringLiteral("limit.csv"), big);
    // At exactly the limit the file is read, and it holds only a header and a line of blanks,
    // hence OnlyHeader.
    QCOMPARE(int(readCsvFile(QStringLiteral("limit.csv")).failure), int(ImportFailure::OnlyHeader));
    writeFile(QStringLiteral("big.csv"), big + " ");
    // One byte more and the whole file is refused.
    QCOMPARE(int(readCsvFile(QStringLiteral("big.csv")).failure), int(ImportFailure::TooLarge));

    // A file that says it is empty though it is not (as /proc's are) is
    // read to its limit, and refused when it holds more.
    const WholeFile status = readWholeRegularFile(QStringLiteral("/proc/self/status"), 64);
    // With a 64-byte limit the status file, which holds more, is refused, and none of its data is
    // kept.
    QVERIFY(status.tooLarge);
    QVERIFY(status.data.isEmpty());
    // With a 1 MiB limit (1 << 20) the file is read whole without error, and on Linux it begins
    // with its Name: field.
    const WholeFile whole = readWholeRegularFile(QStringLiteral("/proc/self/status"), 1 << 20);
    QVERIFY(!whole.tooLarge && whole.error == 0);
    QVERIFY(whole.data.startsWith("Name:"));

    // No pipe, device, folder or missing file is read, and none blocks.
    QCOMPARE(mkfifo("pipe.csv", 0600), 0);
    // A pipe with no writer, a device that never ends, the working folder itself and a missing
    // file must each fail as Unreadable, with a reason, and without hanging.
    for (const char *path : {"pipe.csv", "/dev/zero", ".", "missing.csv"}) {
        const CsvTable table = readCsvFile(QString::fromLatin1(path));
        QCOMPARE(int(table.failure), int(ImportFailure::Unreadable));
        QVERIFY2(!table.reason.isEmpty(), path);
    }

    // Rows beyond the limit are counted, not read, and said so once.
    QByteArray many = "Date,N1\n";
    // kImportRowLimit + 3 rows of x follow the header; x is no date, so every row read is refused.
    for (int i = 0; i < kImportRowLimit + 3; ++i)
        many += "x\n";
    const CsvTable table = parseCsv(many);
    QCOMPARE(table.rows.size(), qsizetype(kImportRowLimit));
    QCOMPARE(table.rowsNotRead, 3);
    QCOMPARE(table.firstRowNotRead, kImportRowLimit + 2);
    const DrawImport imported = importDraws(table, findColumns(table.header), {1, 90});
    // One problem for each row read and refused, plus one for all the rows not read.
    QCOMPARE(withoutNotes(imported.problems).size(), qsizetype(kImportRowLimit) + 1);
    QCOMPARE(problemsText({imported.problems.last()}),
             QStringList{QStringLiteral("%1:6:3").arg(kImportRowLimit + 2)});
    // linesNotRead adds both: kImportRowLimit refused and 3 not read.
    QCOMPARE(imported.linesNotRead(), kImportRowLimit + 3);

    // A field is cut at its limit: a long field costs no more.
    const CsvTable longField = parseCsv("Date,N1\n2026-12-10," + QByteArray(100000, '7') + "\n");
    // The 100,000 sevens are cut to kImportFieldLimit characters.
    QCOMPARE(longField.rows[0].fields[1].size(), kImportFieldLimit);

    // Columns beyond the limit are not read, and said so once, on the
    // first line that has them: a header of 300,000 columns too.
    QByteArray wide = "Date,N1";
    for (int i = 0; i < 300000; ++i)
        wide += ",x";
    // The second data row has kImportColumnLimit + 3 fields and is cut as well, but only the
    // header's cut is noted.
    wide += "\n2026-12-10,5\n2026-12-11,6," + QByteArray(kImportColumnLimit, ',') + "\n";
    const CsvTable cut = parseCsv(wide);
    QCOMPARE(cut.header.size(), qsizetype(kImportColumnLimit));
    QCOMPARE(cut.rows[1].fields.size(), qsizetype(kImportColumnLimit));
    QCOMPARE(cut.notes, (QList<CsvNote>{{CsvNote::ColumnsCut, 1, 300002}}));
    const DrawImport wideImport = importDraws(cut, findColumns(cut.header), {1, 90});
    QCOMPARE(drawsText(wideImport.draws), QStringLiteral("2026-12-10,5,,,,,,|2026-12-11,6,,,,,,|"));
    // The note of the cut columns comes before the headings note, and both data rows are still
    // read.
    QCOMPARE(problemsText(wideImport.problems), (QStringList{"1:8:300002", "1:11:"}));
}

QTEST_GUILESS_MAIN(DrawImportTest)
#include "tst_drawimport.moc"
