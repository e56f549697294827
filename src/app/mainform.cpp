#include "app/mainform.h"

#include "about/aboutwindow.h"
#include "about/site.h"
#include "about/version.h"
#include "app/commandbutton.h"
#include "app/commandlabel.h"
#include "app/fonts.h"
#include "app/hoverlabel.h"
#include "app/labelbutton.h"
#include "app/linewidget.h"
#include "app/messagebox.h"
#include "app/newspanel.h"
#include "app/programicon.h"
#include "app/screenplace.h"
#include "app/shellopen.h"
#include "app/shapewidget.h"
#include "app/twips.h"
#include "app/widgetcolors.h"
#include "i18n/languagefile.h"
#include "i18n/languagetable.h"
#include "settings/conditionsdialog.h"
#include "settings/conditionsframe.h"
#include "settings/settingsfile.h"
#include "settings/textvalue.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

namespace {

const QColor kWindowGrey(224, 224, 224);
const QColor kDarkBlue(0, 0, 128);
const QColor kNavy(0, 0, 64);
const QColor kDarkRed(128, 0, 0);
const QColor kLightBlue(128, 128, 255);
const QColor kLightRed(255, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBrightGreen(0, 192, 0);
const QColor kBallGreen(192, 255, 192);

constexpr int kBallWidthTwips = 1335;
constexpr int kBallStepTwips = 5;

// The faces' normal fills, left to right.
const QColor kFaceFills[4] = {kDarkBlue, kDarkBlue, kDarkBlue, kDarkRed};

// A colour stored as 0x00BBGGRR.
QColor fromBgr(double stored)
{
    const auto value = static_cast<quint32>(stored);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

MainForm::MainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Drawlark "));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
    buildLayout();
    buildMenus();
    buildKeyboard();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *MainForm::addCommand(const char *name, const char *caption, QRect rect)
{
    auto *button = new CommandButton(QString::fromLatin1(caption), rect, m_canvas);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void MainForm::buildLayout()
{
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("client"));
    m_canvas->setFixedSize(twips(10035), twips(7905));
    setBackgroundColor(m_canvas, kWindowGrey);
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    setCentralWidget(m_canvas);

    // Widgets are created back to front: a label lies in front of the shape
    // at its place, and the number labels in front of the empty link label.
    auto *border = new ShapeWidget(ShapeWidget::Kind::Rectangle, m_canvas);
    border->setObjectName(QStringLiteral("Shape1"));
    border->setGeometryTwips(120, 120, 9855, 7695);
    border->setBorder(kGreen, 4);

    struct LineSpec { int index, x1, x2, y; };
    for (const LineSpec &l : {LineSpec{0, 120, 9960, 4800}, LineSpec{1, 240, 9720, 3000},
                              LineSpec{2, 240, 9960, 960}, LineSpec{3, 240, 9720, 6480}}) {
        auto *line = new LineWidget(kBrightGreen, 3, m_canvas);
        line->setObjectName(QStringLiteral("Line1(%1)").arg(l.index));
        line->setLineTwips(l.x1, l.x2, l.y);
    }

    const auto placeLabel = [](HoverLabel *label, const QString &name, QRect rect, const QFont &font,
                               const QColor &color, Qt::Alignment alignment) {
        label->setObjectName(name);
        label->setGeometry(rect);
        label->setFont(font);
        label->setAlignment(alignment);
        setTextColor(label, color);
        return label;
    };
    const auto makeLabel = [this, &placeLabel](const QString &name, QRect rect, const QFont &font, const QColor &color,
                                               Qt::Alignment alignment) {
        return placeLabel(new HoverLabel(m_canvas), name, rect, font, color, alignment);
    };
    const QString arial = QStringLiteral("Arial");

    m_links[1] = makeLabel(QStringLiteral("Label3(1)"), twipsRect(240, 3840, 3015, 495),
                           Fonts::font(arial, 9.75, Fonts::Italic), kDarkBlue, Qt::AlignRight | Qt::AlignTop);

    // The balls, then the number labels over them.
    constexpr int ballLefts[7] = {360, 1680, 3000, 4320, 5640, 6960, 8520};
    for (int i = 0; i < 14; ++i) {
        auto *ball = new ShapeWidget(ShapeWidget::Kind::RoundedRectangle, m_canvas);
        ball->setObjectName(QStringLiteral("Shape2(%1)").arg(i));
        ball->setGeometryTwips(ballLefts[i % 7], i < 7 ? 1320 : 3360, 1215, kBallWidthTwips);
        ball->setFillColor(Qt::white);
        ball->setBorder(kDarkBlue, 2);
        m_balls[i] = ball;
    }
    struct NumberLabel { int index; QRect rect; bool jolly; };
    const NumberLabel numbers[] = {
        {0, twipsRect(360, 1440, 1215, 855), false},   {1, twipsRect(1770, 1440, 1095, 1095), false},
        {2, twipsRect(3090, 1440, 1095, 975), false},  {3, twipsRect(4410, 1440, 1095, 975), false},
        {4, twipsRect(5730, 1440, 1095, 975), false},  {5, twipsRect(7020, 1440, 1095, 975), false},
        {8, twipsRect(8490, 1440, 1215, 975), true},   {9, twipsRect(360, 3480, 1215, 855), false},
        {10, twipsRect(1680, 3480, 1215, 855), false}, {11, twipsRect(3000, 3480, 1215, 855), false},
        {12, twipsRect(4320, 3480, 1215, 855), false}, {13, twipsRect(5640, 3480, 1215, 855), false},
        {14, twipsRect(6960, 3480, 1215, 855), false}, {15, twipsRect(8520, 3480, 1215, 975), true},
    };
    const QFont numberFont = Fonts::font(arial, 45, Fonts::Bold);
    for (const NumberLabel &n : numbers) {
        m_label1[n.index] = makeLabel(QStringLiteral("Label1(%1)").arg(n.index), n.rect, numberFont,
                                      n.jolly ? kRed : Qt::black, Qt::AlignHCenter | Qt::AlignTop);
        m_label1[n.index]->setText(QStringLiteral("00"));
    }

    m_newsPanel = new NewsPanel(m_canvas);
    m_newsPanel->setObjectName(QStringLiteral("wb1"));
    m_newsPanel->setGeometry(twipsRect(120, 4920, 9735, 1455));
    m_newsPanel->setAttribute(Qt::WA_NoMousePropagation);
    m_newsPanel->hide(); // until start-up shows it

    // The four commands: a face with a label over it; the label runs the
    // command of a push button that lies below the visible area.
    struct Face { const char *shape; const char *label; int left, faceWidth, labelWidth; };
    const Face faces[4] = {
        {"Shape5", "Label4", 360, 1935, 1935},
        {"Shape6", "Label5", 2640, 1935, 2055},
        {"Shape7", "Label6", 5880, 1695, 1695},
        {"Shape8", "Label7", 7920, 1695, 1695},
    };
    for (int i = 0; i < 4; ++i) {
        const LabelButton button =
            addLabelButton(m_canvas, faces[i].shape, faces[i].label, QRect(faces[i].left, 6600, faces[i].faceWidth, 1095),
                           faces[i].labelWidth, kFaceFills[i], i == 3 ? kLightRed : kLightBlue,
                           i == 0 ? QColor(Qt::black) : m_canvas->palette().color(QPalette::WindowText));
        m_faces[i] = button.face;
        m_faceLabels[i] = button.label;
    }

    m_label1[6] = makeLabel(QStringLiteral("Label1(6)"), twipsRect(360, 240, 7095, 855),
                            Fonts::font(QStringLiteral("Arial Black"), 30, Fonts::Bold | Fonts::Italic), kNavy,
                            Qt::AlignLeft | Qt::AlignTop);
    m_label1[6]->setText(QStringLiteral("Drawlark"));

    m_links[0] = placeLabel(new CommandLabel(CommandLabel::Kind::Link, m_canvas), QStringLiteral("Label3(0)"),
                            twipsRect(7560, 360, 2175, 495),
                            Fonts::font(QStringLiteral("Comic Sans MS"), 12, Fonts::Underline), kDarkBlue,
                            Qt::AlignHCenter | Qt::AlignTop);
    m_links[0]->setText(QUrl(Site::home()).host());
    for (HoverLabel *link : m_links) {
        connect(link, &HoverLabel::mouseMoved, this, [this] { setTextColor(m_links[0], kRed); });
        connect(link, &HoverLabel::clicked, this, [this] { openLink(this, Site::home()); });
    }

    // The push buttons that carry the commands, out of sight.
    QPushButton *newSerieButton = addCommand("Command2", "New Serie", twipsRect(360, 8280, 2175, 1215));
    QPushButton *conditionsButton = addCommand("Command3", "Conditions", twipsRect(2640, 8280, 2175, 1215));
    QPushButton *printButton = addCommand("Command6", "Print", twipsRect(4680, 8280, 2175, 1215));
    QPushButton *exitButton = addCommand("Command1", "Exit", twipsRect(7560, 8160, 2175, 1215));
    connect(newSerieButton, &QPushButton::clicked, this, &MainForm::newSerie);
    connect(m_faceLabels[0], &CommandLabel::clicked, this, &MainForm::newSerie);
    connect(conditionsButton, &QPushButton::clicked, this, &MainForm::conditionsCommand);
    connect(m_faceLabels[1], &CommandLabel::clicked, this, &MainForm::conditionsCommand);
    connect(printButton, &QPushButton::clicked, this, &MainForm::Print);
    connect(m_faceLabels[2], &CommandLabel::clicked, this, &MainForm::Print);
    connect(exitButton, &QPushButton::clicked, this, &MainForm::exitProgram);
    connect(m_faceLabels[3], &CommandLabel::clicked, this, &MainForm::exitProgram);

    // The hidden panel that holds the current conditions.
    m_panel = new ConditionsFrame(m_canvas);
    m_panel->setGeometry(twipsRect(720, 8160, 8895, 3735));
    connect(m_panel->exitButton(), &QPushButton::clicked, m_panel, &QWidget::hide);
    connect(m_panel->saveButton(), &QPushButton::clicked, this, &MainForm::SaveConditions);

    m_label1[7] = m_panel->findChild<HoverLabel *>(QStringLiteral("Label1(7)"));
}

void MainForm::buildMenus()
{
    QMenu *info = menuBar()->addMenu(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("abo"));
    QAction *about = info->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("ab"));
    connect(about, &QAction::triggered, this, &MainForm::showAbout);

    QMenu *options = menuBar()->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("op"));
    m_languageMenu = options->addMenu(QStringLiteral("Change Language"));
    m_languageMenu->setObjectName(QStringLiteral("Cha"));
    for (int i = 0; i < 9; ++i) {
        QAction *entry = m_languageMenu->addAction(QStringLiteral("...."));
        entry->setObjectName(QStringLiteral("ln1(%1)").arg(i));
        entry->setCheckable(true);
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, i] { SelectLanguage(i); });
        m_languageEntries[i] = entry;
    }
}

