// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/accesskeys.h"

#include <QTest>

// The marks of the menus' access keys: the words a screen reader or a
// window title gets, the key a menu takes, and the keys given to entries
// that come from files (games, languages).
class AccessKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldReadTheMarks_data();
    void shouldReadTheMarks();
    void shouldKeepEscapedWordsAsTheyAre_data();
    void shouldKeepEscapedWordsAsTheyAre();
    void shouldGiveEachEntryAKeyOfItsOwn_data();
    void shouldGiveEachEntryAKeyOfItsOwn();
};

void AccessKeysTest::shouldReadTheMarks_data()
{
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("key"); // "" for none

    QTest::newRow("first letter") << "&Options" << "Options" << "O";
    QTest::newRow("inside a word") << "C&ronologia" << "Cronologia" << "R";
    QTest::newRow("lower case key") << "Save &picture..." << "Save picture..." << "P";
    QTest::newRow("no mark") << "Custom" << "Custom" << "";
    QTest::newRow("an ampersand itself") << "Tom && Jerry" << "Tom & Jerry" << "";
    QTest::newRow("an ampersand, then a mark") << "Tom && &Jerry" << "Tom & Jerry" << "J";
    QTest::newRow("a mark on the ampersand's neighbour") << "&&&Jerry" << "&Jerry" << "J";
    QTest::newRow("a mark at the end") << "News&" << "News" << "";
    QTest::newRow("accented letter") << "&Új" << "Új" << QString::fromUtf8("Ú");
    QTest::newRow("Romanian comma below") << QString::fromUtf8("Ș&tiri") << QString::fromUtf8("Știri") << "T";
    QTest::newRow("digit") << "&6 of 49" << "6 of 49" << "6";
    QTest::newRow("the first mark counts") << "&One &Two" << "One Two" << "O";
    QTest::newRow("empty") << "" << "" << "";
}

void AccessKeysTest::shouldReadTheMarks()
{
    QFETCH(QString, menuText);
    QFETCH(QString, words);
    QFETCH(QString, key);
    QCOMPARE(AccessKeys::plainWords(menuText), words);
    const QChar found = AccessKeys::keyOf(menuText);
    QCOMPARE(found.isNull() ? QString() : QString(found), key);
}

void AccessKeysTest::shouldKeepEscapedWordsAsTheyAre_data()
{
    QTest::addColumn<QString>("words");
    QTest::newRow("plain") << "Hatoslottó: 45-ből 6";
    QTest::newRow("one ampersand") << "Tom & Jerry";
    QTest::newRow("two together") << "A&&B";
    QTest::newRow("at the end") << "Rock &";
}

void AccessKeysTest::shouldKeepEscapedWordsAsTheyAre()
{
    // A name from a file is words, never marks: escaped, it has no key and
    // reads back as it was.
    QFETCH(QString, words);
    const QString text = AccessKeys::escaped(words);
    QVERIFY(AccessKeys::keyOf(text).isNull());
    QCOMPARE(AccessKeys::plainWords(text), words);
}

void AccessKeysTest::shouldGiveEachEntryAKeyOfItsOwn_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("keyed");

    QTest::newRow("first letters") << QStringList{"English", "Français", "Italiano", "Magyar", "Romanian"}
                                   << QStringList{"&English", "&Français", "&Italiano", "&Magyar", "&Romanian"};
    // The Lotto's bets share their first word: each takes the start of
    // another word, and then any letter.
    QTest::newRow("shared first words")
        << QStringList{"Lotto: ambo", "Lotto: terno", "Lotto: quaterna", "Lotto: ambo bis", "Lotto: ambo tris"}
        << QStringList{"&Lotto: ambo", "Lotto: &terno", "Lotto: &quaterna", "Lotto: &ambo bis", "L&otto: ambo tris"};
    // A key a text carries is kept, and taken from the others even when it
    // comes later in the menu.
    QTest::newRow("a key of its own comes first")
        << QStringList{"Custom game", "Cinquina", "&Custom"}
        << QStringList{"Custom &game", "C&inquina", "&Custom"};
    QTest::newRow("letter case is one key") << QStringList{"abc", "ABD"} << QStringList{"&abc", "A&BD"};
    QTest::newRow("digits") << QStringList{"5 of 49", "5 of 40"} << QStringList{"&5 of 49", "5 &of 40"};
    QTest::newRow("an ampersand is no key") << QStringList{"&& more", "more"} << QStringList{"&& &more", "m&ore"};
    QTest::newRow("no letter left") << QStringList{"ab", "ba", "a"} << QStringList{"&ab", "&ba", "a"};
    QTest::newRow("no letter at all") << QStringList{"...", "+"} << QStringList{"...", "+"};
}

void AccessKeysTest::shouldGiveEachEntryAKeyOfItsOwn()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, keyed);
    const QStringList result = AccessKeys::withKeys(texts);
    QCOMPARE(result, keyed);
    // The words stay the words, and no two entries share a key.
    QSet<QChar> keys;
    for (qsizetype i = 0; i < result.size(); ++i) {
        QCOMPARE(AccessKeys::plainWords(result[i]), AccessKeys::plainWords(texts[i]));
        const QChar key = AccessKeys::keyOf(result[i]);
        QVERIFY2(key.isNull() || !keys.contains(key), qPrintable(result[i]));
        keys.insert(key);
    }
}

QTEST_GUILESS_MAIN(AccessKeysTest)
#include "tst_accesskeys.moc"
