// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dialogs/conditionsdialog.h"

#include "core/draw/acceptance.h"
#include "core/files/languagefile.h"
#include "core/files/settingsfile.h"
#include "core/program/programstate.h"
#include "core/text/textvalue.h"
#include "widgets/colors.h"
#include "widgets/commandlabel.h"
#include "widgets/labelbutton.h"
#include "widgets/linewidget.h"
#include "widgets/messagebox.h"
#include "widgets/shapewidget.h"
#include "widgets/twips.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/common/languagetable.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ConditionsDialog::ConditionsDialog(ProgramState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmcondi"));
    setWindowTitle(QStringLiteral("Condition form"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Twips{8940}.toPixels(), Twips{4950}.toPixels());
    setMouseTracking(true);
    installEventFilter(this);

    m_frame = new ConditionsFrame(this);
    m_frame->setGeometry(TwipsRect{0, 0, 8895, 4935}.toPixels());
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    m_frame->setConditions(ConditionSet::dialogDefaults());
    buildButtons();
    setTabOrder();

    connect(m_frame->saveButton(), &QPushButton::clicked, this, &ConditionsDialog::saveAndExit);
    connect(m_frame->exitButton(), &QPushButton::clicked, this, &QDialog::reject);

    LoadConditions();
    ApplyLanguage();
}

void ConditionsDialog::ApplyLanguage()
{
    static constexpr LanguageRow captions[] = {
        {"Label2(4)"}, {"Label2(5)"}, {"Label2(0)"}, {"Label2(1)"}, {"Label2(2)"}, {"Label2(3)"},
        {"Option2(0)"}, {"Option2(1)"}, {"Command5", "Label4"}, {"Command4", "Label7"}, {"Label2(7)"},
    };
    static constexpr LanguageRow titles[] = {{"frmcondi"}, {"Frame1"}, {"Frame2"}};
    const LanguageSections sections = ReadLanguageFile(m_state.LanguagePath);
    applyLanguageTable(this, sections.dialog, captions, int(std::size(captions)));
    applyLanguageTable(this, sections.titles, titles, int(std::size(titles)));
    m_frame->nameControls(SpokenTexts(sections.reader));
    // The main window takes the messages with its texts; the dialog takes
    // them too, so that its checks speak its language also when it is opened
    // on its own. Rows the file lacks keep their text.
    m_state.ErrorText.takeLanguage(sections);
    m_state.exclusionTexts = ExclusionTexts(sections.exclusions);
}

void ConditionsDialog::buildButtons()
{
    for (const auto &[index, x1, y] : {std::tuple{2, 0, 3480}, std::tuple{0, -120, 4080}}) {
        auto *line = new LineWidget(Colors::kRed, 3, m_frame);
        line->setObjectName(QStringLiteral("Line1(%1)").arg(index));
        line->setLineTwips(Twips{x1}, Twips{8880}, Twips{y});
    }

    // The two label buttons, doing what the push buttons below the visible
    // area do.
    const QColor border = palette().color(QPalette::WindowText);
    const LabelButton save = addLabelButton(m_frame, "Shape5", "Label4", {600, 4200, 4335, 615}, Twips{4335},
                                            Colors::kNavy, Colors::kLightBlue, Qt::black);
    const LabelButton exit = addLabelButton(m_frame, "Shape8", "Label7", {5640, 4200, 2775, 615}, Twips{2775},
                                            Colors::kMaroon, Colors::kLightRed, border);
    m_saveFace = save.face;
    m_exitFace = exit.face;
    m_saveLabel = save.label;
    m_exitLabel = exit.label;
    connect(save.label, &CommandLabel::clicked, m_frame->saveButton(), &QPushButton::click);
    connect(exit.label, &CommandLabel::clicked, m_frame->exitButton(), &QPushButton::click);
    // Enter and Return, unless a face with the focus takes them, click the
    // default button: "Save and Exit".
    m_frame->saveButton()->setDefault(true);
}

void ConditionsDialog::setTabOrder()
{
    const auto option1 = [this](int i) { return static_cast<QWidget *>(m_frame->modeOption(i)); };
    const auto text = [this](int n) { return static_cast<QWidget *>(m_frame->textBox(n)); };
    QWidget *const order[] = {
        m_frame->ballOption(1), m_frame->ballOption(0), option1(4), option1(3), text(5),
        text(4), option1(2), option1(1), text(3), option1(0), text(2), text(1), text(6),
        m_exitLabel, m_saveLabel,
    };
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void ConditionsDialog::LoadConditions()
{
    const QStringList lines = SettingsFile::readLines(SettingsFile::path()).mid(0, 13);
    ConditionSet set = m_frame->conditions();
    QString unusedLanguage;
    SettingsFile::applyLines(lines, set, unusedLanguage);
    m_frame->setConditions(set);
    // Each "1" mode line applies the box rule at once; the last one stands.
    const int mode = SettingsFile::lastSelectedModeIndex(lines);
    if (mode >= 0)
        m_frame->applyBoxVisibility(mode);
}

void ConditionsDialog::saveAndExit()
{
    ConditionSet set = m_frame->conditions();
    const ErrorTexts &errors = m_state.ErrorText;

    // 1. A count of shown slots outside 1..6 is only a warning.
    const double count = TextValue(set.ExtractCount);
    if (count < 1 || count > 6)
        showMessage(this, QStringLiteral("ERROR"));

    // 2. The range must hold a series of seven distinct numbers.
    if (TextValue(set.HighBound) - TextValue(set.LowBound) < 6) {
        showMessage(this, errors.text(1));
        return;
    }

    // 3. The bounds as the draw will read them.
    const std::optional<Range> bounds = rangeOf(set);
    if (!bounds) {
        showMessage(this, errors.message(Message::BoundTooLarge));
        return;
    }
    const Range range = *bounds;

    // 4. Required numbers above 0 must lie in the range.
    if (set.mode == Mode::MustContain) {
        for (const QString &required : {set.RequiredNumber1, set.RequiredNumber2}) {
            const double value = TextValue(required);
            if (value > 0 && (value < range.Low || value > range.High)) {
                showMessage(this, errors.text(2) + u' ' + QString::number(range.Low) + u' ' + errors.text(3) + u' '
                         + QString::number(range.High));
                return;
            }
        }
    }

    // Conditions that the draw would refuse are refused here already.
    const Feasibility feasibility = checkFeasibility(set, NumberPool(range, m_state.numbersLeftOut));
    if (feasibility != Feasibility::Feasible) {
        showMessage(this, refusalText(feasibility, errors, m_state.exclusionTexts));
        return;
    }

    // 5. A name is needed, and is saved in capitals.
    if (set.mode == Mode::ByName) {
        if (set.NameWord.isEmpty())
            return;
        set.NameWord = set.NameWord.toUpper();
        m_frame->textBox(3)->setText(set.NameWord);
    }

    // 6. and 7. Save, then close; a failed write leaves the dialog open.
    const QString failure = SettingsFile::write(SettingsFile::path(), set, m_state.savedLanguagePath());
    if (!failure.isEmpty()) {
        showMessage(this, SettingsFile::failureMessage(errors.message(Message::SaveFailed), SettingsFile::path(), failure));
        return;
    }
    accept();
}

void ConditionsDialog::restoreNormalColours()
{
    m_saveFace->setFillColor(Colors::kNavy);
    m_exitFace->setFillColor(Colors::kMaroon);
}

bool ConditionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == this || watched == m_frame) && event->type() == QEvent::MouseMove)
        restoreNormalColours();
    return QDialog::eventFilter(watched, event);
}
