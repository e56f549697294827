// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"

#include <QDialog>

class CommandLabel;
class QLineEdit;
class QPushButton;
class ShapeWidget;
struct ProgramState;

// The modal dialog "Numbers to leave out" (objectName frmExclude): one box,
// txtExclude, in which the user writes the numbers never to propose
// ("13 17 40-45"). It opens with what config/exclude.cfg holds. Save and
// Exit (cmdSave) reads the list, refuses one the current conditions cannot
// be drawn with once it is left out, keeps it in the file and closes; any
// problem is told in a message and the dialog stays open. Cancel (cmdCancel),
// Escape and the close box close it without writing. As in the conditions
// dialog, the two push buttons lie out of sight behind two label buttons.
class ExcludeDialog : public QDialog
{
    Q_OBJECT
public:
    // The conditions and range the main window draws with, for the check.
    ExcludeDialog(ProgramState &state, const ConditionSet &conditions, Range range, QWidget *parent = nullptr);

public slots:
    void saveAndExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLanguage();
    void restoreNormalColours();

    ProgramState &m_state;
    ConditionSet m_conditions;
    Range m_range;
    QWidget *m_frame = nullptr;
    QLineEdit *m_box = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    ShapeWidget *m_saveFace = nullptr;
    ShapeWidget *m_cancelFace = nullptr;
    CommandLabel *m_saveLabel = nullptr;
    CommandLabel *m_cancelLabel = nullptr;
};
