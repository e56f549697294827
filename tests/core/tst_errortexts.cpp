// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/errortexts.h"

#include <QTest>

// Checks ErrorTexts, which words each Message from one row of one of two 1-based sections, error
// rows up to kRows and print rows up to kPrintRows, and falls back to built-in English while that
// row is unset. message() with a value puts it in the wording's %1 place. Without a value, %1 is
// left as written. takeLanguage copies rows from LanguageSections. A later call replaces only the
// rows it gives.
Q_DECLARE_METATYPE(Message)

// The program's messages: a language's row wins over the built-in English,
// rows live in their own section, and a value goes where the wording says.
class ErrorTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldWordEveryMessage_data();
    void shouldWordEveryMessage();
    void shouldPutTheValueWhereTheWordingSays_data();
    void shouldPutTheValueWhereTheWordingSays();
    void shouldTakeTheLinesOfALanguage();
};

void ErrorTextsTest::shouldWordEveryMessage_data()
{
    QTest::addColumn<Message>("message");
    // In every data row exactly one of errorRow and printRow is nonzero, and that one names the
    // section and row that word the message.
    QTest::addColumn<int>("errorRow"); // 0: a print row
    QTest::addColumn<int>("printRow");
    QTest::addColumn<QString>("english");
    QTest::newRow("outside the range") << Message::RequiredOutOfRange << 4 << 0
                                       << "A number that the series must contain lies outside the range of numbers.";
    QTest::newRow("save failed") << Message::SaveFailed << 10 << 0 << "The conditions could not be saved.";
    QTest::newRow("too few shown")
        << Message::TooFewShown << 11 << 0
        << "The series must contain more numbers than it shows: show more numbers or require fewer.";
    QTest::newRow("no printer") << Message::NoPrinter << 0 << 1 << "Printing failed: no default printer is set up.";
    // The built-in English keeps its %1, because message() without a value fills nothing in.
    QTest::newRow("printer unusable") << Message::PrinterUnusable << 0 << 2
                                      << "Printing failed: the printer %1 cannot be used.";
    QTest::newRow("page not taken") << Message::PageNotTaken << 0 << 3
                                    << "Printing failed: the printer %1 did not take the page.";
}

void ErrorTextsTest::shouldWordEveryMessage()
{
    QFETCH(Message, message);
    QFETCH(int, errorRow);
    QFETCH(int, printRow);
    QFETCH(QString, english);

    // A fresh ErrorTexts has no rows set, so the built-in English answers.
    ErrorTexts texts;
    QCOMPARE(texts.message(message), english);
    // Every other row of both sections given: none of them is this message's.
    for (int row = 1; row <= ErrorTexts::kRows; ++row) {
        if (row != errorRow)
            texts.set(row, QStringLiteral("error %1").arg(row));
    }
    for (int row = 1; row <= ErrorTexts::kPrintRows; ++row) {
        if (row != printRow)
            texts.setPrintText(row, QStringLiteral("print %1").arg(row));
    }
    // Every neighbouring row is now set. The answer can only stay English if the message reads
    // neither an off-by-one row nor the same number in the other section.
    QCOMPARE(texts.message(message), english);

    // Only the message's own row now gets the translation, in the section its nonzero column
    // names.
    if (errorRow > 0)
        texts.set(errorRow, QStringLiteral("translated"));
    else
        texts.setPrintText(printRow, QStringLiteral("translated"));
    QCOMPARE(texts.message(message), QStringLiteral("translated"));
    // The print rows are no error rows: ErrorText keeps its ten.
    QCOMPARE(texts.text(printRow > 0 ? printRow : errorRow),
             printRow > 0 ? QStringLiteral("error %1").arg(printRow) : QStringLiteral("translated"));
}

void ErrorTextsTest::shouldPutTheValueWhereTheWordingSays_data()
{
    QTest::addColumn<QString>("wording");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in the middle") << "the printer %1 cannot be used" << "PDF"
                                   << "the printer PDF cannot be used";
    // A wording with no %1 gets a blank and then the value appended, giving "printer unusable:
    // PDF".
    QTest::newRow("place left out") << "printer unusable:" << "PDF" << "printer unusable: PDF";
    // The value goes in once and as it is: its own %2 and %1 are not filled again.
    QTest::newRow("a value that looks like a place") << "printer %1 failed" << "%2 office %1"
                                                     << "printer %2 office %1 failed";
    // Even an empty wording gets the blank before the value.
    QTest::newRow("empty wording") << "" << "PDF" << " PDF";
}

void ErrorTextsTest::shouldPutTheValueWhereTheWordingSays()
{
    QFETCH(QString, wording);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    ErrorTexts texts;
    // Print row 2 words PrinterUnusable, as in the table above.
    texts.setPrintText(2, wording);
    QCOMPARE(texts.message(Message::PrinterUnusable, value), shown);
}

void ErrorTextsTest::shouldTakeTheLinesOfALanguage()
{
    LanguageSections first;
    for (int row = 1; row <= 12; ++row)
        first.errors << QStringLiteral("first %1").arg(row);
    // Index 7 is row 8, made 300 characters long so that the cut shows.
    first.errors[7] = QString(300, u'x');
    first.printing = QStringList{"first p1", "first p2 %1", "first p3 %1", "first p4"};
    LanguageSections second;
    second.errors = QStringList{"second 1", "second 2"};
    second.printing = QStringList{"second p1"};
    // A main-section line; none of the checks below shows it worded as a message.
    second.main = QStringList{"not a message"};

    ErrorTexts texts;
    texts.takeLanguage(first);
    QCOMPARE(texts.text(10), QStringLiteral("first 10"));
    // Row 8 words RangeTooSmall, and its 300 characters come back cut to 255.
    QCOMPARE(texts.message(Message::RangeTooSmall), QString(255, u'x')); // row 8, cut
    // PageNotTaken is print row 3, so the value fills that row's %1.
    QCOMPARE(texts.message(Message::PageNotTaken, QStringLiteral("PDF")), QStringLiteral("first p3 PDF"));

    // A shorter file: the rows it gives, the earlier file's for the rest.
    texts.takeLanguage(second);
    QCOMPARE(texts.text(1), QStringLiteral("second 1"));
    QCOMPARE(texts.text(2), QStringLiteral("second 2"));
    QCOMPARE(texts.text(3), QStringLiteral("first 3"));
    // TooFewEven is row 5, which the two-row second file does not reach.
    QCOMPARE(texts.message(Message::TooFewEven), QStringLiteral("first 5"));
    QCOMPARE(texts.message(Message::NoPrinter), QStringLiteral("second p1"));
    QCOMPARE(texts.message(Message::PrinterUnusable, QStringLiteral("PDF")), QStringLiteral("first p2 PDF"));

    // A file without messages changes none.
    texts.takeLanguage(LanguageSections());
    QCOMPARE(texts.text(1), QStringLiteral("second 1"));
    QCOMPARE(texts.message(Message::SaveFailed), QStringLiteral("first 10"));
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(ErrorTextsTest)
#include "tst_errortexts.moc"
