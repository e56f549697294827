// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/gamesfile.h"
#include "core/program/programstate.h"
#include "support/testfiles.h"
#include "widgets/bandheader.h"
#include "windows/history/seasonview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The season view of a game with extras and prize tiers: its table by tier,
// the stars an import keeps, and the column dialog's list of the extras'
// columns.
class SeasonViewTest : public QObject
{
    Q_OBJECT
private slots:
    // Each test gets a fresh working folder holding an empty config folder, and a parent window
    // that owns a new view, so no draws, records or settings carry over between tests.
    void init();
    // The window goes first, taking the view with it, and only then the working folder; m_view
    // dangles until the next init replaces it.
    void cleanup();
    void shouldShowTheSeasonByTheTiersOfTheGame();
    void shouldKeepTheStarsOfAnImport();
    void shouldAskForTheColumnsOfTheExtras();

private:
    // Looks a game up by its neutral name in the shipped list; a miss only warns and yields a
    // default Game, so the test fails at its comparisons rather than crashing.
    Game shipped(const QString &name) const;
    // Imports the file through the button and waits until it is done; the
    // column dialog, when it opens, is handed to answer.
    void import(const QString &path, const std::function<void(QDialog *)> &answer = {});
    // Header texts of every column of the table's model, in column order.
    QStringList headings() const;
    // Display texts of every cell of one model row, so a column is picked as row(r)[c].
    QStringList row(int row) const;

    // Read when the test object is built, before any init, and shared by all tests unchanged.
    QList<Game> m_games = GamesFile::read(QStringLiteral(DRAWLARK_LANGUAGES "/games.txt"));
    std::unique_ptr<WorkingFolder> m_folder;
    ProgramState m_state;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its parent; valid only between init and cleanup.
    SeasonView *m_view = nullptr;
    // Handed out by the path callback given to the view, so import() sets it before clicking the
    // button.
    QString m_importPath;
};

namespace {

// Numbers and extras are copied from the front of the record's fixed arrays, and their counts set
// from the list sizes, e.g. {5, 17, 40, 41, 42, 43} gives shown 6 and extraCount 0; the lists must
// not be longer than those arrays.
HistoryRecord recordOf(const QString &drawnAt, const QList<int> &numbers, const QList<int> &extras = {})
{
    HistoryRecord record;
    record.drawnAt = drawnAt;
    std::copy(numbers.begin(), numbers.end(), record.numbers.begin());
    record.shown = int(numbers.size());
    record.extraCount = int(extras.size());
    std::copy(extras.begin(), extras.end(), record.extras.begin());
    return record;
}

// Two EuroMillions draws, and the series of three players: 5 + 2 and 2 + 1
// on the 12th, a series of six numbers, and 3 + 0 on the 16th.
const QByteArray kDraws = "draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n"
                          "2025-12-12,5,38,17,49,23,,,2,11\r\n"
                          "2025-12-16,1,2,3,4,5,,,6,7\r\n";
// The third record, six numbers without extras, is the one the season view leaves out for its
// count; the first two fall before the draw of the 12th and the last before the 16th.
const QList<HistoryRecord> kRecords = {
    recordOf("2025-12-11T10:00:00+01:00", {5, 17, 23, 38, 49}, {2, 11}),
    recordOf("2025-12-11T11:00:00+01:00", {5, 17, 40, 41, 42}, {2, 12}),
    recordOf("2025-12-11T12:00:00+01:00", {5, 17, 40, 41, 42, 43}),
    recordOf("2025-12-13T10:00:00+01:00", {1, 2, 3, 41, 42}, {8, 9}),
};

} // namespace

void SeasonViewTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    // The view's kept draws live in config/draws.csv, which the tests write and read back.
    QVERIFY(QDir().mkdir(QStringLiteral("config")));
    m_window = std::make_unique<QWidget>();
    // The second callback, for saving a file, is never exercised here and returns QString().
    m_view = new SeasonView(
        m_window.get(), m_state, [this] { return m_importPath; },
        [](const QString &, const QString &, const SaveFileType &) { return QString(); });
    // English formats, so the headings, accessible texts and summary lines compared below are the
    // English ones.
    m_view->applyLanguage(LanguageFormats(QStringLiteral("en")));
    m_view->setEnabled(true);
}

void SeasonViewTest::cleanup()
{
    m_window.reset();
    m_folder.reset();
}

Game SeasonViewTest::shipped(const QString &name) const
{
    for (const Game &game : m_games) {
        if (game.neutralName == name)
            return game;
    }
    qWarning("no shipped game %s", qPrintable(name));
    return {};
}

// Polling every 5 ms, rather than a single shot, lets the answer reach the column dialog whenever
// it opens during the import; other modal widgets are ignored, and the timer stops before
// answering so the dialog is answered once.
void SeasonViewTest::import(const QString &path, const std::function<void(QDialog *)> &answer)
{
    m_importPath = path;
    auto *poll = new QTimer(m_window.get());
    connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"frmColumns")
            return;
        poll->stop();
        if (answer)
            answer(dialog);
        else
            dialog->reject();
    });
    poll->start(5);
    QTest::mouseClick(m_view->importButton(), Qt::LeftButton);
    // Processes events until the reading progress dialog is gone, for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<QProgressDialog *>(QStringLiteral("dlgReading")), 20000);
    // Deleted here, not just stopped, so a poll that never met a column dialog cannot answer one
    // in a later import.
    delete poll;
}

