// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawsfile.h"

#include "core/files/filereplace.h"
#include "core/files/regularfile.h"
#include "core/files/settingsfile.h"
#include "core/history/historyio.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

#include <cerrno>

namespace {

constexpr int kFields = 8; // date, six numbers, bonus
// A line has 8 fields, or 8 plus one field for each of the most extras a game can have.
constexpr int kFieldsWithExtras = kFields + Extras::kMost;
// The longest line the file writes is about 80 bytes.
constexpr int kLineLimit = 128;

// A field of the file as a number the program can draw (16 bits), strictly
// digits with an optional minus.
std::optional<int> numberField(QByteArrayView field)
{
    // Six characters are enough for the longest 16-bit value, "-32768".
    if (field.isEmpty() || field.size() > 6)
        return std::nullopt;
    bool ok = false;
    const int value = QByteArray(field.data(), field.size()).toInt(&ok);
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    // Only the form the file writes: no blanks, no plus, no leading zeros.
    if (QByteArray::number(value) != field)
        return std::nullopt;
    return value;
}

bool byDate(const SeasonDraw &a, const SeasonDraw &b)
{
    // Used with stable sorts, so draws of the same day keep their order.
    return a.date < b.date;
}

} // namespace

QString drawsPath()
{
    return QStringLiteral("config/draws.csv");
}

QByteArray drawsHeader()
{
    return QByteArrayLiteral("draw_date,n1,n2,n3,n4,n5,n6,bonus\r\n");
}

QByteArray formatDraw(const SeasonDraw &draw)
{
    // The six number fields are always written, empty after drawn, then the bonus field: drawn 5
    // with no bonus gives "2026-12-13,4,19,33,52,67,,".
    QByteArray line = draw.date.toString(Qt::ISODate).toLatin1();
    for (int i = 0; i < 6; ++i) {
        line += ',';
        if (i < draw.draw.drawn)
            line += QByteArray::number(draw.draw.numbers[i]);
    }
    line += ',';
    if (draw.draw.bonus)
        line += QByteArray::number(*draw.draw.bonus);
    // Only a draw with extras has their fields.
    if (draw.draw.extraCount > 0) {
        for (int i = 0; i < Extras::kMost; ++i) {
            line += ',';
            if (i < draw.draw.extraCount)
                line += QByteArray::number(draw.draw.extras[i]);
        }
    }
    return line + "\r\n";
}

std::optional<SeasonDraw> parseDrawLine(QByteArrayView line)
{
    // An overlong line is refused before it is split.
    if (line.size() > kLineLimit)
        return std::nullopt;
    QList<QByteArrayView> fields;
    // Each comma ends a field, so "a,,b" gives three fields and a trailing comma gives an empty
    // last one.
    for (qsizetype at = 0;;) {
        const qsizetype comma = line.indexOf(',', at);
        fields << line.sliced(at, (comma < 0 ? line.size() : comma) - at);
        if (comma < 0)
            break;
        at = comma + 1;
    }
    // Only the two widths formatDraw writes, with a 10-character ISO date.
    if ((fields.size() != kFields && fields.size() != kFieldsWithExtras) || fields[0].size() != 10)
        return std::nullopt;
    SeasonDraw draw;
    draw.date = QDate::fromString(QString::fromLatin1(fields[0]), Qt::ISODate);
    if (!draw.date.isValid())
        return std::nullopt;
    // n1..nd filled, the fields after them empty.
    int drawn = 0;
    // The filled number fields must come first: a filled field after an empty one refuses the
    // line.
    while (drawn < 6 && !fields[1 + drawn].isEmpty())
        ++drawn;
    if (drawn == 0)
        return std::nullopt;
    for (int i = drawn; i < 6; ++i) {
        if (!fields[1 + i].isEmpty())
            return std::nullopt;
    }
    // Each number is compared with those before it only: the slots after
    // them still hold 0, which a range below 1 may draw.
    draw.draw.drawn = 0;
    for (int i = 0; i < drawn; ++i) {
        const std::optional<int> number = numberField(fields[1 + i]);
        // holds compares with the first drawn numbers only, which draw.draw.drawn tracks as each
        // is stored.
        if (!number || draw.draw.holds(*number))
            return std::nullopt;
        draw.draw.numbers[i] = *number;
        draw.draw.drawn = i + 1;
    }
    if (!fields[7].isEmpty()) {
        const std::optional<int> bonus = numberField(fields[7]);
        // The bonus must differ from every drawn number.
        if (!bonus || draw.draw.holds(*bonus))
            return std::nullopt;
        draw.draw.bonus = bonus;
    }
    // extra1 filled, extra2 filled or empty; the two apart.
    if (fields.size() == kFieldsWithExtras) {
        for (int i = 0; i < Extras::kMost; ++i) {
            const QByteArrayView field = fields[kFields + i];
            // An empty second extra ends the extras; an empty first one fails numberField and
            // refuses the line.
            if (field.isEmpty() && i > 0)
                break;
            const std::optional<int> extra = numberField(field);
            const auto before = draw.draw.drawnExtras();
            if (!extra || std::ranges::find(before, *extra) != before.end())
                return std::nullopt;
            draw.draw.extras[i] = *extra;
            draw.draw.extraCount = i + 1;
        }
    }
    return draw;
}

