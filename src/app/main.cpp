#include "app/accessibility.h"
#include "app/fonts.h"
#include "app/mainform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The web panels share their rendering contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Drawlark"));
    QApplication::setApplicationVersion(QStringLiteral(DRAWLARK_VERSION));
    Fonts::registerSubstitutions();
    Accessibility::install();

    MainForm form;
    form.startUp();
    form.show();
    return QApplication::exec();
}
