// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/newsengineloader.h"

#include "widgets/newsengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QThread>

namespace {

struct Loader
{
    QString fileName;
    bool tried = false;
    NewsEngine *engine = nullptr;
    QString failure;
};

Loader &loader()
{
    static Loader one;
    return one;
}

} // namespace

namespace NewsEngineLoader {

QString fileName()
{
    const Loader &one = loader();
    if (!one.fileName.isEmpty())
        return one.fileName;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/'
                           + QStringLiteral(DRAWLARK_NEWS_ENGINE_FROM_PROGRAM));
}

void setFileName(const QString &file)
{
    loader().fileName = file;
}

NewsEngine *loadedEngine()
{
    return loader().engine;
}

QString failure()
{
    return loader().failure;
}

NewsEngine *engine()
{
    Loader &one = loader();
    if (one.tried)
        return one.engine;
    // The engine's widgets and its profile live on the application's thread.
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    one.tried = true;

    QPluginLoader plugin(fileName());
    // Chromium's threads and exit handlers outlive any moment at which the
    // library could be unmapped safely.
    plugin.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *root = plugin.instance();
    if (!root) {
        one.failure = plugin.errorString();
    } else if (auto *engine = qobject_cast<NewsEngine *>(root); !engine) {
        one.failure = QStringLiteral("%1 is a plugin, but not the news engine (%2)")
                          .arg(plugin.fileName(), QStringLiteral(NewsEngine_iid));
    } else if (one.failure = engine->obstacle(); one.failure.isEmpty()) {
        one.engine = engine;
    }
    if (!one.engine)
        qWarning("drawlark: no news: %s", qPrintable(one.failure));
    return one.engine;
}

} // namespace NewsEngineLoader
