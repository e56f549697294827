// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>

// One row of a language file's "*Q" lines: a text as Qt writes it in
// English ("&Yes") and what the language shows in its place.
struct QtTextRow
{
    QString source;
    QString translation;

    bool operator==(const QtTextRow &) const = default;
};

// Qt's own texts from a language file's "*Q" rows, handed to Qt as a
// translation of its own. Qt asks for a text by its context, English text
// and disambiguation; a row matches on the English text alone, exactly,
// '&' and blanks included, whatever the context: Qt uses one wording for one
// meaning, and a translator writing rows knows the text, not where Qt keeps
// it. For a text without a row it gives "", and Qt goes on to ask the
// translators installed before it (Debian's translation of Qt), and at last
// shows its English.
class QtTextTranslator : public QTranslator
{
public:
    explicit QtTextTranslator(const QStringList &rows, QObject *parent = nullptr);

    // A row as a language file writes it: the English text, a bar, the
    // translation. In both, "\n" stands for a line break, "\|" for a bar and
    // "\\" for a backslash. Nothing for a row without a bar or with nothing
    // but blanks on either side; the translation is cut after
    // kLanguageTextLimit characters.
    static std::optional<QtTextRow> parseRow(const QString &row);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    // By English text in UTF-8, the bytes Qt asks with, so a text is
    // matched exactly as written (a conversion back to QString would drop a
    // leading byte order mark); the first row for a text counts.
    QHash<QByteArray, QString> m_texts;
};
