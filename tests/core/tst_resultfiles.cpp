// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawimport.h"

#include <QTest>

// Results files in the column layouts that lotteries and results sites
// publish (data/results/), each read as the program reads it: the plan
// from the file, what the user confirms in the column dialog, and the draws
// the import gives with every line it reports.

// The games the files are read for, as the games file gives them: their
// range, how many numbers they draw, whether a bonus is kept, and their
// extras.
const ImportGame kEuroMillions{{1, 50}, 5, false, Extras{2, {1, 12}, ExtraKind::Star}};
const ImportGame kEurojackpot{{1, 50}, 5, false, Extras{2, {1, 12}, ExtraKind::EuroNumber}};
const ImportGame kLoto{{1, 49}, 5, false, Extras{1, {1, 10}, ExtraKind::Chance}};
const ImportGame kThunderball{{1, 39}, 5, false, Extras{1, {1, 14}, ExtraKind::Thunderball}};
const ImportGame kPowerball{{1, 69}, 5, false, Extras{1, {1, 26}, ExtraKind::Powerball}};
// SuperEnalotto with its SuperStar: the Jolly counts in its tiers.
const ImportGame kSuperStar{{1, 90}, 6, true, Extras{1, {1, 90}, ExtraKind::SuperStar}};

// A results file and what the import makes of it for a game.
struct ResultFile
{
    QString file; // in data/results/
    ImportGame game;

    // The plan: how the file settles the order of day and month, whether
    // the user is asked, and the columns proposed.
    DateOrderFinding::Reason reason = DateOrderFinding::NoNeed;
    DateOrder order = DateOrder::Unknown;
    bool mustAsk = false;
    int date = -1;
    QList<int> numbers = {};
    int bonus = -1;
    QList<int> extras = {};
    bool firstLineIsDraw = false;

    // The order the user picks in the dialog; Unknown: the proposal taken
    // as it stands.
    DateOrder chosenOrder = DateOrder::Unknown;

    // The draws as the draws file writes them, the line of each, the
    // columns left out, and every problem, notes among them, as
    // "line:kind:value".
    QStringList draws = {};
    QList<int> lines = {};
    QList<int> leftOut = {};
    QStringList problems = {};

    // With an order chosen: the problems when the user confirms the
    // proposal without choosing one.
    QStringList unasked = {};
};
Q_DECLARE_METATYPE(ResultFile)

class ResultFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldImportTheDrawsOfEveryPublishedLayout_data();
    void shouldImportTheDrawsOfEveryPublishedLayout();
};

namespace {

const char *kindName(ImportProblem::Kind kind)
{
    switch (kind) {
    case ImportProblem::MissingFields: return "MissingFields";
    case ImportProblem::NoDate: return "NoDate";
    case ImportProblem::NotANumber: return "NotANumber";
    case ImportProblem::OutOfRange: return "OutOfRange";
    case ImportProblem::Repeated: return "Repeated";
    case ImportProblem::OtherDrawSameDay: return "OtherDrawSameDay";
    case ImportProblem::RowsNotRead: return "RowsNotRead";
    case ImportProblem::UnclosedQuote: return "UnclosedQuote";
    case ImportProblem::ColumnsCut: return "ColumnsCut";
    case ImportProblem::AmbiguousDate: return "AmbiguousDate";
    case ImportProblem::WeekdayMismatch: return "WeekdayMismatch";
    case ImportProblem::Headings: return "Headings";
    case ImportProblem::BonusLeftOut: return "BonusLeftOut";
    case ImportProblem::NumbersLeftOut: return "NumbersLeftOut";
    case ImportProblem::SpansLines: return "SpansLines";
    case ImportProblem::ExtrasMissing: return "ExtrasMissing";
    case ImportProblem::ExtraOutOfRange: return "ExtraOutOfRange";
    }
    return "?";
}

// The draws as lines of the draws file, without their line ends.
QStringList drawLines(const QList<SeasonDraw> &draws)
{
    QStringList lines;
    for (const SeasonDraw &draw : draws)
        lines << QString::fromLatin1(formatDraw(draw)).chopped(2);
    return lines;
}

QStringList problemsText(const QList<ImportProblem> &problems)
{
    QStringList texts;
    for (const ImportProblem &problem : problems)
        texts << QStringLiteral("%1:%2:%3").arg(problem.line).arg(QLatin1String(kindName(problem.kind)), problem.value);
    return texts;
}

} // namespace

