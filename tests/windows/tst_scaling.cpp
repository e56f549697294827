// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/program/programstate.h"
#include "core/program/site.h"
#include "support/splashcloser.h"
#include "support/testfiles.h"
#include "widgets/screenplace.h"
#include "widgets/shapewidget.h"
#include "windows/dialogs/aboutwindow.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/history/historywindow.h"
#include "windows/main/mainform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Whether some block of 2 x 2 device pixels, on even coordinates, holds more
// than one colour. A picture drawn at one pixel per logical pixel and then
// enlarged twice has none: each of its pixels became such a block.
bool hasDetailFinerThanALogicalPixel(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner)
                return true;
        }
    }
    return false;
}

} // namespace

// The windows on a screen at twice the scale (QT_SCALE_FACTOR=2): the same
// sizes and places in logical pixels as at the normal scale, with every
// picture the program draws drawn at the screen's own resolution.
class ScalingTest : public QObject
{
    Q_OBJECT
public:
    // As main() does, before the application is made: the news engine needs it.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldKeepTheWindowSizes();
    void shouldKeepTheControlsInPlace_data();
    void shouldKeepTheControlsInPlace();
    void shouldKeepTheWindowsOnTheScreen();
    void shouldGrabTheWindowAtTwiceThePixels();
    void shouldDrawShapesAtTheScreenRatio_data();
    void shouldDrawShapesAtTheScreenRatio();
    void shouldDrawTheAboutPicturesAtTheScreenRatio_data();
    void shouldDrawTheAboutPicturesAtTheScreenRatio();
    void shouldDrawTheIconAtTheScreenRatio();
    void shouldGiveEachHistoryViewItsRoom();

private:
    QWidget *openWindow(const QString &window);

    std::unique_ptr<WorkingFolder> m_folder;
    ProgramState m_state;
    std::unique_ptr<MainForm> m_form;
    std::unique_ptr<ConditionsDialog> m_dialog;
    std::unique_ptr<AboutWindow> m_about;
};

void ScalingTest::initTestCase()
{
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), 2.0), "run with QT_SCALE_FACTOR=2");
    // The news panels load from a loopback port where nothing listens.
    Site::setHomeForTesting(QStringLiteral("http://127.0.0.1:9"));
}

void ScalingTest::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isCurrent());
    prepareWorkingFolder();
    m_state = ProgramState();
    m_state.LanguagePath = QStringLiteral("languages\\English.lng");
}

void ScalingTest::cleanup()
{
    m_form.reset();
    m_dialog.reset();
    m_about.reset();
    m_folder.reset();
}

QWidget *ScalingTest::openWindow(const QString &window)
{
    QWidget *shown = nullptr;
    if (window == u"main") {
        m_form = std::make_unique<MainForm>();
        const SplashCloser splashCloser;
        Startup::start(*m_form);
        shown = m_form.get();
    } else if (window == u"dialog") {
        m_dialog = std::make_unique<ConditionsDialog>(m_state);
        shown = m_dialog.get();
    } else {
        m_about = std::make_unique<AboutWindow>(m_state);
        shown = m_about.get();
    }
    shown->show();
    if (!QTest::qWaitForWindowExposed(shown))
        qWarning("window %s not exposed", qPrintable(window));
    return shown;
}

void ScalingTest::shouldKeepTheWindowSizes()
{
    openWindow(QStringLiteral("main"));
    QCOMPARE(m_form->devicePixelRatioF(), 2.0);
    QCOMPARE(m_form->centralWidget()->size(), QSize(669, 527));
    QCOMPARE(openWindow(QStringLiteral("dialog"))->size(), QSize(596, 330));
    QCOMPARE(openWindow(QStringLiteral("about"))->size(), QSize(484, 441));
}

void ScalingTest::shouldKeepTheControlsInPlace_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in logical pixels, as at the normal scale

    QTest::newRow("outer border") << "main" << "Shape1" << QRect(8, 8, 657, 513);
    // The balls, grown to their full width at start.
    QTest::newRow("first ball") << "main" << "Shape2(0)" << QRect(24, 88, 89, 89);
    QTest::newRow("last ball") << "main" << "Shape2(13)" << QRect(568, 224, 89, 89);
    QTest::newRow("first number") << "main" << "Label1(0)" << QRect(24, 96, 81, 57);
    QTest::newRow("second Jolly") << "main" << "Label1(15)" << QRect(568, 232, 81, 65);
    QTest::newRow("middle line") << "main" << "Line1(0)" << QRect(8, 319, 657, 3);
    QTest::newRow("news strip") << "main" << "wb1" << QRect(8, 328, 649, 97);
    QTest::newRow("site link") << "main" << "Label3(0)" << QRect(504, 24, 145, 33);
    QTest::newRow("New series face") << "main" << "Shape5" << QRect(24, 440, 129, 73);
    QTest::newRow("Conditions label") << "main" << "Label5" << QRect(176, 440, 137, 73);
    QTest::newRow("Exit label") << "main" << "Label7" << QRect(528, 440, 113, 73);
    QTest::newRow("dialog frame") << "dialog" << "Frame1" << QRect(0, 0, 593, 329);
    QTest::newRow("high bound") << "dialog" << "Text4" << QRect(256, 192, 33, 25);
    QTest::newRow("must-contain option") << "dialog" << "Option1(0)" << QRect(16, 88, 17, 17);
    QTest::newRow("Save and Exit label") << "dialog" << "Label4" << QRect(40, 280, 289, 41);
    QTest::newRow("dialog Exit label") << "dialog" << "Label7" << QRect(376, 280, 185, 41);
    QTest::newRow("About frame") << "about" << "Frame1" << QRect(0, 0, 480, 333);
    QTest::newRow("About ball") << "about" << "Image1(0)" << QRect(16, 16, 81, 73);
    QTest::newRow("donation picture") << "about" << "Image4" << QRect(24, 344, 105, 57);
    QTest::newRow("Close") << "about" << "Command1" << QRect(8, 416, 473, 25);
}

