// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/files/languagefile.h"
#include "core/program/errortexts.h"
#include "core/program/site.h"
#include "core/text/accesskeys.h"
#include "support/messagecatcher.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/main/mainform.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <optional>

#include <sys/stat.h>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// The locale is read once, from the environment, when the program starts: each
// case starts a program of its own. This test program is that program when
// its first argument is this.
const QString kStartArgument = QStringLiteral("--start-as-the-program");

// Starts as main() does, in the current folder, and prints what a user
// would meet: the language in use, the marked menu entries, the caption of
// Exit and the message of a refused draw (a range too small). Then takes the
// steps given: "choose=<name>" chooses a language from the menu, "save"
// opens the conditions dialog and saves at once, printing the count of shown
// numbers the dialog showed and the messages of its save.
int startAsTheProgram(const QStringList &steps)
{
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
    SplashCloser splashCloser;
    MainForm form;
    Startup::start(form);
    QStringList checked;
    for (const QAction *entry : form.findChildren<QAction *>()) {
        if (entry->objectName().startsWith(u"ln1(") && entry->isChecked())
            checked << AccessKeys::plainWords(entry->text()); // the words, without the access key
    }
    const auto *exit = form.findChild<QPushButton *>(QStringLiteral("Command1"));
    const QString report = QStringList{
        form.state().LanguagePath, checked.join(u','), exit ? exit->text() : QStringLiteral("<no Command1>"),
        form.state().ErrorText.message(Message::RangeTooSmall)}.join(u'\n');
    QStringList after;
    for (const QString &step : steps) {
        if (step.startsWith(u"choose=")) {
            for (QAction *entry : form.findChildren<QAction *>()) {
                if (entry->objectName().startsWith(u"ln1(") && AccessKeys::plainWords(entry->text()) == step.section(u'=', 1))
                    entry->trigger();
            }
        } else if (step == u"save") {
            ConditionsDialog dialog(form.state(), &form);
            const auto *count = dialog.findChild<QLineEdit *>(QStringLiteral("Text6"));
            after << (count ? count->text() : QStringLiteral("<no Text6>"));
            MessageCatcher catcher;
            dialog.saveAndExit();
            after << catcher.texts().join(u'|');
        }
    }
    std::fputs((QStringList{report} + after).join(u'\n').toUtf8().constData(), stdout);
    return 0;
}

// Starts the program in the current folder with a locale of its own; what it
// printed, line by line, none when it failed.
QStringList startProgram(const QStringList &environment, const QStringList &steps = {})
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(), QStringList{kStartArgument} + steps);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        qWarning("%s", program.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(program.readAllStandardOutput()).split(u'\n');
}

// Thirteen lines of a settings file, as the program writes them.
const QByteArray kThirteenLines = "0\r\n0\r\n1\r\n0\r\n0\r\n7\r\n\r\nANNA\r\n40\r\n3\r\n5\r\n1\r\n0\r\n";

} // namespace

// At a first start the program speaks the user's language: the shipped file
// that declares the locale's language, else English; shown and marked as if
// chosen from the menu, and kept in the settings file.
class FirstLanguageTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldStartInTheLocalesLanguage_data();
    void shouldStartInTheLocalesLanguage();
    void shouldLeaveASettingsPathItCannotRead();
    void shouldKeepWhatTheUserDidNotChange_data();
    void shouldKeepWhatTheUserDidNotChange();
};

