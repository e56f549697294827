// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/newssetting.h"
#include "windows/dialogs/aboutwindow.h"
#include "windows/history/historywindow.h"
#include "windows/main/mainform.h"

// The order in which the program starts, and the About and history windows
// it opens from its menu. Kept in a header so that the tests start the
// program exactly as main() does.
namespace Startup {

// The About window, modal over the main window; returns once it is closed.
inline void showAbout(MainForm &form)
{
    AboutWindow about(form.state(), &form);
    about.exec();
}

// The one history window, opened from the main window's menu: made on first
// use, then shown again, raised and read anew. It lives as long as the main
// window and follows its draws and its language; while closed it is not read
// after each draw, since it is read whenever it opens.
inline void showHistory(MainForm &form)
{
    auto *window = form.findChild<HistoryWindow *>(QStringLiteral("frmHistory"), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new HistoryWindow(form.state(), &form);
        QObject::connect(&form, &MainForm::drawFinished, window, [&form, window] {
            if (window->isVisible()) {
                window->setGame(form.playedGame());
                window->refresh();
                // The draw just made is what the user looks for.
                window->showNewest();
            }
        });
        QObject::connect(&form, &MainForm::languageApplied, window, &HistoryWindow::applyLanguage);
        // A game chosen whose draw is refused still changes what Check takes.
        QObject::connect(&form, &MainForm::gameMarked, window, [&form, window] {
            if (window->isVisible())
                window->setGame(form.playedGame());
        });
    }
    window->setGame(form.playedGame());
    window->refresh();
    window->show();
    window->raise();
    window->activateWindow();
}

// How the program was started.
struct Options
{
    // --no-news: no news for this run, whatever config/news.cfg says.
    bool noNews = false;
};

// Runs before the main window is first shown. Nothing is drawn.
inline void start(MainForm &form, Options options = {})
{
    // 0. Whether the news is shown, before the splash screen could ask for it.
    form.state().newsShown = !options.noNews && NewsSetting::read();
    // 1. The About window as the splash screen; no language is known yet, so
    //    it shows its built-in texts. Start-up waits until it is closed.
    showAbout(form);
    // 2. The main window's own steps: its controls, title, empty balls, language menu,
    //    conditions from the settings file, the language's texts, the news.
    form.startUp();
    // From now on the Info menu opens the About window.
    QObject::connect(&form, &MainForm::aboutRequested, &form, [&form] { showAbout(form); });
    QObject::connect(&form, &MainForm::historyRequested, &form, [&form] { showHistory(form); });
}

} // namespace Startup
