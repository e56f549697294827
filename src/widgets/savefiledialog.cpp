// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/savefiledialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// The name box of Qt's own file dialog; a desktop's dialog has none.
QLineEdit *nameBox(const QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// The index of the type whose ending name has, or -1.
int typeOfName(const QString &name, const QList<SaveFileType> &types)
{
    for (int i = 0; i < types.size(); ++i) {
        if (name.endsWith(u'.' + types[i].suffix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &caption, const QString &proposedPath,
                               QList<SaveFileType> types)
    : QFileDialog(parent, caption), m_types(std::move(types))
{
    Q_ASSERT(!m_types.isEmpty());
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    QStringList filters;
    for (const SaveFileType &type : std::as_const(m_types))
        filters << QStringLiteral("%1 (*.%2)").arg(type.name, type.suffix);
    setNameFilters(filters);
    selectNameFilter(filters.first());
    setDefaultSuffix(m_types.first().suffix);
    setDirectory(QFileInfo(proposedPath).absolutePath());
    selectFile(proposedPath);
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString &filter) { takeType(int(nameFilters().indexOf(filter))); });
}

int SaveFileDialog::chosenType() const
{
    return std::max(0, int(nameFilters().indexOf(selectedNameFilter())));
}

QString SaveFileDialog::withTypeEnding(const QString &name, const QList<SaveFileType> &types, int type)
{
    return typeOfName(name, types) >= 0 ? name : name + u'.' + types[type].suffix;
}

void SaveFileDialog::takeType(int type)
{
    if (type < 0 || type >= m_types.size())
        return;
    // A bare name gets this ending from the dialog itself.
    setDefaultSuffix(m_types[type].suffix);
    // The proposed name, or one typed with the other type's ending, takes
    // the ending of the type chosen now.
    QLineEdit *box = nameBox(this);
    if (!box)
        return;
    const QString name = box->text();
    const int old = typeOfName(name, m_types);
    if (old >= 0 && old != type)
        box->setText(name.chopped(m_types[old].suffix.size()) + m_types[type].suffix);
}

void SaveFileDialog::accept()
{
    // Qt's own dialog asks before replacing a file in its accept(), about the
    // name in its name box: give that name its ending first. selectFile()
    // forgets a file picked in the list, but leaves the box as it is while
    // the box has the focus, as it has when Enter is pressed in it; so the
    // box is given the name here. A desktop's dialog has asked already;
    // ask() deals with its answer.
    QLineEdit *box = nameBox(this);
    const QStringList files = selectedFiles();
    if (box && files.size() == 1 && !QFileInfo(files.first()).isDir()) {
        const QString path = withTypeEnding(files.first(), m_types, chosenType());
        if (path != files.first()) {
            selectFile(path);
            const QFileInfo file(path);
            box->setText(file.absolutePath() == directory().absolutePath() ? file.fileName() : path);
        }
    }
    QFileDialog::accept();
}

QString SaveFileDialog::ask(QWidget *parent, const QString &caption, const QString &proposedPath,
                            const QList<SaveFileType> &types)
{
    SaveFileDialog dialog(parent, caption, proposedPath, types);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().first();
    const QString path = withTypeEnding(chosen, types, dialog.chosenType());
    if (path == chosen || !QFileInfo::exists(path))
        return path;
    // Only a desktop's dialog gets here: it asked about the name without the
    // ending. Qt's own wording, in the language of Qt's translations.
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    const auto answer = QMessageBox::warning(parent, dialog.windowTitle(), question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes ? path : QString();
}

QString SaveFileDialog::titleOf(const QString &commandText)
{
    QString title;
    title.reserve(commandText.size());
    for (qsizetype i = 0; i < commandText.size(); ++i) {
        if (commandText[i] == u'&' && i + 1 < commandText.size())
            ++i; // the letter after it, or the second of "&&"
        else if (commandText[i] == u'&')
            continue;
        title += commandText[i];
    }
    while (title.endsWith(u'.') || title.endsWith(u'\u2026'))
        title.chop(1);
    return title.trimmed();
}

QString SaveFileDialog::fileNameOf(const QString &name, const QString &fallback, const QString &suffix)
{
    const QString trimmed = name.trimmed();
    const bool plain = !trimmed.isEmpty() && trimmed != u"." && trimmed != u".." && !trimmed.contains(u'/')
                       && !trimmed.contains(u'\\') && !trimmed.contains(QChar(0));
    return (plain ? trimmed : fallback) + u'.' + suffix;
}