void FirstLanguageTest::shouldStartInTheLocalesLanguage_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("shipped");       // the shipped languages in languages/
    QTest::addColumn<QStringList>("own");    // the user's own files, which declare no language
    QTest::addColumn<bool>("config");        // config/ exists
    QTest::addColumn<std::optional<QByteArray>>("settings");
    QTest::addColumn<QString>("shown");      // "" for none
    QTest::addColumn<bool>("kept");          // the choice is written to line 14

    const std::optional<QByteArray> none;
    QTest::newRow("it_IT.UTF-8") << QStringList{"LC_ALL=it_IT.UTF-8"} << true << QStringList() << true << none
                                 << "Italiano" << true;
    QTest::newRow("ro_RO") << QStringList{"LANG=ro_RO"} << true << QStringList() << true << none << "Romanian" << true;
    QTest::newRow("hu_HU, LC_MESSAGES over LANG") << QStringList{"LC_MESSAGES=hu_HU", "LANG=de_DE"} << true
                                                  << QStringList() << true << none << "Magyar" << true;
    QTest::newRow("fr_FR, by LANGUAGE") << QStringList{"LANG=de_DE", "LANGUAGE=de_DE:fr_FR"} << true << QStringList()
                                        << true << none << QString::fromUtf8("Français") << true;
    QTest::newRow("en_GB") << QStringList{"LANG=en_GB"} << true << QStringList() << true << none << "English" << true;
    QTest::newRow("de_DE") << QStringList{"LANG=de_DE"} << true << QStringList() << true << none << "English" << true;
    QTest::newRow("C") << QStringList{"LC_ALL=C"} << true << QStringList() << true << none << "English" << true;

    QTest::newRow("thirteen lines") << QStringList{"LANG=it_IT"} << true << QStringList() << true
                                    << std::optional(kThirteenLines) << "Italiano" << true;
    QTest::newRow("empty line 14") << QStringList{"LANG=it_IT"} << true << QStringList() << true
                                   << std::optional(kThirteenLines + "\r\n") << "Italiano" << true;
    QTest::newRow("no config folder") << QStringList{"LANG=it_IT"} << true << QStringList() << false << none
                                      << "Italiano" << false;
    QTest::newRow("stored language kept") << QStringList{"LANG=it_IT"} << true << QStringList() << true
                                          << std::optional(kThirteenLines + "languages\\Magyar.lng\r\n") << "Magyar"
                                          << false;
    // A language that an upgrade dropped: the locale's for this run, the
    // stored name left for the day it comes back.
    QTest::newRow("stored language gone") << QStringList{"LANG=it_IT"} << true << QStringList() << true
                                          << std::optional(kThirteenLines + "languages\\Klingon.lng\r\n") << "Italiano"
                                          << false;
    // A file of the user's own is never chosen by the locale, not even one
    // named after the locale's language or sorted first.
    QTest::newRow("own file of the locale's language") << QStringList{"LANG=de_DE"} << true
                                                       << QStringList{"Deutsch", "Aaa"} << true << none << "English"
                                                       << true;
    QTest::newRow("only own files") << QStringList{"LANG=de_DE"} << false << QStringList{"Deutsch", "English"} << true
                                    << none << "" << false;
}

void FirstLanguageTest::shouldStartInTheLocalesLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, shipped);
    QFETCH(QStringList, own);
    QFETCH(bool, config);
    QFETCH(std::optional<QByteArray>, settings);
    QFETCH(QString, shown);
    QFETCH(bool, kept);

    WorkingFolder folder;
    QVERIFY(folder.isCurrent());
    if (shipped)
        prepareWorkingFolder();
    for (const QString &name : own)
        writeLanguage(name, "*2Own " + name.toUtf8() + "\r\n*ELeft by hand\r\n");
    if (!config)
        QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    else
        QVERIFY(QDir().mkpath(QStringLiteral("config")));
    const QString settingsPath = QStringLiteral("config/drawlark.cfg");
    if (settings)
        writeFile(settingsPath, *settings);

    const QStringList report = startProgram(environment);
    QCOMPARE(report.size(), 4);

    // Shown as a menu choice shows it: its path, its mark, its texts and its
    // messages.
    const QString path = shown.isEmpty() ? QString() : languagePathOf(shown);
    const LanguageSections texts = ReadLanguageFile(path);
    QCOMPARE(report[0], path);
    QCOMPARE(report[1], shown);
    if (!shown.isEmpty()) {
        QCOMPARE(report[2], texts.main.value(0));
        QCOMPARE(report[3], texts.errors.value(7));
    }

    const QByteArray stored = readFile(settingsPath);
    if (kept) {
        QList<QByteArray> lines = stored.split('\n');
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[13], path.toUtf8() + '\r');
        // The conditions that were read stay as they were.
        if (settings)
            QVERIFY(stored.startsWith(kThirteenLines));
    } else {
        QCOMPARE(QFileInfo::exists(settingsPath), settings.has_value());
        QCOMPARE(stored, settings.value_or(QByteArray()));
        QCOMPARE(QDir(QStringLiteral("config")).exists(), config);
    }
}

