// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/languagechoice.h"
#include "support/testfiles.h"

#include <QTest>

#include <memory>

// QTest data columns hold these types, so both are registered as metatypes; the optional lets a
// row expect no choice at all.
Q_DECLARE_METATYPE(DeclaredLanguage)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The shipped languages in menu order, with the codes they declare.
const QList<DeclaredLanguage> kShipped = {
    {"English", "en"}, {QString::fromUtf8("Français"), "fr"}, {"Italiano", "it"}, {"Magyar", "hu"}, {"Romanian", "ro"}};

} // namespace

// The language a user who has chosen none first meets: the one of the locale,
// else English, and only among files that declare theirs.
class LanguageChoiceTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldChooseTheLocalesLanguage_data();
    void shouldChooseTheLocalesLanguage();
    void shouldListOnlyDeclaredLanguages();
};

// Each row gives the locale's UI languages, most preferred first, the declared files in menu
// order, and the name expected back.
void LanguageChoiceTest::shouldChooseTheLocalesLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QList<DeclaredLanguage>>("files");
    QTest::addColumn<std::optional<QString>>("chosen");

    // As QLocale::system().uiLanguages() gives them for LANG=<locale>.
    QTest::newRow("it_IT.UTF-8") << QStringList{"it-IT", "it-Latn-IT", "it"} << kShipped
                                 << std::optional<QString>("Italiano");
    QTest::newRow("ro_RO") << QStringList{"ro-RO", "ro-Latn-RO", "ro"} << kShipped
                           << std::optional<QString>("Romanian");
    QTest::newRow("hu_HU") << QStringList{"hu-HU", "hu-Latn-HU", "hu"} << kShipped << std::optional<QString>("Magyar");
    QTest::newRow("fr_FR") << QStringList{"fr-FR", "fr-Latn-FR", "fr"} << kShipped
                           << std::optional<QString>(QString::fromUtf8("Français"));
    // The list has no bare "en" entry, yet English is expected.
    QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB"} << kShipped << std::optional<QString>("English");
    QTest::newRow("de_DE: English") << QStringList{"de-DE", "de-Latn-DE", "de"} << kShipped
                                    << std::optional<QString>("English");
    // English is expected even though another file stands first in the list.
    QTest::newRow("de_DE, English not first") << QStringList{"de-DE"}
                                              << QList<DeclaredLanguage>{{"Catala", "ca"}, {"English", "en"}}
                                              << std::optional<QString>("English");
    // The C locale names no language of any file, so English is expected.
    QTest::newRow("C: English") << QStringList{"C"} << kShipped << std::optional<QString>("English");
    QTest::newRow("nothing known: English") << QStringList() << kShipped << std::optional<QString>("English");
    // LANGUAGE=de:hu:it, most preferred first; German has no file.
    QTest::newRow("first preference with a file") << QStringList{"de", "de-Latn-DE", "hu", "it"} << kShipped
                                                   << std::optional<QString>("Magyar");
    // An underscore separates the language part as a dash does, and capitals do not stop "IT" from
    // matching "it".
    QTest::newRow("underscore, capitals") << QStringList{"IT_it"} << kShipped << std::optional<QString>("Italiano");
    // Case is ignored on the file's side too: the declared "RO" matches "ro-RO".
    QTest::newRow("code in capitals") << QStringList{"ro-RO"} << QList<DeclaredLanguage>{{"English", "en"}, {"Rom", "RO"}}
                                      << std::optional<QString>("Rom");
    // When two files declare the same code, the one earlier in the list is chosen.
    QTest::newRow("two files of a language: the first in the menu")
        << QStringList{"it-IT"} << QList<DeclaredLanguage>{{"English", "en"}, {"Italiano", "it"}, {"Mio", "it"}}
        << std::optional<QString>("Italiano");
    // A file whose name is empty is still a choice: the expected optional holds an empty string,
    // which differs from no choice.
    QTest::newRow("a file named .lng") << QStringList{"it"} << QList<DeclaredLanguage>{{"", "it"}, {"English", "en"}}
                                       << std::optional<QString>("");
    // With no file matching and none declaring English, no language is chosen at all.
    QTest::newRow("no English to fall back on") << QStringList{"de-DE"}
                                                << QList<DeclaredLanguage>{{"Italiano", "it"}, {"Magyar", "hu"}}
                                                << std::optional<QString>();
    QTest::newRow("no declared file") << QStringList{"en-US"} << QList<DeclaredLanguage>() << std::optional<QString>();
    // Neither a script tag alone nor an entry with nothing before its dash counts as the language
    // "it".
    QTest::newRow("a variant is no language") << QStringList{"Latn", "-it"} << QList<DeclaredLanguage>{{"Italiano", "it"}}
                                              << std::optional<QString>();
}

void LanguageChoiceTest::shouldChooseTheLocalesLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QList<DeclaredLanguage>, files);
    QFETCH(std::optional<QString>, chosen);
    QCOMPARE(localeLanguage(uiLanguages, files), chosen);
}

// Only files that declare a code on an exact "*L" line before any end marker are listed, and they
// come back in menu order.
void LanguageChoiceTest::shouldListOnlyDeclaredLanguages()
{
    WorkingFolder folder;
    // The files are written relative to the current folder, so the test stops unless the working
    // folder is current.
    QVERIFY(folder.isCurrent());
    writeLanguage(QStringLiteral("Mine"), "*2Mine\r\n# *Lit\r\n"); // no declaration of its own
    // The blanks around "hu" are dropped, and this first declaration wins over the later "*Lit".
    writeLanguage(QStringLiteral("Two"), "*2x\r\n*L hu \r\n*Lit\r\n");
    writeLanguage(QStringLiteral("Late"), "*2x\r\n**\r\n*Lro\r\n"); // after the end
    // Blanks after the tag leave no code, so this file declares nothing.
    writeLanguage(QStringLiteral("Blank"), "*L  \r\n");
    // A lowercase "l" is not the declaration tag.
    writeLanguage(QStringLiteral("Old"), "*lit\r\n");
    writeLanguage(QStringLiteral("Italiano"), "*Lit\r\n*2Esci\r\n");
    // "Gone" has no file written, and it is expected to be skipped without failing the listing.
    const QStringList menu = {"Blank", "Gone", "Italiano", "Late", "Mine", "Old", "Two"};
    QCOMPARE(declaredLanguages(menu), (QList<DeclaredLanguage>{{"Italiano", "it"}, {"Two", "hu"}}));
}

QTEST_GUILESS_MAIN(LanguageChoiceTest)
#include "tst_languagechoice.moc"