void MainForm::buildKeyboard()
{
    // Tab runs from the site link at the top through the four commands, left
    // to right, and then into the news strip.
    QWidget *const order[] = {m_links[0], m_faceLabels[0], m_faceLabels[1], m_faceLabels[2], m_faceLabels[3],
                              m_newsPanel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // Each key runs what a click on its command's face runs.
    const QKeySequence keys[4] = {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_K),
                                  QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_Q)};
    for (int i = 0; i < 4; ++i)
        m_faceLabels[i]->setShortcut(keys[i]);
}

void MainForm::startUp()
{
    adjustSize();
    placeOnScreen(this);
    // New series is where the keyboard starts.
    m_faceLabels[0]->setFocus();
    {
        AboutWindow splash(m_state, this);
        splash.exec();
    }
    setWindowTitle(windowTitle() + programVersion());
    BallReset();
    FillLanguageMenu();
    m_panel->applyBoxVisibility(2);
    m_panel->hide();
    Low = textInt16(m_panel->textBox(5)->text()).value_or(Low);
    High = textInt16(m_panel->textBox(4)->text()).value_or(High);
    BallColours = makeBallColours();
    LoadConditions();
    ApplyLanguage();

    // The news panel, silent; a request that fails outright hides it.
    m_newsPanel->show();
    m_newsPanel->setSilent(true);
    if (!m_newsPanel->Navigate(Site::newsPage()))
        m_newsPanel->hide();
}

