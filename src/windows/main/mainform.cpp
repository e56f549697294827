// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/mainform.h"
#include "windows/main/gamemenu.h"

#include "core/files/exclusionfile.h"
#include "core/files/languagechoice.h"
#include "core/files/languagefile.h"
#include "core/files/settingsfile.h"
#include "core/history/seriestext.h"
#include "core/program/site.h"
#include "core/program/version.h"
#include "core/text/accesskeys.h"
#include "core/text/textvalue.h"
#include "widgets/commandlabel.h"
#include "widgets/hoverlabel.h"
#include "widgets/messagebox.h"
#include "widgets/newspanel.h"
#include "widgets/programicon.h"
#include "widgets/screenplace.h"
#include "widgets/shapewidget.h"
#include "widgets/widgetcolors.h"
#include "windows/dialogs/conditionsdialog.h"
#include "windows/dialogs/conditionsframe.h"
#include "windows/dialogs/excludedialog.h"
#include "windows/common/languagetable.h"
#include "windows/main/mainformlook.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace MainFormLook;

MainForm::MainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Drawlark "));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
}

void MainForm::startUp()
{
    // Built only now, after the splash screen, which thus paints without
    // waiting for the main window's controls.
    buildLayout();
    buildMenus();
    buildKeyboard();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    placeOnScreen(this);
    // New series is where the keyboard starts.
    m_faceLabels[0]->setFocus();
    setWindowTitle(windowTitle() + programVersion());
    BallReset();
    FillLanguageMenu();
    m_panel->applyBoxVisibility(2);
    m_panel->hide();
    Low = textInt16(m_panel->textBox(5)->text()).value_or(Low);
    High = textInt16(m_panel->textBox(4)->text()).value_or(High);
    BallColours = makeBallColours();
    m_gameChoice = GameChoice::read();
    m_gameMenu->rememberName(m_gameChoice.gameName);
    LoadConditions();
    if (!m_settingsNameALanguage)
        keepFirstLanguage();
    loadExclusions();
    ApplyLanguage();

    showNewsStrip();
}

void MainForm::aboutCommand()
{
    if (m_drawing || m_closing)
        return;
    emit aboutRequested();
}

QPixmap MainForm::windowPicture()
{
    QWidget *const focused = focusWidget();
    if (focused)
        focused->clearFocus();
    const QPixmap image = m_canvas->grab();
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    return image;
}

namespace {

// The picture scaled to fit the painter's page, at its top left corner.
void paintOnPage(QPainter &painter, const QPixmap &image)
{
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
}

// Writes the picture into an open file; returns "" or why it failed.
QString writePicture(QSaveFile &file, const QPixmap &image, bool pdf)
{
    if (!pdf) {
        QImageWriter writer(&file, "png");
        return writer.write(image.toImage()) ? QString() : writer.errorString();
    }
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("Drawlark"));
    writer.setCreator(QStringLiteral("Drawlark"));
    QPainter painter;
    if (!painter.begin(&writer))
        return file.errorString();
    paintOnPage(painter, image);
    return painter.end() ? QString() : file.errorString();
}

} // namespace

void MainForm::print()
{
    // A pair being shown may still be refused, and a message box now would
    // run an event loop inside the draw.
    if (m_drawing || m_closing)
        return;
    // The image of the client area as it is now, scaled to fit one page.
    const QPixmap image = windowPicture();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        showMessage(this, m_state.ErrorText.message(Message::NoPrinter));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Drawlark"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(this, m_state.ErrorText.message(Message::PrinterUnusable, info.printerName()));
        return;
    }
    paintOnPage(painter, image);
    if (!painter.end())
        showMessage(this, m_state.ErrorText.message(Message::PageNotTaken, info.printerName()));
}

