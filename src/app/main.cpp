// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quietstart.h"
#include "app/startup.h"
#include "app/webengineflags.h"
#include "core/program/buildconfig.h"
#include "widgets/accessibility.h"
#include "widgets/fonts.h"
#include "widgets/shellopen.h"
#include "windows/main/mainform.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

const QCommandLineOption kNoNews(QStringLiteral("no-news"),
                                 QStringLiteral("Shows no news in this run: no web page is requested and the web "
                                                "engine is not loaded. The Options menu's News entry switches "
                                                "the news for good."));

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Proposes lottery numbers: two series of six numbers, each with a seventh.\n"
        "Reads config/drawlark.cfg and languages/*.lng below the working directory."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(kNoNews);
}

// --help and --version answer before any window system is asked for, so they
// work without a display. Qt's own options (-platform, -style, ...) are only
// known once QApplication has taken them, so nothing is refused here.
void answerInformationOptions(int argc, char *argv[])
{
    const QCoreApplication commandLine(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Drawlark"));
    QApplication::setApplicationVersion(QString::fromUtf8(BuildConfig::kVersion));
    if (argc > 1)
        answerInformationOptions(argc, argv);

    // What the web engine is given here is for the news page alone.
    setUserVariables(WebEngineFlags::apply());
    // Nothing on the terminal for what these choices make Qt say.
    QuietStart::install(WebEngineFlags::glIntegrationSetHere());
    // The web panels share their rendering contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebEngineFlags::keepFromOtherPrograms();
    QGuiApplication::setDesktopFileName(QString::fromUtf8(BuildConfig::kApplicationId));

    // An unknown option ends the program with a message; the program takes
    // no file or other argument.
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "drawlark: unexpected argument \"%s\"\n\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        parser.showHelp(1);
    }
    Fonts::registerSubstitutions();
    Accessibility::install();

    MainForm form;
    Startup::start(form, {.noNews = parser.isSet(kNoNews)});
    form.show();
    return QApplication::exec();
}
