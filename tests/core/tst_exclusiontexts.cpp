// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/exclusiontexts.h"

#include <QTest>

Q_DECLARE_METATYPE(Feasibility)

// The texts of the numbers left out, and which text a refused draw shows.
class ExclusionTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldTakeTheFileRowsAndEnglishForTheRest();
    void shouldTellEachRefusalWithItsOwnText_data();
    void shouldTellEachRefusalWithItsOwnText();
};

void ExclusionTextsTest::shouldTakeTheFileRowsAndEnglishForTheRest()
{
    const ExclusionTexts english;
    QCOMPARE(english.text(ExclusionText::MenuEntry), QStringLiteral("Numbers to leave out..."));
    QCOMPARE(english.text(ExclusionText::Note, QStringLiteral("13 17")), QStringLiteral("Left out: 13 17"));
    QCOMPARE(english.text(ExclusionText::NoteName), QStringLiteral("Numbers left out"));
    // Two rows given: the rest in English; a row without %1 takes the value after it.
    const ExclusionTexts partial({QStringLiteral("Numeri da escludere..."), QStringLiteral("Numeri da escludere")});
    QCOMPARE(partial.text(ExclusionText::MenuEntry), QStringLiteral("Numeri da escludere..."));
    QCOMPARE(partial.text(ExclusionText::Prompt), english.text(ExclusionText::Prompt));
    const ExclusionTexts noPlace(QStringList(ExclusionTexts::kRows, QStringLiteral("Esclusi:")));
    QCOMPARE(noPlace.text(ExclusionText::Note, QStringLiteral("7")), QStringLiteral("Esclusi: 7"));
    for (const ExclusionText row : {ExclusionText::Unreadable, ExclusionText::OutOfLimits, ExclusionText::NotSaved,
                                    ExclusionText::Note})
        QVERIFY(ExclusionTexts::takesValue(row));
    QVERIFY(!ExclusionTexts::takesValue(ExclusionText::RequiredLeftOut));
}

void ExclusionTextsTest::shouldTellEachRefusalWithItsOwnText_data()
{
    QTest::addColumn<Feasibility>("feasibility");
    QTest::addColumn<QString>("text");

    // The rows of a language file, each its own number, and the error texts.
    QTest::newRow("too few left") << Feasibility::LeftTooSmall << "X10";
    QTest::newRow("required left out") << Feasibility::RequiredLeftOut << "X11";
    QTest::newRow("too few even left") << Feasibility::TooFewEvenLeft << "X12";
    QTest::newRow("too few odd left") << Feasibility::TooFewOddLeft << "X13";
    QTest::newRow("range too small") << Feasibility::RangeTooSmall << "E8";
    QTest::newRow("required outside") << Feasibility::RequiredOutOfRange << "E4";
    QTest::newRow("too few even") << Feasibility::TooFewEven << "E5";
    QTest::newRow("too few odd") << Feasibility::TooFewOdd << "E6";
    QTest::newRow("too unlikely") << Feasibility::TooUnlikely << "E7";
    // The list to blame changes nothing of the words: too unlikely is too
    // unlikely, in both dialogs and before a draw.
    QTest::newRow("too unlikely once the list is left out") << Feasibility::TooUnlikelyLeft << "E7";
    QTest::newRow("too few shown") << Feasibility::TooFewShown << "E11";
}

void ExclusionTextsTest::shouldTellEachRefusalWithItsOwnText()
{
    QFETCH(Feasibility, feasibility);
    QFETCH(QString, text);
    QStringList rows;
    for (int row = 1; row <= ExclusionTexts::kRows; ++row)
        rows << QStringLiteral("X%1").arg(row);
    ErrorTexts errors;
    for (int row = 1; row <= ErrorTexts::kRows; ++row)
        errors.set(row, QStringLiteral("E%1").arg(row));
    QCOMPARE(refusalText(feasibility, errors, ExclusionTexts(rows)), text);
}

QTEST_GUILESS_MAIN(ExclusionTextsTest)
#include "tst_exclusiontexts.moc"
