// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/textlines.h"

#include "core/text/cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace TextLines {

namespace {

bool isUtf8(const QByteArray &bytes)
{
    // A line counts as UTF-8 when the stateless decoder meets no error; an empty line passes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(QChar(Cp1252::toUnicode(static_cast<unsigned char>(c))));
    return text;
}

QString fromUtf8(const QByteArray &bytes)
{
    // A U+FEFF at the start of a line is text: only the file's own byte
    // order mark is dropped, once, before the lines are split.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                                       | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

QList<QByteArray> split(const QByteArray &data, int maxLines)
{
    QList<QByteArray> lines;
    // A negative maxLines sets no limit; zero gives an empty list.
    const auto full = [&] { return maxLines >= 0 && lines.size() >= maxLines; };
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size() && !full(); ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        // Each line end closes a line, so "a\n\nb" gives "a", "" and "b"; a final line end adds no
        // empty line after it, as the check after the loop needs text left.
        lines.append(data.mid(start, i - start));
        // A CR followed by LF is one line end.
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size() && !full())
        lines.append(data.mid(start));
    return lines;
}

QStringList decode(const QList<QByteArray> &lines)
{
    // One line that is not UTF-8 sends every line to Windows-1252, so a file's lines never mix
    // encodings; an empty list counts as UTF-8.
    const bool utf8 = std::all_of(lines.begin(), lines.end(), isUtf8);
    QStringList texts;
    texts.reserve(lines.size());
    for (const QByteArray &line : lines)
        texts.append(utf8 ? fromUtf8(line) : fromCp1252(line));
    return texts;
}

void dropByteOrderMark(QByteArray &data)
{
    // Only a mark at the very start is removed, and only once.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QString breaksToBlanks(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            line.append(text[i]);
            continue;
        }
        line.append(u' ');
        // The LF of a CR LF pair is skipped, so "a\r\n\nb" becomes "a  b", with two blanks.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return line;
}

} // namespace TextLines
