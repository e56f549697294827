// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/game.h"
#include "core/files/gamesfile.h"
#include "support/testfiles.h"

#include <QTest>

#include <memory>

namespace {

// A game as one comparable line: "low..high played/drawn seventh name
// [code=name ...]"; "-" for none.
QString summary(const std::optional<Game> &game)
{
    // An absent game prints as "-", so every row whose line is a note, a blank or a broken line
    // expects exactly that string, and a skipped line can never pass by accident as some real
    // game.
    if (!game)
        return QStringLiteral("-");
    // The two-string arg() fills %5 and %6 in a single pass, so a name that itself holds "%1" is
    // not replaced again. For "1-90 | 6 | 6 | yes | Super" this gives "1..90 6/6 yes Super".
    QString text = QStringLiteral("%1..%2 %3/%4 %5 %6")
                       .arg(game->range.Low)
                       .arg(game->range.High)
                       .arg(game->count)
                       .arg(game->drawn)
                       .arg(game->seventh ? QStringLiteral("yes") : QStringLiteral("no"), game->neutralName);
    // Extras are added only when the game has them, as " +count of low..high kind", for example "
    // +2 of 1..12 star", where the kind word comes from GamesFile::extraKindName.
    if (!game->extras.isEmpty())
        text += QStringLiteral(" +%1 of %2..%3 %4")
                    .arg(game->extras.count)
                    .arg(game->extras.range.Low)
                    .arg(game->extras.range.High)
                    .arg(GamesFile::extraKindName(game->extras.kind));
    // Tiers follow the extras, joined by commas with no blank between them, so "tiers=6 5+j 5 4 3
    // 2" prints as "[6,5 + Jolly,5,4,3,2]".
    if (!game->tiers.isEmpty()) {
        QStringList tiers;
        for (const Tier &tier : game->tiers)
            tiers << tier.text(!game->extras.isEmpty());
        text += QStringLiteral(" [%1]").arg(tiers.join(u','));
    }
    // The codes print in the order the game holds them. The expected strings show file order, with
    // a repeated code dropped: "it=Uno |fr=Un|it=Due|hu=Egy" prints as "it=Uno fr=Un hu=Egy".
    for (const auto &[code, name] : game->names)
        text += u' ' + code + u'=' + name;
    return text;
}

// Builds a game with only the main fields set, leaving extras, tiers, translated names and
// startsGroup at their defaults. The tests then add extras by hand where a row needs them.
Game makeGame(const char *name, qint16 low, qint16 high, int count, int drawn, bool seventh)
{
    Game game;
    game.neutralName = QString::fromLatin1(name);
    game.range = {low, high};
    game.count = count;
    game.drawn = drawn;
    game.seventh = seventh;
    return game;
}

// Bounds and count are text, as a user would type them, so rows can test blanks and words. The
// mode, the required numbers and the other fields stay at their defaults.
ConditionSet conditionsOf(const QString &low, const QString &high, const QString &count, SeventhBall seventh)
{
    ConditionSet set;
    set.LowBound = low;
    set.HighBound = high;
    set.ExtractCount = count;
    set.seventhBall = seventh;
    return set;
}

} // namespace

// The games file, line by line and as a whole, and which game a set of
// conditions plays.
class GamesFileTest : public QObject
{
    Q_OBJECT
private slots:
    // Each test runs inside a new working folder. The check that it is current matters because the
    // file tests use relative paths such as "languages/games.txt".
    void init();
    // Drops the folder before the next test's init builds a new one, so files written by one test
    // are not seen by the next.
    void cleanup();
    void shouldReadALineOrSkipIt_data();
    void shouldReadALineOrSkipIt();
    void shouldKeepTheGoodLinesOfAFile();
    void shouldReadAtMostTheCap();
    void shouldGiveNoGamesForAFileThatCannotBeRead();
    void shouldShipPlayableGamesNamedInEveryLanguage();
    void shouldNameAGameInTheLanguageElseNeutrally();
    void shouldGiveTheTierTheMatchesWin_data();
    void shouldGiveTheTierTheMatchesWin();
    void shouldFindTheGameTheConditionsPlay_data();
    void shouldFindTheGameTheConditionsPlay();
    void shouldSetOnlyTheGamesConditions();

private:
    // Held by pointer so that init and cleanup can make and drop a folder around each test.
    std::unique_ptr<WorkingFolder> m_folder;
};

void GamesFileTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
}

void GamesFileTest::cleanup()
{
    m_folder.reset();
}

void GamesFileTest::shouldReadALineOrSkipIt_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("game");

    // Builds one data row from a line and its expected summary, keeping each case on a single
    // line.
    const auto row = [](const char *name, const QString &line, const QString &game) {
        QTest::newRow(name) << line << game;
    };
    // Games.
    row("with a Jolly", QStringLiteral("1-90 | 6 | 6 | yes | Super"), QStringLiteral("1..90 6/6 yes Super"));
    row("no blanks, no seventh", QStringLiteral("1-49|6|6|no|6/49"), QStringLiteral("1..49 6/6 no 6/49"));
    // Blanks and tabs around fields and bounds are ignored, and the seventh field is read without
    // regard to letter case.
    row("tabs and letter case", QStringLiteral("\t1 - 45\t|\t6|6|  YES |Hatos\t"), QStringLiteral("1..45 6/6 yes Hatos"));
    // The played count may be lower than the drawn count: 2 played out of 5 drawn.
    row("an ambo of a wheel of five", QStringLiteral("1-90|2|5|no|Ambo"), QStringLiteral("1..90 2/5 no Ambo"));
    // In "-10--1" the first dash after a number splits the bounds, and the next one is the sign of
    // the high bound.
    row("negative bounds", QStringLiteral("-10--1|3|5|no|Cold"), QStringLiteral("-10..-1 3/5 no Cold"));
    row("seven numbers, the least", QStringLiteral("1-7|6|6|yes|Seven"), QStringLiteral("1..7 6/6 yes Seven"));
    // The full 16-bit range is accepted at both ends.
    row("16-bit edges", QStringLiteral("-32768-32767|1|1|no|Wide"), QStringLiteral("-32768..32767 1/1 no Wide"));
    // The first name given for a code counts and later ones are dropped; blanks around a
    // translated name are trimmed.
    row("names by language, the first of a code counts",
        QStringLiteral("1-90|5|5|no|N| it=Uno |fr=Un|it=Due|hu=Egy"),
        QStringLiteral("1..90 5/5 no N it=Uno fr=Un hu=Egy"));
    // Only the first '=' splits the code from the name, so the rest of the name may hold '=' and
    // blanks.
    row("a name may hold = and blanks", QStringLiteral("1-90|5|5|no|a = b|en=x = y"),
        QStringLiteral("1..90 5/5 no a = b en=x = y"));
    // Tab, a control byte and the line separator each become one blank in the name.
    row("control characters read as blanks", QStringLiteral("1-90|5|5|no|A\tB\x01" "C\u2028D"),
        QStringLiteral("1..90 5/5 no A B C D"));
    // A 200-letter name is cut to GamesFile::kNameLimit letters, not refused.
    row("long name cut", QStringLiteral("1-90|5|5|no|") + QString(200, u'n'),
        QStringLiteral("1..90 5/5 no ") + QString(GamesFile::kNameLimit, u'n'));
    // Extras from a range of their own, what they are called and the tiers.
    row("two stars, thirteen tiers",
        QStringLiteral("1-50|5|5|2 of 1-12|EuroMillions|extra=star|tiers=5+2 5+1 5+0 4+2 4+1 3+2 4+0 2+2 3+1 3+0 1+2 "
                       "2+1 2+0|fr=Euro"),
        QStringLiteral("1..50 5/5 no EuroMillions +2 of 1..12 star [5 + 2,5 + 1,5 + 0,4 + 2,4 + 1,3 + 2,4 + 0,2 + 2,3 + 1,3 + 0,"
                       "1 + 2,2 + 1,2 + 0] fr=Euro"));
    // The fourth field can hold "count of low-high" instead of yes or no. With no extra= keyword
    // the kind is a plain extra.
    row("one extra, no word: a plain extra", QStringLiteral("1-49|5|5|1 of 1-10|Loto"),
        QStringLiteral("1..49 5/5 no Loto +1 of 1..10 extra"));
    // The keywords and codes may come in any order after the name, and blanks inside "1 of 1 - 90"
    // are ignored.
    row("keywords anywhere after the name, blanks in the extras",
        QStringLiteral("1-90|6|6| 1  of  1 - 90 |SS|tiers=6+1 5+J+1 0+1|it=S|extra=superstar"),
        QStringLiteral("1..90 6/6 no SS +1 of 1..90 superstar [6 + 1,5 + Jolly + 1,0 + 1] it=S"));
    row("tiers with the Jolly", QStringLiteral("1-90|6|6|yes|SE|tiers=6 5+j 5 4 3 2"),
        QStringLiteral("1..90 6/6 yes SE [6,5 + Jolly,5,4,3,2]"));
    // Extras need only a range larger than their count: here 1 of 1..2 is accepted, while 2 of 1-2
    // further down is refused.
    row("an extra as big as the main range", QStringLiteral("1-7|6|6|1 of 1-2|Tiny"),
        QStringLiteral("1..7 6/6 no Tiny +1 of 1..2 extra"));
    // Notes.
    row("empty", QString(), QStringLiteral("-"));
    row("blanks", QStringLiteral("  \t "), QStringLiteral("-"));
    row("note", QStringLiteral("# 1-90|6|6|yes|Super"), QStringLiteral("-"));
    row("indented note", QStringLiteral("  # note"), QStringLiteral("-"));
    // Lines that break a rule.
    row("four fields", QStringLiteral("1-90|6|6|yes"), QStringLiteral("-"));
    row("empty name", QStringLiteral("1-90|6|6|yes|  "), QStringLiteral("-"));
    row("no range", QStringLiteral("|6|6|yes|X"), QStringLiteral("-"));
    row("one bound", QStringLiteral("90|6|6|yes|X"), QStringLiteral("-"));
    row("range with dots", QStringLiteral("1..90|6|6|yes|X"), QStringLiteral("-"));
    row("plus sign", QStringLiteral("+1-90|6|6|yes|X"), QStringLiteral("-"));
    row("letters", QStringLiteral("a-b|6|6|yes|X"), QStringLiteral("-"));
    row("count in words", QStringLiteral("1-90|six|6|yes|X"), QStringLiteral("-"));
    row("count with decimals", QStringLiteral("1-90|6.0|6|yes|X"), QStringLiteral("-"));
    // The played count must lie in 1..6. Rows 673 to 677 also refuse a drawn count below the
    // played count or above six.
    row("count 0", QStringLiteral("1-90|0|6|yes|X"), QStringLiteral("-"));
    row("count 7", QStringLiteral("1-90|7|7|yes|X"), QStringLiteral("-"));
    row("negative count", QStringLiteral("1-90|-1|6|no|X"), QStringLiteral("-"));
    row("drawn below count", QStringLiteral("1-90|5|4|no|X"), QStringLiteral("-"));
    row("drawn above six", QStringLiteral("1-90|5|7|no|X"), QStringLiteral("-"));
    // A range of six numbers is refused, while "1-7" above is accepted, so a range needs at least
    // seven numbers.
    row("six numbers in the range", QStringLiteral("1-6|1|1|no|X"), QStringLiteral("-"));
    row("reversed range", QStringLiteral("90-1|6|6|no|X"), QStringLiteral("-"));
    // Bounds beyond 16 bits refuse the line rather than wrap around.
    row("high bound beyond 16 bits", QStringLiteral("1-32768|6|6|no|X"), QStringLiteral("-"));
    row("low bound beyond 16 bits", QStringLiteral("-32769-1|6|6|no|X"), QStringLiteral("-"));
    row("huge bound", QStringLiteral("1-99999999999|6|6|no|X"), QStringLiteral("-"));
    row("seventh neither yes nor no", QStringLiteral("1-90|6|6|maybe|X"), QStringLiteral("-"));
    // A translated name needs a code of two lower-case letters followed by '=' and a name that is
    // not blank.
    row("name without a code", QStringLiteral("1-90|6|6|no|X|Uno"), QStringLiteral("-"));
    row("code in capitals", QStringLiteral("1-90|6|6|no|X|IT=Uno"), QStringLiteral("-"));
    row("code of one letter", QStringLiteral("1-90|6|6|no|X|i=Uno"), QStringLiteral("-"));
    row("code with a colon", QStringLiteral("1-90|6|6|no|X|it:Uno"), QStringLiteral("-"));
    row("empty translated name", QStringLiteral("1-90|6|6|no|X|it= "), QStringLiteral("-"));
    // A trailing bar leaves an empty field, which refuses the whole line.
    row("trailing bar", QStringLiteral("1-90|6|6|no|X|"), QStringLiteral("-"));
    // A count of three or of zero refuses the extras. Five main numbers with two extras are
    // accepted above, but six with two are refused at 694.
    row("three extras", QStringLiteral("1-50|4|4|3 of 1-12|X"), QStringLiteral("-"));
    row("no extras", QStringLiteral("1-50|5|5|0 of 1-12|X"), QStringLiteral("-"));
    row("extras filling their range", QStringLiteral("1-50|5|5|2 of 1-2|X"), QStringLiteral("-"));
    row("extras of a reversed range", QStringLiteral("1-50|5|5|2 of 12-1|X"), QStringLiteral("-"));
    row("more balls than a row has", QStringLiteral("1-90|6|6|2 of 1-12|X"), QStringLiteral("-"));
    row("extras without a count", QStringLiteral("1-50|5|5|of 1-12|X"), QStringLiteral("-"));
    // An extra= word needs extras in the line. An unknown word, or the keyword given twice,
    // refuses the line.
    row("a word for no extras", QStringLiteral("1-50|5|5|no|X|extra=star"), QStringLiteral("-"));
    row("an unknown word", QStringLiteral("1-50|5|5|2 of 1-12|X|extra=comet"), QStringLiteral("-"));
    row("two words", QStringLiteral("1-50|5|5|2 of 1-12|X|extra=star|extra=euro"), QStringLiteral("-"));
    // When a game has extras every tier must give an extra count, and when it has none no tier
    // may.
    row("a tier without its extras", QStringLiteral("1-50|5|5|2 of 1-12|X|tiers=5+2 5"), QStringLiteral("-"));
    row("extras in a tier of a game without", QStringLiteral("1-49|6|6|no|X|tiers=6+1"), QStringLiteral("-"));
    // A tier may not match more numbers than are played or more extras than are drawn. "6+J" is
    // refused in a 6/6 game because no number is left to stand for the Jolly.
    row("more matches than played", QStringLiteral("1-90|5|5|no|X|tiers=6 5"), QStringLiteral("-"));
    row("more extras matched than drawn", QStringLiteral("1-49|5|5|1 of 1-10|X|tiers=5+2"), QStringLiteral("-"));
    row("a Jolly with no number left to play", QStringLiteral("1-90|6|6|yes|X|tiers=6+J"), QStringLiteral("-"));
    // Tiers must be distinct, must not be empty, must be split by blanks only, and may hold no
    // blanks inside one tier.
    row("a tier twice", QStringLiteral("1-90|6|6|yes|X|tiers=6 5 5"), QStringLiteral("-"));
    row("an empty tier list", QStringLiteral("1-90|6|6|yes|X|tiers= "), QStringLiteral("-"));
    row("tiers parted by commas", QStringLiteral("1-90|6|6|yes|X|tiers=6,5"), QStringLiteral("-"));
    row("a tier with blanks", QStringLiteral("1-90|6|6|yes|X|tiers=6 5 + J"), QStringLiteral("-"));
}

