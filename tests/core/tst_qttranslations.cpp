// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/languagefile.h"
#include "core/program/qttexttranslator.h"
#include "core/program/qttranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QtTextRow>)

namespace {

// What Qt shows now for the texts it asks in these contexts.
QString qtText(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

LanguageSections language(const QString &code, const QStringList &qtTexts = {})
{
    LanguageSections sections;
    if (!code.isEmpty())
        sections.codes = QStringList{code};
    sections.qtTexts = qtTexts;
    return sections;
}

// Counts the application's LanguageChange events, which the windows follow.
class LanguageChangeCounter : public QObject
{
public:
    LanguageChangeCounter() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::LanguageChange)
            ++count;
        return false;
    }
};

} // namespace

class QtTranslationsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shouldReadARow_data();
    void shouldReadARow();
    void shouldServeRowsByEnglishTextInAnyContext();
    void shouldTakeOnlyALanguageCodeForQt_data();
    void shouldTakeOnlyALanguageCodeForQt();
    void shouldSwapQtTextsWithTheLanguage();
    void shouldLeaveQtInEnglishOnceGone();
};

void QtTranslationsTest::initTestCase()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/qtbase_it.qm")),
             qPrintable(folder + QStringLiteral(" lacks Debian's translations of Qt (qt6-translations-l10n)")));
}

void QtTranslationsTest::shouldReadARow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<std::optional<QtTextRow>>("expected");
    const auto row = [](const char *source, const char *translation) {
        return std::optional<QtTextRow>(QtTextRow{QString::fromUtf8(source), QString::fromUtf8(translation)});
    };
    QTest::newRow("plain") << "&Yes|&Da" << row("&Yes", "&Da");
    QTest::newRow("blanks kept") << "Show |Arată " << row("Show ", "Arată ");
    QTest::newRow("line break") << "%1 exists.\\nReplace it?|%1 există.\\nÎl înlocuiți?"
                                << row("%1 exists.\nReplace it?", "%1 există.\nÎl înlocuiți?");
    QTest::newRow("escaped bar and backslash") << "a\\|b|c\\\\d\\|" << row("a|b", "c\\d|");
    QTest::newRow("other backslashes as written") << "C:\\x|\\t\\" << row("C:\\x", "\\t\\");
    QTest::newRow("a second bar belongs to the translation") << "a|b|c" << row("a", "b|c");
    QTest::newRow("long translation cut") << "a|" + QString(300, u'x') << row("a", QByteArray(255, 'x'));
    QTest::newRow("no bar") << "&Yes &Da" << std::optional<QtTextRow>();
    QTest::newRow("only an escaped bar") << "&Yes\\|&Da" << std::optional<QtTextRow>();
    QTest::newRow("no English") << "|&Da" << std::optional<QtTextRow>();
    QTest::newRow("no translation") << "&Yes|" << std::optional<QtTextRow>();
    QTest::newRow("blank translation") << "&Yes|  " << std::optional<QtTextRow>();
    QTest::newRow("empty") << "" << std::optional<QtTextRow>();
}

void QtTranslationsTest::shouldReadARow()
{
    QFETCH(QString, row);
    QFETCH(std::optional<QtTextRow>, expected);
    const std::optional<QtTextRow> read = QtTextTranslator::parseRow(row);
    QCOMPARE(read.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(read->source, expected->source);
        QCOMPARE(read->translation, expected->translation);
    }
}

