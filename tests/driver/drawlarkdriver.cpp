// SPDX-License-Identifier: GPL-3.0-or-later
// Drives an installed, unmodified Drawlark without a person: loaded as a Qt
// generic plugin, it waits for the splash screen and clicks its Close button,
// waits for the main window and clicks New series, prints the numbers drawn
// and what the news strip holds to stderr and clicks Exit. The program then
// ends as after a user's Exit.
//
// Clicks are a mouse press and release given to the window at the middle of
// the control, so the window picks the widget under the pointer and applies
// modality as it does for a real click, and the program handles them from
// its event loop. Each event is made only as it is handed over: in Qt 6.4 a
// mouse event shares the pointer's state with every pointer event made after
// it until it is delivered, so a release made ahead and left in the queue
// took the screen position of the enter event the main window got as it came
// up under the pointer, and landed outside the label: the first click on New
// series was lost on every start tried with the news shown.
//
// With DRAWLARK_DRIVER_CLICKS=outside the driver does not click: it says
// where ("drawlark-driver: click <name> at <x> <y>", in screen pixels) and
// something outside the program (xdotool, XTest) clicks there for real.
//
// The numbers are read once the main window reports the end of the draw (its
// signal drawFinished) and every shown slot holds a number.
//
// The news strip (wb1) holds the news engine's web view when the program
// found the engine's plugin, else its own quiet panel (quietNews) with the
// note. With it, the driver says whether Qt WebEngine is mapped into the
// program and how many of its helper processes run below it.
//
// When a step does not come within DRAWLARK_DRIVER_TIMEOUT seconds (60 by
// default), it says which and ends the program with exit code 3.

#include "support/processtree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr int kGaveUp = 3;

enum class Step { CloseSplash, ClickNewSeries, ReadNumbers, ClickExit, Ending };

const char *waitingFor(Step step)
{
    switch (step) {
    case Step::CloseSplash: return "the splash screen frmSplash and its Close button Command1";
    case Step::ClickNewSeries: return "the main window mainform and its New series label Label4";
    case Step::ReadNumbers:
        return "the end of the draw and numbers in the labels Label1(0)..Label1(5) and Label1(9)..Label1(14)";
    case Step::ClickExit: return "the Exit label Label7";
    case Step::Ending: return "the program to end after Exit";
    }
    return "?";
}

[[noreturn]] void giveUp(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "drawlark-driver: gave up waiting for %s%s%s\n", what, detail.isEmpty() ? "" : "; ",
                 qPrintable(detail));
    std::fflush(stderr);
    std::_Exit(kGaveUp);
}

int timeoutSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("DRAWLARK_DRIVER_TIMEOUT", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

QWidget *shownWindow(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == name && window->isVisible() && window->windowHandle())
            return window;
    }
    return nullptr;
}

QString shownWindowNames()
{
    QStringList names;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible())
            names << (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                     : window->objectName());
    }
    return QStringLiteral("windows shown: ") + (names.isEmpty() ? QStringLiteral("none") : names.join(u' '));
}

template <typename T>
T *shownChild(QWidget *window, const QString &name)
{
    T *child = window ? window->findChild<T *>(name) : nullptr;
    return child && child->isVisible() ? child : nullptr;
}

bool clicksFromOutside()
{
    return qgetenv("DRAWLARK_DRIVER_CLICKS") == "outside";
}

// A left click in the middle of a control, handed to its window from the
// event loop, or asked of whoever clicks from outside.
void click(QWidget *control)
{
    QWidget *top = control->window();
    const QPointF local = control->mapTo(top, QRectF(control->rect()).center());
    const QPointF global = top->mapToGlobal(local);
    if (clicksFromOutside()) {
        const QPoint at = global.toPoint();
        std::fprintf(stderr, "drawlark-driver: click %s at %d %d\n", qPrintable(control->objectName()), at.x(), at.y());
        std::fflush(stderr);
        return;
    }
    QPointer<QWindow> window = top->windowHandle();
    QTimer::singleShot(0, window, [window, local, global] {
        for (const auto &[type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                            std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
            if (!window)
                return;
            QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &event);
        }
    });
}

// The text of a number label when the slot is shown: empty for a hidden slot,
// nothing when the label is missing or shows no number.
std::optional<QString> shownNumber(QWidget *mainWindow, int index)
{
    const auto *label = mainWindow->findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(index));
    if (!label)
        return std::nullopt;
    if (!label->isVisible())
        return QString();
    bool isNumber = false;
    label->text().toInt(&isNumber);
    return isNumber ? std::optional<QString>(label->text()) : std::nullopt;
}