QStringList SeasonViewTest::headings() const
{
    QStringList texts;
    const QAbstractItemModel *model = m_view->table()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    return texts;
}

QStringList SeasonViewTest::row(int row) const
{
    QStringList texts;
    const QAbstractItemModel *model = m_view->table()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

void SeasonViewTest::shouldShowTheSeasonByTheTiersOfTheGame()
{
    // Both draws are kept with their stars before the game is set, so the records are checked
    // against them.
    writeFile(QStringLiteral("config/draws.csv"), kDraws);
    m_view->setGame(shipped(QStringLiteral("EuroMillions 5/50 + 2/12")));
    m_view->reload(kRecords, {1, 50});

    // One column per tier under the band, the series of none last.
    const QStringList tiers = {"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2", "4 + 0",
                               "2 + 2", "3 + 1", "3 + 0", "1 + 2", "2 + 1", "2 + 0", "No prize"};
    // The first three columns are skipped, so column index = 3 + position in tiers: 3 is 5 + 2, 12
    // is 3 + 0, 14 is 2 + 1 and 16 is No prize.
    QCOMPARE(headings().mid(3), tiers);
    const QAbstractItemModel *model = m_view->table()->model();
    QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QStringLiteral("Matches 5 + 2"));
    auto *band = qobject_cast<BandHeader *>(m_view->table()->horizontalHeader());
    QVERIFY(band);
    QCOMPARE(band->bandTitle(), QStringLiteral("Matches"));

    // The total, then the newest draw with its stars: 3 + 0 on the 16th.
    QCOMPARE(model->rowCount(), 3);
    // Column 2 counts the series checked, three once the six-number series is left out; each tier
    // cell reads "count (expected)", the expected value being 3 times the tier's chance to one
    // decimal, e.g. 3 x 0.9229 = 2.77 shows as 2.8.
    const QStringList total = row(0);
    QCOMPARE(total[2], QStringLiteral("3"));
    QCOMPARE(total[3], QStringLiteral("1 (0.0)"));   // 5 + 2
    QCOMPARE(total[14], QStringLiteral("1 (0.1)"));  // 2 + 1: 3 x 0.0203
    QCOMPARE(total[12], QStringLiteral("1 (0.0)"));  // 3 + 0: 3 x 0.0032
    QCOMPARE(total[16], QStringLiteral("0 (2.8)"));  // none: 3 x 0.9229
    // Drawn numbers appear in the order of the file, not sorted, with the stars after the plus.
    QCOMPARE(row(1)[1], QStringLiteral("1 2 3 4 5 + 6 7"));
    QCOMPARE(row(2)[1], QStringLiteral("5 38 17 49 23 + 2 11"));
    // The series of six is left out, and said so.
    QVERIFY2(m_view->summary()->text().contains(
                 QStringLiteral("another count of numbers or extra numbers than the game: 1")),
             qPrintable(m_view->summary()->text()));

    // Another game of the same numbers and other tiers: checked again, its
    // own columns.
    m_view->setGame(shipped(QStringLiteral("Eurojackpot 5/50 + 2/12")));
    // Eurojackpot orders 4 + 0 before 3 + 2 and has no 2 + 0 column, so the headings change with
    // the game, not only with its numbers.
    QCOMPARE(headings().mid(3), (QStringList{"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "4 + 0", "3 + 2", "2 + 2",
                                             "3 + 1", "3 + 0", "1 + 2", "2 + 1", "No prize"}));
    QCOMPARE(band->bandTitle(), QStringLiteral("Matches"));
    // A game without tiers or extras: every number of matches, every series.
    m_view->setGame(plainGame({1, 50}, 5, 5));
    QCOMPARE(headings().mid(3), (QStringList{"6", "5", "4", "3", "2", "1", "0"}));
    // All four series count now, the six-number one included.
    QCOMPARE(row(0)[2], QStringLiteral("4"));
    // The kept draw still shows its stars although this game has none.
    QCOMPARE(row(2)[1], QStringLiteral("5 38 17 49 23 + 2 11"));
}

