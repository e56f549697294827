// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/program/site.h"
#include "support/findchild.h"
#include "support/splashcloser.h"
#include "support/startedwindow.h"
#include "support/testfiles.h"
#include "windows/history/historywindow.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The words of a text as a reader meets them: no '&', letters only, lower case.
QSet<QString> wordsOf(const QString &text)
{
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}]+"));
    QSet<QString> words;
    for (const QString &word : QString(text).remove(u'&').split(notLetters, Qt::SkipEmptyParts)) {
        if (word.size() >= 2)
            words.insert(word.toLower());
    }
    return words;
}

// A text that holds a letter: tool buttons without a caption have none.
bool hasLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// Qt's own texts in a window: the captions and tips of its buttons, its
// labels, its actions, and what it tells screen readers. Never the texts the
// program gives it (title, file types, names), which are not Qt's.
QStringList qtTextsIn(const QWidget *window)
{
    QStringList texts;
    const auto add = [&texts](const QString &text) {
        if (hasLetter(text))
            texts << text;
    };
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        add(button->text());
        add(button->toolTip());
    }
    for (const QLabel *label : window->findChildren<QLabel *>())
        add(label->text());
    for (const QAction *action : window->findChildren<QAction *>())
        add(action->text());
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        add(widget->accessibleName());
        add(widget->accessibleDescription());
    }
    return texts;
}

// The entries of an entry box's menu, less their keys.
QStringList contextMenuTexts(QLineEdit *box)
{
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

// Runs step at every turn of the event loop, through the modal windows that
// command opens, until command returns.
void whileRunning(const std::function<void()> &command, const std::function<void()> &step)
{
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, step);
    timer.start(10);
    command();
}

} // namespace

// Qt's own texts (the buttons of a message box, the file dialog, an entry
// box's menu) speak the language chosen from the menu, and follow a change
// of it in the windows that are open.
class QtTextsTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldShowNoEnglishWordOfQt_data();
    void shouldShowNoEnglishWordOfQt();
    void shouldRelabelOpenWindowsAtOnce_data();
    void shouldRelabelOpenWindowsAtOnce();

private:
    void chooseLanguage(const QString &name);
    HistoryWindow *openHistory();
    // Qt's texts in the History window's Clear question, the file dialog of
    // Save picture (with its question before replacing a file) and the menu
    // of an entry box, in that order.
    QStringList shownQtTexts();

    std::unique_ptr<WorkingFolder> m_folder;
    SplashCloser m_splashCloser;
    std::unique_ptr<MainForm> m_form;
};

void QtTextsTest::initTestCase()
{
    // Qt's own file dialog, whatever the desktop offers.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void QtTextsTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    prepareWorkingFolder();
    startMainWindow(m_form);
}

void QtTextsTest::cleanup()
{
    m_form.reset();
    m_folder.reset();
}

