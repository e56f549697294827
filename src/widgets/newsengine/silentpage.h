// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/newsengine.h"

#include <QWebEnginePage>

class QWebEngineLoadingInfo;

// A news page of the engine: while silent it answers every request that
// would open a dialog with the quiet refusal, and in place of a page that
// cannot be shown it shows the program's note instead of the browser's error
// page.
class SilentPage : public QWebEnginePage, public NewsPage
{
public:
    SilentPage(QWebEngineProfile *profile, QObject *parent, std::function<void(bool)> loaded);
    // Says nothing more: a load the engine ends while the page is taken
    // apart is nobody's business.
    ~SilentPage() override;

    // The view that shows this page, when one does.
    void setView(QWidget *view) { m_view = view; }

    QWidget *view() override { return m_view; }
    void setSilent(bool silent) override { m_silent = silent; }
    void open(const QUrl &address) override;
    void showNote(const QString &note, const QString &languageTag) override;

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    void javaScriptAlert(const QUrl &origin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);

    std::function<void(bool)> m_loaded;
    QWidget *m_view = nullptr;
    bool m_silent = false;
    bool m_showingNote = false;
};