void GamesFileTest::shouldReadALineOrSkipIt()
{
    QFETCH(QString, line);
    QFETCH(QString, game);
    // Comparing summaries checks every parsed field at once, and a skipped line compares as "-".
    QCOMPARE(summary(GamesFile::parseLine(line)), game);
}

void GamesFileTest::shouldKeepTheGoodLinesOfAFile()
{
    // A bad line between good ones costs only itself, whatever the line ends;
    // a byte order mark and Windows-1252 read as the language files do.
    const QByteArray data = "\xEF\xBB\xBF# games\r\n1-90|6|6|yes|First\r\n1-90|9|6|no|Bad\n1-49|6|6|no|Second\r"
                            "\r\n1-45|6|6|no|Third";
    QList<Game> games = GamesFile::parse(data);
    QStringList names;
    for (const Game &game : games)
        names << game.neutralName;
    QCOMPARE(names, (QStringList{"First", "Second", "Third"}));
    // An empty line parts the games into groups; notes and bad lines do not.
    QCOMPARE(games[0].startsGroup, false);
    QCOMPARE(games[1].startsGroup, false);
    QCOMPARE(games[2].startsGroup, true);
    // Leading empty lines do not mark the first game as starting a group, and a note between two
    // games does not either.
    games = GamesFile::parse("\n\n1-90|6|6|yes|First\n# note\n1-49|6|6|no|Second\n");
    QCOMPARE(games.size(), 2);
    QVERIFY(!games[0].startsGroup && !games[1].startsGroup);

    // These bytes are not valid UTF-8, so the fallback decoding must give the accented name.
    games = GamesFile::parse("1-90|5|5|no|\xD6t\xF6slott\xF3\r\n");
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].neutralName, QString::fromUtf8("Ötöslottó"));
}

