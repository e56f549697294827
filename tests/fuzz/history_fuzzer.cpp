// SPDX-License-Identifier: GPL-3.0-or-later
// The history reader on any bytes, from the start of a file or from its
// middle: it must not fail, it finds no more records and skipped lines than
// the bytes have lines, every record it gives holds its numbers shown and 0
// after them, and written back reads as the same record; a record that left
// no numbers out and has no extras is written with the eleven fields of old,
// one with extras with fourteen, ascending, without a seventh ball.
#include "core/history/historyfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
    for (const bool fromMiddle : {false, true}) {
        const HistoryRead read = parseHistory(bytes, fromMiddle);
        if (read.records.size() + read.skipped > lines || read.records.size() > kHistoryLimit
            || read.olderNotRead != fromMiddle || !read.failure.isEmpty())
            std::abort();
        for (const HistoryRecord &record : read.records) {
            if (record.shown < 0 || record.shown > 6 || record.leftOut > kMostLeftOut)
                std::abort();
            for (int k = record.shown; k < 6; ++k) {
                if (record.numbers[k] != 0)
                    std::abort();
            }
            const QByteArray line = formatRecord(record);
            if (!line.endsWith("\r\n") || line.count('\n') != 1)
                std::abort();
            if (record.extraCount > 2)
                std::abort();
            for (int k = record.extraCount; k < 2; ++k) {
                if (record.extras[k] != 0)
                    std::abort();
            }
            if (record.extraCount > 0
                && (record.jolly || record.colour != 0 || (record.extraCount == 2 && record.extras[0] >= record.extras[1])))
                std::abort();
            if (line.count(',') != (record.extraCount > 0 ? 13 : record.leftOut > 0 ? 11 : 10))
                std::abort();
            const std::optional<HistoryRecord> again = parseRecord(line.chopped(2));
            if (!again || !(*again == record))
                std::abort();
        }
    }
    return 0;
}