void MainForm::savePictureCommand()
{
    if (m_drawing || m_closing)
        return;
    const HistoryTexts &texts = m_state.historyTexts;
    const QString name = QStringLiteral("drawlark-%1.png")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QList<SaveFileType> types = {{texts.text(HistoryText::PngFiles), QStringLiteral("png")},
                                       {texts.text(HistoryText::PdfFiles), QStringLiteral("pdf")}};
    // In the folder of the last picture saved, if any.
    const QString proposed = m_folders.proposal(FileFolders::Picture, folder, name);
    QString path;
    if (m_askSavePath)
        path = m_askSavePath(proposed, types);
    else
        path = SaveFileDialog::ask(this, SaveFileDialog::titleOf(m_historyEntries[2]->text()), proposed, types);
    if (path.isEmpty())
        return;
    m_folders.remember(FileFolders::Picture, path);
    savePicture(path);
}

bool MainForm::savePicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool pdf = suffix == u"pdf";
    const QString target = pdf || suffix == u"png" ? path : path + QStringLiteral(".png");
    const QPixmap image = windowPicture();
    QSaveFile file(target);
    QString failure = file.open(QIODevice::WriteOnly) ? writePicture(file, image, pdf) : file.errorString();
    if (failure.isEmpty() && !file.commit())
        failure = file.errorString();
    if (failure.isEmpty())
        return true;
    showMessage(this, m_state.historyTexts.text(HistoryText::SaveFailed,
                                                QStringLiteral("%1 (%2)").arg(failure, QDir::toNativeSeparators(target))));
    return false;
}

void MainForm::copySeries()
{
    // Nothing is on display during a draw either: its reset cleared the pair.
    if (!m_shown)
        return;
    QGuiApplication::clipboard()->setText(seriesText(*m_shown));
}

ConditionSet MainForm::conditions() const
{
    return m_panel->conditions();
}

int MainForm::shownCount() const
{
    return shownSlots(conditions().ExtractCount);
}

void MainForm::applyConditions(const ConditionSet &conditions)
{
    m_panel->setConditions(conditions);
    applyExtractCount(conditions.ExtractCount);
    updateRange(conditions);
    markGame();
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
    if (lines.size() >= 11)
        applyExtractCount(set.ExtractCount);
    m_settingsNameALanguage = lines.size() >= SettingsFile::kLines && !lines[SettingsFile::kLines - 1].isEmpty();
    if (lines.size() >= SettingsFile::kLines) {
        m_state.LanguagePath = languagePath;
        m_state.keptLanguagePath.reset();
        updateRange(set);
    }
    // No language yet, or one whose file is gone: the user's own, when a
    // file declares it, for as long as nothing else is chosen. A language
    // the file names stays in it.
    if (ReadLanguageFile(m_state.LanguagePath).isEmpty()) {
        const std::optional<QString> name =
            localeLanguage(QLocale::system().uiLanguages(), declaredLanguages(languageNames()));
        if (name) {
            if (m_settingsNameALanguage)
                m_state.keptLanguagePath = m_state.LanguagePath;
            m_state.LanguagePath = languagePathOf(*name);
        }
    }
    markLanguage();
    markGame();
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

void MainForm::keepFirstLanguage()
{
    // Only into a file that was read, or none: one that cannot be read stays
    // as it is. Without config/ the write fails, and a failure is not worth a
    // message before the window shows: the next start chooses again.
    const QFileInfo file(SettingsFile::path());
    if (m_state.LanguagePath.isEmpty() || (file.exists() && !(file.isFile() && file.isReadable())))
        return;
    SettingsFile::write(SettingsFile::path(), conditionsToSave(), m_state.LanguagePath);
}

ConditionSet MainForm::conditionsToSave() const
{
    // The count the window shows, never its design value 49.
    ConditionSet set = conditions();
    set.ExtractCount = keptExtractCount(set.ExtractCount);
    return set;
}

void MainForm::FillLanguageMenu()
{
    const QStringList names = languageNames();
    m_languageMenu->menuAction()->setEnabled(!names.isEmpty());
    // A file's name is words, never marks: each entry gets the first letter
    // of its name that no other has taken as its key.
    QStringList texts;
    for (const QString &name : names)
        texts.append(AccessKeys::escaped(name));
    texts = AccessKeys::withKeys(texts);
    for (int i = 0; i < names.size(); ++i) {
        QAction *entry = m_languageEntries[i];
        entry->setData(names[i]);
        entry->setText(texts[i]);
        entry->setVisible(true);
    }
}

void MainForm::selectLanguage(int index)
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
    m_state.keptLanguagePath.reset();
    ApplyLanguage();
    SaveConditions();
}