void GamesFileTest::shouldReadAtMostTheCap()
{
    QByteArray data;
    // Five lines past the cap are written. The last game kept is number kMaxGames - 1, which shows
    // the lines are kept from the start.
    for (int i = 0; i < GamesFile::kMaxGames + 5; ++i)
        data += "1-90|6|6|no|Game " + QByteArray::number(i) + "\n";
    writeFile(QStringLiteral("languages/games.txt"), data);
    const QList<Game> games = GamesFile::read();
    QCOMPARE(games.size(), GamesFile::kMaxGames);
    QCOMPARE(games.last().neutralName, QStringLiteral("Game %1").arg(GamesFile::kMaxGames - 1));

    // Nor more than a mebibyte of it: a line past it is not read, one
    // before it is.
    const QByteArray first = "1-90|6|6|no|First\n";
    const QByteArray padding = "#" + QByteArray(1024 * 1024 - first.size() - 40, ' ') + "\n";
    writeFile(QStringLiteral("languages/games.txt"), first + padding + "1-49|6|6|no|Within\n" + QByteArray(40, '#')
                                                         + "\n1-45|6|6|no|Beyond\n");
    QStringList names;
    for (const Game &game : GamesFile::read())
        names << game.neutralName;
    QCOMPARE(names, (QStringList{"First", "Within"}));
}

