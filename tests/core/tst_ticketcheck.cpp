// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/ticketcheck.h"
#include "support/historyrecords.h"

#include <QTest>

Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(HistoryRecord)

// The official draw as typed into the window's boxes, and how each proposed
// series fares against it.
class TicketCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldReadAValidDraw_data();
    void shouldReadAValidDraw();
    void shouldNameTheProblemOfAnInvalidDraw_data();
    void shouldNameTheProblemOfAnInvalidDraw();
    void shouldCountMatchesAndBonus_data();
    void shouldCountMatchesAndBonus();
    void shouldCheckEveryRecordInOrder();
    void shouldMatchOnlyTheNumbersDrawn();
    void shouldReadAndMatchTheExtras_data();
    void shouldReadAndMatchTheExtras();
};

namespace {

const Range kLotto{1, 49};

} // namespace

void TicketCheckTest::shouldReadAValidDraw_data()
{
    QTest::addColumn<QStringList>("six");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("expectedBonus"); // 0: none

    QTest::newRow("plain") << QStringList{"3", "14", "15", "9", "26", "49"} << "" << QList<int>{3, 14, 15, 9, 26, 49}
                           << 0;
    QTest::newRow("blanks around, bonus") << QStringList{" 1", "2 ", "\t3", "4", "5", "6"} << " 7 "
                                          << QList<int>{1, 2, 3, 4, 5, 6} << 7;
    QTest::newRow("blank bonus is none") << QStringList{"1", "2", "3", "4", "5", "6"} << "   "
                                         << QList<int>{1, 2, 3, 4, 5, 6} << 0;
    QTest::newRow("both ends of the range") << QStringList{"1", "49", "2", "48", "3", "47"} << "25"
                                            << QList<int>{1, 49, 2, 48, 3, 47} << 25;
    QTest::newRow("a leading zero is the number") << QStringList{"07", "2", "3", "4", "5", "6"} << ""
                                                  << QList<int>{7, 2, 3, 4, 5, 6} << 0;
    QTest::newRow("a wheel of five") << QStringList{"49", "1", "45", "12", "33"} << "" << QList<int>{49, 1, 45, 12, 33}
                                     << 0;
    QTest::newRow("one number and a bonus") << QStringList{"8"} << "9" << QList<int>{8} << 9;
}

void TicketCheckTest::shouldReadAValidDraw()
{
    QFETCH(QStringList, six);
    QFETCH(QString, bonus);
    QFETCH(QList<int>, numbers);
    QFETCH(int, expectedBonus);

    const auto result = readOfficialDraw(six, bonus, kLotto);
    QVERIFY2(std::holds_alternative<OfficialDraw>(result), "refused");
    const OfficialDraw &draw = std::get<OfficialDraw>(result);
    QCOMPARE(QList<int>(draw.drawnNumbers().begin(), draw.drawnNumbers().end()), numbers);
    QCOMPARE(draw.bonus.value_or(0), expectedBonus);
    QCOMPARE(draw.bonus.has_value(), expectedBonus != 0);
}

void TicketCheckTest::shouldNameTheProblemOfAnInvalidDraw_data()
{
    QTest::addColumn<QStringList>("six");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<Range>("range");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");

    const QStringList good{"1", "2", "3", "4", "5", "6"};
    auto with = [&good](int box, const QString &text) {
        QStringList six = good;
        six[box] = text;
        return six;
    };
    QTest::newRow("all empty") << QStringList(6) << "" << kLotto << int(DrawProblem::TooFew) << "";
    QTest::newRow("one empty") << with(3, "") << "" << kLotto << int(DrawProblem::TooFew) << "";
    QTest::newRow("one blank") << with(5, "  ") << "" << kLotto << int(DrawProblem::TooFew) << "";
    QTest::newRow("no boxes") << QStringList{} << "" << kLotto << int(DrawProblem::TooFew) << "";
    QTest::newRow("one of five empty") << QStringList{"1", "2", "", "4", "5"} << "" << kLotto
                                       << int(DrawProblem::TooFew) << "";
    QTest::newRow("repeated among five") << QStringList{"1", "2", "3", "4", "2"} << "" << kLotto
                                         << int(DrawProblem::Repeated) << "2";
    QTest::newRow("decimal") << with(0, "7.0") << "" << kLotto << int(DrawProblem::NotANumber) << "7.0";
    QTest::newRow("letter") << with(2, " x ") << "" << kLotto << int(DrawProblem::NotANumber) << "x";
    QTest::newRow("number and letter") << with(2, "12a") << "" << kLotto << int(DrawProblem::NotANumber) << "12a";
    QTest::newRow("below the range") << with(1, "0") << "" << kLotto << int(DrawProblem::NotANumber) << "0";
    QTest::newRow("above the range") << with(4, "50") << "" << kLotto << int(DrawProblem::NotANumber) << "50";
    QTest::newRow("above 16 bits") << with(4, "70000") << "" << Range{1, 32767} << int(DrawProblem::NotANumber)
                                   << "70000";
    QTest::newRow("narrow range") << QStringList{"10", "11", "12", "13", "14", "9"} << "" << Range{10, 20}
                                  << int(DrawProblem::NotANumber) << "9";
    QTest::newRow("twice") << with(5, "1") << "" << kLotto << int(DrawProblem::Repeated) << "1";
    QTest::newRow("twice, written apart") << with(5, " 01") << "" << kLotto << int(DrawProblem::Repeated) << "1";
    QTest::newRow("bonus not a number") << good << "b" << kLotto << int(DrawProblem::NotANumber) << "b";
    QTest::newRow("bonus out of range") << good << "99" << kLotto << int(DrawProblem::NotANumber) << "99";
    QTest::newRow("bonus among the six") << good << "4" << kLotto << int(DrawProblem::Repeated) << "4";
}