void QtTextsTest::chooseLanguage(const QString &name)
{
    for (int i = 0; i < 9; ++i) {
        FIND_CHILD(QAction, entry, m_form.get(), QStringLiteral("ln1(%1)").arg(i));
        if (entry->data().toString() == name) {
            entry->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no language entry ") + name));
}

HistoryWindow *QtTextsTest::openHistory()
{
    auto *const entry = m_form->findChild<QAction *>(QStringLiteral("mnuHistory"));
    if (!entry)
        return nullptr;
    entry->trigger();
    return m_form->findChild<HistoryWindow *>(QStringLiteral("frmHistory"));
}

QStringList QtTextsTest::shownQtTexts()
{
    QStringList texts;
    HistoryWindow *history = openHistory();
    if (!history)
        return {QStringLiteral("<no history window>")};

    // The Clear question.
    auto *clear = history->findChild<QPushButton *>(QStringLiteral("cmdClear"));
    if (!clear)
        return {QStringLiteral("<no cmdClear>")};
    bool asked = false;
    whileRunning([clear] { clear->click(); }, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != u"question")
            return;
        asked = true;
        for (const QAbstractButton *button : box->buttons())
            texts << button->text();
        box->button(QMessageBox::No)->click();
    });
    if (!asked)
        texts << QStringLiteral("<no question>");

    // Save picture's file dialog, shown in the working folder, where it lists
    // folders and a picture; then the name of that picture, which brings
    // Qt's question before replacing it.
    writeFile(QStringLiteral("draw.png"), "a picture");
    const QString folder = QDir::currentPath();
    enum { Listing, Naming, Answered } stage = Listing;
    auto *save = m_form->findChild<QAction *>(QStringLiteral("mnuSave"));
    if (!save)
        return {QStringLiteral("<no mnuSave>")};
    whileRunning([save] { save->trigger(); }, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // Qt's question, less the name it asks about.
            texts << box->text().remove(QStringLiteral("draw.png"));
            for (const QAbstractButton *button : box->buttons())
                texts << button->text();
            box->button(QMessageBox::No)->click();
            stage = Answered;
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        if (stage == Answered) {
            dialog->reject();
            return;
        }
        if (stage == Naming)
            return;
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (!model)
            return;
        if (dialog->directory().absolutePath() != folder) {
            dialog->setDirectory(folder);
            return;
        }
        const QModelIndex config = model->index(folder + QStringLiteral("/config"));
        if (!config.isValid() || model->rowCount(model->index(folder)) < 3)
            return; // still being read
        texts << qtTextsIn(dialog);
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        // The type of a folder; a file's comes from the system's MIME data.
        texts << config.siblingAtColumn(2).data().toString();
        if (auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
            for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
                const QString place = sidebar->model()->index(row, 0).data().toString();
                if (place != QDir::home().dirName())
                    texts << place;
            }
        }
        stage = Naming;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (!name || !buttons) {
            texts << QStringLiteral("<no name box or buttons>");
            dialog->reject();
            return;
        }
        name->setText(QStringLiteral("draw.png"));
        // From the event loop: the question that accepting brings is modal.
        QMetaObject::invokeMethod(buttons, [buttons] { buttons->button(QDialogButtonBox::Save)->click(); },
                                  Qt::QueuedConnection);
    });
    if (stage != Answered)
        texts << QStringLiteral("<no question before replacing>");

    // An entry box's menu.
    auto *box = history->findChild<QLineEdit *>(QStringLiteral("txtDraw(0)"));
    if (!box)
        return texts << QStringLiteral("<no txtDraw(0)>");
    box->setText(QStringLiteral("12"));
    texts << contextMenuTexts(box);
    history->close();
    return texts;
}

void QtTextsTest::shouldShowNoEnglishWordOfQt_data()
{
    QTest::addColumn<QString>("language");
    // Words of Qt's English that the language writes alike, as Debian's
    // translation or the language file has them.
    QTest::addColumn<QStringList>("shared");
    QTest::newRow("English") << "English" << QStringList();
    // Italian for no, for in, for a computer file, and for a computer.
    QTest::newRow("Italiano") << "Italiano" << QStringList{"no", "in", "file", "computer"};
    // French words of their own: "Type", "Dossier parent".
    QTest::newRow("Français") << QString::fromUtf8("Français") << QStringList{"type", "parent"};
    QTest::newRow("Magyar") << "Magyar" << QStringList();
    QTest::newRow("Romanian") << "Romanian" << QStringList();
}

