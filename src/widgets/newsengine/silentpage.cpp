// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/newsengine/silentpage.h"

#include <QAuthenticator>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

namespace {

// %1: the lang attribute or nothing, %2: the note, as HTML.
const char *const kNotePage = R"(<!DOCTYPE html>
<html%1><head><meta charset="utf-8"><title>Drawlark</title></head>
<body style="margin:0;background:#e0e0e0;color:#000080;font:italic bold 13px Arial,sans-serif;
display:flex;align-items:center;justify-content:center;height:100vh">
<p>%2</p></body></html>)";

} // namespace

SilentPage::SilentPage(QWebEngineProfile *profile, QObject *parent, std::function<void(bool)> loaded)
    : QWebEnginePage(profile, parent), m_loaded(std::move(loaded))
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError &error) {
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
    // No new windows: createWindow() gives none.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    connect(this, &QWebEnginePage::loadingChanged, this, &SilentPage::onLoadingChanged);
}

SilentPage::~SilentPage()
{
    disconnect(this, &QWebEnginePage::loadingChanged, this, nullptr);
    m_loaded = nullptr;
}

void SilentPage::open(const QUrl &address)
{
    m_showingNote = false;
    load(address);
}

void SilentPage::showNote(const QString &note, const QString &languageTag)
{
    m_showingNote = true;
    const QString lang = languageTag.isEmpty() ? QString() : QStringLiteral(" lang=\"%1\"").arg(languageTag);
    setHtml(QString::fromLatin1(kNotePage).arg(lang, note.toHtmlEscaped()));
}

void SilentPage::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (m_showingNote)
        return;
    const bool httpError =
        info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
        m_loaded(false);
    else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
        m_loaded(!httpError);
}

void SilentPage::javaScriptAlert(const QUrl &origin, const QString &message)
{
    if (!m_silent)
        QWebEnginePage::javaScriptAlert(origin, message);
}

bool SilentPage::javaScriptConfirm(const QUrl &origin, const QString &message)
{
    return !m_silent && QWebEnginePage::javaScriptConfirm(origin, message);
}

bool SilentPage::javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                                  QString *result)
{
    return !m_silent && QWebEnginePage::javaScriptPrompt(origin, message, defaultValue, result);
}
