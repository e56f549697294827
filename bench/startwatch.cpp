// SPDX-License-Identifier: GPL-3.0-or-later
// startbench's eyes inside the programs it starts: a Qt generic plugin that
// the unmodified program and the floor windows alike load when started with
//   QT_PLUGIN_PATH=<build>/bench/plugins QT_QPA_GENERIC_PLUGINS=startwatch
// so that each is timed the same way. It prints, on stdout, lines starting
// with "startwatch: ":
//   paint <ms> <window>      the first paint of a window, in ms from
//                            DRAWLARK_BENCH_START (CLOCK_MONOTONIC, ns)
//   mapped <when> <modules>  the Qt libraries mapped then ("paint", "settled")
//   main <ms>                the splash's Close clicked to the main window's paint
//   news <state> <title>     loaded, failed, timeout or none; the page's title
//   process <pid> <role> <PSS MB> <USS MB>  the program and its helpers
//   done
// DRAWLARK_BENCH_MODE says what follows the first paint:
//   paint   nothing: the process ends at once (timing only, cold runs)
//   settle  DRAWLARK_BENCH_SETTLE_MS later the memory, then the program quits
//   splash  the splash's Close is clicked at once; once the main window is
//           painted and, when DRAWLARK_BENCH_NEWS is 1, its news panel (wb1)
//           has loaded its page, the memory after the settling time
// Nothing here links more than Qt Widgets, which every program it watches
// maps already.

#include "support/processtree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int kNewsTimeoutMs = 15000;

double msSinceStart()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return double(nowNs - qgetenv("DRAWLARK_BENCH_START").toLongLong()) / 1e6;
}

// The Qt libraries this process maps, as their module names, in the order
// of /proc/self/maps: "Core,Gui,Widgets,...".
QByteArray mappedQtModules()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "?";
    QByteArrayList modules;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype start = line.lastIndexOf("/libQt6");
        if (start < 0)
            continue;
        const QByteArray file = line.mid(start + 7);
        const QByteArray module = file.left(file.indexOf(".so"));
        if (!module.isEmpty() && !modules.contains(module))
            modules << module;
    }
    return modules.isEmpty() ? "none" : modules.join(',');
}

void say(const QByteArray &line)
{
    std::fputs("startwatch: ", stdout);
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class StartWatch : public QObject
{
    Q_OBJECT
public:
    StartWatch()
        : m_mode(qgetenv("DRAWLARK_BENCH_MODE")),
          m_settleMs(qEnvironmentVariableIntValue("DRAWLARK_BENCH_SETTLE_MS")),
          m_newsExpected(qgetenv("DRAWLARK_BENCH_NEWS") == "1")
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (m_firstPaintMs < 0) {
            m_firstPaintMs = msSinceStart();
            firstPaint(window);
        } else if (m_closeClicked.isValid() && m_mainMs < 0 && window->objectName() == u"mainform") {
            m_mainMs = double(m_closeClicked.nsecsElapsed()) / 1e6;
            say("main " + QByteArray::number(m_mainMs, 'f', 2));
            m_mainWindow = window;
            m_newsWait.start();
            awaitNews();
        }
        return false;
    }

private slots:
    void newsLoaded(bool ok)
    {
        if (m_newsState.isEmpty()) {
            m_newsState = ok ? "loaded" : "failed";
            QTimer::singleShot(m_settleMs, this, &StartWatch::report);
        }
    }

private:
    void firstPaint(QWidget *window)
    {
        const QByteArray name = window->objectName().isEmpty() ? QByteArray(window->metaObject()->className())
                                                               : window->objectName().toUtf8();
        say("paint " + QByteArray::number(m_firstPaintMs, 'f', 2) + ' ' + name);
        say("mapped paint " + mappedQtModules());
        if (m_mode == "settle") {
            QTimer::singleShot(m_settleMs, this, &StartWatch::report);
        } else if (m_mode == "splash") {
            // Clicked as a user would, once the paint is done.
            QTimer::singleShot(0, window, [this, window] {
                auto *close = window->findChild<QAbstractButton *>(QStringLiteral("Command1"));
                if (!close) {
                    say("news none no-close-button");
                    report();
                    return;
                }
                m_closeClicked.start();
                close->click();
            });
        } else {
            say("done");
            ::_exit(0);
        }
    }

    // The news panel may be made after the main window's first paint (its
    // engine loaded late), so it is looked for until it turns up or time runs out.
    void awaitNews()
    {
        if (!m_newsExpected) {
            m_newsState = "none";
            QTimer::singleShot(m_settleMs, this, &StartWatch::report);
            return;
        }
        QWidget *panel = m_mainWindow ? m_mainWindow->findChild<QWidget *>(QStringLiteral("wb1")) : nullptr;
        if (panel && panel->isVisible()) {
            m_panel = panel;
            // Without its engine the strip shows its quiet panel at once,
            // having said so before anyone could listen.
            if (const QWidget *quiet = panel->findChild<QWidget *>(QStringLiteral("quietNews")); quiet && quiet->isVisible()) {
                newsLoaded(false);
                return;
            }
            connect(panel, SIGNAL(loadFinished(bool)), this, SLOT(newsLoaded(bool)));
            QTimer::singleShot(kNewsTimeoutMs - m_newsWait.elapsed(), this, [this] {
                if (m_newsState.isEmpty()) {
                    m_newsState = "timeout";
                    report();
                }
            });
            return;
        }
        if (m_newsWait.elapsed() > kNewsTimeoutMs) {
            m_newsState = "none";
            report();
            return;
        }
        QTimer::singleShot(20, this, &StartWatch::awaitNews);
    }

    void report()
    {
        if (m_reported)
            return;
        m_reported = true;
        if (m_mode == "splash") {
            // The title of the engine's web view inside the panel.
            QString title;
            for (const QObject *child : m_panel ? m_panel->findChildren<QWidget *>() : QList<QWidget *>()) {
                if (child->inherits("QWebEngineView"))
                    title = child->property("title").toString();
            }
            say("news " + m_newsState + ' ' + (title.isEmpty() ? "-" : title.simplified().replace(u' ', u'_').toUtf8()));
        }
        say("mapped settled " + mappedQtModules());
        for (const ProcessTree::Process &process : ProcessTree::program())
            say("process " + QByteArray::number(process.pid) + ' ' + process.role + ' '
                + QByteArray::number(process.pssMb, 'f', 2) + ' ' + QByteArray::number(process.ussMb, 'f', 2));
        say("done");
        QCoreApplication::exit(0);
    }

    const QByteArray m_mode;
    const int m_settleMs;
    const bool m_newsExpected;
    double m_firstPaintMs = -1;
    double m_mainMs = -1;
    QElapsedTimer m_closeClicked;
    QElapsedTimer m_newsWait;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_panel;
    QByteArray m_newsState;
    bool m_reported = false;
};

class StartWatchPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startwatch.json")
public:
    QObject *create(const QString &name, const QString &) override
    {
        if (name.compare(QLatin1String("startwatch"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new StartWatch;
    }
};

} // namespace

#include "startwatch.moc"
