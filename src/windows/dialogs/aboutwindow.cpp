// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dialogs/aboutwindow.h"

#include "core/files/languagefile.h"
#include "core/program/credits.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "core/program/spokentexts.h"
#include "core/program/version.h"
#include "widgets/colors.h"
#include "widgets/commandlabel.h"
#include "widgets/fonts.h"
#include "widgets/hoverlabel.h"
#include "widgets/newspanel.h"
#include "widgets/picturelabel.h"
#include "widgets/picturelink.h"
#include "widgets/screenplace.h"
#include "widgets/shapewidget.h"
#include "widgets/shellopen.h"
#include "widgets/twips.h"
#include "widgets/widgetcolors.h"
#include "windows/common/languagetable.h"
#include "windows/dialogs/pictures.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

HoverLabel *addLabel(QWidget *parent, const char *name, TwipsRect rect, const QFont &font, Qt::Alignment alignment,
                     const QColor &color = Qt::black)
{
    HoverLabel *label =
        placeLabel(new HoverLabel(parent), QString::fromLatin1(name), rect.toPixels(), font, alignment, color);
    label->setWordWrap(true);
    return label;
}

CommandLabel *addLink(QWidget *parent, const char *name, TwipsRect rect, const QFont &font)
{
    auto *link = new CommandLabel(CommandLabel::Kind::Link, parent);
    placeLabel(link, QString::fromLatin1(name), rect.toPixels(), font, Qt::AlignCenter, Colors::kNavy);
    link->setWordWrap(true);
    return link;
}

HoverLabel *addPicture(QWidget *parent, const char *name, TwipsRect rect, Pictures::Picture picture)
{
    auto *image = new PictureLabel(std::move(picture), rect.toPixels(), parent);
    image->setObjectName(QString::fromLatin1(name));
    return image;
}

PictureLink *addPictureLink(QWidget *parent, const char *name, TwipsRect rect, Pictures::Picture picture)
{
    auto *link = new PictureLink(std::move(picture), rect.toPixels(), parent);
    link->setObjectName(QString::fromLatin1(name));
    // Inside the outline drawn over the picture's edge, so that it is seen.
    link->setFocusFrame(link->rect().adjusted(5, 5, -5, -5));
    return link;
}

ShapeWidget *addOutline(QWidget *parent, const char *name, TwipsRect rect)
{
    auto *shape = new ShapeWidget(ShapeWidget::Kind::Rectangle, parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometryTwips(rect);
    shape->setBorder(Colors::kNavy, 3);
    return shape;
}

} // namespace

AboutWindow::AboutWindow(const ProgramState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(Twips{7260}.toPixels(), Twips{6615}.toPixels());
    setMouseTracking(true);
    installEventFilter(this);
    buildWindow();
    buildFrame();
    // Tab runs through the links from the top, then to Close.
    QWidget *const order[] = {m_company, m_weblink, m_donation, m_coffee, m_close};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    placeOnScreen(this);

    // Load: the version, the credits, the language; the hidden news panel
    // follows the first paint.
    findChild<QLabel *>(QStringLiteral("lblVersion"))->setText(QStringLiteral("Version ") + programVersion());
    const Credits credits = ChooseCredits(m_state.LanguagePath);
    findChild<QLabel *>(QStringLiteral("Label3"))->setText(credits.first);
    findChild<QLabel *>(QStringLiteral("Label4"))->setText(credits.second);
    ApplyAboutLanguage();
}