void FirstLanguageTest::shouldLeaveASettingsPathItCannotRead()
{
    // Saving replaces the file by a rename, which would take the place of a
    // pipe; the program reads none, so it names no language, and must keep
    // its hands off.
    WorkingFolder folder;
    QVERIFY(folder.isCurrent());
    prepareWorkingFolder();
    QCOMPARE(mkfifo("config/drawlark.cfg", 0600), 0);
    const QStringList report = startProgram({QStringLiteral("LANG=it_IT")});
    QCOMPARE(report.value(0), languagePathOf(QStringLiteral("Italiano")));
    struct stat status {};
    QCOMPARE(lstat("config/drawlark.cfg", &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

void FirstLanguageTest::shouldKeepWhatTheUserDidNotChange_data()
{
    QTest::addColumn<std::optional<QByteArray>>("settings");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("count");    // the count the file holds after start, and the dialog shows
    QTest::addColumn<QString>("language"); // line 14 at the end

    const QByteArray magyar = "languages\\Magyar.lng\r\n";
    const QByteArray gone = "languages\\Klingon.lng\r\n";
    QByteArray count49 = kThirteenLines;
    count49.replace("\r\n5\r\n", "\r\n49\r\n");
    const QString italiano = QStringLiteral("languages\\Italiano.lng");
    // A first start writes the count the window shows, not its hidden 49:
    // the dialog then shows 6 and saves without a word.
    QTest::newRow("first start") << std::optional<QByteArray>() << QStringList{"save"} << "6" << italiano;
    QTest::newRow("a stored 49 reads as 6") << std::optional(count49 + magyar) << QStringList{"save"} << "6"
                                            << "languages\\Magyar.lng";
    // The remembered language's file is gone: Italian is shown for the run,
    // and Save and Exit keeps the remembered one, unless the user chose.
    QTest::newRow("remembered language gone, saved") << std::optional(kThirteenLines + gone) << QStringList{"save"}
                                                     << "5" << "languages\\Klingon.lng";
    QTest::newRow("remembered language gone, another chosen")
        << std::optional(kThirteenLines + gone) << QStringList{"choose=Magyar", "save"} << "5"
        << "languages\\Magyar.lng";
    QTest::newRow("remembered language gone, the shown one chosen")
        << std::optional(kThirteenLines + gone) << QStringList{"choose=Italiano", "save"} << "5" << italiano;
}

void FirstLanguageTest::shouldKeepWhatTheUserDidNotChange()
{
    QFETCH(std::optional<QByteArray>, settings);
    QFETCH(QStringList, steps);
    QFETCH(QString, count);
    QFETCH(QString, language);
    WorkingFolder folder;
    QVERIFY(folder.isCurrent());
    prepareWorkingFolder();
    const QString settingsPath = QStringLiteral("config/drawlark.cfg");
    if (settings)
        writeFile(settingsPath, *settings);

    const QStringList report = startProgram({QStringLiteral("LANG=it_IT")}, steps);
    QCOMPARE(report.size(), 6);
    // Shown at start: the remembered language, or the locale's.
    QCOMPARE(report[0], settings && settings->endsWith("Magyar.lng\r\n") ? QStringLiteral("languages\\Magyar.lng")
                                                                        : QStringLiteral("languages\\Italiano.lng"));
    QCOMPARE(report[4], count); // what the dialog showed
    QCOMPARE(report[5], QString()); // no message: no "ERROR"
    const QList<QByteArray> lines = readFile(settingsPath).split('\n');
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[10], count.toLatin1() + '\r');
    QCOMPARE(QString::fromUtf8(lines[13].chopped(1)), language);
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // as main() does, for the news engine
    QApplication app(argc, argv);
    if (app.arguments().value(1) == kStartArgument)
        return startAsTheProgram(app.arguments().mid(2));
    FirstLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstlanguage.moc"
