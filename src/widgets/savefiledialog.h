// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QList>
#include <QString>

// A type of file the user may save as: its name in the file dialog's list
// ("PNG picture") and its ending without the dot ("png").
struct SaveFileType
{
    QString name;
    QString suffix;
};

// A file dialog that saves one of a few types of file, and makes sure the
// name the user confirms is the name written: a bare name, or one whose
// ending names none of the types, gets the chosen type's ending before the
// dialog closes, so that its own question before replacing a file asks about
// that name. Choosing another type changes the ending of the name typed.
class SaveFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    SaveFileDialog(QWidget *parent, const QString &caption, const QString &proposedPath, QList<SaveFileType> types);

    // The index in the list of types of the one chosen now.
    int chosenType() const;
    // name with the ending of types[type] unless it ends with the ending of
    // one of them already (letter case aside).
    static QString withTypeEnding(const QString &name, const QList<SaveFileType> &types, int type);

    // Asks for a file to save to, proposing proposedPath; "" when the user
    // cancels.
    static QString ask(QWidget *parent, const QString &caption, const QString &proposedPath,
                       const QList<SaveFileType> &types);

    // A dialog's title from the text of the command that opens it: without
    // its access key's ampersand ("&&" stays one) and without the dots that
    // say a dialog follows ("&Export..." gives "Export").
    static QString titleOf(const QString &commandText);
    // The file name to propose: `name` (a word of the user's language) with
    // the ending, or `fallback` when the word is no plain file name (empty,
    // "." or "..", or holding a folder separator).
    static QString fileNameOf(const QString &name, const QString &fallback, const QString &suffix);

public slots:
    void accept() override;

private:
    void takeType(int type);

    QList<SaveFileType> m_types;
};
