// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dialogs/conditionsframe.h"

#include "core/draw/seriesdraw.h"
#include "core/text/textlines.h"
#include "widgets/colors.h"
#include "widgets/commandbutton.h"
#include "widgets/fonts.h"
#include "widgets/hoverlabel.h"
#include "widgets/shapewidget.h"
#include "widgets/twips.h"
#include "widgets/widgetcolors.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include <algorithm>

namespace {

// What a box takes. Pasted or dropped text may hold line breaks, which the
// one-line values of the settings file cannot: breaks at either end of the
// box's text are dropped (a copied spreadsheet cell ends with one), any other
// becomes a blank. A limit, when above 0, bounds what the user types; unlike
// QLineEdit::maxLength it never cuts a longer text that a settings file put
// into the box: such a text can only get shorter.
class BoxInput : public QValidator
{
public:
    BoxInput(int limit, QLineEdit *edit) : QValidator(edit), m_limit(limit), m_length(edit->text().size())
    {
        // The box's text is already the edited one while an edit is checked,
        // so remember the length it had before.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_length = text.size(); });
    }

    State validate(QString &input, int &position) const override
    {
        qsizetype first = 0;
        qsizetype end = input.size();
        while (first < end && TextLines::isLineBreak(input[first]))
            ++first;
        while (end > first && TextLines::isLineBreak(input[end - 1]))
            --end;
        const qsizetype cursor = std::clamp<qsizetype>(position, first, end);
        position = int(TextLines::breaksToBlanks(input.mid(first, cursor - first)).size());
        input = TextLines::breaksToBlanks(input.mid(first, end - first));
        return m_limit <= 0 || input.size() <= m_limit || input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_limit;
    qsizetype m_length;
};

HoverLabel *addLabel(QWidget *parent, const QString &name, const QString &text, TwipsRect rect, const QFont &font)
{
    HoverLabel *label =
        placeLabel(new HoverLabel(parent), name, rect.toPixels(), font, Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
    label->setText(text);
    return label;
}

QRadioButton *addOption(QWidget *parent, const QString &name, const QString &text, TwipsRect rect)
{
    auto *option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->setGeometry(rect.toPixels());
    option->setFont(Fonts::font(QStringLiteral("Arial"), 9));
    setTextColor(option, Qt::black);
    return option;
}

// Selects one option of an exclusive group, or none at all, which an
// exclusive group refuses to do on its own.
void selectOption(QButtonGroup *group, QRadioButton *const *options, int count, int selected)
{
    group->setExclusive(false);
    for (int i = 0; i < count; ++i)
        options[i]->setChecked(i == selected);
    group->setExclusive(true);
}

// The options of one choice. An explicit group, because the automatic one of
// radio buttons would take the options of the inner frame Frame2 into the
// group of the outer frame's options.
QButtonGroup *makeGroup(QObject *parent, QRadioButton *const *options, int count)
{
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < count; ++i)
        group->addButton(options[i], i);
    return group;
}

int selectedOption(QRadioButton *const *options, int count)
{
    for (int i = 0; i < count; ++i) {
        if (options[i]->isChecked())
            return i;
    }
    return -1;
}

// Option1(0..4) in the order of their indexes.
constexpr Mode kModes[5] = {Mode::MustContain, Mode::ByName, Mode::NoConditions, Mode::OnlyEven, Mode::OnlyOdd};

} // namespace

ConditionsFrame::ConditionsFrame(QWidget *parent) : QGroupBox(QStringLiteral("Conditions"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setFont(Fonts::font(QStringLiteral("Arial"), 12, Fonts::Bold | Fonts::Italic));
    setTextColor(this, Colors::kRed);
    setBackgroundColor(this, Colors::kLightGrey);

    const QString arial = QStringLiteral("Arial");
    const QFont captionFont = Fonts::font(arial, 9);

    // Mode options, with their captions beside them.
    const TwipsRect modeRects[5] = {{240, 1320, 255, 255}, {240, 1800, 255, 255}, {240, 2520, 255, 255},
                                    {240, 360, 255, 255}, {240, 840, 255, 255}};
    for (int i = 0; i < 5; ++i) {
        m_modes[i] = addOption(this, QStringLiteral("Option1(%1)").arg(i), QString(), modeRects[i]);
        setBackgroundColor(m_modes[i], Colors::kLightGrey);
        connect(m_modes[i], &QRadioButton::clicked, this, [this, i] { applyBoxVisibility(i); });
    }
    m_modes[2]->setChecked(true);

    struct Caption { int index; const char *text; TwipsRect rect; };
    const Caption captions[] = {
        {0, "The series must contain s  number / s", {720, 1320, 3375, 375}},
        {1, "Prepare a series by the name / word", {720, 1800, 4935, 255}},
        {2, "No conditions, random numbers.", {840, 2520, 2895, 375}},
        {3, "Numbers between    ", {600, 3000, 2775, 375}},
        {4, "Only EVEN numbers", {720, 360, 3015, 375}},
        {5, "Only ODD numbers", {720, 840, 3015, 375}},
    };
    for (const Caption &c : captions) {
        m_captions[c.index] = addLabel(this, QStringLiteral("Label2(%1)").arg(c.index), QString::fromLatin1(c.text),
                                       c.rect, captionFont);
    }
    m_captions[6] = addLabel(this, QStringLiteral("Label2(6)"), QStringLiteral("/  "), {3600, 2880, 135, 375},
                             Fonts::font(arial, 18, Fonts::Bold));
    m_captions[7] = addLabel(this, QStringLiteral("Label2(7)"), QStringLiteral("numbers to be extracted (1 /6)"),
                             {480, 3720, 3255, 375}, Fonts::font(arial, 9.75, Fonts::Bold));
    auto *title = addLabel(this, QStringLiteral("Label1(7)"), QStringLiteral("Drawlark"),
                           {5400, 2400, 3375, 495}, Fonts::font(arial, 20.25, Fonts::Bold | Fonts::Italic));
    title->setAlignment(Qt::AlignCenter);
    setTextColor(title, Colors::kNavy);

    // Text1..Text6: the two required numbers, the name, the range and the
    // count of shown slots.
    struct Box { TwipsRect rect; int limit; double points; const char *text; };
    const Box boxes[6] = {
        {{4080, 1200, 495, 375}, 2, 9.75, ""},
        {{4680, 1200, 495, 375}, 2, 9.75, ""},
        {{720, 2040, 4815, 315}, 0, 9, ""},
        {{3840, 2880, 495, 375}, 2, 9.75, "49"},
        {{3000, 2880, 495, 375}, 2, 9.75, "1"},
        {{3840, 3600, 495, 375}, 2, 9.75, "49"},
    };
    for (int i = 0; i < 6; ++i) {
        auto *box = new QLineEdit(QString::fromLatin1(boxes[i].text), this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setGeometry(boxes[i].rect.toPixels());
        box->setAlignment(Qt::AlignCenter);
        box->setFont(Fonts::font(arial, boxes[i].points, Fonts::Bold));
        box->setValidator(new BoxInput(boxes[i].limit, box));
        m_texts[i] = box;
    }

    // Frame2 "Extras": the look of the seventh ball.
    auto *extras = new QGroupBox(QStringLiteral("Extras"), this);
    extras->setObjectName(QStringLiteral("Frame2"));
    extras->setGeometry(TwipsRect{6240, 240, 2535, 2175}.toPixels());
    extras->setFont(Fonts::font(arial, 9, Fonts::Bold | Fonts::Italic));
    m_balls[0] = addOption(extras, QStringLiteral("Option2(0)"), QStringLiteral("Show Jolly Number"),
                           {240, 240, 2055, 255});
    m_balls[1] = addOption(extras, QStringLiteral("Option2(1)"), QStringLiteral("Show random color"),
                           {240, 1320, 2055, 375});
    m_balls[0]->setChecked(true);
    m_modeGroup = makeGroup(this, m_modes, 5);
    m_ballGroup = makeGroup(this, m_balls, 2);
    auto *sample = new ShapeWidget(ShapeWidget::Kind::Rectangle, extras);
    sample->setObjectName(QStringLiteral("Shape4"));
    sample->setGeometryTwips({840, 600, 855, 615});
    sample->setFillColor(Colors::kLightGreen);
    sample->setBorder(Qt::black, 2);
    // The colours a seventh ball may take, as the draw stores them.
    const ColourTable ballColours = makeBallColours();
    for (int i = 0; i < 6; ++i) {
        auto *swatch = new ShapeWidget(ShapeWidget::Kind::Rectangle, extras);
        swatch->setObjectName(QStringLiteral("Shape3(%1)").arg(i));
        swatch->setGeometryTwips({240 + 360 * i, 1800, 255, 255});
        swatch->setFillColor(Colors::fromBgr(quint32(ballColours[i + 1])));
    }

    // The push buttons behind the label buttons lie below the visible area.
    const QFont buttonFont = Fonts::font(arial, 9, Fonts::Bold | Fonts::Italic);
    m_save = new CommandButton(QStringLiteral("Save and Exit"), TwipsRect{600, 5160, 4215, 615}.toPixels(), this);
    m_save->setObjectName(QStringLiteral("Command5"));
    m_save->setFont(buttonFont);
    m_exit = new CommandButton(QStringLiteral("Exit"), TwipsRect{6120, 5160, 1935, 615}.toPixels(), this);
    m_exit->setObjectName(QStringLiteral("Command4"));
    m_exit->setFont(buttonFont);

    nameControls(SpokenTexts());

    // Only the frame's own background restores the button colours of the
    // window that shows it; moving over a control changes nothing.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setAttribute(Qt::WA_NoMousePropagation, !control->testAttribute(Qt::WA_TransparentForMouseEvents));
}

ConditionSet ConditionsFrame::conditions() const
{
    ConditionSet set;
    const int mode = selectedOption(m_modes, 5);
    set.mode = mode < 0 ? Mode::None : kModes[mode];
    set.RequiredNumber1 = m_texts[0]->text();
    set.RequiredNumber2 = m_texts[1]->text();
    set.NameWord = m_texts[2]->text();
    set.HighBound = m_texts[3]->text();
    set.LowBound = m_texts[4]->text();
    set.ExtractCount = m_texts[5]->text();
    const int ball = selectedOption(m_balls, 2);
    set.seventhBall = ball < 0 ? SeventhBall::None : ball == 0 ? SeventhBall::ShowJolly : SeventhBall::ShowRandomColor;
    return set;
}

void ConditionsFrame::setConditions(const ConditionSet &set)
{
    const auto modeIt = std::find(std::begin(kModes), std::end(kModes), set.mode);
    selectOption(m_modeGroup, m_modes, 5, modeIt == std::end(kModes) ? -1 : int(modeIt - std::begin(kModes)));
    m_texts[0]->setText(set.RequiredNumber1);
    m_texts[1]->setText(set.RequiredNumber2);
    m_texts[2]->setText(set.NameWord);
    m_texts[3]->setText(set.HighBound);
    m_texts[4]->setText(set.LowBound);
    m_texts[5]->setText(set.ExtractCount);
    selectOption(m_ballGroup, m_balls, 2, set.seventhBall == SeventhBall::ShowJolly ? 0
                                 : set.seventhBall == SeventhBall::ShowRandomColor ? 1 : -1);
}

void ConditionsFrame::nameControls(const SpokenTexts &spoken)
{
    // Without a name of their own, Qt would name them all after the frame.
    const auto caption = [this](int index) { return m_captions[index]->text().simplified(); };
    const auto which = [](const QString &shared, const QString &box) { return shared + QStringLiteral(", ") + box; };
    // Option1(0..4) and the captions beside them.
    constexpr int modeCaptions[5] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i)
        m_modes[i]->setAccessibleName(caption(modeCaptions[i]));
    m_texts[0]->setAccessibleName(which(caption(0), spoken.text(Spoken::FirstNumber)));
    m_texts[1]->setAccessibleName(which(caption(0), spoken.text(Spoken::SecondNumber)));
    m_texts[2]->setAccessibleName(caption(1));
    m_texts[3]->setAccessibleName(which(caption(3), spoken.text(Spoken::HighestNumber)));
    m_texts[4]->setAccessibleName(which(caption(3), spoken.text(Spoken::LowestNumber)));
    m_texts[5]->setAccessibleName(caption(7));
}

void ConditionsFrame::applyBoxVisibility(int modeIndex)
{
    m_texts[0]->setVisible(modeIndex == 0);
    m_texts[1]->setVisible(modeIndex == 0);
    m_texts[2]->setVisible(modeIndex == 1);
}
