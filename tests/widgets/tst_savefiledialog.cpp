// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/savefiledialog.h"

#include <QTest>

// What a save dialog is given from the words of a language file: its title
// from a command's text, and a file name that can never point elsewhere.
class SaveFileDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldTitleTheDialogAfterItsCommand_data();
    void shouldTitleTheDialogAfterItsCommand();
    void shouldProposeOnlyAPlainFileName_data();
    void shouldProposeOnlyAPlainFileName();
};

void SaveFileDialogTest::shouldTitleTheDialogAfterItsCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");

    QTest::newRow("dots") << "Export season..." << "Export season";
    QTest::newRow("access key") << "&Export..." << "Export";
    QTest::newRow("key inside a word") << "Ex&porter la saison..." << "Exporter la saison";
    QTest::newRow("a real ampersand") << "Print && save..." << "Print & save";
    QTest::newRow("an ellipsis") << u"Esporta stagione\u2026"_qs << "Esporta stagione";
    QTest::newRow("an ampersand at the end") << "Save&" << "Save";
    QTest::newRow("plain") << "Export" << "Export";
}

void SaveFileDialogTest::shouldTitleTheDialogAfterItsCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QCOMPARE(SaveFileDialog::titleOf(command), title);
}

void SaveFileDialogTest::shouldProposeOnlyAPlainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("a word") << "stagione" << "stagione.csv";
    QTest::newRow("accents and blanks kept") << "előzmények 2026" << "előzmények 2026.csv";
    QTest::newRow("blanks around") << "  saison " << "saison.csv";
    // A language file cannot send the dialog to another folder.
    QTest::newRow("a folder up") << "../../etc/passwd" << "season.csv";
    QTest::newRow("an absolute path") << "/tmp/x" << "season.csv";
    QTest::newRow("a Windows path") << "..\\x" << "season.csv";
    QTest::newRow("dot") << "." << "season.csv";
    QTest::newRow("dot dot") << ".." << "season.csv";
    QTest::newRow("empty") << "" << "season.csv";
}

void SaveFileDialogTest::shouldProposeOnlyAPlainFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    QCOMPARE(SaveFileDialog::fileNameOf(name, QStringLiteral("season"), QStringLiteral("csv")), proposed);
}

QTEST_MAIN(SaveFileDialogTest)
#include "tst_savefiledialog.moc"
