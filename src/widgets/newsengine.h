// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QUrl;
class QWidget;

// The web engine behind the news panels lives in a plugin of its own
// (newsengine/), loaded when the first page is asked for, so that the
// program starts, paints its splash screen and runs without Qt WebEngine
// mapped, and runs on without news when the plugin cannot be loaded. This is
// all the program sees of it.

// A page the engine made for a panel: a page with its web view, or a page
// that is asked for and never drawn. It belongs to the panel it was made
// for and goes with it.
class NewsPage
{
public:
    virtual ~NewsPage() = default;

    // The web view showing the page, a child of the panel; nullptr for a
    // page that is never drawn.
    virtual QWidget *view() = 0;

    // While silent, the page shows no dialog of any kind: script alerts,
    // confirmations and prompts, certificate, login, permission, file,
    // full-screen, download and new-window requests are refused quietly.
    virtual void setSilent(bool silent) = 0;

    // Asks for a web page. Whether it could be shown is told to the
    // callback given when the page was made.
    virtual void open(const QUrl &address) = 0;

    // Shows the program's own small page in place of one that could not be
    // shown: the note as text (never markup), said to be in the language of
    // the tag ("it"; "" for none).
    virtual void showNote(const QString &note, const QString &languageTag) = 0;
};

class NewsEngine
{
public:
    virtual ~NewsEngine() = default;

    // What keeps the engine from making pages in this application, said
    // for a person; "" when nothing does. Asked once, before any page.
    virtual QString obstacle() const = 0;

    // A new page for the panel: with its web view when shown, else a page
    // alone. After each open(), loaded() says whether the page came (false
    // for a failed request, a refused certificate or an HTTP error status);
    // never for the note. All pages share one off-the-record profile: nothing
    // reaches the disk.
    virtual NewsPage *createPage(QWidget *panel, bool shown, std::function<void(bool)> loaded) = 0;

    // The Accept-Language header of every page's requests from now on,
    // those of pages made later too.
    virtual void setAcceptLanguage(const QString &header) = 0;
};

#define NewsEngine_iid "Drawlark.NewsEngine/1"
Q_DECLARE_INTERFACE(NewsEngine, NewsEngine_iid)
