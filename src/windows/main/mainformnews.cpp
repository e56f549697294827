// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's news strip and its switch in the Options menu.
#include "windows/main/mainform.h"

#include "core/files/newssetting.h"
#include "core/program/site.h"
#include "widgets/commandlabel.h"
#include "widgets/messagebox.h"
#include "widgets/newspanel.h"
#include "widgets/twips.h"

#include <QAction>
#include <QDir>

NewsPanel *MainForm::makeNewsPanel(bool shown)
{
    auto *panel = new NewsPanel(m_canvas, shown ? NewsPanel::Kind::Shown : NewsPanel::Kind::Quiet);
    panel->setObjectName(QStringLiteral("wb1"));
    panel->setGeometry(TwipsRect{120, 4920, 9735, 1455}.toPixels());
    panel->setAttribute(Qt::WA_NoMousePropagation);
    panel->hide(); // until start-up shows it
    return panel;
}

QString MainForm::newsNote() const
{
    return m_state.spokenTexts.text(m_state.newsShown ? Spoken::NewsUnavailable : Spoken::NewsOff);
}

void MainForm::showNewsStrip()
{
    m_newsEntry->setChecked(m_state.newsShown);
    const bool wantPage = m_state.newsShown;
    if ((m_newsPanel->kind() == NewsPanel::Kind::Shown) != wantPage) {
        // A strip keeps its kind for life: a new one takes the place of the
        // old, whose page, if any, goes with it.
        NewsPanel *const old = m_newsPanel;
        const bool focused = old->isAncestorOf(focusWidget());
        m_newsPanel = makeNewsPanel(wantPage);
        m_newsPanel->stackUnder(old);
        QWidget::setTabOrder(m_faceLabels[3], m_newsPanel);
        if (focused)
            m_faceLabels[3]->setFocus();
        delete old;
    }
    m_newsPanel->setNote(newsNote(), m_state.languageCode);
    m_newsPanel->show();
    if (!wantPage || m_newsPanel->hasPage())
        return;
    m_newsPanel->setSilent(true);
    if (!m_newsPanel->Navigate(Site::newsPage()))
        m_newsPanel->hide();
}

void MainForm::switchNews(bool on)
{
    if (m_drawing || m_closing || on == m_state.newsShown) {
        // Choosing a checkable entry has already toggled its mark: undo that.
        m_newsEntry->setChecked(m_state.newsShown);
        return;
    }
    m_state.newsShown = on;
    showNewsStrip();
    const QString failure = NewsSetting::write(on);
    if (!failure.isEmpty()) {
        showMessage(this, m_state.historyTexts.text(
                              HistoryText::NewsNotKept,
                              QDir::toNativeSeparators(QDir::current().absoluteFilePath(NewsSetting::path()))
                                  + QStringLiteral(": ") + failure));
    }
}