void SeasonViewTest::shouldKeepTheStarsOfAnImport()
{
    // Dates in the form 16-Dec-2025, and on the 9th a star 13, outside 1 to 12.
    writeFile(QStringLiteral("results.csv"),
              "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2,UK Millionaire Maker\r\n"
              "16-Dec-2025,1,2,3,4,5,6,7,ABCD 12345\r\n"
              "12-Dec-2025,5,38,17,49,23,2,11,EFGH 67890\r\n"
              "09-Dec-2025,44,12,3,30,27,13,3,IJKL 13579\r\n");
    m_view->setGame(shipped(QStringLiteral("EuroMillions 5/50 + 2/12")));
    m_view->reload(kRecords, {1, 50});
    import(QStringLiteral("results.csv"));
    // The file is unchanged: the 9th, with its star out of range, is not kept, and the kept draws
    // already held their stars.
    QCOMPARE(readFile(QStringLiteral("config/draws.csv")), kDraws);
    QCOMPARE(m_view->problems()->count(), 2);
    QCOMPARE(m_view->problems()->item(1)->text(),
             QStringLiteral("Line 4: extra number 13 lies outside the range of the extra numbers"));
    QCOMPARE(row(0)[3], QStringLiteral("1 (0.0)"));

    // Draws kept while a game without extras was played gain their stars.
    QVERIFY(QFile::remove(QStringLiteral("config/draws.csv")));
    // With no extras to check, all three draws are kept, in date order and without stars.
    m_view->setGame(plainGame({1, 50}, 5, 5));
    import(QStringLiteral("results.csv"));
    QCOMPARE(readFile(QStringLiteral("config/draws.csv")),
             QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n2025-12-09,44,12,3,30,27,,\r\n"
                        "2025-12-12,5,38,17,49,23,,\r\n2025-12-16,1,2,3,4,5,,\r\n"));
    m_view->setGame(shipped(QStringLiteral("EuroMillions 5/50 + 2/12")));
    import(QStringLiteral("results.csv"));
    // The second import adds the stars of the 12th and 16th to the kept lines; the 9th stays
    // without, its star 13 still out of range.
    QCOMPARE(readFile(QStringLiteral("config/draws.csv")),
             QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n2025-12-09,44,12,3,30,27,,\r\n"
                        "2025-12-12,5,38,17,49,23,,,2,11\r\n2025-12-16,1,2,3,4,5,,,6,7\r\n"));
    QVERIFY2(m_view->summary()->text().contains(QStringLiteral("Kept draws completed with their extra numbers: 2")),
             qPrintable(m_view->summary()->text()));
    // Back to three series counted, the six-number one left out again.
    QCOMPARE(row(0)[2], QStringLiteral("3"));
}

void SeasonViewTest::shouldAskForTheColumnsOfTheExtras()
{
    // Headings that name no stars: the user ticks their columns.
    writeFile(QStringLiteral("results.csv"), "Draw Date,N1,N2,N3,N4,N5,S1,S2,Code\r\n"
                                             "2025-12-12,5,38,17,49,23,2,11,x\r\n"
                                             "2025-12-16,1,2,3,4,5,6,7,y\r\n");
    m_view->setGame(shipped(QStringLiteral("EuroMillions 5/50 + 2/12")));
    // No records, only the import is under test.
    m_view->reload({}, {1, 50});
    QStringList seen;
    import(QStringLiteral("results.csv"), [&](QDialog *dialog) {
        auto *extras = dialog->findChild<QListWidget *>(QStringLiteral("lstExtras"));
        auto *hint = dialog->findChild<QLabel *>(QStringLiteral("lblColumnsHint"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        // A missing control is noted in seen and the dialog rejected, so the import ends and the
        // comparison below shows what went wrong.
        if (!extras || !hint || !ok) {
            seen << QStringLiteral("<a control missing>");
            dialog->reject();
            return;
        }
        // Before any tick the list is shown and OK is off.
        seen << QString::number(extras->isVisibleTo(dialog)) << QString::number(ok->isEnabled()) << hint->text();
        // Three columns for two stars are too many; the two are right.
        for (const int column : {6, 7, 8})
            extras->item(column)->setCheckState(Qt::Checked);
        seen << QString::number(ok->isEnabled());
        extras->item(8)->setCheckState(Qt::Unchecked);
        seen << QString::number(ok->isEnabled()) << hint->text();
        ok->click();
    });
    // Three ticked keeps OK off; unticking Code turns it on and empties the hint.
    QCOMPARE(seen, (QStringList{"1", "0",
                                "Choose the columns of the extra numbers: one for each, or one that holds them all.",
                                "0", "1", ""}));
    QCOMPARE(readFile(QStringLiteral("config/draws.csv")),
             QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n2025-12-12,5,38,17,49,23,,,2,11\r\n"
                        "2025-12-16,1,2,3,4,5,,,6,7\r\n"));

    // A game without extras has no such list, and no question here.
    QVERIFY(QFile::remove(QStringLiteral("config/draws.csv")));
    // The checkbox makes the column dialog open even for a game without extras.
    m_view->setGame(plainGame({1, 50}, 5, 5));
    m_view->chooseColumnsBox()->setChecked(true);
    // Starts true so the test fails if the column dialog never opens.
    bool listShown = true;
    import(QStringLiteral("results.csv"), [&](QDialog *dialog) {
        auto *extras = dialog->findChild<QListWidget *>(QStringLiteral("lstExtras"));
        listShown = extras && extras->isVisibleTo(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    QVERIFY(!listShown);
    // The draws are kept without the S1 and S2 values.
    QCOMPARE(readFile(QStringLiteral("config/draws.csv")),
             QByteArray("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n2025-12-12,5,38,17,49,23,,\r\n"
                        "2025-12-16,1,2,3,4,5,,\r\n"));
}

QTEST_MAIN(SeasonViewTest)
#include "tst_seasonview.moc"
