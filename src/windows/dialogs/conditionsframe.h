// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/conditionset.h"
#include "core/program/spokentexts.h"

#include <QGroupBox>

class HoverLabel;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ShapeWidget;

// The frame "Conditions" (objectName Frame1) whose controls hold one
// ConditionSet: the five mode options Option1(0..4), the boxes Text1..Text6,
// the frame Frame2 "Extras" with the seventh-ball options Option2(0..1) and
// the colour swatches, the captions Label2(0..7), the title Label1(7) and the
// push buttons Command5 "Save and Exit" and Command4 "Exit".
//
// The main window keeps its current conditions in a hidden instance; the
// conditions dialog shows one to the user.
class ConditionsFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit ConditionsFrame(QWidget *parent = nullptr);

    ConditionSet conditions() const;
    void setConditions(const ConditionSet &conditions);

    // Which of Text1, Text2 and Text3 are shown, after the mode option with
    // this index was selected: Text1 and Text2 for 0, Text3 for 1, none for
    // the others. The texts of hidden boxes stay.
    void applyBoxVisibility(int modeIndex);

    // Gives every mode option and box the name a screen reader speaks: the
    // caption beside it as it reads now, and for the two boxes that share one
    // (the required numbers, the bounds of the range) which of them it is.
    void nameControls(const SpokenTexts &spoken);

    QRadioButton *modeOption(int index) const { return m_modes[index]; }
    QRadioButton *ballOption(int index) const { return m_balls[index]; }
    // Text1..Text6, by their number.
    QLineEdit *textBox(int number) const { return m_texts[number - 1]; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *exitButton() const { return m_exit; }

private:
    QRadioButton *m_modes[5] = {};
    QButtonGroup *m_modeGroup = nullptr;
    QButtonGroup *m_ballGroup = nullptr;
    QRadioButton *m_balls[2] = {};
    QLineEdit *m_texts[6] = {};
    QLabel *m_captions[8] = {};
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
};