DrawsRead parseDraws(QByteArrayView data)
{
    DrawsRead read;
    // The header without its CRLF, to match lines as they are split.
    const QByteArray header = drawsHeader().chopped(2);
    qsizetype at = 0;
    while (at < data.size()) {
        // A last line without a newline runs to the end of the data.
        qsizetype end = data.indexOf('\n', at);
        if (end < 0)
            end = data.size();
        QByteArrayView line = data.sliced(at, end - at);
        at = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // The header and blank lines are skipped wherever they stand.
        if (line == header || line.trimmed().isEmpty())
            continue;
        if (std::optional<SeasonDraw> draw = parseDrawLine(line)) {
            read.draws << *draw;
        } else {
            ++read.skipped;
            // A line that gives no draw is kept as it stands, so writeDraws writes it back after
            // the draws.
            read.otherLines << line.toByteArray();
        }
    }
    // Oldest first, one a day: the first line of a day counts, a second one
    // is kept as it stands (a line the file holds is the line it writes).
    std::ranges::stable_sort(read.draws, byDate);
    QList<SeasonDraw> unique;
    unique.reserve(read.draws.size());
    for (const SeasonDraw &draw : std::as_const(read.draws)) {
        // The stable sort keeps file order within a day, so the first line of that day is kept and
        // a later one goes to otherLines.
        if (!unique.isEmpty() && unique.last().date == draw.date) {
            ++read.skipped;
            read.otherLines << formatDraw(draw).chopped(2);
        } else {
            unique << draw;
        }
    }
    read.draws = std::move(unique);
    // Beyond kDrawsLimit the oldest draws leave the list but stay in otherLines: kDrawsLimit + 3
    // draws move the 3 oldest.
    if (read.draws.size() > kDrawsLimit) {
        read.beyondLimit = int(read.draws.size()) - kDrawsLimit;
        for (const SeasonDraw &draw : read.draws.first(read.beyondLimit))
            read.otherLines << formatDraw(draw).chopped(2);
        read.draws.remove(0, read.beyondLimit);
    }
    return read;
}

DrawsRead readDraws(const QString &path)
{
    DrawsRead read;
    const WholeFile file = readWholeRegularFile(path, kDrawsReadLimit);
    // A missing file holds no draws, and is no failure.
    if (file.error != 0 && file.error != ENOENT)
        read.failure = FileReplace::systemMessage(file.error);
    else if (file.tooLarge)
        read.failure = FileReplace::systemMessage(EFBIG);
    else
        read = parseDraws(file.data);
    return read;
}

QString writeDraws(const QList<SeasonDraw> &draws, const QString &path, const QList<QByteArray> &otherLines)
{
    // The header comes first, then the draws, then the lines that gave no draw, each ending in
    // CRLF; the reserve of 40 bytes a draw is only an estimate.
    QByteArray data = drawsHeader();
    data.reserve(data.size() + draws.size() * 40);
    for (const SeasonDraw &draw : draws)
        data += formatDraw(draw);
    for (const QByteArray &line : otherLines)
        data += line + "\r\n";
    const SaveCalls &calls = SettingsFile::saveCalls();
    // The message is empty on success, which keepDraws takes as written.
    return FileReplace::replace(path, calls, [&](int fd) { return FileReplace::writeAll(calls, fd, data); });
}

