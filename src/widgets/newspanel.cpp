// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/newspanel.h"

#include "widgets/colors.h"
#include "widgets/fonts.h"
#include "widgets/newsengine.h"
#include "widgets/newsengineloader.h"
#include "widgets/widgetcolors.h"

#include <QLabel>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The Accept-Language of every panel's requests; "" leaves the engine's own.
QString &acceptLanguage()
{
    static QString header;
    return header;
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

} // namespace

NewsPanel::NewsPanel(QWidget *parent, Kind kind)
    : QWidget(parent), m_kind(kind), m_note(QString::fromLatin1(kEnglishNote)), m_noteLanguage(QStringLiteral("en"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_kind == Kind::Quiet) {
        m_failedPage = true;
        showNote();
    }
}

NewsPanel::~NewsPanel()
{
    *m_alive = false;
}

void NewsPanel::setPageLanguage(const QString &languageCode)
{
    const QString tag = languageTag(languageCode);
    const bool english = tag.isEmpty() || tag.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
    acceptLanguage() = english ? QStringLiteral("en") : tag + QStringLiteral(", en;q=0.8");
    if (NewsEngine *engine = NewsEngineLoader::loadedEngine())
        engine->setAcceptLanguage(acceptLanguage());
}

QWidget *NewsPanel::view() const
{
    return m_page ? m_page->view() : nullptr;
}

void NewsPanel::setSilent(bool silent)
{
    m_silent = silent;
    if (m_page)
        m_page->setSilent(silent);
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
    if (m_page) {
        if (m_page->view())
            m_page->showNote(m_note, languageTag(m_noteLanguage));
    } else if (m_kind != Kind::Unseen) {
        // The program's own quiet panel, in the note page's colours.
        if (!m_quiet) {
            m_quiet = new QLabel(this);
            m_quiet->setObjectName(QStringLiteral("quietNews"));
            m_quiet->setAlignment(Qt::AlignCenter);
            m_quiet->setWordWrap(true);
            m_quiet->setFont(Fonts::font(QStringLiteral("Arial"), 9.75, Fonts::Bold | Fonts::Italic));
            m_quiet->setAutoFillBackground(true);
            setBackgroundColor(m_quiet, Colors::kLightGrey);
            setTextColor(m_quiet, Colors::kNavy);
            layout()->addWidget(m_quiet);
        }
        m_quiet->setText(m_note);
    }
    setAccessibleDescription(m_note);
}

bool NewsPanel::Navigate(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return false;
    m_failedPage = false;
    setAccessibleDescription(QString());
    if (!m_page && m_kind != Kind::Quiet) {
        if (NewsEngine *engine = NewsEngineLoader::engine()) {
            if (!acceptLanguage().isEmpty())
                engine->setAcceptLanguage(acceptLanguage());
            // The page goes with the panel; a word from it while the panel is
            // being taken apart finds no one.
            m_page = engine->createPage(this, m_kind == Kind::Shown,
                                        [this, alive = m_alive](bool ok) {
                                            if (*alive)
                                                onLoaded(ok);
                                        });
            m_page->setSilent(m_silent);
            if (QWidget *view = m_page->view()) {
                layout()->addWidget(view);
                setFocusProxy(view);
            }
        }
    }
    if (!m_page) {
        onLoaded(false);
        return true;
    }
    m_page->open(url);
    return true;
}

void NewsPanel::onLoaded(bool ok)
{
    if (!ok) {
        m_failedPage = true;
        showNote();
    }
    emit loadFinished(ok);
}
