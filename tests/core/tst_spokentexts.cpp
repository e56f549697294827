// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/spokentexts.h"

#include <QTest>

Q_DECLARE_METATYPE(Spoken)

// What screen readers speak: a language's row wins over the built-in English
// row by row, and the value goes where the wording says.
class SpokenTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldSpeakTheRowOrEnglish_data();
    void shouldSpeakTheRowOrEnglish();
    void shouldNameTheColoursOfTheTable();
    void shouldCutLongRows();
};

void SpokenTextsTest::shouldSpeakTheRowOrEnglish_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Spoken>("spoken");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const QStringList italian = {"Numero Jolly %1", "Pallina Jolly, colore %1", "verde", "rosso", "blu", "giallo",
                                 "viola", "arancione", "primo numero", "secondo numero", "numero più basso",
                                 "numero più alto"};
    QTest::newRow("no file: English") << QStringList() << Spoken::JollyNumber << "36" << "Jolly number 36";
    QTest::newRow("no file: last row") << QStringList() << Spoken::DonateCoffee << "" << "Donate a coffee";
    QTest::newRow("a file of twelve rows: the news note in English")
        << italian << Spoken::NewsUnavailable << "" << "The news cannot be shown now.";
    QTest::newRow("file row 1") << italian << Spoken::JollyNumber << "7" << "Numero Jolly 7";
    QTest::newRow("file row 11") << italian << Spoken::LowestNumber << "" << QString::fromUtf8("numero più basso");
    QTest::newRow("file row 12") << italian << Spoken::HighestNumber << "" << QString::fromUtf8("numero più alto");
    QTest::newRow("short file: later rows English") << italian.mid(0, 9) << Spoken::SecondNumber << ""
                                                    << "second number";
    QTest::newRow("short file: its own rows") << italian.mid(0, 9) << Spoken::FirstNumber << "" << "primo numero";
    QTest::newRow("place first") << QStringList{"%1 Jolly"} << Spoken::JollyNumber << "12" << "12 Jolly";
    QTest::newRow("place left out") << QStringList{"Jolly"} << Spoken::JollyNumber << "12" << "Jolly 12";
    QTest::newRow("rows beyond the table ignored") << italian + QStringList{"extra"} << Spoken::HighestNumber << ""
                                                   << QString::fromUtf8("numero più alto");
}

void SpokenTextsTest::shouldSpeakTheRowOrEnglish()
{
    QFETCH(QStringList, rows);
    QFETCH(Spoken, spoken);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const SpokenTexts texts(rows);
    QCOMPARE(value.isEmpty() ? texts.text(spoken) : texts.text(spoken, value), expected);
}

void SpokenTextsTest::shouldNameTheColoursOfTheTable()
{
    // The order of the draw's colour table: 1 green ... 6 orange.
    const SpokenTexts english;
    const QStringList names = {"green", "red", "blue", "yellow", "purple", "orange"};
    for (int index = 1; index <= 6; ++index)
        QCOMPARE(english.colourName(index), names[index - 1]);
    QCOMPARE(english.colourName(0), QString());
    QCOMPARE(english.colourName(7), QString());
    QCOMPARE(english.text(Spoken::JollyColour, english.colourName(2)), QStringLiteral("Jolly ball, colour red"));
    const SpokenTexts french({"", "", "vert", "rouge"});
    QCOMPARE(french.colourName(2), QStringLiteral("rouge"));
    QCOMPARE(french.colourName(3), QStringLiteral("blue"));
}

void SpokenTextsTest::shouldCutLongRows()
{
    const SpokenTexts texts({QString(300, u'x')});
    QCOMPARE(texts.text(Spoken::JollyNumber).size(), 255);
}

QTEST_GUILESS_MAIN(SpokenTextsTest)
#include "tst_spokentexts.moc"