void GamesFileTest::shouldGiveNoGamesForAFileThatCannotBeRead()
{
    // Each read that cannot succeed gives an empty list: no folder at all, a folder where the file
    // should be, a special file, and 4096 random bytes.
    QVERIFY(GamesFile::read().isEmpty()); // no languages/ at all
    QVERIFY(QDir().mkpath(QStringLiteral("languages/games.txt")));
    QVERIFY(GamesFile::read().isEmpty()); // a folder of that name
    QVERIFY(GamesFile::read(QStringLiteral("/proc/self/mem")).isEmpty());
    writeFile(QStringLiteral("binary"), randomBytes(4096, 7));
    QVERIFY(GamesFile::read(QStringLiteral("binary")).isEmpty());
}

void GamesFileTest::shouldShipPlayableGamesNamedInEveryLanguage()
{
    // DRAWLARK_LANGUAGES is the folder of the language files that ship with the program.
    const QString shipped = QStringLiteral(DRAWLARK_LANGUAGES "/games.txt");
    const QList<Game> games = GamesFile::read(shipped);
    // Every game line of the file was read.
    int lines = 0;
    // Counts the lines that are neither blank nor notes, so every shipped game line has to parse;
    // one refused line would make the counts differ.
    for (const QString &line : QString::fromUtf8(readFile(shipped)).split(u'\n'))
        lines += !line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#');
    QCOMPARE(games.size(), lines);
    QVERIFY(games.size() >= 10);
    const Game superEnalotto = makeGame("SuperEnalotto 6/90 + Jolly", 1, 90, 6, 6, true);
    // Sections 0 to 2 compare "1..90 6/6 yes": the range, the counts and the Jolly of the first
    // game, but not its name.
    QCOMPARE(summary(games[0]).section(u' ', 0, 2), summary(superEnalotto).section(u' ', 0, 2));
    for (const Game &game : games) {
        for (const char *code : {"en", "it", "fr", "hu", "ro"}) {
            const QString name = game.name(QString::fromLatin1(code));
            // A translated name equal to the neutral one is accepted only when the game has all
            // five codes.
            QVERIFY2(name != game.neutralName || game.names.size() == 5, qPrintable(name));
            QVERIFY2(!name.isEmpty(), qPrintable(game.neutralName));
        }
        // Every shipped game must name itself in exactly the five codes checked above.
        QCOMPARE(game.names.size(), 5);
    }
}

