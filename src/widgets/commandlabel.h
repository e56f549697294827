// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/hoverlabel.h"

#include <QKeySequence>

class QShortcut;

// A label that carries a command: the visible face of a push button, or a
// link. Besides the mouse, the keyboard reaches it with Tab; Space, Enter and
// Return then run it, and an optional shortcut runs it from anywhere in its
// window. Every way ends in the one clicked() signal, so whatever guards a
// click guards the keys too. While it has the focus a dotted outline in the
// text colour shows it.
class CommandLabel : public HoverLabel
{
    Q_OBJECT
public:
    enum class Kind { Button, Link };

    explicit CommandLabel(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    // Where the focus outline runs, in the label's coordinates, and the
    // radius of its corners; the whole label, less a small margin, with
    // square corners, unless set.
    void setFocusFrame(const QRect &frame, qreal cornerRadius = 0);
    QRect focusFrame() const;

    // A key that runs the command while the label's window is active.
    void setShortcut(const QKeySequence &key);
    QKeySequence shortcut() const { return m_key; }

    // The caption as a reader speaks it: the text without the line breaks
    // that push it down inside its face.
    QString spokenText() const;

public slots:
    // Runs the command, as a click does.
    void click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Kind m_kind;
    QRect m_focusFrame;
    qreal m_cornerRadius = 0;
    QKeySequence m_key;
    QShortcut *m_shortcut = nullptr;
};