void MainForm::ApplyLanguage()
{
    static constexpr LanguageRow rows[] = {
        {"Command1", "Label7"}, {"Command6", "Label6"}, {"Command3", "Label5"}, {"Command2", "Label4"},
        {"op"}, {"Cha"}, {"abo"}, {"ab"},
    };
    const LanguageSections sections = ReadLanguageFile(m_state.LanguagePath);
    m_qtTranslations.apply(sections);
    applyLanguageTable(this, sections.main, rows, int(std::size(rows)));
    // The messages, the main window's own among them, follow the language at
    // once; a row the file lacks keeps what an earlier file gave it.
    m_state.ErrorText.takeLanguage(sections);
    m_state.spokenTexts = SpokenTexts(sections.reader);
    nameSeventhBalls();
    m_state.languageCode = sections.languageCode();
    m_newsPanel->setNote(newsNote(), m_state.languageCode);
    NewsPanel::setPageLanguage(m_state.languageCode);
    m_state.historyTexts = HistoryTexts(sections.history);
    m_state.seasonTexts = SeasonTexts(sections.season);
    const HistoryText entries[3] = {HistoryText::HistoryEntry, HistoryText::CopyEntry, HistoryText::SaveEntry};
    for (int i = 0; i < 3; ++i)
        m_historyEntries[i]->setText(m_state.historyTexts.menuText(entries[i]));
    m_newsEntry->setText(m_state.historyTexts.menuText(HistoryText::NewsEntry));
    m_state.gameTexts = GameTexts(sections.games);
    applyGameLanguage();
    m_state.exclusionTexts = ExclusionTexts(sections.exclusions);
    m_excludeEntry->setText(m_state.exclusionTexts.menuText());
    showExclusionNote();
    emit languageApplied();
}

bool MainForm::SaveConditions()
{
    const QString failure = SettingsFile::write(SettingsFile::path(), conditionsToSave(), m_state.savedLanguagePath());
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
    const ConditionSet before = conditions();
    {
        ConditionsDialog dialog(m_state, this);
        dialog.exec();
    }
    LoadConditions();
    // Conditions of the dialog's own are Custom: the game chosen before, and
    // its extras, no longer go with them.
    if (conditions() != before && m_gameChoice != GameChoice::Choice()) {
        m_gameChoice = {};
        saveGameChoice();
        markGame();
    }
    newSerie();
}

void MainForm::excludeCommand()
{
    if (m_drawing || m_closing)
        return;
    BallReset();
    {
        ExcludeDialog dialog(m_state, conditions(), range(), this);
        dialog.exec();
    }
    loadExclusions();
    newSerie();
}

void MainForm::loadExclusions()
{
    m_state.numbersLeftOut = ExclusionFile::read().list;
    showExclusionNote();
}

void MainForm::showExclusionNote()
{
    const Exclusions &list = m_state.numbersLeftOut;
    m_excludeNote->setVisible(!list.isEmpty());
    const ExclusionTexts &texts = m_state.exclusionTexts;
    const QString full = texts.text(ExclusionText::Note, list.text());
    // A long list is cut to the band's width; the tip and a screen reader
    // give all of it.
    m_excludeNote->setText(m_excludeNote->fontMetrics().elidedText(full, Qt::ElideRight, m_excludeNote->width()));
    m_excludeNote->setToolTip(list.isEmpty() ? QString() : full);
    m_excludeNote->setAccessibleName(texts.text(ExclusionText::NoteName));
    m_excludeNote->setAccessibleDescription(list.text());
}

void MainForm::applyExtractCount(const QString &extractCount)
{
    // The numbers shown, then the game's extras; the seventh place shows the
    // seventh ball in a game without extras.
    const int count = shownSlots(extractCount);
    const int extraCount = extras().count;
    for (int s = 0; s < 2; ++s) {
        for (int place = 0; place < 7; ++place) {
            const bool shown = place < 6 ? place < count + extraCount
                                         : extraCount == 0 || count + extraCount >= 7;
            rowLabel(s, place)->setVisible(shown);
            rowBall(s, place)->setVisible(shown);
            // The numbers in black, the Jolly in red, the extras in navy on
            // their gold balls: set with the row, not at every draw.
            const QColor colour = place >= count && place < count + extraCount ? QColor(Colors::kNavy)
                                  : place == 6                                 ? QColor(Colors::kRed)
                                                                               : QColor(Qt::black);
            HoverLabel *label = rowLabel(s, place);
            if (label->palette().color(QPalette::WindowText) != colour)
                setTextColor(label, colour);
        }
    }
}

