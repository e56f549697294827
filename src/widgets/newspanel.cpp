// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/newspanel.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

namespace {

// One profile for every panel of the program: off the record, so no cookie,
// cache or history reaches the disk, and no download is ever kept.
QWebEngineProfile *offTheRecordProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        QObject::connect(p, &QWebEngineProfile::downloadRequested, p,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
        return p;
    }();
    return profile;
}

const char *const kFailedPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Drawlark</title></head>
<body style="margin:0;background:#e0e0e0;color:#000080;font:italic bold 13px Arial,sans-serif;
display:flex;align-items:center;justify-content:center;height:100vh">
<p>The news cannot be shown now.</p></body></html>)";

} // namespace

// A page that, while silent, answers every request that would open a dialog
// with the quiet refusal.
class SilentPage : public QWebEnginePage
{
public:
    explicit SilentPage(QObject *parent) : QWebEnginePage(offTheRecordProfile(), parent)
    {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl &origin, Feature feature) {
                    setFeaturePermission(origin, feature, PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::certificateError, this,
                [](const QWebEngineCertificateError &error) {
                    auto rejected = error;
                    rejected.rejectCertificate();
                });
        const auto cancel = [](const QUrl &, QAuthenticator *authenticator) { *authenticator = QAuthenticator(); };
        connect(this, &QWebEnginePage::authenticationRequired, this, cancel);
        connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
                [cancel](const QUrl &url, QAuthenticator *authenticator, const QString &) { cancel(url, authenticator); });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::quotaRequested, this, [](QWebEngineQuotaRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::selectClientCertificate, this,
                [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
        // No new windows: createWindow() below gives none.
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }

    bool silent = false;

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, message);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        return !silent && QWebEnginePage::javaScriptConfirm(origin, message);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override
    {
        return !silent && QWebEnginePage::javaScriptPrompt(origin, message, defaultValue, result);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

NewsPanel::NewsPanel(QWidget *parent) : QWebEngineView(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

SilentPage *NewsPanel::silentPage()
{
    if (!m_page) {
        m_page = new SilentPage(this);
        m_page->silent = m_silent;
        setPage(m_page);
        connect(m_page, &QWebEnginePage::loadingChanged, this, &NewsPanel::onLoadingChanged);
    }
    return m_page;
}

void NewsPanel::setSilent(bool silent)
{
    m_silent = silent;
    silentPage()->silent = silent;
}

bool NewsPanel::Navigate(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return false;
    m_failedPage = false;
    silentPage()->load(url);
    return true;
}

void NewsPanel::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (m_failedPage)
        return; // the failed-page view itself
    const bool httpError = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus || (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && httpError)) {
        m_failedPage = true;
        setHtml(QString::fromUtf8(kFailedPage));
    }
}
