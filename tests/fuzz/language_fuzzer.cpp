// SPDX-License-Identifier: GPL-3.0-or-later
// The language reader on any bytes: it must not fail, never give more texts
// than the file has tagged lines before its end marker, and never a text
// longer than the line it came from. Qt's texts ("*Q") read from those lines
// are each no longer than their line, and each one read is served to Qt.
#include "core/files/languagefile.h"
#include "core/program/qttexttranslator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TaggedLine
{
    char tag;
    size_t length;
};

// The tagged lines found on their own, in plain bytes: lines end at CR LF,
// LF or CR, and "**" ends the file.
std::vector<TaggedLine> taggedLines(const std::string &text)
{
    std::vector<TaggedLine> lines;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line == "**")
            break;
        if (line.size() >= 2 && line[0] == '*' && std::string("123TEPALHQGXS").find(line[1]) != std::string::npos
            && line[1] != '\0')
            lines.push_back({line[1], line.size() - 2});
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const LanguageSections sections = parseLanguageFile(QByteArray(text.data(), qsizetype(text.size())));
    const std::vector<TaggedLine> lines = taggedLines(text);

    const std::pair<char, const QStringList *> tags[] = {
        {'1', &sections.about}, {'2', &sections.main},   {'3', &sections.dialog},
        {'T', &sections.titles}, {'E', &sections.errors}, {'P', &sections.printing},
        {'A', &sections.reader}, {'L', &sections.codes},  {'H', &sections.history},
        {'Q', &sections.qtTexts}, {'G', &sections.games}, {'X', &sections.exclusions},
        {'S', &sections.season}};
    for (const auto &[tag, texts] : tags) {
        // The k-th text of a tag comes from its k-th line and is no longer.
        qsizetype k = 0;
        for (const TaggedLine &line : lines) {
            if (line.tag != tag)
                continue;
            if (k >= texts->size() || size_t(texts->at(k).size()) > line.length)
                std::abort();
            ++k;
        }
        if (k != texts->size())
            std::abort();
    }

    const QtTextTranslator translator(sections.qtTexts);
    for (const QString &text : sections.qtTexts) {
        const std::optional<QtTextRow> row = QtTextTranslator::parseRow(text);
        if (!row)
            continue;
        if (row->source.size() + row->translation.size() >= text.size() || row->translation.size() > kLanguageTextLimit)
            std::abort();
        // Qt asks by a C string, which never holds a NUL.
        if (!row->source.contains(QChar(0)) && translator.translate("Context", row->source.toUtf8().constData()).isEmpty())
            std::abort();
    }
    return 0;
}