HoverLabel *MainForm::rowLabel(int series, int place) const
{
    return m_label1[place < 6 ? place + 9 * series : (series == 0 ? 8 : 15)];
}

ShapeWidget *MainForm::rowBall(int series, int place) const
{
    return m_balls[place + 7 * series];
}

int MainForm::extraAtPlace(int place) const
{
    const int extra = place - shownCount();
    return extra >= 0 && extra < extras().count ? extra : -1;
}

void MainForm::newSerie()
{
    if (m_drawing || m_closing)
        return;
    BallReset();
    m_pool.emplace(range(), m_state.numbersLeftOut);
    const Feasibility feasibility = checkFeasibility(conditions(), *m_pool, m_maxExpectedAttempts);
    if (feasibility != Feasibility::Feasible) {
        showMessage(this, refusalText(feasibility, m_state.ErrorText, m_state.exclusionTexts));
        return;
    }
    m_drawing = true;
    emit drawStarted();
    const bool ranToEnd = GenerateSeries();
    // Named once the pair stands, not at every attempt.
    nameSeventhBalls();
    if (ranToEnd)
        appendHistory();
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
    for (Twips width = kBallStep; width <= kBallWidth; width += kBallStep)
        ball->setWidthTwips(width);
}

void MainForm::BallReset()
{
    for (ShapeWidget *ball : m_balls) {
        GrowBall(ball);
        ball->setFillColor(Colors::kLightGreen);
    }
    for (int k = 0; k < 6; ++k) {
        m_label1[k]->clear();
        m_label1[k + 9]->clear();
    }
    m_label1[8]->clear();
    m_label1[15]->clear();
    m_seventhColours = {};
    m_shownExtras = {};
    m_shown.reset();
    nameSeventhBalls();
}

bool MainForm::GenerateSeries()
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
        drawTwoSeries(DrawnNumbers, *m_pool, m_generator);
        showSeventhBalls(set);

        const std::optional<Verdict> verdict = ShowSeries(test);
        if (!verdict)
            return false;
        if (*verdict == Verdict::Rejected)
            continue;
        if (*verdict == Verdict::Accepted)
            animateBalls();
        showExtras();
        keepShownSeries(set, test.shown());
        return true;
    }
}

void MainForm::keepShownSeries(const ConditionSet &conditions, int shown)
{
    HistoryPair pair;
    for (int s = 0; s < 2; ++s) {
        HistoryRecord &record = pair[s];
        record.mode = conditions.mode == Mode::None ? Mode::NoConditions : conditions.mode;
        record.series = s + 1;
        record.numbers = m_shownSeries[s];
        record.shown = shown;
        record.leftOut = m_pool->leftOutCount();
        record.extraCount = extras().count;
        if (record.extraCount > 0)
            record.extras = m_shownExtras[s];
        else if (conditions.ShowJolly())
            record.jolly = DrawnNumbers[s == 0 ? kSeriesOneFirst + 6 : kSeriesTwoFirst + 6];
        else
            record.colour = m_seventhColours[s];
    }
    m_shown = pair;
}

void MainForm::appendHistory()
{
    // The time of the draw's end, the same for both series.
    const QString now = historyTimeStamp();
    for (HistoryRecord &record : *m_shown)
        record.drawnAt = now;
    const QString failure = m_history.append(*m_shown);
    const QString trimFailure = m_history.takeTrimFailure();
    if (!failure.isEmpty()) {
        ++m_state.historyTrouble.drawsNotKept;
        m_state.historyTrouble.lastReason = failure;
    }
    // Each cause is told once per session: a disk that fills up after a lock
    // that timed out is news, the same full disk at every draw is not.
    const std::pair<HistoryText, QString> troubles[] = {{HistoryText::AppendFailed, failure},
                                                        {HistoryText::TrimFailed, trimFailure}};
    for (const auto &[text, reason] : troubles) {
        if (reason.isEmpty())
            continue;
        const QString message = m_state.historyTexts.text(text, reason);
        if (!m_historyFailuresShown.contains(message)) {
            m_historyFailuresShown.insert(message);
            showMessage(this, message);
        }
    }
}

