// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/languagefile.h"
#include "core/program/errortexts.h"
#include "core/program/gametexts.h"
#include "core/program/exclusiontexts.h"
#include "core/program/historytexts.h"
#include "core/program/qttexttranslator.h"
#include "core/program/seasontexts.h"
#include "core/program/spokentexts.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The sections as one comparable list: "tag:text" in tag order.
QStringList flatten(const LanguageSections &s)
{
    QStringList all;
    // Each tag letter is paired with its section here, so the flattened list follows this table's
    // order rather than the file's; "X" comes before "S", as the first data row expects.
    const std::pair<const char *, const QStringList *> tags[] = {
        {"1", &s.about}, {"2", &s.main}, {"3", &s.dialog}, {"T", &s.titles}, {"E", &s.errors},
        {"P", &s.printing}, {"A", &s.reader}, {"L", &s.codes}, {"H", &s.history}, {"Q", &s.qtTexts},
        {"G", &s.games}, {"X", &s.exclusions}, {"S", &s.season}};
    for (const auto &[tag, texts] : tags) {
        for (const QString &text : *texts)
            all << QString::fromLatin1(tag) + u':' + text;
    }
    return all;
}

} // namespace

// Checks how language files are read, how texts are cut, which files are listed as languages and
// that the shipped files are complete.
class LanguageFileTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before each test function and each data row, so every case starts in a
    // fresh working folder with an empty languages folder.
    void init();
    void cleanup();
    void shouldReadTaggedLines_data();
    void shouldReadTaggedLines();
    void shouldGiveNothingForUnreadableFiles();
    void shouldReadOnlyTheStartOfAHugeFile();
    void shouldCutTextsToTheirLimit();
    void shouldListLanguagesSortedIgnoringCase_data();
    void shouldListLanguagesSortedIgnoringCase();
    void shouldShipCompleteLanguages_data();
    void shouldShipCompleteLanguages();

private:
    // Held by pointer so that cleanup can end the folder and init make a new one for the next
    // case.
    std::unique_ptr<WorkingFolder> m_folder;
};

void LanguageFileTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    QVERIFY(QDir().mkdir(QStringLiteral("languages")));
}

void LanguageFileTest::cleanup()
{
    m_folder.reset();
}

void LanguageFileTest::shouldReadTaggedLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("texts");

    // The Qt line is kept whole as one text, its "|" included.
    QTest::newRow("every tag")
        << QByteArray("*1A\r\n*2B\r\n*3C\r\n*TD\r\n*EE\r\n*PF\r\n*AG\r\n*Lit\r\n*HI\r\n*Q&Yes|&Da\r\n*SJ\r\n*XK\r\n")
        << QStringList{"1:A", "2:B", "3:C", "T:D", "E:E", "P:F", "A:G", "L:it", "H:I", "Q:&Yes|&Da", "X:K", "S:J"};
    // The lowercase "*g" line is dropped, and the two game lines keep their file order.
    QTest::newRow("game lines") << QByteArray("*GGame\r\n*2B\r\n*gx\r\n*GCustom\r\n")
                                << QStringList{"2:B", "G:Game", "G:Custom"};
    // Letter tags must be capitals, so every line but the digit-tagged one is ignored.
    QTest::newRow("tags compared with case")
        << QByteArray("*tx\r\n*ex\r\n*px\r\n*ax\r\n*lit\r\n*hx\r\n*qx|y\r\n*2ok\r\n") << QStringList{"2:ok"};
    QTest::newRow("end marker") << QByteArray("*2a\r\n**\r\n*2b\r\n") << QStringList{"2:a"};
    QTest::newRow("end marker first") << QByteArray("**\r\n*2a\r\n") << QStringList();
    // The end marker must be exactly two asterisks: a trailing blank or a third asterisk makes it
    // an ordinary, ignored line.
    QTest::newRow("marker with a blank is no marker") << QByteArray("*2a\r\n** \r\n*2b\r\n")
                                                      << QStringList{"2:a", "2:b"};
    QTest::newRow("three asterisks are no marker") << QByteArray("*2a\r\n***\r\n*2b\r\n")
                                                   << QStringList{"2:a", "2:b"};
    // A tag with no text still adds an empty entry, so later rows of that section keep their
    // positions.
    QTest::newRow("tag alone counts as a line") << QByteArray("*2\r\n*2b\r\n") << QStringList{"2:", "2:b"};
    // Comments, empty lines, a bare "*", untagged text and a tag after a leading blank are all
    // skipped.
    QTest::newRow("blank and untagged lines ignored")
        << QByteArray("# note\r\n\r\n*\r\n*2a\r\nhello\r\n 2x\r\n*2b\r\n") << QStringList{"2:a", "2:b"};
    QTest::newRow("interleaved tags keep their own order")
        << QByteArray("*2a\r\n*Ex\r\n*1p\r\n*2b\r\n*Ey\r\n*2c\r\n") << QStringList{"1:p", "2:a", "2:b", "2:c", "E:x", "E:y"};
    // Blanks at both ends are kept; the reader trims nothing.
    QTest::newRow("text kept exactly") << QByteArray("*2  two blanks  \r\n") << QStringList{"2:  two blanks  "};
    // Reading keeps a 300-character line whole; cutting is left to limitText.
    QTest::newRow("long line not cut while reading") << "*2" + QByteArray(300, 'x') + "\r\n"
                                                     << QStringList{"2:" + QString(300, u'x')};
    // Twelve error lines, to check that the reader takes them all.
    QByteArray twelve;
    QStringList twelveTexts;
    for (int i = 1; i <= 12; ++i) {
        twelve += "*E" + QByteArray::number(i) + "\r\n";
        twelveTexts << QStringLiteral("E:%1").arg(i);
    }
    QTest::newRow("twelve error lines all read") << twelve << twelveTexts;
    // A lone CR ends a line, so the marker on the third line stops reading before "c".
    QTest::newRow("lone CR") << QByteArray("*2a\r*2b\r**\r*2c") << QStringList{"2:a", "2:b"};
    // A lone LF ends a line too, and a last line with no line end is still read.
    QTest::newRow("lone LF, no end at last line") << QByteArray("*2a\n*2b") << QStringList{"2:a", "2:b"};
    QTest::newRow("UTF-8") << QByteArray("*2Esci\r\n*3Français € ő\r\n")
                           << QStringList{"2:Esci", QString::fromUtf8("3:Français € ő")};
    // Bytes that are not valid UTF-8 are read as Windows-1252: E7 becomes ç and 80 becomes €.
    QTest::newRow("Windows-1252") << QByteArray("*2Fran\xE7" "ais\r\n*2\x80\r\n")
                                  << QStringList{QString::fromUtf8("2:Français"), QString::fromUtf8("2:€")};
    // A leading UTF-8 byte order mark is skipped, so the first line's tag is still seen.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF*2a\r\n") << QStringList{"2:a"};
}

