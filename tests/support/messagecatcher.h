// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens while it exists, remembering each
// box's caption and text as "caption|text".
class MessageCatcher : public QObject
{
public:
    MessageCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                messages << box->windowTitle() + u'|' + box->text();
                box->accept();
            }
        });
        m_timer.start(5);
    }

    // The texts alone, for boxes that all carry the program's caption.
    QStringList texts() const
    {
        QStringList result;
        for (const QString &m : messages)
            result << m.section(u'|', 1);
        return result;
    }

    QStringList messages;

private:
    QTimer m_timer;
};
