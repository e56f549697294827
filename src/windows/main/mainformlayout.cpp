// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window is built: its controls and where they lie, its menus
// and its keyboard order and keys. What the controls do is in mainform.cpp.

#include "windows/main/mainform.h"

#include "core/program/site.h"
#include "widgets/commandbutton.h"
#include "widgets/commandlabel.h"
#include "widgets/fonts.h"
#include "widgets/hoverlabel.h"
#include "widgets/labelbutton.h"
#include "widgets/linewidget.h"
#include "widgets/newspanel.h"
#include "widgets/shapewidget.h"
#include "widgets/shellopen.h"
#include "widgets/twips.h"
#include "widgets/widgetcolors.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/main/mainformlook.h"

#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

using namespace MainFormLook;

QPushButton *MainForm::addCommand(const char *name, const char *caption, TwipsRect rect)
{
    auto *button = new CommandButton(QString::fromLatin1(caption), rect.toPixels(), m_canvas);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void MainForm::buildLayout()
{
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("client"));
    m_canvas->setFixedSize(Twips{10035}.toPixels(), Twips{7905}.toPixels());
    setBackgroundColor(m_canvas, Colors::kLightGrey);
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    setCentralWidget(m_canvas);

    // Widgets are created back to front: a label lies in front of the shape
    // at its place, and the number labels in front of the empty link label.
    auto *border = new ShapeWidget(ShapeWidget::Kind::Rectangle, m_canvas);
    border->setObjectName(QStringLiteral("Shape1"));
    border->setGeometryTwips({120, 120, 9855, 7695});
    border->setBorder(Colors::kGreen, 4);

    struct LineSpec { int index; Twips x1, x2, y; };
    for (const LineSpec &l : {LineSpec{0, 120, 9960, 4800}, LineSpec{1, 240, 9720, 3000},
                              LineSpec{2, 240, 9960, 960}, LineSpec{3, 240, 9720, 6480}}) {
        auto *line = new LineWidget(Colors::kBrightGreen, 3, m_canvas);
        line->setObjectName(QStringLiteral("Line1(%1)").arg(l.index));
        line->setLineTwips(l.x1, l.x2, l.y);
    }

    const auto makeLabel = [this](const QString &name, TwipsRect rect, const QFont &font, const QColor &color,
                                  Qt::Alignment alignment) {
        return placeLabel(new HoverLabel(m_canvas), name, rect.toPixels(), font, alignment, color);
    };
    const QString arial = QStringLiteral("Arial");

    m_links[1] = makeLabel(QStringLiteral("Label3(1)"), {240, 3840, 3015, 495},
                           Fonts::font(arial, 9.75, Fonts::Italic), Colors::kNavy, Qt::AlignRight | Qt::AlignTop);

    // The balls, then the number labels over them.
    constexpr int ballLefts[7] = {360, 1680, 3000, 4320, 5640, 6960, 8520};
    for (int i = 0; i < 14; ++i) {
        auto *ball = new ShapeWidget(ShapeWidget::Kind::RoundedRectangle, m_canvas);
        ball->setObjectName(QStringLiteral("Shape2(%1)").arg(i));
        ball->setGeometryTwips({ballLefts[i % 7], i < 7 ? 1320 : 3360, 1215, kBallWidth});
        ball->setFillColor(Qt::white);
        ball->setBorder(Colors::kNavy, 2);
        m_balls[i] = ball;
    }
    struct NumberLabel { int index; TwipsRect rect; bool jolly; };
    const NumberLabel numbers[] = {
        {0, {360, 1440, 1215, 855}, false},   {1, {1770, 1440, 1095, 1095}, false},
        {2, {3090, 1440, 1095, 975}, false},  {3, {4410, 1440, 1095, 975}, false},
        {4, {5730, 1440, 1095, 975}, false},  {5, {7020, 1440, 1095, 975}, false},
        {8, {8490, 1440, 1215, 975}, true},   {9, {360, 3480, 1215, 855}, false},
        {10, {1680, 3480, 1215, 855}, false}, {11, {3000, 3480, 1215, 855}, false},
        {12, {4320, 3480, 1215, 855}, false}, {13, {5640, 3480, 1215, 855}, false},
        {14, {6960, 3480, 1215, 855}, false}, {15, {8520, 3480, 1215, 975}, true},
    };
    const QFont numberFont = Fonts::font(arial, 45, Fonts::Bold);
    for (const NumberLabel &n : numbers) {
        m_label1[n.index] = makeLabel(QStringLiteral("Label1(%1)").arg(n.index), n.rect, numberFont,
                                      n.jolly ? Colors::kRed : Qt::black, Qt::AlignHCenter | Qt::AlignTop);
        m_label1[n.index]->setText(QStringLiteral("00"));
    }

    m_newsPanel = makeNewsPanel(true);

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
            addLabelButton(m_canvas, faces[i].shape, faces[i].label, {faces[i].left, 6600, faces[i].faceWidth, 1095},
                           Twips{faces[i].labelWidth}, kFaceFills[i], i == 3 ? Colors::kLightRed : Colors::kLightBlue,
                           i == 0 ? QColor(Qt::black) : m_canvas->palette().color(QPalette::WindowText));
        m_faces[i] = button.face;
        m_faceLabels[i] = button.label;
    }

    m_label1[6] = makeLabel(QStringLiteral("Label1(6)"), {360, 240, 7095, 855},
                            Fonts::font(QStringLiteral("Arial Black"), 30, Fonts::Bold | Fonts::Italic),
                            Colors::kMidnightBlue, Qt::AlignLeft | Qt::AlignTop);
    m_label1[6]->setText(QStringLiteral("Drawlark"));

    // The note that numbers are left out, in the band under the title,
    // right-aligned below the link; hidden while none are.
    m_excludeNote = makeLabel(QStringLiteral("lblExclude"), {3000, 975, 6735, 315},
                              Fonts::font(arial, 9, Fonts::Bold | Fonts::Italic), Colors::kMaroon,
                              Qt::AlignRight | Qt::AlignVCenter);
    m_excludeNote->hide();

    m_links[0] = placeLabel(new CommandLabel(CommandLabel::Kind::Link, m_canvas), QStringLiteral("Label3(0)"),
                            TwipsRect{7560, 360, 2175, 495}.toPixels(),
                            Fonts::font(QStringLiteral("Comic Sans MS"), 12, Fonts::Underline),
                            Qt::AlignHCenter | Qt::AlignTop, Colors::kNavy);
    m_links[0]->setText(QUrl(Site::home()).host());
    for (HoverLabel *link : m_links) {
        connect(link, &HoverLabel::mouseMoved, this, [this] { setTextColor(m_links[0], Colors::kRed); });
        connect(link, &HoverLabel::clicked, this, [this] { openLink(this, Site::home()); });
    }

    // The push buttons that carry the commands, out of sight.
    QPushButton *newSerieButton = addCommand("Command2", "New Serie", TwipsRect{360, 8280, 2175, 1215});
    QPushButton *conditionsButton = addCommand("Command3", "Conditions", TwipsRect{2640, 8280, 2175, 1215});
    QPushButton *printButton = addCommand("Command6", "Print", TwipsRect{4680, 8280, 2175, 1215});
    QPushButton *exitButton = addCommand("Command1", "Exit", TwipsRect{7560, 8160, 2175, 1215});
    connect(newSerieButton, &QPushButton::clicked, this, &MainForm::newSerie);
    connect(m_faceLabels[0], &CommandLabel::clicked, this, &MainForm::newSerie);
    connect(conditionsButton, &QPushButton::clicked, this, &MainForm::conditionsCommand);
    connect(m_faceLabels[1], &CommandLabel::clicked, this, &MainForm::conditionsCommand);
    connect(printButton, &QPushButton::clicked, this, &MainForm::print);
    connect(m_faceLabels[2], &CommandLabel::clicked, this, &MainForm::print);
    connect(exitButton, &QPushButton::clicked, this, &MainForm::exitProgram);
    connect(m_faceLabels[3], &CommandLabel::clicked, this, &MainForm::exitProgram);

    // The hidden panel that holds the current conditions.
    m_panel = new ConditionsFrame(m_canvas);
    m_panel->setGeometry(TwipsRect{720, 8160, 8895, 3735}.toPixels());
    connect(m_panel->exitButton(), &QPushButton::clicked, m_panel, &QWidget::hide);
    connect(m_panel->saveButton(), &QPushButton::clicked, this, &MainForm::SaveConditions);

    m_label1[7] = m_panel->findChild<HoverLabel *>(QStringLiteral("Label1(7)"));
}