void TicketCheckTest::shouldNameTheProblemOfAnInvalidDraw()
{
    QFETCH(QStringList, six);
    QFETCH(QString, bonus);
    QFETCH(Range, range);
    QFETCH(int, kind);
    QFETCH(QString, value);

    const auto result = readOfficialDraw(six, bonus, range);
    QVERIFY2(std::holds_alternative<DrawProblem>(result), "accepted");
    const DrawProblem &problem = std::get<DrawProblem>(result);
    QCOMPARE(int(problem.kind), kind);
    QCOMPARE(problem.value, value);
}

void TicketCheckTest::shouldCountMatchesAndBonus_data()
{
    QTest::addColumn<HistoryRecord>("ticket");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bonus");
    QTest::addColumn<int>("matched");
    QTest::addColumn<QString>("text");

    // The draw: 5 12 19 23 38 44, bonus 7.
    QTest::newRow("none") << makeRecord({1, 2, 3, 4, 6, 8}) << 0 << false << 0 << "0";
    QTest::newRow("all six") << makeRecord({5, 12, 19, 23, 38, 44}) << 6 << false << 0b111111 << "6";
    QTest::newRow("first and last") << makeRecord({5, 13, 20, 24, 39, 44}) << 2 << false << 0b100001 << "2";
    QTest::newRow("four in the middle") << makeRecord({1, 12, 19, 23, 38, 45}, 9) << 4 << false << 0b011110 << "4";
    QTest::newRow("five and the bonus") << makeRecord({5, 12, 19, 23, 38, 49}, 7) << 5 << true << 0b011111 << "5+1";
    QTest::newRow("bonus alone") << makeRecord({1, 2, 3, 4, 6, 8}, 7) << 0 << true << 0 << "0+1";
    QTest::newRow("bonus among its six is no bonus") << makeRecord({1, 2, 3, 4, 6, 7}, 8) << 0 << false << 0 << "0";
    // Only the numbers a series showed were played.
    QTest::newRow("two shown, both drawn") << makeShownRecord({12, 44}, 7) << 2 << true << 0b11 << "2+1";
    QTest::newRow("three shown, one drawn") << makeShownRecord({1, 19, 90}, 9) << 1 << false << 0b010 << "1";
    QTest::newRow("one shown, not drawn") << makeShownRecord({6}) << 0 << false << 0 << "0";
    QTest::newRow("none shown, the bonus") << makeShownRecord({}, 7) << 0 << true << 0 << "0+1";
    QTest::newRow("colour mode has no bonus") << makeRecord({5, 12, 19, 23, 38, 49}, std::nullopt, 1) << 5 << false
                                              << 0b011111 << "5";
}

void TicketCheckTest::shouldCountMatchesAndBonus()
{
    QFETCH(HistoryRecord, ticket);
    QFETCH(int, count);
    QFETCH(bool, bonus);
    QFETCH(int, matched);
    QFETCH(QString, text);

    const OfficialDraw draw{{44, 5, 38, 12, 23, 19}, 7};
    const TicketMatch match = checkTicket(ticket, draw);
    QCOMPARE(match.count, count);
    QCOMPARE(match.bonus, bonus);
    QCOMPARE(int(match.matched), matched);
    QCOMPARE(match.text(), text);

    // Without a drawn bonus no ticket has it.
    const TicketMatch withoutBonus = checkTicket(ticket, {draw.numbers, std::nullopt});
    QCOMPARE(withoutBonus.count, count);
    QVERIFY(!withoutBonus.bonus);
}

