// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/languagetable.h"

#include "core/files/languagefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

void setCaption(QObject *target, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(target))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *frame = qobject_cast<QGroupBox *>(target))
        frame->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(target))
        action->setText(text);
    else if (auto *widget = qobject_cast<QWidget *>(target))
        widget->setWindowTitle(text);
}

void applyLanguageTable(QObject *window, const QStringList &texts, const LanguageRow *rows, int rowCount)
{
    const auto find = [window](const char *name) -> QObject * {
        const QString objectName = QString::fromLatin1(name);
        return window->objectName() == objectName ? window : window->findChild<QObject *>(objectName);
    };
    for (int k = 0; k < rowCount && k < texts.size(); ++k) {
        const QString text = limitText(texts[k]);
        if (QObject *target = find(rows[k].target))
            setCaption(target, text);
        if (rows[k].face) {
            if (QObject *face = find(rows[k].face))
                setCaption(face, u'\r' + text);
        }
    }
}