void MainForm::showAbout()
{
    if (m_drawing || m_closing)
        return;
    AboutWindow about(m_state, this);
    about.exec();
}

void MainForm::Print()
{
    // The image of the client area as it is now, scaled to fit one page;
    // without the focus outline of the command that asked for it.
    QWidget *const focused = focusWidget();
    if (focused)
        focused->clearFocus();
    const QPixmap image = m_canvas->grab();
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        showMessage(this, QStringLiteral("Printing failed: no default printer is set up."));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Drawlark"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(this, QStringLiteral("Printing failed: the printer %1 cannot be used.").arg(info.printerName()));
        return;
    }
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    if (!painter.end())
        showMessage(this, QStringLiteral("Printing failed: the printer %1 did not take the page.").arg(info.printerName()));
}

ConditionSet MainForm::conditions() const
{
    return m_panel->conditions();
}

void MainForm::applyConditions(const ConditionSet &conditions)
{
    m_panel->setConditions(conditions);
    applyExtractCount(conditions.ExtractCount);
    updateRange(conditions);
}

void MainForm::updateRange(const ConditionSet &conditions)
{
    // A bound that does not fit 16 bits keeps its previous value, and one in
    // the low bound keeps both.
    const auto low = textInt16(conditions.LowBound);
    if (!low)
        return;
    Low = *low;
    if (const auto high = textInt16(conditions.HighBound))
        High = *high;
}

