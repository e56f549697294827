// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

class NewsPage;
class QLabel;

// The panel that shows the maker's news page. The page comes from the news
// engine (newsengine.h), whose plugin is loaded with the first page a panel
// asks for: until then the panel is a plain, light widget. Nothing of a page
// reaches the disk, and a page that cannot be shown is replaced by a small
// note of the program's own. Without the engine (its plugin missing or
// broken) the panel shows that note as a plain quiet panel instead, and the
// program runs on without news.
class NewsPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        Shown,  // the page in the engine's web view, filling the panel
        Unseen, // the page asked for through the engine but never drawn; the panel shows nothing
        Quiet,  // never the engine: the panel shows its note, and only that
    };

    explicit NewsPanel(QWidget *parent = nullptr, Kind kind = Kind::Shown);
    ~NewsPanel() override;

    Kind kind() const { return m_kind; }

    // While silent, the page shows no dialog of any kind (NewsPage::setSilent).
    void setSilent(bool silent);
    bool isSilent() const { return m_silent; }

    // Asks for a page. False, with nothing asked for, when the address is
    // not a web address (http or https with a host). Without the engine the
    // note shows at once.
    bool Navigate(const QString &address);

    // Whether the note stands where the page would be.
    bool isShowingFailedPage() const { return m_failedPage; }

    // The note shown in place of a page that cannot be shown, in the language
    // of the ISO 639-1 code ("" when unknown); English until given. A note on
    // show changes at once. While it shows, screen readers have it as the
    // panel's description as well.
    void setNote(const QString &note, const QString &languageCode);
    QString note() const { return m_note; }

    // The language pages are asked for in, the code's first and then English
    // ("it, en;q=0.8"); English alone for "" or a code that is none. It holds
    // for every panel, also those made later; a page already shown is not
    // loaded again. Never starts the engine.
    static void setPageLanguage(const QString &languageCode);

    // The engine's web view filling the panel; nullptr before the first
    // page, for an unseen or quiet panel, and without the engine.
    QWidget *view() const;

    // Whether the panel has its page from the engine.
    bool hasPage() const { return m_page != nullptr; }

signals:
    // A page asked for came (true) or cannot be shown (false).
    void loadFinished(bool ok);

private:
    void onLoaded(bool ok);
    void showNote();

    const Kind m_kind;
    NewsPage *m_page = nullptr;
    QLabel *m_quiet = nullptr;
    bool m_silent = false;
    bool m_failedPage = false;
    QString m_note;
    QString m_noteLanguage;
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