void GamesFileTest::shouldNameAGameInTheLanguageElseNeutrally()
{
    const std::optional<Game> game = GamesFile::parseLine(QStringLiteral("1-90|2|5|no|Ambo 2/90|it=Ambo|fr=Ambo (Lotto)"));
    QVERIFY(game);
    QCOMPARE(game->name(QStringLiteral("it")), QStringLiteral("Ambo"));
    QCOMPARE(game->name(QStringLiteral("fr")), QStringLiteral("Ambo (Lotto)"));
    // A code the line lacks, and an empty code, both fall back to the neutral name.
    QCOMPARE(game->name(QStringLiteral("hu")), QStringLiteral("Ambo 2/90"));
    QCOMPARE(game->name(QString()), QStringLiteral("Ambo 2/90"));
}

void GamesFileTest::shouldGiveTheTierTheMatchesWin_data()
{
    QTest::addColumn<QString>("tiers");
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("extras");
    QTest::addColumn<bool>("bonusPlayed");
    QTest::addColumn<QString>("tier");

    const QString superEnalotto = QStringLiteral("1-90|6|6|yes|SE|tiers=6 5+J 5 4 3 2");
    const QString euroMillions = QStringLiteral("1-50|5|5|2 of 1-12|EM|tiers=5+2 5+1 5+0 4+2 4+1 3+2 4+0 2+2 3+1 "
                                                "3+0 1+2 2+1 2+0");
    const auto row = [](const char *name, const QString &line, int main, int extras, bool bonus, const char *tier) {
        QTest::newRow(name) << line << main << extras << bonus << QString::fromLatin1(tier);
    };
    row("six", superEnalotto, 6, 0, false, "6");
    // The played Jolly lifts five matches to "5 + Jolly". With four matches at 822 it changes
    // nothing.
    row("five and the Jolly played", superEnalotto, 5, 0, true, "5 + Jolly");
    row("five without", superEnalotto, 5, 0, false, "5");
    row("the Jolly counts only with five", superEnalotto, 4, 0, true, "4");
    row("two", superEnalotto, 2, 0, true, "2");
    row("one wins nothing, with the Jolly either", superEnalotto, 1, 0, true, "-");
    row("jackpot", euroMillions, 5, 2, false, "5 + 2");
    row("two and none", euroMillions, 2, 0, false, "2 + 0");
    row("one and two stars", euroMillions, 1, 2, false, "1 + 2");
    // "1+1" is not in the list, so it wins nothing even though "1 + 2" does.
    row("one and one star wins nothing", euroMillions, 1, 1, false, "-");
    // A played bonus is ignored in a game whose tiers have no Jolly.
    row("no bonus in a game with stars", euroMillions, 4, 1, true, "4 + 1");
}