// The numbers of both rows as "n n n n n n [+ j]", the rows joined by " / ",
// once every shown slot holds a number. Hidden slots are left out, and so is
// a seventh ball without a number (shown in a colour instead).
std::optional<QString> drawnRows(QWidget *mainWindow)
{
    struct Row { int first, seventh; };
    QStringList rows;
    for (const Row row : {Row{0, 8}, Row{9, 15}}) {
        QStringList numbers;
        for (int index = row.first; index < row.first + 6; ++index) {
            const std::optional<QString> number = shownNumber(mainWindow, index);
            if (!number)
                return std::nullopt;
            if (!number->isEmpty())
                numbers << *number;
        }
        if (numbers.isEmpty())
            return std::nullopt;
        if (const std::optional<QString> seventh = shownNumber(mainWindow, row.seventh); seventh && !seventh->isEmpty())
            numbers << QStringLiteral("+") << *seventh;
        rows << numbers.join(u' ');
    }
    return rows.join(QStringLiteral(" / "));
}

// What the news strip holds: "a web view (<class>)", "the quiet panel:
// <note>", or what else.
QString newsStrip(QWidget *mainWindow)
{
    const auto *strip = mainWindow->findChild<QWidget *>(QStringLiteral("wb1"));
    if (!strip)
        return QStringLiteral("no strip wb1");
    for (const QWidget *child : strip->findChildren<QWidget *>()) {
        if (child->inherits("QWebEngineView"))
            return QStringLiteral("a web view (%1)").arg(QString::fromLatin1(child->metaObject()->className()));
    }
    if (const auto *quiet = strip->findChild<QLabel *>(QStringLiteral("quietNews")))
        return QStringLiteral("the quiet panel: ") + quiet->text();
    return QStringLiteral("neither a web view nor the quiet panel");
}

// Whether Qt WebEngine is mapped into this process, and how many of its
// helper processes (QtWebEngineProcess) run below it, read from /proc.
QString webEngineReport()
{
    const bool mapped = ProcessTree::webEngineMapped();
    const int helpers = ProcessTree::webEngineHelpers();
    return QStringLiteral("%1, %2 processes").arg(mapped ? QStringLiteral("mapped") : QStringLiteral("not mapped")).arg(helpers);
}

class Driver : public QObject
{
    Q_OBJECT
public:
    Driver() : m_timeout(timeoutSeconds())
    {
        // Stands in for the event loop when the program's thread is stuck in
        // work that never returns to it.
        std::thread([step = m_step, seconds = m_timeout + 15] {
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            giveUp(waitingFor(step->load()), QStringLiteral("the program stopped handling events"));
        }).detach();
        // The application is still being built: start once its loop runs.
        QTimer::singleShot(0, this, [this] {
            m_clock.start();
            connect(&m_poll, &QTimer::timeout, this, &Driver::poll);
            m_poll.start(50);
        });
    }

private slots:
    void drawFinished() { m_drawFinished = true; }

private:
    void poll()
    {
        if (m_clock.elapsed() > m_timeout * 1000LL)
            giveUp(waitingFor(m_step->load()), shownWindowNames());
        switch (m_step->load()) {
        case Step::CloseSplash:
            if (auto *close = shownChild<QPushButton>(shownWindow(QStringLiteral("frmSplash")),
                                                      QStringLiteral("Command1"))) {
                *m_step = Step::ClickNewSeries;
                click(close);
            }
            break;
        case Step::ClickNewSeries:
            if (QWidget *mainWindow = shownWindow(QStringLiteral("mainform"))) {
                if (auto *newSeries = shownChild<QLabel>(mainWindow, QStringLiteral("Label4"))) {
                    if (!connect(mainWindow, SIGNAL(drawFinished()), this, SLOT(drawFinished())))
                        giveUp("the main window's signal drawFinished()");
                    *m_step = Step::ReadNumbers;
                    click(newSeries);
                }
            }
            break;
        case Step::ReadNumbers:
            if (QWidget *mainWindow = shownWindow(QStringLiteral("mainform")); mainWindow && m_drawFinished) {
                if (const std::optional<QString> rows = drawnRows(mainWindow)) {
                    std::fprintf(stderr, "drawlark-driver: drew %s\n", qPrintable(*rows));
                    std::fprintf(stderr, "drawlark-driver: news in %s\n", qPrintable(newsStrip(mainWindow)));
                    std::fprintf(stderr, "drawlark-driver: web engine %s\n", qPrintable(webEngineReport()));
                    std::fflush(stderr);
                    *m_step = Step::ClickExit;
                }
            }
            break;
        case Step::ClickExit:
            if (auto *exit = shownChild<QLabel>(shownWindow(QStringLiteral("mainform")), QStringLiteral("Label7"))) {
                *m_step = Step::Ending;
                click(exit);
            }
            break;
        case Step::Ending:
            break;
        }
    }

    const int m_timeout;
    // Shared with the watchdog thread, which outlives this object.
    const std::shared_ptr<std::atomic<Step>> m_step = std::make_shared<std::atomic<Step>>(Step::CloseSplash);
    bool m_drawFinished = false;
    QElapsedTimer m_clock;
    QTimer m_poll;
};

class DrawlarkDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "drawlarkdriver.json")
public:
    QObject *create(const QString &name, const QString &) override
    {
        if (name.compare(QLatin1String("drawlarkdriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        std::fprintf(stderr, "drawlark-driver: loaded\n");
        return new Driver;
    }
};

} // namespace

#include "drawlarkdriver.moc"