void ResultFilesTest::shouldImportTheDrawsOfEveryPublishedLayout_data()
{
    QTest::addColumn<ResultFile>("row");
    using R = DateOrderFinding;
    const DateOrder dayFirst = DateOrder::DayFirst, monthFirst = DateOrder::MonthFirst;
    const auto add = [](const char *name, const ResultFile &row) { QTest::newRow(name) << row; };

    // The UK Lotto's draw history: balls in the order drawn, newest first,
    // commas and CR LF. Line 4's bonus ball is one of its balls, line 5
    // gives a ball twice.
    add("UK Lotto, bonus ball kept",
        {.file = "uk-lotto.csv",
         .game = {{1, 59}, 6, true},
         .date = 0,
         .numbers = {1, 2, 3, 4, 5, 6},
         .bonus = 7,
         .draws = {"2024-06-12,38,7,52,19,3,44,21", "2024-06-08,11,26,59,4,33,17,48",
                   "2024-06-05,23,9,41,56,14,30,", "2024-05-29,57,13,6,39,22,50,1"},
         .lines = {2, 3, 4, 6},
         .problems = {"1:Headings:", "4:BonusLeftOut:30", "5:Repeated:45"}});
    // The same file for a game without a seventh number: the bonus column
    // goes, and with it the note on line 4.
    add("UK Lotto, no seventh number",
        {.file = "uk-lotto.csv",
         .game = {{1, 59}, 6, false},
         .date = 0,
         .numbers = {1, 2, 3, 4, 5, 6},
         .bonus = 7,
         .draws = {"2024-06-12,38,7,52,19,3,44,", "2024-06-08,11,26,59,4,33,17,",
                   "2024-06-05,23,9,41,56,14,30,", "2024-05-29,57,13,6,39,22,50,"},
         .lines = {2, 3, 4, 6},
         .leftOut = {7},
         .problems = {"1:Headings:", "5:Repeated:45"}});
    // France's Loto: every day is 12 or less, so only the padded weekdays
    // (and the French headings) put the day first; the chance number of
    // lines 2 and 6 is one of their balls.
    add("FDJ Loto",
        {.file = "fdj-loto.csv",
         .game = {{1, 49}, 5, false},
         .reason = R::Weekday,
         .order = dayFirst,
         .date = 2,
         .numbers = {4, 5, 6, 7, 8},
         .extras = {9},
         .draws = {"2025-10-11,21,3,44,9,30,,", "2025-10-08,17,42,8,25,36,,", "2025-10-06,2,49,11,33,27,,",
                   "2025-10-04,40,6,19,12,1,,", "2025-10-01,28,15,5,47,34,,"},
         .lines = {2, 3, 4, 5, 6},
         .leftOut = {9},
         .problems = {"1:Headings:"}});
    // An older Loto file, dates of eight digits; its download was cut in
    // the last line, which has no line end.
    add("FDJ Loto of 2008",
        {.file = "fdj-loto-2008.csv",
         .game = {{1, 49}, 5, false},
         .date = 2,
         .numbers = {4, 5, 6, 7, 8},
         .extras = {9},
         .draws = {"2008-10-13,14,38,2,26,45,,", "2008-10-11,7,31,19,48,23,,", "2008-10-08,36,4,29,11,40,,"},
         .lines = {2, 3, 4},
         .leftOut = {9},
         .problems = {"1:Headings:", "5:MissingFields:"}});
    // France's EuroMillions: two stars of their own range, some equal to
    // a ball; 12/12/2025 reads one way, the weekdays settle the others.
    add("FDJ EuroMillions",
        {.file = "fdj-euromillions.csv",
         .game = {{1, 50}, 5, false},
         .reason = R::Weekday,
         .order = dayFirst,
         .date = 2,
         .numbers = {4, 5, 6, 7, 8},
         .extras = {9, 10},
         .draws = {"2025-12-12,5,38,17,49,23,,", "2025-12-09,44,12,3,30,27,,", "2025-12-05,8,50,21,36,14,,",
                   "2025-12-02,31,1,46,19,40,,"},
         .lines = {2, 3, 4, 5},
         .leftOut = {9, 10},
         .problems = {"1:Headings:"}});
    // Hungary's Ötöslottó: no header line; year, week, date, winners and
    // prizes in forints, then the five numbers. The user is asked and
    // confirms the columns proposed.
    add("Otoslotto without headings",
        {.file = "otoslotto.csv",
         .game = {{1, 90}, 5, false},
         .mustAsk = true,
         .date = 2,
         .numbers = {11, 12, 13, 14, 15},
         .firstLineIsDraw = true,
         .draws = {"2023-03-18,7,23,41,58,86,,", "2023-03-11,4,19,36,62,88,,", "2023-03-04,12,15,50,71,79,,",
                   "2023-02-25,2,33,47,54,90,,"},
         .lines = {1, 2, 3, 4},
         .problems = {}});
    // Canada's Lotto 6/49, every field quoted; line 5 is a second sequence
    // of the draw of 9 December.
    add("Lotto 6/49, quoted",
        {.file = "lotto649.csv",
         .game = {{1, 49}, 6, true},
         .date = 3,
         .numbers = {4, 5, 6, 7, 8, 9},
         .bonus = 10,
         .draws = {"2026-12-02,8,15,22,29,36,43,1", "2026-12-05,3,11,27,34,40,48,19",
                   "2026-12-09,6,13,20,31,38,45,24", "2026-12-12,4,18,23,31,40,47,12"},
         .lines = {2, 3, 4, 6},
         .problems = {"1:Headings:", "5:OtherDrawSameDay:"}});
    // An American file: the numbers share a field, the Powerball last;
    // 12/14/2026 puts the month first.
    add("Powerball, numbers in one field",
        {.file = "powerball.csv",
         .game = {{1, 69}, 5, false},
         .reason = R::LargeValue,
         .order = monthFirst,
         .date = 0,
         .numbers = {1},
         .draws = {"2026-12-14,4,19,33,52,67,,", "2026-12-12,8,11,26,45,60,,", "2026-12-09,15,22,38,41,69,,",
                   "2026-12-07,1,7,30,54,62,,", "2026-12-05,12,29,36,47,58,,"},
         .lines = {2, 3, 4, 5, 6},
         .problems = {"1:Headings:", "2:NumbersLeftOut:13", "3:NumbersLeftOut:24", "4:NumbersLeftOut:18",
                      "5:NumbersLeftOut:26", "6:NumbersLeftOut:10"}});
    // The first days of December: every date but 12/12 reads both ways,
    // and both readings keep the draws newest first. The user puts the
    // month first; unasked, only 12/12 is kept.
    add("Powerball of early December, the user chooses",
        {.file = "powerball-early-december.csv",
         .game = {{1, 69}, 5, false},
         .reason = R::Unsettled,
         .mustAsk = true,
         .date = 0,
         .numbers = {1},
         .chosenOrder = monthFirst,
         .draws = {"2026-12-12,3,16,28,44,59,,", "2026-12-09,10,23,35,49,66,,", "2026-12-07,5,18,27,39,61,,",
                   "2026-12-05,9,20,42,53,68,,", "2026-12-02,6,13,31,46,57,,"},
         .lines = {2, 3, 4, 5, 6},
         .problems = {"1:Headings:", "2:NumbersLeftOut:21", "3:NumbersLeftOut:14", "4:NumbersLeftOut:11",
                      "5:NumbersLeftOut:25", "6:NumbersLeftOut:17"},
         .unasked = {"1:Headings:", "2:NumbersLeftOut:21", "3:AmbiguousDate:12/09/2026",
                     "4:AmbiguousDate:12/07/2026", "5:AmbiguousDate:12/05/2026", "6:AmbiguousDate:12/02/2026"}});
    // An Italian archive: the Jolly kept, the SuperStar (equal to a ball on
    // lines 2, 4 and 7) left out; line 5's numbers are not all there, and
    // 11/12/2026 is read as the rest of the file.
    add("SuperEnalotto archive",
        {.file = "superenalotto.csv",
         .game = {{1, 90}, 6, true},
         .reason = R::LargeValue,
         .order = dayFirst,
         .date = 0,
         .numbers = {1, 2, 3, 4, 5, 6},
         .bonus = 7,
         .extras = {8},
         .draws = {"2026-12-19,4,17,32,58,71,86,23", "2026-12-18,9,21,40,44,63,77,12",
                   "2026-12-17,2,15,29,51,66,90,38", "2026-12-12,6,13,24,39,70,82,55",
                   "2026-12-11,1,18,43,52,67,89,7"},
         .lines = {2, 3, 4, 6, 7},
         .leftOut = {8},
         .problems = {"1:Headings:", "5:NotANumber:"}});
    // Romanian headings and weekdays in a Windows code page (the byte E3
    // of "Numãr" and "Duminicã"); 16 December is a Wednesday, not the
    // Thursday line 5 names.
    add("Romanian Loto 6/49, Windows code page",
        {.file = "loto649-ro-windows.csv",
         .game = {{1, 49}, 6, false},
         .reason = R::LargeValue,
         .order = dayFirst,
         .date = 0,
         .numbers = {1, 2, 3, 4, 5, 6},
         .draws = {"2026-12-24,3,14,22,31,40,47,", "2026-12-20,8,19,25,33,41,49,", "2026-12-17,1,12,27,36,38,44,",
                   "2026-12-13,2,7,16,23,30,45,"},
         .lines = {2, 3, 4, 6},
         .problems = {"1:Headings:", "5:WeekdayMismatch:Joi 16/12/2026"}});
    // The same in UTF-8 with a byte order mark, every day 12 or less: the
    // weekday words put the day first (3 December and 12 March are both
    // Thursdays); line 5 gives 13 twice.
    add("Romanian Loto 6/49, UTF-8",
        {.file = "loto649-ro-utf8.csv",
         .game = {{1, 49}, 6, false},
         .reason = R::Weekday,
         .order = dayFirst,
         .date = 0,
         .numbers = {1, 2, 3, 4, 5, 6},
         .draws = {"2026-12-10,6,15,21,28,37,43,", "2026-12-06,2,11,24,30,39,48,", "2026-12-03,9,17,26,32,35,41,",
                   "2026-11-08,1,10,19,33,42,44,"},
         .lines = {2, 3, 4, 6},
         .problems = {"1:Headings:", "5:Repeated:13"}});

    // The games with extras take them from the same files.
    add("FDJ EuroMillions, the stars kept",
        {.file = "fdj-euromillions.csv",
         .game = kEuroMillions,
         .reason = R::Weekday,
         .order = dayFirst,
         .date = 2,
         .numbers = {4, 5, 6, 7, 8},
         .extras = {9, 10},
         .draws = {"2025-12-12,5,38,17,49,23,,,2,11", "2025-12-09,44,12,3,30,27,,,12,3",
                   "2025-12-05,8,50,21,36,14,,,6,9", "2025-12-02,31,1,46,19,40,,,1,7"},
         .lines = {2, 3, 4, 5},
         .problems = {"1:Headings:"}});
    add("FDJ Loto, the chance number kept",
        {.file = "fdj-loto.csv",
         .game = kLoto,
         .reason = R::Weekday,
         .order = dayFirst,
         .date = 2,
         .numbers = {4, 5, 6, 7, 8},
         .extras = {9},
         .draws = {"2025-10-11,21,3,44,9,30,,,3,", "2025-10-08,17,42,8,25,36,,,6,", "2025-10-06,2,49,11,33,27,,,10,",
                   "2025-10-04,40,6,19,12,1,,,7,", "2025-10-01,28,15,5,47,34,,,5,"},
         .lines = {2, 3, 4, 5, 6},
         .problems = {"1:Headings:"}});
    // The UK's EuroMillions: a star of 13 (line 4), a star twice (line 5),
    // one equal to a ball (line 6), and none (line 7).
    add("UK EuroMillions, lucky stars",
        {.file = "uk-euromillions.csv",
         .game = kEuroMillions,
         .date = 0,
         .numbers = {1, 2, 3, 4, 5},
         .extras = {6, 7},
         .draws = {"2025-12-12,5,38,17,49,23,,,2,11", "2025-12-09,44,12,3,30,27,,,12,3",
                   "2025-11-28,6,18,29,33,45,,,1,6"},
         .lines = {2, 3, 6},
         .problems = {"1:Headings:", "4:ExtraOutOfRange:13", "5:Repeated:7", "7:ExtrasMissing:"}});
    // The same for a game without extras: every line a draw, the stars
    // left out.
    add("UK EuroMillions, no extras",
        {.file = "uk-euromillions.csv",
         .game = {{1, 50}, 5, false},
         .date = 0,
         .numbers = {1, 2, 3, 4, 5},
         .extras = {6, 7},
         .draws = {"2025-12-12,5,38,17,49,23,,", "2025-12-09,44,12,3,30,27,,", "2025-12-05,8,50,21,36,14,,",
                   "2025-12-02,31,1,46,19,40,,", "2025-11-28,6,18,29,33,45,,", "2025-11-25,10,20,30,40,50,,"},
         .lines = {2, 3, 4, 5, 6, 7},
         .leftOut = {6, 7},
         .problems = {"1:Headings:"}});
    // The UK's Thunderball: one equal to a ball (line 2), one of 15 (line
    // 4), none (line 5).
    add("UK Thunderball",
        {.file = "uk-thunderball.csv",
         .game = kThunderball,
         .date = 0,
         .numbers = {1, 2, 3, 4, 5},
         .extras = {6},
         .draws = {"2025-12-13,4,11,22,30,37,,,4,", "2025-12-12,2,9,15,28,39,,,14,", "2025-12-06,3,12,21,29,35,,,8,"},
         .lines = {2, 3, 6},
         .problems = {"1:Headings:", "4:ExtraOutOfRange:15", "5:ExtrasMissing:"}});
    // The Powerball is the last of the six numbers of one field.
    add("Powerball, the last number of the field",
        {.file = "powerball.csv",
         .game = kPowerball,
         .reason = R::LargeValue,
         .order = monthFirst,
         .date = 0,
         .numbers = {1},
         .draws = {"2026-12-14,4,19,33,52,67,,,13,", "2026-12-12,8,11,26,45,60,,,24,", "2026-12-09,15,22,38,41,69,,,18,",
                   "2026-12-07,1,7,30,54,62,,,26,", "2026-12-05,12,29,36,47,58,,,10,"},
         .lines = {2, 3, 4, 5, 6},
         .problems = {"1:Headings:"}});
    // Hungary's Eurojackpot with its Hungarian headings: year, week, the
    // date written year first, winners and prizes, the five numbers and the
    // two euro numbers; line 4's second is 13.
    add("Eurojackpot, Hungarian headings",
        {.file = "eurojackpot-hu.csv",
         .game = kEurojackpot,
         .date = 2,
         .numbers = {7, 8, 9, 10, 11},
         .extras = {12, 13},
         .draws = {"2025-12-12,7,19,23,38,46,,,3,10", "2025-12-09,12,25,31,40,49,,,12,5",
                   "2025-12-02,5,16,29,33,41,,,7,1", "2025-11-28,11,22,35,43,48,,,4,9"},
         .lines = {2, 3, 5, 6},
         .problems = {"1:Headings:", "4:ExtraOutOfRange:13"}});
    // SuperEnalotto with the SuperStar: the Jolly kept beside the draw,
    // the SuperStar as its extra.
    add("SuperEnalotto archive with the SuperStar",
        {.file = "superenalotto.csv",
         .game = kSuperStar,
         .reason = R::LargeValue,
         .order = dayFirst,
         .date = 0,
         .numbers = {1, 2, 3, 4, 5, 6},
         .bonus = 7,
         .extras = {8},
         .draws = {"2026-12-19,4,17,32,58,71,86,23,58,", "2026-12-18,9,21,40,44,63,77,12,5,",
                   "2026-12-17,2,15,29,51,66,90,38,66,", "2026-12-12,6,13,24,39,70,82,55,30,",
                   "2026-12-11,1,18,43,52,67,89,7,18,"},
         .lines = {2, 3, 4, 6, 7},
         .problems = {"1:Headings:", "5:NotANumber:"}});
}