void GamesFileTest::shouldGiveTheTierTheMatchesWin()
{
    QFETCH(QString, tiers);
    QFETCH(int, main);
    QFETCH(int, extras);
    QFETCH(bool, bonusPlayed);
    QFETCH(QString, tier);
    const std::optional<Game> game = GamesFile::parseLine(tiers);
    QVERIFY(game);
    // A negative index means the matches win no tier, and the comparison below shows that as "-".
    const int index = tierOf(game->tiers, main, extras, bonusPlayed);
    QCOMPARE(index < 0 ? QStringLiteral("-") : game->tiers[index].text(!game->extras.isEmpty()), tier);
}

void GamesFileTest::shouldFindTheGameTheConditionsPlay_data()
{
    QTest::addColumn<ConditionSet>("conditions");
    QTest::addColumn<int>("extras"); // 0 none, 2 two of 1..12, 1 one of 1..12
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("game");

    const auto jolly = SeventhBall::ShowJolly;
    const auto colour = SeventhBall::ShowRandomColor;
    // Rows give an index into the games list built in the test, or -1 for no game. A preferred
    // index picks between games that match equally.
    const auto row = [](const char *name, const ConditionSet &set, int preferred, int game, int extras = 0) {
        QTest::newRow(name) << set << extras << preferred << game;
    };
    // The games: 0 SuperEnalotto, 1 6/49, 2 Ötöslottó, 3 cinquina, 4 ambo.
    row("SuperEnalotto", conditionsOf("1", "90", "6", jolly), -1, 0);
    // A count above six is read as six, so it still finds SuperEnalotto.
    row("a count above six shows six", conditionsOf("1", "90", "49", jolly), -1, 0);
    // The seventh ball must agree with the game: a Jolly game needs ShowJolly, and a game without
    // one accepts ShowRandomColor or no choice at all.
    row("6 of 90 with a colour is no game", conditionsOf("1", "90", "6", colour), -1, -1);
    row("6 of 49", conditionsOf("1", "49", "6", colour), -1, 1);
    row("6 of 49 with nothing chosen shows a colour", conditionsOf("1", "49", "6", SeventhBall::None), -1, 1);
    row("6 of 49 with the Jolly is no game", conditionsOf("1", "49", "6", jolly), -1, -1);
    // Bounds typed with blanks still match, but another bound or a word does not.
    row("bounds as typed with blanks", conditionsOf(" 1", "49 ", "6", colour), -1, 1);
    row("another low bound", conditionsOf("0", "49", "6", colour), -1, -1);
    row("a bound that is no number", conditionsOf("1", "abc", "6", colour), -1, -1);
    row("another count", conditionsOf("1", "49", "4", colour), -1, -1);
    // Games 2 and 3 are both 1..90 5/5. The first wins unless the preferred index names the other.
    row("two games alike: the first", conditionsOf("1", "90", "5", colour), -1, 2);
    row("two games alike: the one chosen", conditionsOf("1", "90", "5", colour), 3, 3);
    // A preferred game that the conditions no longer match is passed over: count 2 finds the Ambo
    // at index 4.
    row("a choice that no longer holds", conditionsOf("1", "90", "2", colour), 3, 4);
    // A preferred index past the end of the list falls back to the first match.
    row("a choice out of the list", conditionsOf("1", "90", "5", colour), 9, 2);
    // 5 EuroMillions, 6 Eurojackpot: 5 of 50 and two of 1..12 each.
    row("5 of 50 without extras is no game", conditionsOf("1", "50", "5", colour), -1, -1);
    row("5 of 50 and two extras", conditionsOf("1", "50", "5", colour), -1, 5, 2);
    row("the other of two alike", conditionsOf("1", "50", "5", colour), 6, 6, 2);
    row("one extra of the same range", conditionsOf("1", "50", "5", colour), -1, -1, 1);
    row("extras on a game without", conditionsOf("1", "90", "5", colour), -1, -1, 2);
}

