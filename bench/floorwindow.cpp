// SPDX-License-Identifier: GPL-3.0-or-later
// startbench's floor: a bare Qt Widgets window the size of the splash screen,
// nothing else. It is built several times, each linked to one more Qt module
// that it never uses, so that what merely loading that module costs before
// a first paint shows against the bare build. startbench times its first
// paint through the same plugin that times the program's splash.
// With --text the bare build shows a line of text in the default font, so
// that what the font system's start costs shows against the window without.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("floor"));
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(484, 441);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text"))) {
        auto *line = new QLabel(QStringLiteral("A line of text in the default font."), &window);
        line->move(20, 20);
    }
    window.show();
    return QApplication::exec();
}
