#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

// Closes the About window as soon as it is shown, so that start-up, which
// waits for the splash screen, runs on in tests. Counts the windows closed.
class SplashCloser : public QObject
{
public:
    SplashCloser() { qApp->installEventFilter(this); }
    ~SplashCloser() override { qApp->removeEventFilter(this); }

    int closed = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"frmSplash") {
            ++closed;
            QTimer::singleShot(0, static_cast<QDialog *>(watched), &QDialog::accept);
        }
        return false;
    }
};