void MainForm::LoadConditions()
{
    const QStringList lines = SettingsFile::readLines(SettingsFile::path());
    ConditionSet set = conditions();
    QString languagePath = m_state.LanguagePath;
    SettingsFile::applyLines(lines, set, languagePath);
    m_panel->setConditions(set);
    if (lines.size() < 11)
        return;
    applyExtractCount(set.ExtractCount);
    if (lines.size() < SettingsFile::kLines)
        return;
    m_state.LanguagePath = languagePath;
    markLanguage();
    updateRange(set);
}

namespace {

// The name of a language entry; entries without a language read "....".
QString entryName(const QAction *entry)
{
    return entry->data().isValid() ? entry->data().toString() : QStringLiteral("....");
}

} // namespace

void MainForm::markLanguage()
{
    // Only ever checks: the entry of the stored path, letter case included.
    for (QAction *entry : m_languageEntries) {
        if (languagePathOf(entryName(entry)) == m_state.LanguagePath)
            entry->setChecked(true);
    }
}

void MainForm::FillLanguageMenu()
{
    const QStringList names = languageNames();
    m_languageMenu->menuAction()->setEnabled(!names.isEmpty());
    for (int i = 0; i < names.size(); ++i) {
        QAction *entry = m_languageEntries[i];
        entry->setData(names[i]);
        entry->setText(QString(names[i]).replace(u'&', QStringLiteral("&&")));
        entry->setVisible(true);
    }
}

void MainForm::SelectLanguage(int index)
{
    if (m_drawing || m_closing) {
        // Choosing a checkable entry has already toggled its mark: undo that.
        m_languageEntries[index]->setChecked(!m_languageEntries[index]->isChecked());
        return;
    }
    for (QAction *entry : m_languageEntries)
        entry->setChecked(false);
    m_languageEntries[index]->setChecked(true);
    m_state.LanguagePath = languagePathOf(entryName(m_languageEntries[index]));
    ApplyLanguage();
    SaveConditions();
}

void MainForm::ApplyLanguage()
{
    static constexpr LanguageRow rows[] = {
        {"Command1", "Label7"}, {"Command6", "Label6"}, {"Command3", "Label5"}, {"Command2", "Label4"},
        {"op"}, {"Cha"}, {"abo"}, {"ab"},
    };
    applyLanguageTable(this, ReadLanguageFile(m_state.LanguagePath).main, rows, int(std::size(rows)));
}

bool MainForm::SaveConditions()
{
    const QString failure = SettingsFile::write(SettingsFile::path(), conditions(), m_state.LanguagePath);
    if (failure.isEmpty())
        return true;
    showMessage(this, SettingsFile::failureMessage(m_state.ErrorText.message(Message::SaveFailed),
                                                   SettingsFile::path(), failure));
    return false;
}

void MainForm::conditionsCommand()
{
    if (m_drawing || m_closing)
        return;
    BallReset();
    {
        ConditionsDialog dialog(m_state, this);
        dialog.exec();
    }
    LoadConditions();
    newSerie();
}

void MainForm::applyExtractCount(const QString &extractCount)
{
    const double count = TextValue(extractCount);
    for (int i = 0; i < 6; ++i) {
        const bool shown = !(i > count - 1);
        m_label1[i]->setVisible(shown);
        m_balls[i]->setVisible(shown);
        m_label1[i + 9]->setVisible(shown);
        m_balls[i + 7]->setVisible(shown);
    }
}