void QtTextsTest::shouldShowNoEnglishWordOfQt()
{
    QFETCH(QString, language);
    QFETCH(QStringList, shared);
    // The program starts in English: the C locale's choice.
    const QStringList english = shownQtTexts();
    for (const char *text : {"&Yes", "&No", "Look in:", "File &name:", "Files of type:", "Detail View", "Name",
                             "Date Modified", "Folder", " already exists.\nDo you want to replace it?", "&Save",
                             "Cancel", "Cu&t", "&Paste", "Select All"})
        QVERIFY2(english.contains(QString::fromLatin1(text)), text);
    QSet<QString> englishWords;
    for (const QString &text : english)
        englishWords.unite(wordsOf(text));

    chooseLanguage(language);
    const QStringList shown = shownQtTexts();
    if (language == u"English") {
        QCOMPARE(shown, english);
        return;
    }
    QCOMPARE(shown.size(), english.size());
    const QSet<QString> allowed(shared.cbegin(), shared.cend());
    QStringList leftEnglish;
    for (int i = 0; i < shown.size(); ++i) {
        const QSet<QString> left = wordsOf(shown[i]).intersect(englishWords).subtract(allowed);
        if (!left.isEmpty())
            leftEnglish << QStringLiteral("\"%1\" (in English \"%2\")").arg(shown[i], english[i]);
    }
    QVERIFY2(leftEnglish.isEmpty(), qPrintable(leftEnglish.join(QStringLiteral(", "))));

    // And back: English again, nothing of the language left.
    chooseLanguage(QStringLiteral("English"));
    QCOMPARE(shownQtTexts(), english);
}

void QtTextsTest::shouldRelabelOpenWindowsAtOnce_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The Clear question's Yes, the file dialog's "Look in:" and the
    // history window's Clear, before and after the choice.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("English to Romanian") << "English" << "Romanian" << QStringList{"&Yes", "Look in:", "Clear"}
                                         << QStringList{"&Da", QString::fromUtf8("Caută în:"), QString::fromUtf8("Golește")};
    QTest::newRow("Romanian to Italiano") << "Romanian" << "Italiano"
                                          << QStringList{"&Da", QString::fromUtf8("Caută în:"), QString::fromUtf8("Golește")}
                                          << QStringList{QString::fromUtf8("&Sì"), "Cerca in:", "Svuota"};
    QTest::newRow("Magyar to English") << "Magyar" << "English"
                                       << QStringList{"&Igen", QString::fromUtf8("Keresés itt:"), QString::fromUtf8("Törlés")}
                                       << QStringList{"&Yes", "Look in:", "Clear"};
}

void QtTextsTest::shouldRelabelOpenWindowsAtOnce()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    chooseLanguage(from);
    HistoryWindow *history = openHistory();
    QVERIFY(history);
    FIND_CHILD(QPushButton, clear, history, QStringLiteral("cmdClear"));
    FIND_CHILD(QPushButton, exportCommand, history, QStringLiteral("cmdExport"));

    QStringList yesAtSignal;
    connect(m_form.get(), &MainForm::languageApplied, history,
            [&] { yesAtSignal << QCoreApplication::translate("QPlatformTheme", "&Yes"); });

    // The Clear question open while the language changes: it and the window
    // behind it relabel by the next turn of the event loop.
    QStringList question, window;
    whileRunning([clear] { clear->click(); }, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        question << box->button(QMessageBox::Yes)->text();
        window << clear->text();
        if (question.size() == 1)
            chooseLanguage(to);
        else
            box->button(QMessageBox::No)->click();
    });
    QCOMPARE(question, (QStringList{before[0], after[0]}));
    QCOMPARE(window, (QStringList{before[2], after[2]}));
    // What follows the language hears of it once Qt speaks it already.
    QCOMPARE(yesAtSignal, QStringList{after[0]});

    // So does the file dialog of Export.
    QStringList lookIn;
    yesAtSignal.clear();
    chooseLanguage(from);
    whileRunning([exportCommand] { exportCommand->click(); }, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"));
        lookIn << (label ? label->text() : QStringLiteral("<no lookInLabel>"));
        if (lookIn.size() == 1)
            chooseLanguage(to);
        else
            dialog->reject();
    });
    QCOMPARE(lookIn, (QStringList{before[1], after[1]}));
    QCOMPARE(yesAtSignal, (QStringList{before[0], after[0]}));
}

QTEST_MAIN(QtTextsTest)
#include "tst_qttexts.moc"