void AboutWindow::buildWindow()
{
    // Back to front.
    m_donation = addPictureLink(this, "Image4", {360, 5160, 1575, 855}, Pictures::donation());
    m_donationFrame = addOutline(this, "Shape5", {360, 5160, 1575, 855});
    addLabel(this, "Label5", {2160, 5160, 3015, 975}, Fonts::font(QStringLiteral("MS Sans Serif"), 9.75),
             Qt::AlignCenter);
    m_coffee = addPictureLink(this, "Image5", {5520, 5160, 1365, 945}, Pictures::coffee());
    addOutline(this, "Shape1", {5520, 5160, 1455, 975});
    connect(m_donation, &HoverLabel::clicked, this, [this] { openLink(this, Site::donationPage()); });
    connect(m_coffee, &HoverLabel::clicked, this, [this] { openLink(this, Site::donationPage()); });
    connect(m_donation, &HoverLabel::mouseMoved, this, [this] { m_donationFrame->setBorder(Colors::kRed, 3); });

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setGeometry(TwipsRect{0, 0, 7200, 4995}.toPixels());
    setBackgroundColor(m_frame, palette().color(QPalette::Window));
    m_frame->setMouseTracking(true);
    m_frame->setAttribute(Qt::WA_NoMousePropagation); // the frame is not the window's background
    m_frame->installEventFilter(this);

    auto *close = new QPushButton(QStringLiteral("Close "), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(TwipsRect{120, 6240, 7095, 375}.toPixels());
    close->setFont(Fonts::font(QStringLiteral("Arial"), 9));
    QPalette green = close->palette();
    green.setColor(QPalette::Button, Colors::kLightGreen);
    close->setPalette(green);
    close->setAttribute(Qt::WA_NoMousePropagation);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Close starts with the focus, so Space closes at once, and Enter closes
    // wherever the focus is but on a link, which opens instead; Escape closes
    // as in any dialog.
    close->setDefault(true);
    close->setFocus();
    m_close = close;
}

NewsPanel *AboutWindow::newsPanel()
{
    if (m_newsPanel || !m_state.newsShown)
        return m_newsPanel;
    // The panel lies behind the frame, where no one would see a page: it
    // only asks for the page, through the engine, and draws nothing. Disabled,
    // it takes neither the focus nor any input.
    m_newsPanel = new NewsPanel(this, NewsPanel::Kind::Unseen);
    m_newsPanel->setObjectName(QStringLiteral("wb1"));
    m_newsPanel->setGeometry(TwipsRect{0, 0, 2415, 1575}.toPixels());
    m_newsPanel->setEnabled(false);
    m_newsPanel->stackUnder(m_frame);
    m_newsPanel->setSilent(true);
    m_newsPanel->setNote(m_state.spokenTexts.text(Spoken::NewsUnavailable), m_state.languageCode);
    m_newsPanel->Navigate(Site::newsPage());
    m_newsPanel->show();
    return m_newsPanel;
}

void AboutWindow::buildFrame()
{
    const QString arial = QStringLiteral("Arial");
    // Back to front.
    addLabel(m_frame, "lblVersion", {4920, 600, 2115, 285}, Fonts::font(arial, 12, Fonts::Bold),
             Qt::AlignRight | Qt::AlignTop)
        ->setWordWrap(false);
    addLabel(m_frame, "lblWarning", {240, 2400, 6615, 1395}, Fonts::font(arial, 9.75, Fonts::Italic),
             Qt::AlignHCenter | Qt::AlignTop);
    m_company = addLink(m_frame, "lblCompany(0)", {1200, 1800, 2535, 255},
                        Fonts::font(arial, 9.75, Fonts::Bold | Fonts::Italic));
    m_company->setText(Site::contact());
    addLabel(m_frame, "lblCopyright", {4200, 4680, 2775, 255}, Fonts::font(arial, 8.25, Fonts::Italic),
             Qt::AlignRight | Qt::AlignTop, Colors::kNavy)
        ->setText(QStringLiteral("Freeware by the Drawlark team"));
    addPicture(m_frame, "Image1(0)", {240, 240, 1215, 1095}, Pictures::ball(7, Colors::kBlue));
    addPicture(m_frame, "Image2(0)", {120, 2040, 495, 375}, Pictures::star());
    addLabel(m_frame, "Label1", {240, 120, 6375, 615}, Fonts::font(arial, 26.25, Fonts::Bold),
             Qt::AlignHCenter | Qt::AlignTop, Colors::kNavy)
        ->setText(QStringLiteral("Drawlark"));
    addPicture(m_frame, "Image3", {360, 1440, 975, 555}, Pictures::balls());
    addLabel(m_frame, "Label2", {1920, 840, 3495, 855}, Fonts::font(QStringLiteral("MS Sans Serif"), 8.25),
             Qt::AlignHCenter | Qt::AlignTop);
    addLabel(m_frame, "Label3", {360, 3480, 6255, 495}, Fonts::font(arial, 9, Fonts::Italic),
             Qt::AlignHCenter | Qt::AlignTop);
    addLabel(m_frame, "Label4", {360, 3840, 6255, 495}, Fonts::font(arial, 9, Fonts::Italic),
             Qt::AlignHCenter | Qt::AlignTop);
    m_weblink = addLink(m_frame, "weblink", {3720, 1800, 3135, 255},
                        Fonts::font(arial, 9.75, Fonts::Bold | Fonts::Italic));
    // The strip shows no words of its own: a reader hears the address it
    // opens, as browsers read a link without text.
    m_weblink->setAccessibleName(Site::messagePage());

    connect(m_company, &HoverLabel::clicked, this, [this] { openLink(this, Site::mailLink()); });
    connect(m_weblink, &HoverLabel::clicked, this, [this] { openLink(this, Site::messagePage()); });
    connect(m_company, &HoverLabel::mouseMoved, this, [this] { setTextColor(m_company, Colors::kRed); });
    connect(m_weblink, &HoverLabel::mouseMoved, this, [this] { setTextColor(m_weblink, Colors::kRed); });
}

void AboutWindow::ApplyAboutLanguage()
{
    const QStringList texts = ReadLanguageFile(m_state.LanguagePath).about;
    const char *const targets[4] = {"lblVersion", "Label2", "lblWarning", "Command1"};
    for (int k = 0; k < 4 && k < texts.size(); ++k) {
        QString text = limitText(texts[k], k == 2 ? kDisclaimerLimit : kLanguageTextLimit);
        if (k == 0)
            text += u' ' + programVersion();
        setCaption(findChild<QWidget *>(QString::fromLatin1(targets[k])), text);
    }
    // The pictures have no words a reader could read: they are named by what
    // they do.
    m_donation->setAccessibleName(m_state.spokenTexts.text(Spoken::Donate));
    m_coffee->setAccessibleName(m_state.spokenTexts.text(Spoken::DonateCoffee));
}

void AboutWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    windowHandle()->installEventFilter(this);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The expose paints the window at once; the panel, and with it the web
    // engine, comes right after that paint, ahead of any other queued work.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && !m_newsPanel
        && m_state.newsShown)
        QTimer::singleShot(0, this, [this] { newsPanel(); });
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_frame) {
            setTextColor(m_company, Colors::kNavy);
            setTextColor(m_weblink, Colors::kNavy);
        } else if (watched == this) {
            m_donationFrame->setBorder(Colors::kNavy, 3);
        }
    }
    return QDialog::eventFilter(watched, event);
}
