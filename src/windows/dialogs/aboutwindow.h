// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class CommandLabel;
class NewsPanel;
class PictureLink;
class QFrame;
class QPushButton;
class ShapeWidget;
struct ProgramState;

// The About window (objectName frmSplash): the title, the version, credits
// chosen by the language, a disclaimer, the contact address and the donation
// pictures, which open the maker's pages or a mail link: links that Tab
// reaches and readers see as links. It is also the splash screen at start.
// Each opening builds it anew, so it shows the current language.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(const ProgramState &state, QWidget *parent = nullptr);

    // The hidden news panel. The window makes it once it has painted, so that
    // the web engine never delays the splash screen; asking for it earlier
    // makes it at once. None (nullptr) while the news is off: no page is
    // asked for.
    NewsPanel *newsPanel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildFrame();
    void ApplyAboutLanguage();

    const ProgramState &m_state;
    NewsPanel *m_newsPanel = nullptr;
    QFrame *m_frame = nullptr;
    ShapeWidget *m_donationFrame = nullptr;
    CommandLabel *m_company = nullptr;
    CommandLabel *m_weblink = nullptr;
    PictureLink *m_donation = nullptr;
    PictureLink *m_coffee = nullptr;
    QPushButton *m_close = nullptr;
};