DrawsMerge mergeDraws(const QList<SeasonDraw> &kept, const QList<SeasonDraw> &added)
{
    DrawsMerge merge;
    merge.draws = kept;
    // Kept draws are sorted so lower_bound can find a day; fresh draws are not sorted, so they are
    // found through freshDays.
    std::ranges::stable_sort(merge.draws, byDate);
    QList<SeasonDraw> fresh;
    QHash<qint64, qsizetype> freshDays; // a day's index in fresh
    for (qsizetype i = 0; i < added.size(); ++i) {
        const SeasonDraw &draw = added[i];
        const auto found = std::ranges::lower_bound(merge.draws, draw.date, {}, &SeasonDraw::date);
        SeasonDraw *same = found != merge.draws.end() && found->date == draw.date ? &*found : nullptr;
        if (!same) {
            const auto inFresh = freshDays.constFind(draw.date.toJulianDay());
            same = inFresh != freshDays.cend() ? &fresh[*inFresh] : nullptr;
        }
        if (!same) {
            freshDays.insert(draw.date.toJulianDay(), fresh.size());
            fresh << draw;
            ++merge.added;
        } else if (*same == draw || (same->sameMainDraw(draw) && draw.draw.extraCount == 0)) {
            ++merge.alreadyKept;
        } else if (same->sameMainDraw(draw) && same->draw.extraCount == 0) {
            // The draw kept while another game was played, its extras now
            // known: nothing it held is lost.
            *same = draw;
            ++merge.completed;
        } else {
            // A conflict is recorded as the draw's index in added.
            merge.conflicts << i;
        }
    }
    merge.draws += fresh;
    std::ranges::stable_sort(merge.draws, byDate);
    // The oldest draws beyond the limit are removed. Fresh ones among them are counted in
    // newBeyondLimit and taken off added; kept ones go to keptBeyondLimit so keepDraws can write
    // them as other lines.
    if (merge.draws.size() > kDrawsLimit) {
        const qsizetype beyond = merge.draws.size() - kDrawsLimit;
        // Days are distinct: a day of a fresh draw is no kept draw's.
        QSet<qint64> freshDates;
        for (const SeasonDraw &draw : std::as_const(fresh))
            freshDates.insert(draw.date.toJulianDay());
        for (const SeasonDraw &draw : merge.draws.first(beyond)) {
            if (freshDates.contains(draw.date.toJulianDay()))
                ++merge.newBeyondLimit;
            else
                merge.keptBeyondLimit << draw;
        }
        merge.added -= merge.newBeyondLimit;
        merge.draws.remove(0, beyond);
    }
    return merge;
}

DrawsKeep keepDraws(const QList<SeasonDraw> &added, const QString &path)
{
    DrawsKeep keep;
    const FileReplace::Resolved resolved = FileReplace::resolve(path);
    if (resolved.error != 0) {
        keep.failure = FileReplace::systemMessage(resolved.error);
        return keep;
    }
    // The lock lives until the function returns, so the read, the merge and the write happen under
    // it.
    const HistoryIo::HistoryLock lock(QFile::encodeName(resolved.file));
    if (!lock.failure().isEmpty()) {
        keep.failure = lock.failure();
        return keep;
    }
    keep.kept = readDraws(resolved.file);
    if (!keep.kept.failure.isEmpty()) {
        keep.failure = keep.kept.failure;
        return keep;
    }
    keep.merge = mergeDraws(keep.kept.draws, added);
    // When nothing was added or completed the file is not rewritten.
    if (keep.merge.added == 0 && keep.merge.completed == 0)
        return keep;
    // The lines read as no draw and the kept draws pushed out by the limit are written after the
    // draws, so no line of the file is dropped.
    QList<QByteArray> otherLines = keep.kept.otherLines;
    for (const SeasonDraw &draw : std::as_const(keep.merge.keptBeyondLimit))
        otherLines << formatDraw(draw).chopped(2);
    keep.failure = writeDraws(keep.merge.draws, resolved.file, otherLines);
    keep.written = keep.failure.isEmpty();
    return keep;
}