void MainForm::showSeventhBalls(const ConditionSet &set)
{
    constexpr struct { int label, ball, slot; } jollies[2] = {{8, 6, 6}, {15, 13, 13}};
    for (int s = 0; s < 2; ++s) {
        const auto &jolly = jollies[s];
        if (!extras().isEmpty()) {
            // The seventh place holds an extra, drawn once the pair stands,
            // or nothing.
            m_label1[jolly.label]->clear();
            m_seventhColours[s] = 0;
        } else if (set.ShowJolly()) {
            m_label1[jolly.label]->setText(QString::number(DrawnNumbers[jolly.slot]));
            m_balls[jolly.ball]->setFillColor(Qt::white);
            m_seventhColours[s] = 0;
        } else {
            m_label1[jolly.label]->clear();
            m_seventhColours[s] = drawColourIndex(m_generator);
            m_balls[jolly.ball]->setFillColor(Colors::fromBgr(quint32(BallColours[m_seventhColours[s]])));
        }
    }
}

void MainForm::nameSeventhBalls()
{
    const SpokenTexts &spoken = m_state.spokenTexts;
    const Extras played = extras();
    for (int s = 0; s < 2; ++s) {
        for (int place = 0; place < 7; ++place) {
            HoverLabel *label = rowLabel(s, place);
            const int extra = extraAtPlace(place);
            QString name;
            if (extra >= 0) {
                if (!label->text().isEmpty())
                    name = spoken.extraBall(played.kind, extra + 1, played.count, label->text());
            } else if (place == 6) {
                if (!label->text().isEmpty())
                    name = spoken.text(Spoken::JollyNumber, label->text());
                else if (m_seventhColours[s] > 0)
                    name = spoken.text(Spoken::JollyColour, spoken.colourName(m_seventhColours[s]));
            }
            // A main number is its own name: none of its own, also where a
            // game before showed an extra.
            if (label->accessibleName() != name)
                label->setAccessibleName(name);
        }
    }
}

void MainForm::showExtras()
{
    const Extras played = extras();
    if (played.isEmpty())
        return;
    for (int s = 0; s < 2; ++s) {
        m_shownExtras[s] = drawExtras(played, m_generator);
        for (int place = 0; place < 7; ++place) {
            const int extra = extraAtPlace(place);
            if (extra < 0)
                continue;
            // A look of their own: a gold ball, its number in navy (the
            // label's colour comes with the row).
            rowLabel(s, place)->setText(QString::number(m_shownExtras[s][extra]));
            rowBall(s, place)->setFillColor(Colors::kGold);
        }
    }
}

std::optional<Verdict> MainForm::ShowSeries(const ModeTest &test)
{
    auto &series = m_shownSeries;
    for (int s = 0; s < 2; ++s) {
        series[s] = takeOrderedSeries(DrawnNumbers, s == 0 ? kSeriesOneFirst : kSeriesTwoFirst, test.shown());
        // Right to left, largest first, each label painted before the next;
        // the user may act on the window in between. The hidden slots stay
        // empty.
        for (int k = test.shown() - 1; k >= 0; --k) {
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
        for (Twips width = kBallStep; width <= kBallWidth; width += kBallStep) {
            m_balls[a]->setWidthTwips(width);
            m_balls[a + 7]->setWidthTwips(width);
        }
        m_balls[a]->setFillColor(Qt::white);
        m_balls[a + 7]->setFillColor(Qt::white);
    }
}

void MainForm::restoreNormalColours()
{
    setTextColor(m_links[0], Colors::kNavy);
    for (int i = 0; i < 4; ++i)
        m_faces[i]->setFillColor(kFaceFills[i]);
}

bool MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::MouseMove)
        restoreNormalColours();
    return QMainWindow::eventFilter(watched, event);
}