void MainForm::newSerie()
{
    if (m_drawing || m_closing)
        return;
    BallReset();
    const Feasibility feasibility = checkFeasibility(conditions(), range(), m_maxExpectedAttempts);
    if (feasibility != Feasibility::Feasible) {
        showMessage(this, m_state.ErrorText.message(refusalMessage(feasibility)));
        return;
    }
    m_drawing = true;
    emit drawStarted();
    GenerateSeries();
    m_drawing = false;
    emit drawFinished();
}

void MainForm::exitProgram()
{
    close();
}

void MainForm::closeEvent(QCloseEvent *event)
{
    // A draw being shown notices this after its current label and stops; the
    // program ends once it has unwound.
    m_closing = true;
    event->accept();
}

void MainForm::GrowBall(ShapeWidget *ball)
{
    for (int width = kBallStepTwips; width <= kBallWidthTwips; width += kBallStepTwips)
        ball->setWidthTwips(width);
}

void MainForm::BallReset()
{
    for (ShapeWidget *ball : m_balls) {
        GrowBall(ball);
        ball->setFillColor(kBallGreen);
    }
    for (int k = 0; k < 6; ++k) {
        m_label1[k]->clear();
        m_label1[k + 9]->clear();
    }
    m_label1[8]->clear();
    m_label1[15]->clear();
}

void MainForm::GenerateSeries()
{
    ConditionSet set = conditions();
    const ModeTest test(set);
    m_attempts = 0;
    for (;;) {
        ++m_attempts;
        if (set.mode == Mode::ByName && !set.NameWord.isEmpty()) {
            set.NameWord = set.NameWord.toUpper();
            m_panel->textBox(3)->setText(set.NameWord);
            NameSeed = nameSeed(set.NameWord);
            m_generator.seed(NameSeed);
        } else {
            m_generator.seedFromClock();
        }
        drawTwoSeries(DrawnNumbers, range(), m_generator);
        showSeventhBalls(set);

        const std::optional<Verdict> verdict = ShowSeries(test);
        if (!verdict)
            return;
        if (*verdict == Verdict::Rejected)
            continue;
        if (*verdict == Verdict::Accepted)
            animateBalls();
        return;
    }
}

void MainForm::showSeventhBalls(const ConditionSet &set)
{
    constexpr struct { int label, ball, slot; } jollies[2] = {{8, 6, 6}, {15, 13, 13}};
    for (const auto &jolly : jollies) {
        if (set.ShowJolly()) {
            m_label1[jolly.label]->setText(QString::number(DrawnNumbers[jolly.slot]));
            m_balls[jolly.ball]->setFillColor(Qt::white);
        } else {
            m_label1[jolly.label]->clear();
            m_balls[jolly.ball]->setFillColor(fromBgr(BallColours[drawColourIndex(m_generator)]));
        }
    }
}

std::optional<Verdict> MainForm::ShowSeries(const ModeTest &test)
{
    OrderedSeries series[2];
    for (int s = 0; s < 2; ++s) {
        series[s] = takeOrderedSeries(DrawnNumbers, s == 0 ? kSeriesOneFirst : kSeriesTwoFirst);
        // Right to left, largest first, each label painted before the next;
        // the user may act on the window in between.
        for (int k = 5; k >= 0; --k) {
            HoverLabel *label = m_label1[k + 9 * s];
            label->setText(QString::number(series[s][k]));
            label->repaint();
            QCoreApplication::processEvents();
            if (m_closing)
                return std::nullopt;
        }
    }
    return test(series[0], series[1]);
}

void MainForm::animateBalls()
{
    for (int a = 0; a < 6; ++a) {
        for (int width = kBallStepTwips; width <= kBallWidthTwips; width += kBallStepTwips) {
            m_balls[a]->setWidthTwips(width);
            m_balls[a + 7]->setWidthTwips(width);
        }
        m_balls[a]->setFillColor(Qt::white);
        m_balls[a + 7]->setFillColor(Qt::white);
    }
}

void MainForm::restoreNormalColours()
{
    setTextColor(m_links[0], kDarkBlue);
    for (int i = 0; i < 4; ++i)
        m_faces[i]->setFillColor(kFaceFills[i]);
}

bool MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::MouseMove)
        restoreNormalColours();
    return QMainWindow::eventFilter(watched, event);
}
