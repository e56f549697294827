// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the numbers left out on any bytes, as config/exclude.cfg may
// hold them: it must not fail; a list it reads is kept as ascending runs that
// neither overlap nor touch, is written no longer than the text it came from
// (so the box's longest text always fits the file), and written reads back
// as the same list; a text it cannot read leaves nothing out and names a
// piece of the text. The pool of a range less the list holds exactly the
// numbers the list leaves, in order.
#include "core/files/exclusionfile.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ExclusionFile::Read read = ExclusionFile::parse(bytes);
    if (read.state == ExclusionFile::Read::State::Garbage) {
        if (!read.list.isEmpty())
            std::abort();
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        const Exclusions::Parsed parsed = Exclusions::parse(text);
        if (!decoder.hasError() && (parsed.problem == Exclusions::Problem::None || parsed.piece.isEmpty()))
            std::abort();
        return 0;
    }
    if (read.state != ExclusionFile::Read::State::Kept)
        std::abort();

    const std::vector<Exclusions::Run> &runs = read.list.runs();
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].first > runs[i].last || (i > 0 && int(runs[i - 1].last) + 1 >= int(runs[i].first)))
            std::abort();
    }
    const QString text = read.list.text();
    if (text != read.text || text.toUtf8().size() > bytes.size())
        std::abort();
    const std::optional<Exclusions> again = Exclusions::fromText(text);
    if (!again || !(*again == read.list))
        std::abort();

    const Range range{-60, 60};
    const NumberPool pool(range, read.list);
    if (pool.size() != range.size() - read.list.countIn(range))
        std::abort();
    int index = 0;
    for (int n = range.Low; n <= range.High; ++n) {
        if (read.list.contains(n))
            continue;
        if (index >= pool.size() || pool.at(index) != n || !pool.contains(n))
            std::abort();
        ++index;
    }
    if (index != pool.size())
        std::abort();
    return 0;
}
