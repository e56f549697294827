// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/newspanel.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

// Closes the About window as soon as it is shown, so that start-up, which
// waits for the splash screen, runs on in tests. Counts the windows closed.
// Asked to, it waits until the window has painted and its news panel (wb1)
// has asked for the page: with a page of the news engine, or, without the
// engine, showing its note; without news (no panel), two seconds.
class SplashCloser : public QObject
{
public:
    explicit SplashCloser(bool waitForNewsPanel = false) : m_waitForNewsPanel(waitForNewsPanel)
    {
        qApp->installEventFilter(this);
    }
    ~SplashCloser() override { qApp->removeEventFilter(this); }

    int closed = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"frmSplash") {
            ++closed;
            auto *splash = static_cast<QDialog *>(watched);
            if (!m_waitForNewsPanel) {
                QTimer::singleShot(0, splash, &QDialog::accept);
                return false;
            }
            // A splash of a run without news makes no panel: it closes
            // once painted and given a while, as it would with a page.
            auto *poll = new QTimer(splash);
            auto *waited = new QElapsedTimer;
            waited->start();
            connect(poll, &QObject::destroyed, [waited] { delete waited; });
            connect(poll, &QTimer::timeout, splash, [splash, poll, waited] {
                const auto *panel = splash->findChild<NewsPanel *>(QStringLiteral("wb1"));
                if ((panel && (panel->hasPage() || panel->isShowingFailedPage())) || waited->elapsed() > 2000) {
                    poll->stop();
                    splash->accept();
                }
            });
            poll->start(2);
        }
        return false;
    }

private:
    bool m_waitForNewsPanel;
};