void TicketCheckTest::shouldCheckEveryRecordInOrder()
{
    const QList<HistoryRecord> records = {makeRecord({1, 2, 3, 4, 5, 6}, 7), makeRecord({1, 2, 3, 10, 11, 12}),
                                          makeRecord({20, 21, 22, 23, 24, 25})};
    const QList<TicketMatch> matches = checkTickets(records, {{1, 2, 3, 4, 5, 8}, 7});
    QCOMPARE(matches.size(), 3);
    QCOMPARE(matches[0].text(), QStringLiteral("5+1"));
    QCOMPARE(matches[1].text(), QStringLiteral("3"));
    QCOMPARE(matches[2].text(), QStringLiteral("0"));
    QVERIFY(checkTickets({}, {}).isEmpty());
    // Three numbers count; two and the bonus do not.
    const QList<TicketMatch> more = checkTickets(records + QList{makeRecord({1, 2, 30, 31, 32, 33}, 7)},
                                                 {{1, 2, 3, 4, 5, 8}, 7});
    QCOMPARE(more[3].text(), QStringLiteral("2+1"));
    QCOMPARE(seriesWithMatches(more, 3), 2);
    QCOMPARE(seriesWithMatches(more, 6), 0);
    QCOMPARE(seriesWithMatches({}, 3), 0);
    // A series of three counts among three or more when all three are drawn.
    const QList<TicketMatch> three = checkTickets({makeShownRecord({1, 2, 3}), makeShownRecord({1, 2, 9})},
                                                  {{1, 2, 3, 4, 5, 8}, 7});
    QCOMPARE(seriesWithMatches(three, 3), 1);
}

void TicketCheckTest::shouldMatchOnlyTheNumbersDrawn()
{
    // A draw of five over a range that holds 0: the sixth place of the draw
    // is no number drawn, so a series with 0 does not match it.
    const Range range{-20, 20};
    const auto read = readOfficialDraw({"-3", "4", "7", "11", "20"}, "0", range);
    QVERIFY(std::holds_alternative<OfficialDraw>(read));
    const OfficialDraw draw = std::get<OfficialDraw>(read);
    QCOMPARE(draw.drawn, 5);
    QCOMPARE(draw.bonus, std::optional<int>(0));

    const TicketMatch match = checkTicket(makeRecord({-3, 0, 1, 2, 11, 19}), draw);
    QCOMPARE(match.count, 2);
    QCOMPARE(int(match.matched), 0b010001);
}

// The extras' boxes of a game that draws them: each needed, a number of the
// extras' own range, none twice; matched against the series' extras only.
void TicketCheckTest::shouldReadAndMatchTheExtras_data()
{
    QTest::addColumn<QStringList>("extras");
    QTest::addColumn<QString>("outcome"); // the match of 1 2 3 4 5 + 2 9, or the problem

    const auto row = [](const char *name, const QStringList &extras, const char *outcome) {
        QTest::newRow(name) << extras << QString::fromLatin1(outcome);
    };
    row("both stars", {"9", "2"}, "5 + 2");
    row("one star, blanks around", {" 2 ", "12"}, "5 + 1");
    row("none, one equal to a main number", {"5", "1"}, "5 + 0");
    row("a star beyond their range", {"2", "13"}, "not a number: 13");
    row("a main number's range is not theirs", {"2", "50"}, "not a number: 50");
    row("the same star twice", {"9", "9"}, "repeated: 9");
    row("a star box left empty", {"9", ""}, "too few");
    row("a word", {"two", "9"}, "not a number: two");
}

void TicketCheckTest::shouldReadAndMatchTheExtras()
{
    QFETCH(QStringList, extras);
    QFETCH(QString, outcome);
    const auto read = readOfficialDraw({"1", "2", "3", "4", "5"}, QString(), Range{1, 50}, extras, Range{1, 12});
    QString seen;
    if (const auto *problem = std::get_if<DrawProblem>(&read)) {
        seen = problem->kind == DrawProblem::TooFew       ? QStringLiteral("too few")
               : problem->kind == DrawProblem::NotANumber ? QStringLiteral("not a number: ") + problem->value
               : problem->kind == DrawProblem::Repeated   ? QStringLiteral("repeated: ") + problem->value
                                                          : QStringLiteral("range");
    } else {
        const OfficialDraw &draw = std::get<OfficialDraw>(read);
        QCOMPARE(draw.extraCount, 2);
        HistoryRecord record;
        record.numbers = {1, 2, 3, 4, 5, 0};
        record.shown = 5;
        record.colour = 0;
        record.extras = {2, 9};
        record.extraCount = 2;
        seen = checkTicket(record, draw).text();
    }
    QCOMPARE(seen, outcome);
}

QTEST_GUILESS_MAIN(TicketCheckTest)
#include "tst_ticketcheck.moc"
