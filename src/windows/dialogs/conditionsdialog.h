// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class CommandLabel;
class ConditionsFrame;
class ShapeWidget;
struct ProgramState;

// The modal dialog "Condition form" (objectName frmcondi) in which the user
// edits the draw conditions. It loads its copy from the settings file when it
// opens; "Save and Exit" checks the values and writes the file; "Exit" and
// the close box close it without writing. On the keyboard, Enter or Return
// is "Save and Exit" wherever the focus is, but "Exit" on the focused Exit
// face; Escape is "Exit". The main window reloads the file
// however it closed: the file is the only way conditions pass between them.
class ConditionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConditionsDialog(ProgramState &state, QWidget *parent = nullptr);

    ConditionsFrame *frame() const { return m_frame; }

public slots:
    // Runs the checks in order; writes the file and closes when they pass.
    void saveAndExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadConditions();
    void ApplyLanguage();
    void buildButtons();
    void setTabOrder();
    void restoreNormalColours();

    ProgramState &m_state;
    ConditionsFrame *m_frame = nullptr;
    ShapeWidget *m_saveFace = nullptr;
    ShapeWidget *m_exitFace = nullptr;
    CommandLabel *m_saveLabel = nullptr;
    CommandLabel *m_exitLabel = nullptr;
};
