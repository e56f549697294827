// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/qttexttranslator.h"

#include "core/files/languagefile.h"

QtTextTranslator::QtTextTranslator(const QStringList &rows, QObject *parent) : QTranslator(parent)
{
    for (const QString &text : rows) {
        if (const std::optional<QtTextRow> row = parseRow(text)) {
            const QByteArray source = row->source.toUtf8();
            if (!m_texts.contains(source))
                m_texts.insert(source, row->translation);
        }
    }
}

std::optional<QtTextRow> QtTextTranslator::parseRow(const QString &row)
{
    QString parts[2];
    int part = 0;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        const QChar next = i + 1 < row.size() ? row[i + 1] : QChar();
        if (c == u'\\' && (next == u'n' || next == u'|' || next == u'\\')) {
            parts[part] += next == u'n' ? QChar(u'\n') : next;
            ++i;
        } else if (c == u'|' && part == 0) {
            part = 1;
        } else {
            parts[part] += c;
        }
    }
    if (part == 0 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        return std::nullopt;
    return QtTextRow{parts[0], limitText(parts[1])};
}

QString QtTextTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
    if (!sourceText || m_texts.isEmpty())
        return {};
    return m_texts.value(QByteArray(sourceText));
}
