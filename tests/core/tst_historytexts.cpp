// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/historytexts.h"

#include <QTest>

Q_DECLARE_METATYPE(HistoryText)

// The history's texts: a language's row wins over the built-in English row by
// row, and a value goes where the wording says.
class HistoryTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldGiveTheRowOrEnglish_data();
    void shouldGiveTheRowOrEnglish();
    void shouldPutEveryValueWhereTheWordingSays_data();
    void shouldPutEveryValueWhereTheWordingSays();
};

void HistoryTextsTest::shouldGiveTheRowOrEnglish_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<HistoryText>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const QStringList three = {"Cronologia", "Copia", "Salva immagine..."};
    QTest::newRow("no file: first row") << QStringList() << HistoryText::HistoryEntry << "" << "History";
    QTest::newRow("no file: last row") << QStringList() << HistoryText::MoreSeriesNeeded << "12"
                                       << "The p-value shows once 12 more series are drawn without conditions.";
    QTest::newRow("no file: a value") << QStringList() << HistoryText::AppendFailed << "disk full"
                                      << "The history could not be saved: disk full";
    QTest::newRow("file row") << three << HistoryText::CopyEntry << "" << "Copia";
    QTest::newRow("short file: later rows English") << three << HistoryText::DateColumn << "" << "Date and time";
    QTest::newRow("place left out") << QStringList(22, QStringLiteral("p")) + QStringList{"Salvataggio fallito:"}
                                    << HistoryText::AppendFailed << "disco pieno" << "Salvataggio fallito: disco pieno";
    QTest::newRow("cut to the limit") << QStringList{QString(300, u'x')} << HistoryText::HistoryEntry << ""
                                      << QString(255, u'x');
}

void HistoryTextsTest::shouldGiveTheRowOrEnglish()
{
    QFETCH(QStringList, rows);
    QFETCH(HistoryText, row);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const HistoryTexts texts(rows);
    QCOMPARE(value.isEmpty() ? texts.text(row) : texts.text(row, value), expected);
}

void HistoryTextsTest::shouldPutEveryValueWhereTheWordingSays_data()
{
    QTest::addColumn<QString>("wording"); // the file's row 16; "" for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("English") << "" << "95"
                             << "95 is not a number a series can hold: the numbers run from 1 to 90.";
    // A language may put the values in another order.
    QTest::newRow("values reordered") << "Da %2 a %3, non %1." << "95" << "Da 1 a 90, non 95.";
    // A wording that lacks a value would hide it: the English row instead.
    QTest::newRow("a value left out") << "%1 non va." << "95"
                                      << "95 is not a number a series can hold: the numbers run from 1 to 90.";
    // What was typed is put in once, as it stands, even when it looks like a
    // place for a value.
    QTest::newRow("typed %2") << "" << "%2"
                              << "%2 is not a number a series can hold: the numbers run from 1 to 90.";
}

void HistoryTextsTest::shouldPutEveryValueWhereTheWordingSays()
{
    QFETCH(QString, wording);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QStringList rows(15, QStringLiteral("x"));
    if (!wording.isEmpty())
        rows << wording;
    const HistoryTexts texts(rows);
    QCOMPARE(texts.text(HistoryText::NotANumber, typed, QStringLiteral("1"), QStringLiteral("90")), expected);
    QCOMPARE(HistoryTexts::valueCount(HistoryText::NotANumber), 3);
    QCOMPARE(HistoryTexts::valueCount(HistoryText::HistoryEntry), 0);
}

QTEST_GUILESS_MAIN(HistoryTextsTest)
#include "tst_historytexts.moc"
