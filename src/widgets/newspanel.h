// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEngineView>

class QWebEngineLoadingInfo;
class SilentPage;

// The web panel that shows the maker's news page. It keeps nothing on disk
// (an off-the-record profile), and a page that cannot be loaded is replaced
// by a small page of its own instead of the browser's error page.
// The panel itself is light: its page, and with the first page the whole web
// engine, is made only when it is first silenced or sent somewhere.
class NewsPanel : public QWebEngineView
{
    Q_OBJECT
public:
    explicit NewsPanel(QWidget *parent = nullptr);

    // While silent, the panel shows no dialog of any kind: script alerts,
    // confirmations and prompts, certificate, login, permission, file,
    // full-screen, download and new-window requests are all refused quietly.
    void setSilent(bool silent);
    bool isSilent() const { return m_silent; }

    // Loads an address. False, with nothing loaded, when the request itself
    // fails (an address that is not a valid web address).
    bool Navigate(const QString &address);

    bool isShowingFailedPage() const { return m_failedPage; }

    // The note shown in place of a page that cannot be loaded, in the language
    // of the ISO 639-1 code ("" when unknown); English until given. A note on
    // show changes at once. While it shows, screen readers have it as the
    // panel's description as well as in the page.
    void setNote(const QString &note, const QString &languageCode);
    QString note() const { return m_note; }

    // The language pages are asked for in, the code's first and then English
    // ("it, en;q=0.8"); English alone for "" or a code that is none. Every
    // panel shares one profile, so this holds for all of them, also those
    // made later; a page already shown is not loaded again.
    static void setPageLanguage(const QString &languageCode);

private:
    SilentPage *silentPage();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void showNote();

    SilentPage *m_page = nullptr;
    bool m_silent = false;
    bool m_failedPage = false;
    QString m_note;
    QString m_noteLanguage;
};