void GamesFileTest::shouldFindTheGameTheConditionsPlay()
{
    QFETCH(ConditionSet, conditions);
    QFETCH(int, extras);
    QFETCH(int, preferred);
    QFETCH(int, game);
    Game euroMillions = makeGame("EuroMillions", 1, 50, 5, 5, false);
    euroMillions.extras = {2, {1, 12}, ExtraKind::Star};
    // A copy of EuroMillions that differs only in name and extra kind, so the two games match the
    // same conditions.
    Game euroJackpot = euroMillions;
    euroJackpot.neutralName = QStringLiteral("Eurojackpot");
    euroJackpot.extras.kind = ExtraKind::EuroNumber;
    const QList<Game> games = {makeGame("SuperEnalotto", 1, 90, 6, 6, true), makeGame("6/49", 1, 49, 6, 6, false),
                               makeGame("Otos", 1, 90, 5, 5, false),         makeGame("Cinquina", 1, 90, 5, 5, false),
                               makeGame("Ambo", 1, 90, 2, 5, false),         euroMillions,
                               euroJackpot};
    // The word the extras go by plays no part.
    const Extras played = {extras, {1, 12}, ExtraKind::Extra};
    QCOMPARE(gameOfConditions(games, conditions, played, preferred), game);
}

void GamesFileTest::shouldSetOnlyTheGamesConditions()
{
    // Fields the game does not cover get values that must survive unchanged.
    ConditionSet before;
    before.mode = Mode::MustContain;
    before.RequiredNumber1 = QStringLiteral("7");
    before.RequiredNumber2 = QStringLiteral("12");
    before.NameWord = QStringLiteral("ANNA");
    for (const Game &game : {makeGame("SE", 1, 90, 6, 6, true), makeGame("Ambo", 1, 90, 2, 5, false),
                             makeGame("Cold", -10, -1, 3, 5, false)}) {
        const ConditionSet after = withGame(before, game);
        QCOMPARE(after.LowBound, QString::number(game.range.Low));
        QCOMPARE(after.HighBound, QString::number(game.range.High));
        QCOMPARE(after.ExtractCount, QString::number(game.count));
        // A game with a Jolly sets ShowJolly, and any other game sets ShowRandomColor.
        QCOMPARE(after.seventhBall, game.seventh ? SeventhBall::ShowJolly : SeventhBall::ShowRandomColor);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.RequiredNumber1, before.RequiredNumber1);
        QCOMPARE(after.RequiredNumber2, before.RequiredNumber2);
        QCOMPARE(after.NameWord, before.NameWord);
        // The conditions made from a game must find that same game again with its own extras.
        QVERIFY(playsGame(after, game.extras, game));
    }
}

QTEST_GUILESS_MAIN(GamesFileTest)
#include "tst_gamesfile.moc"
