// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/languageformats.h"

#include <QTest>

#include <ctime>

// Times and numbers as the user's language writes them, from the code of its
// language file; local time is three hours east of UTC for the whole test.
class LanguageFormatsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shouldAddSecondsToTheShortTime_data();
    void shouldAddSecondsToTheShortTime();
    void shouldWriteAsTheLanguageDoes_data();
    void shouldWriteAsTheLanguageDoes();
    void shouldKeepAStampItCannotRead();
    void shouldJoinALabelAsTheLanguageDoes_data();
    void shouldJoinALabelAsTheLanguageDoes();
};

// Runs once before every test function, so the zone below holds for all rows.
void LanguageFormatsTest::initTestCase()
{
    // A zone without daylight saving, which needs no time zone files.
    qputenv("TZ", "DLK-3");
    // tzset makes the C library reread TZ; without it the process could keep the zone it started
    // with, and the stamps would read in another local time.
    tzset();
}

void LanguageFormatsTest::shouldAddSecondsToTheShortTime_data()
{
    // Each row gives a short time format and the same format with seconds added after the minutes.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("colon") << "HH:mm" << "HH:mm:ss";
    // The seconds take the same separator as the one between hours and minutes, here a dot.
    QTest::newRow("dot") << "H.mm" << "H.mm.ss";
    // The seconds go straight after the minutes, so a day-half marker after them stays last.
    QTest::newRow("before the day half") << "h:mm AP" << "h:mm:ss AP";
    QTest::newRow("after the day half") << "AP h:mm" << "AP h:mm:ss";
    QTest::newRow("seconds already") << "HH:mm:ss" << "HH:mm:ss";
    // When a quoted word, not a plain separator, stands before the minutes, the seconds fall back
    // to a colon.
    QTest::newRow("a word between") << "H 'h' mm" << "H 'h' mm:ss";
    // Letters inside quotes are text, not fields, so the quoted ms does not count as seconds
    // already there.
    QTest::newRow("quoted letters are no fields") << "'ms' HH:mm" << "'ms' HH:mm:ss";
}

void LanguageFormatsTest::shouldAddSecondsToTheShortTime()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(timeFormatWithSeconds(format), expected);
}

void LanguageFormatsTest::shouldWriteAsTheLanguageDoes_data()
{
    // One row per language code, each with the text expected from every kind of value the formats
    // write.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("pValue");
    QTest::addColumn<QString>("oneDecimal");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("wholeBeyondADouble");

    // 23:30 at +01:00 is 01:30 of the next day three hours east of UTC.
    QTest::newRow("no code: C") << "" << "4 Dec 2026 01:30:05" << "12345" << "0.0913" << "12345.7" << "622614630"
        << "1718259560349530000000000";
    // A code with no language of its own falls back to the same C output as no code at all.
    QTest::newRow("unknown code: C") << "xx" << "4 Dec 2026 01:30:05" << "12345" << "0.0913"
        << "12345.7" << "622614630"
        << "1718259560349530000000000";
    // English writes a two-digit year without leading zeros and a twelve-hour clock with its day
    // half.
    QTest::newRow("English") << "en" << "12/4/26 1:30:05 AM" << "12,345" << "0.0913" << "12,345.7" << "622,614,630"
        << "1,718,259,560,349,530,000,000,000";
    QTest::newRow("Italian") << "it" << "04/12/26 01:30:05" << "12.345" << "0,0913" << "12.345,7" << "622.614.630"
        << "1.718.259.560.349.530.000.000.000";
    // French groups digits with the narrow no-break space U+202F.
    QTest::newRow("French") << "fr" << "04/12/2026 01:30:05"
        << u"12\u202F345"_qs << "0,0913" << u"12\u202F345,7"_qs << u"622\u202F614\u202F630"_qs
        << u"1\u202F718\u202F259\u202F560\u202F349\u202F530\u202F000\u202F000\u202F000"_qs;
    // Hungarian groups digits with the plain no-break space U+00A0, and puts the year first.
    QTest::newRow("Hungarian") << "hu" << "2026. 12. 04. 1:30:05" << u"12\u00A0345"_qs << "0,0913"
        << u"12\u00A0345,7"_qs << u"622\u00A0614\u00A0630"_qs
        << u"1\u00A0718\u00A0259\u00A0560\u00A0349\u00A0530\u00A0000\u00A0000\u00A0000"_qs;
    QTest::newRow("Romanian") << "ro" << "04.12.2026 01:30:05" << "12.345" << "0,0913" << "12.345,7" << "622.614.630"
        << "1.718.259.560.349.530.000.000.000";
    // The test trims the code before building the formats, so this row must read exactly as the
    // Italian one.
    QTest::newRow("blanks are not part of the code") << " it " << "04/12/26 01:30:05"
        << "12.345" << "0,0913" << "12.345,7" << "622.614.630"
        << "1.718.259.560.349.530.000.000.000";
}

