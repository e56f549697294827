// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dialogs/excludedialog.h"

#include "core/draw/acceptance.h"
#include "core/files/exclusionfile.h"
#include "core/files/languagefile.h"
#include "core/program/programstate.h"
#include "widgets/colors.h"
#include "widgets/commandbutton.h"
#include "widgets/commandlabel.h"
#include "widgets/fonts.h"
#include "widgets/hoverlabel.h"
#include "widgets/labelbutton.h"
#include "widgets/linewidget.h"
#include "widgets/messagebox.h"
#include "widgets/shapewidget.h"
#include "widgets/twips.h"
#include "widgets/widgetcolors.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr Twips kWidth{6960};
constexpr Twips kHeight{2955};

} // namespace

ExcludeDialog::ExcludeDialog(ProgramState &state, const ConditionSet &conditions, Range range, QWidget *parent)
    : QDialog(parent), m_state(state), m_conditions(conditions), m_range(range)
{
    setObjectName(QStringLiteral("frmExclude"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth.toPixels(), kHeight.toPixels());
    setMouseTracking(true);
    installEventFilter(this);

    // The frame, its title and colours as in the conditions dialog.
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraExclude"));
    frame->setGeometry(TwipsRect{0, 0, kWidth.value - 45, kHeight.value - 15}.toPixels());
    frame->setFont(Fonts::font(QStringLiteral("Arial"), 12, Fonts::Bold | Fonts::Italic));
    setTextColor(frame, Colors::kRed);
    setBackgroundColor(frame, Colors::kLightGrey);
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
    m_frame = frame;

    const QString arial = QStringLiteral("Arial");
    auto *prompt = placeLabel(new HoverLabel(frame), QStringLiteral("lblExcludePrompt"),
                              TwipsRect{240, 420, 6480, 330}.toPixels(), Fonts::font(arial, 9.75, Fonts::Bold),
                              Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
    m_box = new QLineEdit(frame);
    m_box->setObjectName(QStringLiteral("txtExclude"));
    m_box->setGeometry(TwipsRect{240, 780, 6480, 375}.toPixels());
    m_box->setFont(Fonts::font(arial, 9.75, Fonts::Bold));
    m_box->setMaxLength(int(ExclusionFile::kSizeLimit) - 2); // the file adds its line break
    prompt->setBuddy(m_box);
    auto *hint = placeLabel(new HoverLabel(frame), QStringLiteral("lblExcludeHint"),
                            TwipsRect{240, 1230, 6480, 555}.toPixels(), Fonts::font(arial, 9, Fonts::Italic),
                            Qt::AlignLeft | Qt::AlignTop, Colors::kNavy);
    hint->setWordWrap(true);

    auto *line = new LineWidget(Colors::kRed, 3, frame);
    line->setObjectName(QStringLiteral("linExclude"));
    line->setLineTwips(Twips{0}, Twips{kWidth.value - 60}, Twips{1905});

    // The push buttons that carry the commands, out of sight; the label
    // buttons over the visible faces run them.
    m_save = new CommandButton(QStringLiteral("Save and Exit"), TwipsRect{600, 3600, 3255, 615}.toPixels(), frame);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_cancel = new CommandButton(QStringLiteral("Cancel"), TwipsRect{4200, 3600, 2175, 615}.toPixels(), frame);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    const QColor border = palette().color(QPalette::WindowText);
    const LabelButton save = addLabelButton(frame, "shpSave", "lblSave", {360, 2160, 3735, 615}, Twips{3735},
                                            Colors::kNavy, Colors::kLightBlue, Qt::black);
    const LabelButton cancel = addLabelButton(frame, "shpCancel", "lblCancel", {4560, 2160, 2055, 615}, Twips{2055},
                                              Colors::kMaroon, Colors::kLightRed, border);
    m_saveFace = save.face;
    m_cancelFace = cancel.face;
    m_saveLabel = save.label;
    m_cancelLabel = cancel.label;
    connect(save.label, &CommandLabel::clicked, m_save, &QPushButton::click);
    connect(cancel.label, &CommandLabel::clicked, m_cancel, &QPushButton::click);
    connect(m_save, &QPushButton::clicked, this, &ExcludeDialog::saveAndExit);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter and Return in the box save, as in the conditions dialog.
    m_save->setDefault(true);
    QWidget::setTabOrder(m_box, m_saveLabel);
    QWidget::setTabOrder(m_saveLabel, m_cancelLabel);

    // Only the frame's own background restores the button colours.
    for (QWidget *control : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != m_saveLabel && control != m_cancelLabel)
            control->setMouseTracking(false);
    }

    applyLanguage();
    // What the file holds: the list in force, or the text of a file that
    // holds none, for the user to mend.
    m_box->setText(ExclusionFile::read().text);
    m_box->setFocus();
}

void ExcludeDialog::applyLanguage()
{
    // The texts may come from a language file the main window has not read
    // yet (the dialog opened on its own): read them here, as the conditions
    // dialog does.
    const LanguageSections sections = ReadLanguageFile(m_state.LanguagePath);
    m_state.exclusionTexts = ExclusionTexts(sections.exclusions);
    const ExclusionTexts &texts = m_state.exclusionTexts;
    QString title = texts.text(ExclusionText::DialogTitle);
    setWindowTitle(title);
    static_cast<QGroupBox *>(m_frame)->setTitle(title);
    auto *prompt = m_frame->findChild<HoverLabel *>(QStringLiteral("lblExcludePrompt"));
    prompt->setText(texts.text(ExclusionText::Prompt));
    m_box->setAccessibleName(texts.text(ExclusionText::Prompt));
    auto *hint = m_frame->findChild<HoverLabel *>(QStringLiteral("lblExcludeHint"));
    hint->setText(texts.text(ExclusionText::Hint));
    m_box->setAccessibleDescription(texts.text(ExclusionText::Hint));
    m_saveLabel->setText(texts.text(ExclusionText::SaveCommand));
    m_cancelLabel->setText(texts.text(ExclusionText::CancelCommand));
    m_save->setText(m_saveLabel->text());
    m_cancel->setText(m_cancelLabel->text());
}

void ExcludeDialog::saveAndExit()
{
    const ExclusionTexts &texts = m_state.exclusionTexts;
    const Exclusions::Parsed parsed = Exclusions::parse(m_box->text());
    if (parsed.problem != Exclusions::Problem::None) {
        const ExclusionText row =
            parsed.problem == Exclusions::Problem::OutOfLimits ? ExclusionText::OutOfLimits : ExclusionText::Unreadable;
        showMessage(this, texts.text(row, parsed.piece));
        m_box->setFocus();
        return;
    }
    const Exclusions list(parsed.runs);
    // A list the current conditions cannot be drawn with is refused here, as
    // the conditions dialog refuses conditions the draw would refuse; a
    // refusal the range alone earns is for the conditions dialog to tell.
    const Feasibility feasibility = checkFeasibility(m_conditions, NumberPool(m_range, list));
    if (isOwedToLeftOut(feasibility)) {
        showMessage(this, refusalText(feasibility, m_state.ErrorText, texts));
        m_box->setFocus();
        return;
    }
    const QString failure = ExclusionFile::write(list);
    if (!failure.isEmpty()) {
        showMessage(this, texts.text(ExclusionText::NotSaved,
                                     QStringLiteral("%1 (%2)").arg(failure, QDir::toNativeSeparators(ExclusionFile::path()))));
        return;
    }
    m_box->setText(list.text());
    accept();
}

void ExcludeDialog::restoreNormalColours()
{
    m_saveFace->setFillColor(Colors::kNavy);
    m_cancelFace->setFillColor(Colors::kMaroon);
}

bool ExcludeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == this || watched == m_frame) && event->type() == QEvent::MouseMove)
        restoreNormalColours();
    return QDialog::eventFilter(watched, event);
}
