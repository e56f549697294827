// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/newspanel.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QRegularExpression>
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

// The one profile of every panel of the program, made with the first page
// (it starts the whole web engine), and the Accept-Language of its requests
// ("" leaves the engine's own).
struct SharedProfile
{
    QWebEngineProfile *profile = nullptr;
    QString acceptLanguage;
};

SharedProfile &shared()
{
    static SharedProfile shared;
    return shared;
}

// Off the record, so no cookie, cache or history reaches the disk, and no
// download is ever kept.
QWebEngineProfile *offTheRecordProfile()
{
    SharedProfile &one = shared();
    if (!one.profile) {
        one.profile = new QWebEngineProfile(QCoreApplication::instance());
        QObject::connect(one.profile, &QWebEngineProfile::downloadRequested, one.profile,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
        if (!one.acceptLanguage.isEmpty())
            one.profile->setHttpAcceptLanguage(one.acceptLanguage);
    }
    return one.profile;
}

// A language tag as a header and a page may hold it ("it", "pt-BR"); "" for
// anything else, such as a hand-written code with blanks or commas.
QString languageTag(const QString &code)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$"));
    QString candidate = code.trimmed();
    candidate.replace(u'_', u'-');
    return tag.match(candidate).hasMatch() ? candidate : QString();
}

const char *const kEnglishNote = "The news cannot be shown now.";

// %1: the lang attribute or nothing, %2: the note, as HTML.
const char *const kFailedPage = R"(<!DOCTYPE html>
<html%1><head><meta charset="utf-8"><title>Drawlark</title></head>
<body style="margin:0;background:#e0e0e0;color:#000080;font:italic bold 13px Arial,sans-serif;
display:flex;align-items:center;justify-content:center;height:100vh">
<p>%2</p></body></html>)";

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

NewsPanel::NewsPanel(QWidget *parent)
    : QWebEngineView(parent), m_note(QString::fromLatin1(kEnglishNote)), m_noteLanguage(QStringLiteral("en"))
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void NewsPanel::setPageLanguage(const QString &languageCode)
{
    const QString tag = languageTag(languageCode);
    const bool english = tag.isEmpty() || tag.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
    SharedProfile &one = shared();
    one.acceptLanguage = english ? QStringLiteral("en") : tag + QStringLiteral(", en;q=0.8");
    if (one.profile)
        one.profile->setHttpAcceptLanguage(one.acceptLanguage);
}

void NewsPanel::setNote(const QString &note, const QString &languageCode)
{
    if (note == m_note && languageCode == m_noteLanguage)
        return;
    m_note = note;
    m_noteLanguage = languageCode;
    if (m_failedPage)
        showNote();
}

void NewsPanel::showNote()
{
    const QString tag = languageTag(m_noteLanguage);
    const QString lang = tag.isEmpty() ? QString() : QStringLiteral(" lang=\"%1\"").arg(tag);
    setHtml(QString::fromLatin1(kFailedPage).arg(lang, m_note.toHtmlEscaped()));
    setAccessibleDescription(m_note);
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
    setAccessibleDescription(QString());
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
        showNote();
    }
}