void LanguageFormatsTest::shouldWriteAsTheLanguageDoes()
{
    QFETCH(QString, code);
    QFETCH(QString, stamp);
    QFETCH(QString, count);
    QFETCH(QString, pValue);
    QFETCH(QString, oneDecimal);
    QFETCH(QString, whole);
    QFETCH(QString, wholeBeyondADouble);
    // The trimmed code is what reaches the constructor.
    const LanguageFormats formats(code.trimmed());
    QCOMPARE(formats.stamp(QStringLiteral("2026-12-03T23:30:05+01:00")), stamp);
    // The same moment written in UTC.
    QCOMPARE(formats.stamp(QStringLiteral("2026-12-03T22:30:05Z")), stamp);
    QCOMPARE(formats.count(12345), count);
    // 0.091289 becomes 0.0913 in every row; only the decimal mark changes.
    QCOMPARE(formats.pValue(0.091289), pValue);
    // Rounded, not cut: 12345.66 and 622614629.6.
    QCOMPARE(formats.oneDecimal(12345.66), oneDecimal);
    QCOMPARE(formats.whole(622614629.6), whole);
    // C(32767, 6) = 1,718,259,560,349,531,542,937,601, of which a double
    // keeps the first sixteen digits or so: fifteen are shown.
    QCOMPARE(formats.whole(1718259560349531542937601.0), wholeBeyondADouble);
}

void LanguageFormatsTest::shouldKeepAStampItCannotRead()
{
    const LanguageFormats italian(QStringLiteral("it"));
    // Month 13 cannot be read, so the stamp comes back unchanged rather than empty or guessed.
    QCOMPARE(italian.stamp(QStringLiteral("2026-13-03T10:00:00+01:00")), QStringLiteral("2026-13-03T10:00:00+01:00"));
    // An empty stamp stays empty.
    QCOMPARE(italian.stamp(QString()), QString());
}

void LanguageFormatsTest::shouldJoinALabelAsTheLanguageDoes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("joined");

    // French puts a non-breaking space before the colon; the others none.
    QTest::newRow("French") << "fr" << u"Ligne 5\u00a0: 95"_qs;
    QTest::newRow("English") << "en" << "Ligne 5: 95";
    QTest::newRow("Italian") << "it" << "Ligne 5: 95";
    QTest::newRow("Hungarian") << "hu" << "Ligne 5: 95";
    QTest::newRow("Romanian") << "ro" << "Ligne 5: 95";
    QTest::newRow("no language") << "" << "Ligne 5: 95";
}

void LanguageFormatsTest::shouldJoinALabelAsTheLanguageDoes()
{
    QFETCH(QString, code);
    QFETCH(QString, joined);
    // Unlike the other test, the code is passed untrimmed here.
    QCOMPARE(LanguageFormats(code).labelled(QStringLiteral("Ligne 5"), QStringLiteral("95")), joined);
}

// Builds a main on a core application without a GUI, enough for these formats.
QTEST_GUILESS_MAIN(LanguageFormatsTest)
#include "tst_languageformats.moc"
