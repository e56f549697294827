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
    if (!game)
        return QStringLiteral("-");
    QString text = QStringLiteral("%1..%2 %3/%4 %5 %6")
                       .arg(game->range.Low)
                       .arg(game->range.High)
                       .arg(game->count)
                       .arg(game->drawn)
                       .arg(game->seventh ? QStringLiteral("yes") : QStringLiteral("no"), game->neutralName);
    for (const auto &[code, name] : game->names)
        text += u' ' + code + u'=' + name;
    return text;
}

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
    void init();
    void cleanup();
    void shouldReadALineOrSkipIt_data();
    void shouldReadALineOrSkipIt();
    void shouldKeepTheGoodLinesOfAFile();
    void shouldReadAtMostTheCap();
    void shouldGiveNoGamesForAFileThatCannotBeRead();
    void shouldShipPlayableGamesNamedInEveryLanguage();
    void shouldNameAGameInTheLanguageElseNeutrally();
    void shouldFindTheGameTheConditionsPlay_data();
    void shouldFindTheGameTheConditionsPlay();
    void shouldSetOnlyTheGamesConditions();

private:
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

    const auto row = [](const char *name, const QString &line, const QString &game) {
        QTest::newRow(name) << line << game;
    };
    // Games.
    row("with a Jolly", QStringLiteral("1-90 | 6 | 6 | yes | Super"), QStringLiteral("1..90 6/6 yes Super"));
    row("no blanks, no seventh", QStringLiteral("1-49|6|6|no|6/49"), QStringLiteral("1..49 6/6 no 6/49"));
    row("tabs and letter case", QStringLiteral("\t1 - 45\t|\t6|6|  YES |Hatos\t"), QStringLiteral("1..45 6/6 yes Hatos"));
    row("an ambo of a wheel of five", QStringLiteral("1-90|2|5|no|Ambo"), QStringLiteral("1..90 2/5 no Ambo"));
    row("negative bounds", QStringLiteral("-10--1|3|5|no|Cold"), QStringLiteral("-10..-1 3/5 no Cold"));
    row("seven numbers, the least", QStringLiteral("1-7|6|6|yes|Seven"), QStringLiteral("1..7 6/6 yes Seven"));
    row("16-bit edges", QStringLiteral("-32768-32767|1|1|no|Wide"), QStringLiteral("-32768..32767 1/1 no Wide"));
    row("names by language, the first of a code counts",
        QStringLiteral("1-90|5|5|no|N| it=Uno |fr=Un|it=Due|hu=Egy"),
        QStringLiteral("1..90 5/5 no N it=Uno fr=Un hu=Egy"));
    row("a name may hold = and blanks", QStringLiteral("1-90|5|5|no|a = b|en=x = y"),
        QStringLiteral("1..90 5/5 no a = b en=x = y"));
    row("control characters read as blanks", QStringLiteral("1-90|5|5|no|A\tB\x01" "C\u2028D"),
        QStringLiteral("1..90 5/5 no A B C D"));
    row("long name cut", QStringLiteral("1-90|5|5|no|") + QString(200, u'n'),
        QStringLiteral("1..90 5/5 no ") + QString(GamesFile::kNameLimit, u'n'));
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
    row("count 0", QStringLiteral("1-90|0|6|yes|X"), QStringLiteral("-"));
    row("count 7", QStringLiteral("1-90|7|7|yes|X"), QStringLiteral("-"));
    row("negative count", QStringLiteral("1-90|-1|6|no|X"), QStringLiteral("-"));
    row("drawn below count", QStringLiteral("1-90|5|4|no|X"), QStringLiteral("-"));
    row("drawn above six", QStringLiteral("1-90|5|7|no|X"), QStringLiteral("-"));
    row("six numbers in the range", QStringLiteral("1-6|1|1|no|X"), QStringLiteral("-"));
    row("reversed range", QStringLiteral("90-1|6|6|no|X"), QStringLiteral("-"));
    row("high bound beyond 16 bits", QStringLiteral("1-32768|6|6|no|X"), QStringLiteral("-"));
    row("low bound beyond 16 bits", QStringLiteral("-32769-1|6|6|no|X"), QStringLiteral("-"));
    row("huge bound", QStringLiteral("1-99999999999|6|6|no|X"), QStringLiteral("-"));
    row("seventh neither yes nor no", QStringLiteral("1-90|6|6|maybe|X"), QStringLiteral("-"));
    row("name without a code", QStringLiteral("1-90|6|6|no|X|Uno"), QStringLiteral("-"));
    row("code in capitals", QStringLiteral("1-90|6|6|no|X|IT=Uno"), QStringLiteral("-"));
    row("code of one letter", QStringLiteral("1-90|6|6|no|X|i=Uno"), QStringLiteral("-"));
    row("code with a colon", QStringLiteral("1-90|6|6|no|X|it:Uno"), QStringLiteral("-"));
    row("empty translated name", QStringLiteral("1-90|6|6|no|X|it= "), QStringLiteral("-"));
    row("trailing bar", QStringLiteral("1-90|6|6|no|X|"), QStringLiteral("-"));
}

void GamesFileTest::shouldReadALineOrSkipIt()
{
    QFETCH(QString, line);
    QFETCH(QString, game);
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

    games = GamesFile::parse("1-90|5|5|no|\xD6t\xF6slott\xF3\r\n");
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].neutralName, QString::fromUtf8("Ötöslottó"));
}