void QtTranslationsTest::shouldServeRowsByEnglishTextInAnyContext()
{
    const QtTextTranslator translator({QStringLiteral("malformed"), QStringLiteral("&Yes|&Da"),
                                       QStringLiteral("Delete|Șterge"), QStringLiteral("&Yes|&Sigur"),
                                       QStringLiteral("|nothing"), QStringLiteral("%1 exists.\\nReplace it?|%1 există.\\nO înlocuiți?"),
                                       QStringLiteral("\uFEFFB|C")});
    QVERIFY(!translator.isEmpty());
    // The first row for a text counts, in whatever context Qt asks it.
    QCOMPARE(translator.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Da"));
    QCOMPARE(translator.translate("QLineEdit", "Delete"), QStringLiteral("Șterge"));
    QCOMPARE(translator.translate("QFileDialog", "Delete", "a disambiguation"), QStringLiteral("Șterge"));
    QCOMPARE(translator.translate("QFileDialog", "%1 exists.\nReplace it?"), QString::fromUtf8("%1 există.\nO înlocuiți?"));
    // Exactly the English text: a neighbour of it is someone else's.
    QCOMPARE(translator.translate("QPlatformTheme", "Yes"), QString());
    QCOMPARE(translator.translate("QPlatformTheme", "&yes"), QString());
    QCOMPARE(translator.translate("QLineEdit", "Delete "), QString());
    QCOMPARE(translator.translate("QLineEdit", "malformed"), QString());
    QCOMPARE(translator.translate("QLineEdit", nullptr), QString());
    // A byte order mark is part of the text, not an encoding's marker.
    QCOMPARE(translator.translate("Context", "\xEF\xBB\xBF" "B"), QStringLiteral("C"));
    QCOMPARE(translator.translate("Context", "B"), QString());

    // Only rows it cannot take: nothing to install.
    QVERIFY(QtTextTranslator({QStringLiteral("no bar"), QStringLiteral("|"), QString()}).isEmpty());
}

void QtTranslationsTest::shouldTakeOnlyALanguageCodeForQt_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("code");
    QTest::newRow("two letters") << QStringList{"it"} << "it";
    QTest::newRow("blanks and capitals") << QStringList{" HU "} << "hu";
    QTest::newRow("three letters") << QStringList{"fil"} << "fil";
    QTest::newRow("the first one counts") << QStringList{"fr", "it"} << "fr";
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("empty first") << QStringList{"", "it"} << "";
    QTest::newRow("with a region") << QStringList{"pt_BR"} << "";
    QTest::newRow("a path") << QStringList{"../../tmp/x"} << "";
    QTest::newRow("a file name") << QStringList{"it.qm"} << "";
    QTest::newRow("one letter") << QStringList{"i"} << "";
}

void QtTranslationsTest::shouldTakeOnlyALanguageCodeForQt()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, code);
    QCOMPARE(QtTranslations::qtCode(codes), code);
}

void QtTranslationsTest::shouldSwapQtTextsWithTheLanguage()
{
    QtTranslations translations;
    LanguageChangeCounter changes;
    struct Shown { QString yes, cancel, folder, undo; };
    const auto shown = [] {
        return Shown{qtText("QPlatformTheme", "&Yes"), qtText("QPlatformTheme", "Cancel"),
                     qtText("QAbstractFileIconProvider", "Folder"), qtText("QLineEdit", "&Undo")};
    };
    const auto expect = [&](const Shown &expected) {
        const Shown now = shown();
        QCOMPARE(now.yes, expected.yes);
        QCOMPARE(now.cancel, expected.cancel);
        QCOMPARE(now.folder, expected.folder);
        QCOMPARE(now.undo, expected.undo);
    };
    const Shown english{"&Yes", "Cancel", "Folder", "&Undo"};
    expect(english);

    // Debian's translation, by the file's code.
    translations.apply(language(QStringLiteral("it")));
    expect({QString::fromUtf8("&Sì"), "Annulla", "Folder", "Ann&ulla"});
    QVERIFY(changes.count > 0);

    // The file's rows come first: what Debian lacks, and over what it says.
    translations.apply(language(QStringLiteral("it"), {"Folder|Cartella", "&Yes|&Certo"}));
    expect({"&Certo", "Annulla", "Cartella", "Ann&ulla"});

    // Another language: nothing of the one before stays, neither Debian's
    // nor the file's.
    changes.count = 0;
    translations.apply(language(QStringLiteral("ro"), {"&Yes|&Da", "broken row"}));
    expect({"&Da", "Cancel", "Folder", "&Undo"});
    QVERIFY(changes.count > 0);

    // Rows without a code, then a code without rows.
    translations.apply(language(QString(), {"Cancel|Renunță"}));
    expect({"&Yes", QString::fromUtf8("Renunță"), "Folder", "&Undo"});
    translations.apply(language(QStringLiteral("fr")));
    expect({"&Oui", "Annuler", "Folder", "&Annuler"});

    // A file that gives nothing keeps what there is; English gives English.
    translations.apply(LanguageSections());
    expect({"&Oui", "Annuler", "Folder", "&Annuler"});
    translations.apply(language(QStringLiteral("en")));
    expect(english);
}

void QtTranslationsTest::shouldLeaveQtInEnglishOnceGone()
{
    {
        QtTranslations translations;
        translations.apply(language(QStringLiteral("hu"), {"Folder|Mappa"}));
        QVERIFY(qtText("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));
        QCOMPARE(qtText("QAbstractFileIconProvider", "Folder"), QStringLiteral("Mappa"));
    }
    QCOMPARE(qtText("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(qtText("QAbstractFileIconProvider", "Folder"), QStringLiteral("Folder"));
}

QTEST_GUILESS_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
