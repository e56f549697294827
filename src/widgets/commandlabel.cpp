// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/commandlabel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

CommandLabel::CommandLabel(Kind kind, QWidget *parent) : HoverLabel(parent), m_kind(kind)
{
    // Tab reaches it; a click runs it without taking the focus, as the
    // faces never did.
    setFocusPolicy(Qt::TabFocus);
}

void CommandLabel::setFocusFrame(const QRect &frame, qreal cornerRadius)
{
    m_focusFrame = frame;
    m_cornerRadius = cornerRadius;
    update();
}

QRect CommandLabel::focusFrame() const
{
    return m_focusFrame.isValid() ? m_focusFrame : rect().adjusted(2, 2, -2, -2);
}

void CommandLabel::setShortcut(const QKeySequence &key)
{
    m_key = key;
    if (!m_shortcut) {
        m_shortcut = new QShortcut(this);
        connect(m_shortcut, &QShortcut::activated, this, &CommandLabel::click);
    }
    m_shortcut->setKey(key);
}

QString CommandLabel::spokenText() const
{
    return text().trimmed();
}

void CommandLabel::click()
{
    emit clicked();
}

void CommandLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if ((event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
            break;
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    default:
        break;
    }
    HoverLabel::keyPressEvent(event);
}

void CommandLabel::paintEvent(QPaintEvent *event)
{
    HoverLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Dotted, two pixels wide and in the caption's own colour: it reads on
    // the dark faces as well as on the window's grey.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(focusFrame()).adjusted(1, 1, -1, -1), m_cornerRadius, m_cornerRadius);
}

void CommandLabel::focusInEvent(QFocusEvent *event)
{
    HoverLabel::focusInEvent(event);
    update();
}

void CommandLabel::focusOutEvent(QFocusEvent *event)
{
    HoverLabel::focusOutEvent(event);
    update();
}
