#pragma once

#include <QDialog>

class HoverLabel;
class NewsPanel;
class QFrame;
class ShapeWidget;
struct ProgramState;

// The About window (objectName frmSplash): the title, the version, credits
// chosen by the language, a disclaimer, the contact address and the donation
// pictures, which open the maker's pages or a mail link. It is also the
// splash screen at start. Each opening builds it anew, so it shows the
// current language.
class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(const ProgramState &state, QWidget *parent = nullptr);

    NewsPanel *newsPanel() const { return m_newsPanel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildFrame();
    void ApplyAboutLanguage();

    const ProgramState &m_state;
    NewsPanel *m_newsPanel = nullptr;
    QFrame *m_frame = nullptr;
    ShapeWidget *m_donationFrame = nullptr;
    HoverLabel *m_company = nullptr;
    HoverLabel *m_weblink = nullptr;
};
