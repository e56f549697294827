#include "app/fonts.h"
#include "app/mainform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Drawlark"));
    QApplication::setApplicationVersion(QStringLiteral(DRAWLARK_VERSION));
    Fonts::registerSubstitutions();

    MainForm form;
    form.startUp();
    form.show();
    return QApplication::exec();
}