void GamesFileTest::shouldReadAtMostTheCap()
{
    QByteArray data;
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
    QVERIFY(GamesFile::read().isEmpty()); // no languages/ at all
    QVERIFY(QDir().mkpath(QStringLiteral("languages/games.txt")));
    QVERIFY(GamesFile::read().isEmpty()); // a folder of that name
    QVERIFY(GamesFile::read(QStringLiteral("/proc/self/mem")).isEmpty());
    writeFile(QStringLiteral("binary"), randomBytes(4096, 7));
    QVERIFY(GamesFile::read(QStringLiteral("binary")).isEmpty());
}

void GamesFileTest::shouldShipPlayableGamesNamedInEveryLanguage()
{
    const QString shipped = QStringLiteral(DRAWLARK_LANGUAGES "/games.txt");
    const QList<Game> games = GamesFile::read(shipped);
    // Every game line of the file was read.
    int lines = 0;
    for (const QString &line : QString::fromUtf8(readFile(shipped)).split(u'\n'))
        lines += !line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#');
    QCOMPARE(games.size(), lines);
    QVERIFY(games.size() >= 10);
    const Game superEnalotto = makeGame("SuperEnalotto 6/90 + Jolly", 1, 90, 6, 6, true);
    QCOMPARE(summary(games[0]).section(u' ', 0, 2), summary(superEnalotto).section(u' ', 0, 2));
    for (const Game &game : games) {
        for (const char *code : {"en", "it", "fr", "hu", "ro"}) {
            const QString name = game.name(QString::fromLatin1(code));
            QVERIFY2(name != game.neutralName || game.names.size() == 5, qPrintable(name));
            QVERIFY2(!name.isEmpty(), qPrintable(game.neutralName));
        }
        QCOMPARE(game.names.size(), 5);
    }
}

void GamesFileTest::shouldNameAGameInTheLanguageElseNeutrally()
{
    const std::optional<Game> game = GamesFile::parseLine(QStringLiteral("1-90|2|5|no|Ambo 2/90|it=Ambo|fr=Ambo (Lotto)"));
    QVERIFY(game);
    QCOMPARE(game->name(QStringLiteral("it")), QStringLiteral("Ambo"));
    QCOMPARE(game->name(QStringLiteral("fr")), QStringLiteral("Ambo (Lotto)"));
    QCOMPARE(game->name(QStringLiteral("hu")), QStringLiteral("Ambo 2/90"));
    QCOMPARE(game->name(QString()), QStringLiteral("Ambo 2/90"));
}

void GamesFileTest::shouldFindTheGameTheConditionsPlay_data()
{
    QTest::addColumn<ConditionSet>("conditions");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("game");

    const auto jolly = SeventhBall::ShowJolly;
    const auto colour = SeventhBall::ShowRandomColor;
    const auto row = [](const char *name, const ConditionSet &set, int preferred, int game) {
        QTest::newRow(name) << set << preferred << game;
    };
    // The games: 0 SuperEnalotto, 1 6/49, 2 Ötöslottó, 3 cinquina, 4 ambo.
    row("SuperEnalotto", conditionsOf("1", "90", "6", jolly), -1, 0);
    row("a count above six shows six", conditionsOf("1", "90", "49", jolly), -1, 0);
    row("6 of 90 with a colour is no game", conditionsOf("1", "90", "6", colour), -1, -1);
    row("6 of 49", conditionsOf("1", "49", "6", colour), -1, 1);
    row("6 of 49 with nothing chosen shows a colour", conditionsOf("1", "49", "6", SeventhBall::None), -1, 1);
    row("6 of 49 with the Jolly is no game", conditionsOf("1", "49", "6", jolly), -1, -1);
    row("bounds as typed with blanks", conditionsOf(" 1", "49 ", "6", colour), -1, 1);
    row("another low bound", conditionsOf("0", "49", "6", colour), -1, -1);
    row("a bound that is no number", conditionsOf("1", "abc", "6", colour), -1, -1);
    row("another count", conditionsOf("1", "49", "4", colour), -1, -1);
    row("two games alike: the first", conditionsOf("1", "90", "5", colour), -1, 2);
    row("two games alike: the one chosen", conditionsOf("1", "90", "5", colour), 3, 3);
    row("a choice that no longer holds", conditionsOf("1", "90", "2", colour), 3, 4);
    row("a choice out of the list", conditionsOf("1", "90", "5", colour), 9, 2);
}

void GamesFileTest::shouldFindTheGameTheConditionsPlay()
{
    QFETCH(ConditionSet, conditions);
    QFETCH(int, preferred);
    QFETCH(int, game);
    const QList<Game> games = {makeGame("SuperEnalotto", 1, 90, 6, 6, true), makeGame("6/49", 1, 49, 6, 6, false),
                               makeGame("Otos", 1, 90, 5, 5, false), makeGame("Cinquina", 1, 90, 5, 5, false),
                               makeGame("Ambo", 1, 90, 2, 5, false)};
    QCOMPARE(gameOfConditions(games, conditions, preferred), game);
}

void GamesFileTest::shouldSetOnlyTheGamesConditions()
{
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
        QCOMPARE(after.seventhBall, game.seventh ? SeventhBall::ShowJolly : SeventhBall::ShowRandomColor);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.RequiredNumber1, before.RequiredNumber1);
        QCOMPARE(after.RequiredNumber2, before.RequiredNumber2);
        QCOMPARE(after.NameWord, before.NameWord);
        QVERIFY(playsGame(after, game));
    }
}

QTEST_GUILESS_MAIN(GamesFileTest)
#include "tst_gamesfile.moc"