void LanguageFileTest::shouldReadTaggedLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, texts);
    writeFile(QStringLiteral("languages/Test.lng"), file);
    // The stored form of the path, with its backslash.
    QCOMPARE(flatten(ReadLanguageFile(QStringLiteral("languages\\Test.lng"))), texts);
}

void LanguageFileTest::shouldGiveNothingForUnreadableFiles()
{
    // An empty path, a path holding a NUL character, a missing file, a folder and an empty file
    // each give empty sections.
    QVERIFY(ReadLanguageFile(QString()).isEmpty());
    QVERIFY(ReadLanguageFile(QStringLiteral("languages\\A") + QChar(0) + QStringLiteral(".lng")).isEmpty());
    QVERIFY(ReadLanguageFile(QStringLiteral("languages\\Missing.lng")).isEmpty());
    QVERIFY(QDir().mkdir(QStringLiteral("languages/Folder.lng")));
    QVERIFY(ReadLanguageFile(QStringLiteral("languages\\Folder.lng")).isEmpty());
    writeFile(QStringLiteral("languages/Empty.lng"), QByteArray());
    QVERIFY(ReadLanguageFile(QStringLiteral("languages\\Empty.lng")).isEmpty());
    // Files that would never end, or block the program while opening.
    QCOMPARE(mkfifo("languages/Pipe.lng", 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, yet the call is expected to come
    // back with nothing.
    QVERIFY(ReadLanguageFile(QStringLiteral("languages\\Pipe.lng")).isEmpty());
    // A link to /dev/zero gives endless bytes with no line end; the result must still be empty.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("languages/Zero.lng")));
    QVERIFY(ReadLanguageFile(QStringLiteral("languages\\Zero.lng")).isEmpty());
}

void LanguageFileTest::shouldReadOnlyTheStartOfAHugeFile()
{
    // A tagged line, then 20 MB without a line end, then one more line: the
    // reader stops after its first 8 MiB.
    QByteArray file = "*2first\r\n" + QByteArray(20 * 1024 * 1024, 'x') + "\r\n*2last\r\n";
    // 20 * 1024 * 1024 bytes puts "last" well beyond 8 MiB (8,388,608 bytes), and the run of x
    // holds no tag, so only "first" remains.
    writeFile(QStringLiteral("languages/Huge.lng"), file);
    const LanguageSections sections = ReadLanguageFile(QStringLiteral("languages\\Huge.lng"));
    QCOMPARE(sections.main, QStringList{QStringLiteral("first")});
}

void LanguageFileTest::shouldCutTextsToTheirLimit()
{
    // The default limit is 255 UTF-16 units, while kDisclaimerLimit allows 500; a short text comes
    // back unchanged.
    QCOMPARE(limitText(QString(300, u'x')).size(), 255);
    QCOMPARE(limitText(QString(600, u'x'), kDisclaimerLimit).size(), 500);
    QCOMPARE(limitText(QStringLiteral("short")), QStringLiteral("short"));
    // A character outside the basic plane is never cut in half.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB2"); // two UTF-16 units
    // 254 units plus a two-unit pair make 256; cutting at 255 would keep half the pair, so the
    // whole character goes and 254 remain.
    const QString text = QString(254, u'x') + emoji;
    QCOMPARE(limitText(text), QString(254, u'x'));
    // 253 plus 2 is exactly 255, so nothing is cut.
    QCOMPARE(limitText(QString(253, u'x') + emoji), QString(253, u'x') + emoji);
}

void LanguageFileTest::shouldListLanguagesSortedIgnoringCase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");

    // Names come back without their extension and sorted, whatever order the files were written
    // in.
    QTest::newRow("two, any order") << QStringList{"Italiano.lng", "English.lng"}
                                    << QStringList{"English", "Italiano"};
    QTest::newRow("case ignored in the order") << QStringList{"magyar.lng", "English.lng", "Français.lng"}
                                               << QStringList{"English", "Français", "magyar"};
    QStringList eleven;
    for (const char *name : {"K", "B", "J", "A", "I", "C", "H", "D", "G", "E", "F"})
        eleven << QString::fromLatin1(name) + QStringLiteral(".lng");
    // Of eleven files, only the first nine in sorted order are listed.
    QTest::newRow("eleven: the first nine") << eleven
                                            << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    // The file ".lng" gives an empty name, which sorts first.
    QTest::newRow("a file named .lng") << QStringList{".lng", "English.lng"} << QStringList{"", "English"};
    // Only a lowercase ".lng" at the very end counts, so the ".LNG", ".txt" and ".lng.bak" files
    // are left out.
    QTest::newRow("other extensions and case") << QStringList{"English.LNG", "Notes.txt", "English.lng.bak", "A.lng"}
                                               << QStringList{"A"};
    QTest::newRow("none") << QStringList() << QStringList();
}

void LanguageFileTest::shouldListLanguagesSortedIgnoringCase()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    for (const QString &file : files)
        writeFile(QStringLiteral("languages/") + file, "*2x\r\n");
    // A folder inside the languages folder must not show up as a language.
    QVERIFY(QDir().mkdir(QStringLiteral("languages/Folder.lng.d")));
    QCOMPARE(languageNames(), names);
    // Another folder can be given; one that does not exist gives an empty list.
    QCOMPARE(languageNames(QStringLiteral("no-such-folder")), QStringList());
}

