// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include "widgets/commandbutton.h"
#include "widgets/commandlabel.h"

#include <QAccessibleWidget>

namespace {

class CommandLabelAccessible : public QAccessibleWidget
{
public:
    explicit CommandLabelAccessible(CommandLabel *label)
        : QAccessibleWidget(label, label->kind() == CommandLabel::Kind::Link ? QAccessible::Link : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->spokenText();
        if (t == QAccessible::Accelerator)
            return label()->shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = label()->kind() == CommandLabel::Kind::Link;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Later, from the event loop, as a click arrives: a command may open a
        // modal window, which must not keep the reader's call waiting.
        QMetaObject::invokeMethod(label(), &CommandLabel::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction() && !label()->shortcut().isEmpty())
            return {label()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    CommandLabel *label() const { return static_cast<CommandLabel *>(widget()); }
};

// The push buttons out of sight carry the commands of label buttons, which
// readers meet instead; shown, they would only repeat them.
class CommandButtonAccessible : public QAccessibleWidget
{
public:
    explicit CommandButtonAccessible(CommandButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<CommandButton *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
};

// A painted shape or line: a graphic or a separator with no name. Qt would
// name it after the frame around it, as it names a frame's controls.
class DecorationAccessible : public QAccessibleWidget
{
public:
    DecorationAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
};

// Asked for every object that a reader or Qt meets, the web engine's own
// among them: an object is touched only once its class name shows it is one
// of the program's widgets.
QAccessibleInterface *describe(const QString &className, QObject *object)
{
    if (!object)
        return nullptr;
    if (className == u"CommandLabel")
        return new CommandLabelAccessible(static_cast<CommandLabel *>(object));
    if (className == u"ShapeWidget")
        return new DecorationAccessible(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == u"LineWidget")
        return new DecorationAccessible(static_cast<QWidget *>(object), QAccessible::Separator);
    if (className == u"CommandButton")
        return new CommandButtonAccessible(static_cast<CommandButton *>(object));
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(describe);
}

} // namespace Accessibility