void ResultFilesTest::shouldImportTheDrawsOfEveryPublishedLayout()
{
    QFETCH(ResultFile, row);
    const CsvTable table = readCsvFile(QStringLiteral(DRAWLARK_TEST_DATA "/results/") + row.file);
    QCOMPARE(int(table.failure), int(ImportFailure::None));

    const ImportPlan plan = planImport(table, row.game);
    QCOMPARE(int(plan.dateOrder.reason), int(row.reason));
    QCOMPARE(int(plan.dateOrder.order), int(row.order));
    QCOMPARE(plan.mustAsk, row.mustAsk);
    QCOMPARE(plan.layout.date, row.date);
    QCOMPARE(plan.layout.numbers, row.numbers);
    QCOMPARE(plan.layout.bonus, row.bonus);
    QCOMPARE(plan.layout.extras, row.extras);
    QCOMPARE(plan.layout.firstLineIsDraw, row.firstLineIsDraw);

    // What the user confirms in the column dialog.
    ColumnLayout chosen = plan.layout;
    if (row.chosenOrder != DateOrder::Unknown)
        chosen.dateOrder = row.chosenOrder;
    const DrawImport read = importDraws(table, chosen, row.game);
    QCOMPARE(drawLines(read.draws), row.draws);
    QCOMPARE(read.lines, row.lines);
    QCOMPARE(read.columnsLeftOut, row.leftOut);
    QCOMPARE(problemsText(read.problems), row.problems);

    if (row.chosenOrder == DateOrder::Unknown)
        return;
    // Without the user's order no date that reads both ways is kept: the
    // lines said ambiguous give none, every other line gives its draw.
    const DrawImport unasked = importDraws(table, plan.layout, row.game);
    QCOMPARE(problemsText(unasked.problems), row.unasked);
    QList<int> ambiguous;
    for (const ImportProblem &problem : unasked.problems) {
        if (problem.kind == ImportProblem::AmbiguousDate)
            ambiguous << problem.line;
    }
    QVERIFY(!ambiguous.isEmpty());
    QList<SeasonDraw> others;
    for (qsizetype i = 0; i < read.draws.size(); ++i) {
        if (!ambiguous.contains(read.lines[i]))
            others << read.draws[i];
    }
    QCOMPARE(drawLines(unasked.draws), drawLines(others));
}

QTEST_GUILESS_MAIN(ResultFilesTest)
#include "tst_resultfiles.moc"