void LanguageFileTest::shouldShipCompleteLanguages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("code");
    // Maps each shipped file to the code it must declare; each row is named after its file, so a
    // failure names the file.
    const QHash<QString, QString> codes = {{QStringLiteral("English.lng"), QStringLiteral("en")},
                                           {QString::fromUtf8("Français.lng"), QStringLiteral("fr")},
                                           {QStringLiteral("Italiano.lng"), QStringLiteral("it")},
                                           {QStringLiteral("Magyar.lng"), QStringLiteral("hu")},
                                           {QStringLiteral("Romanian.lng"), QStringLiteral("ro")}};
    // The shipped files are read from the folder named by DRAWLARK_LANGUAGES.
    const QDir shipped(QStringLiteral(DRAWLARK_LANGUAGES));
    const QStringList files = shipped.entryList({QStringLiteral("*.lng")}, QDir::Files);
    // At least the five files of the table must be there, so an empty or wrong folder fails
    // instead of running no rows.
    QVERIFY(files.size() >= 5);
    for (const QString &file : files) {
        // A language shipped later needs its code here.
        QVERIFY2(codes.contains(file), qPrintable(file));
        QTest::newRow(qPrintable(file)) << shipped.filePath(file) << codes[file];
    }
}

void LanguageFileTest::shouldShipCompleteLanguages()
{
    QFETCH(QString, path);
    QFETCH(QString, code);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Invalid bytes decode to replacement characters, which encode differently, so only valid
    // UTF-8 survives the round trip unchanged.
    QVERIFY(QString::fromUtf8(data).toUtf8() == data); // valid UTF-8
    // An end marker must start some line.
    QVERIFY(data.contains("\n**"));

    const LanguageSections s = ReadLanguageFile(path);
    // Each section must hold exactly the number of rows given here or by its text class's kRows.
    QCOMPARE(s.about.size(), 4);
    QCOMPARE(s.main.size(), 8);
    QCOMPARE(s.dialog.size(), 11);
    QCOMPARE(s.titles.size(), 3);
    QCOMPARE(s.errors.size(), ErrorTexts::kRows);
    QCOMPARE(s.printing.size(), 3);
    QCOMPARE(s.reader.size(), SpokenTexts::kRows);
    QCOMPARE(s.history.size(), HistoryTexts::kRows);
    QCOMPARE(s.games.size(), GameTexts::kRows);
    QCOMPARE(s.exclusions.size(), ExclusionTexts::kRows);
    QCOMPARE(s.season.size(), SeasonTexts::kRows);
    // The language it is, so that a first start can find it for the locale.
    QCOMPARE(s.codes, QStringList{code});
    // The printer's name goes where the wording says.
    QVERIFY2(!s.printing[0].contains(u'%'), qPrintable(s.printing[0]));
    QVERIFY2(s.printing[1].count(QStringLiteral("%1")) == 1, qPrintable(s.printing[1]));
    QVERIFY2(s.printing[2].count(QStringLiteral("%1")) == 1, qPrintable(s.printing[2]));
    // The Jolly's number and colour too.
    for (const Spoken row : {Spoken::JollyNumber, Spoken::JollyColour})
        QVERIFY2(s.reader[int(row)].count(QStringLiteral("%1")) == 1, qPrintable(s.reader[int(row)]));
    // A history or season row takes the values the English one does (%1,
    // %2...), each once, and no other.
    const auto takesValues = [](const QString &text, int count) {
        // For %1 to %9, a row taking count values must hold each of %1 to %count exactly once and
        // none above: with count 3, "%2 %1 %3" passes, while "%1 %1 %2 %3" fails.
        for (int n = 1; n <= 9; ++n) {
            if (text.count(u'%' + QString::number(n)) != (n <= count ? 1 : 0))
                return false;
        }
        return true;
    };
    for (int row = 0; row < HistoryTexts::kRows; ++row) {
        QVERIFY2(takesValues(s.history[row], HistoryTexts::valueCount(HistoryText(row))), qPrintable(s.history[row]));
    }
    for (int row = 0; row < GameTexts::kRows; ++row) {
        // Game and exclusion rows take at most one value, so only %1 is counted.
        const int places = GameTexts::takesValue(GameText(row)) ? 1 : 0;
        QVERIFY2(s.games[row].count(QStringLiteral("%1")) == places, qPrintable(s.games[row]));
    }
    for (int row = 0; row < ExclusionTexts::kRows; ++row) {
        const int places = ExclusionTexts::takesValue(ExclusionText(row)) ? 1 : 0;
        QVERIFY2(s.exclusions[row].count(QStringLiteral("%1")) == places, qPrintable(s.exclusions[row]));
    }
    for (int row = 0; row < SeasonTexts::kRows; ++row)
        QVERIFY2(takesValues(s.season[row], SeasonTexts::valueCount(SeasonText(row))), qPrintable(s.season[row]));
    // Every section but the codes and Qt's texts is checked row by row: not blank, within its
    // limit and with no blanks at either end.
    for (const QStringList *texts : {&s.about, &s.main, &s.dialog, &s.titles, &s.errors, &s.printing, &s.reader,
                                     &s.history, &s.games, &s.exclusions, &s.season}) {
        for (int k = 0; k < texts->size(); ++k) {
            // Only the third about row, at index 2, may use the longer kDisclaimerLimit.
            const int limit = (texts == &s.about && k == 2) ? kDisclaimerLimit : kLanguageTextLimit;
            QVERIFY2(!texts->at(k).trimmed().isEmpty(), qPrintable(QStringLiteral("row %1 empty").arg(k + 1)));
            QVERIFY2(texts->at(k).size() <= limit, qPrintable(texts->at(k)));
            QVERIFY2(texts->at(k) == texts->at(k).trimmed(), qPrintable(texts->at(k)));
        }
    }
    // Qt's texts: each row one the program takes, once for a text, keeping
    // the values of Qt's English and a key for Alt where it has one.
    QSet<QString> sources;
    for (const QString &text : s.qtTexts) {
        // Each row must parse into a source and a translation; a source seen twice fails, and the
        // translation must stay below the text limit.
        const std::optional<QtTextRow> row = QtTextTranslator::parseRow(text);
        QVERIFY2(row, qPrintable(text));
        QVERIFY2(!sources.contains(row->source), qPrintable(text));
        sources.insert(row->source);
        QVERIFY2(row->translation.size() < kLanguageTextLimit, qPrintable(text));
        // The translation must hold as many %1s, line ends and ampersands as the source.
        for (const QString &kept : {QStringLiteral("%1"), QStringLiteral("\n"), QStringLiteral("&")})
            QVERIFY2(row->translation.count(kept) == row->source.count(kept), qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(LanguageFileTest)
#include "tst_languagefile.moc"