void ScalingTest::shouldKeepTheControlsInPlace()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QWidget *control = openWindow(window)->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    // Within its parent, so nothing of it is cut off.
    QVERIFY(control->parentWidget()->rect().contains(control->geometry()));
}

void ScalingTest::shouldKeepTheWindowsOnTheScreen()
{
    // The offscreen screen is smaller than the windows at this scale; they
    // keep their title bars and top-left corners on it all the same.
    for (const QString &window : {QStringLiteral("main"), QStringLiteral("about")}) {
        QWidget *shown = openWindow(window);
        const QRect area = shown->screen()->availableGeometry();
        QVERIFY2(area.width() < shown->width(), "the screen is smaller than the window");
        QCOMPARE(shown->frameGeometry().topLeft(), area.topLeft());
    }
    // A window that fits is centred.
    QWidget small;
    small.resize(100, 60);
    placeOnScreen(&small);
    const QRect area = small.screen()->availableGeometry();
    QCOMPARE(small.pos(), area.center() - QPoint(49, 29));
}

void ScalingTest::shouldGrabTheWindowAtTwiceThePixels()
{
    openWindow(QStringLiteral("main"));
    const QPixmap client = m_form->centralWidget()->grab();
    QCOMPARE(client.devicePixelRatio(), 2.0);
    QCOMPARE(client.size(), QSize(1338, 1054));
    const QPixmap window = m_form->grab();
    QCOMPARE(window.size(), m_form->size() * 2);
    // The face of New series is dark blue at its centre, in device pixels.
    const QImage image = client.toImage();
    QCOMPARE(image.pixelColor(QPoint(24 + 6, 440 + 36) * 2), QColor(0, 0, 128));
}

void ScalingTest::shouldDrawShapesAtTheScreenRatio_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");

    QTest::newRow("New series face") << "main" << "Shape5";
    QTest::newRow("Exit face") << "main" << "Shape8";
    QTest::newRow("a ball") << "main" << "Shape2(3)";
    QTest::newRow("Save and Exit face") << "dialog" << "Shape5";
}

void ScalingTest::shouldDrawShapesAtTheScreenRatio()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    auto *shape = openWindow(window)->findChild<ShapeWidget *>(name);
    QVERIFY2(shape, qPrintable(name));
    const QImage shown = shape->grab().toImage();
    // The cached picture holds the shape in device pixels...
    QCOMPARE(shape->cachedPicture().devicePixelRatio(), 2.0);
    QCOMPARE(shape->cachedPicture().size(), shape->size() * 2);
    // ...and the rounded corners show it: their antialiased edge has detail
    // finer than a logical pixel.
    QCOMPARE(shown.size(), shape->size() * 2);
    QVERIFY(hasDetailFinerThanALogicalPixel(shown));
}

void ScalingTest::shouldDrawTheAboutPicturesAtTheScreenRatio_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Image1(0)", "Image2(0)", "Image3", "Image4", "Image5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ScalingTest::shouldDrawTheAboutPicturesAtTheScreenRatio()
{
    QFETCH(QString, name);
    auto *label = openWindow(QStringLiteral("about"))->findChild<QLabel *>(name);
    QVERIFY2(label, qPrintable(name));
    const QPixmap picture = label->pixmap();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(label->size()));
    QVERIFY(hasDetailFinerThanALogicalPixel(label->grab().toImage()));
}

void ScalingTest::shouldDrawTheIconAtTheScreenRatio()
{
    openWindow(QStringLiteral("main"));
    for (const int side : {16, 32, 48, 64}) {
        const QPixmap icon = m_form->windowIcon().pixmap(QSize(side, side));
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.size(), QSize(side, side) * 2);
        QVERIFY2(hasDetailFinerThanALogicalPixel(icon.toImage()), qPrintable(QString::number(side)));
    }
}

// The History window's tabs at twice the scale: each name whole, each view
// with the room under the draw's boxes.
void ScalingTest::shouldGiveEachHistoryViewItsRoom()
{
    HistoryWindow window(m_state);
    Game game;
    game.range = {1, 90};
    game.seventh = true;
    window.setGame(game);
    window.refresh();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabsHistory"));
    QVERIFY(tabs);
    QCOMPARE(window.devicePixelRatioF(), 2.0);
    const QFontMetrics metrics = tabs->tabBar()->fontMetrics();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QString name = tabs->tabText(tab).remove(u'&');
        QVERIFY2(tabs->tabBar()->tabRect(tab).width() > metrics.horizontalAdvance(name), qPrintable(name));
        tabs->setCurrentIndex(tab);
        QWidget *page = tabs->currentWidget();
        QVERIFY(window.rect().contains(QRect(page->mapTo(&window, QPoint(0, 0)), page->size())));
        QVERIFY2(page->height() > window.height() / 2, qPrintable(QString::number(page->height())));
    }
}

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
