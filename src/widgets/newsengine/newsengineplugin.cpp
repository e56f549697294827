// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/newsengine/newsengineplugin.h"

#include "widgets/newsengine/silentpage.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

QString NewsEnginePlugin::obstacle() const
{
    // Qt WebEngine draws with a GL context shared with the application's,
    // which Qt makes with the application only when asked to before it
    // (main() does); loaded later into an application without one, the
    // engine would crash at its first page.
    if (!QOpenGLContext::globalShareContext()) {
        return QStringLiteral("the application was made without Qt::AA_ShareOpenGLContexts, "
                              "which Qt WebEngine needs when it is loaded later");
    }
    return {};
}

QWebEngineProfile *NewsEnginePlugin::profile()
{
    // Off the record, so no cookie, cache or history reaches the disk, and
    // no download is ever kept. It lives as long as the application, past
    // the pages of every panel.
    if (!m_profile) {
        m_profile = new QWebEngineProfile(QCoreApplication::instance());
        connect(m_profile, &QWebEngineProfile::downloadRequested, m_profile,
                [](QWebEngineDownloadRequest *download) { download->cancel(); });
        if (!m_acceptLanguage.isEmpty())
            m_profile->setHttpAcceptLanguage(m_acceptLanguage);
    }
    return m_profile;
}

void NewsEnginePlugin::setAcceptLanguage(const QString &header)
{
    m_acceptLanguage = header;
    if (m_profile)
        m_profile->setHttpAcceptLanguage(header);
}

NewsPage *NewsEnginePlugin::createPage(QWidget *panel, bool shown, std::function<void(bool)> loaded)
{
    if (!shown)
        return new SilentPage(profile(), panel, std::move(loaded));
    auto *view = new QWebEngineView(panel);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *page = new SilentPage(profile(), view, std::move(loaded));
    page->setView(view);
    view->setPage(page);
    return page;
}