void MainForm::buildMenus()
{
    // The built-in captions until a language file gives its own, each with
    // its access key (the letter after "&").
    QMenu *info = menuBar()->addMenu(QStringLiteral("&Info"));
    info->setObjectName(QStringLiteral("abo"));
    QAction *about = info->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("ab"));
    connect(about, &QAction::triggered, this, &MainForm::aboutCommand);

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("op"));
    m_languageMenu = options->addMenu(QStringLiteral("Change &Language"));
    m_languageMenu->setObjectName(QStringLiteral("Cha"));
    for (int i = 0; i < 9; ++i) {
        QAction *entry = m_languageMenu->addAction(QStringLiteral("...."));
        entry->setObjectName(QStringLiteral("ln1(%1)").arg(i));
        entry->setCheckable(true);
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, i] { selectLanguage(i); });
        m_languageEntries[i] = entry;
    }
    buildGameMenu(options);

    // History, Copy and Save picture follow the language and game menus.
    struct Entry { const char *name, *caption; QKeyCombination key; void (MainForm::*command)(); };
    const Entry entries[3] = {
        {"mnuHistory", "History", Qt::CTRL | Qt::Key_H, &MainForm::historyRequested},
        {"mnuCopy", "Copy", Qt::CTRL | Qt::Key_C, &MainForm::copySeries},
        {"mnuSave", "Save picture...", Qt::CTRL | Qt::Key_S, &MainForm::savePictureCommand},
    };
    for (int i = 0; i < 3; ++i) {
        QAction *entry = options->addAction(QString::fromLatin1(entries[i].caption));
        entry->setObjectName(QString::fromLatin1(entries[i].name));
        entry->setShortcut(QKeySequence(entries[i].key));
        connect(entry, &QAction::triggered, this, entries[i].command);
        m_historyEntries[i] = entry;
    }

    // The news switch, on its own.
    options->addSeparator();
    m_newsEntry = options->addAction(QStringLiteral("News"));
    m_newsEntry->setObjectName(QStringLiteral("mnuNews"));
    m_newsEntry->setCheckable(true);
    m_newsEntry->setChecked(true);
    connect(m_newsEntry, &QAction::triggered, this, &MainForm::switchNews);

    options->addSeparator();
    m_excludeEntry = options->addAction(QStringLiteral("Numbers to leave out..."));
    m_excludeEntry->setObjectName(QStringLiteral("mnuExclude"));
    connect(m_excludeEntry, &QAction::triggered, this, &MainForm::excludeCommand);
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

    // F10 opens the menu bar's first menu with its first entry lit, as
    // desktop programs do; the menu's own Escape closes it again. Alt and a
    // title's underlined letter open that menu (the menu bar's own keys).
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("keyMenuBar"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        const QList<QAction *> titles = menuBar()->actions();
        if (titles.isEmpty() || !titles.first()->menu())
            return;
        menuBar()->setActiveAction(titles.first());
        QMenu *menu = titles.first()->menu();
        for (QAction *entry : menu->actions()) {
            if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
                menu->setActiveAction(entry);
                break;
            }
        }
    });
}
