// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draw/exclusions.h"

#include <algorithm>

namespace {

// A piece named in a message is cut here: a long paste without a blank
// would fill the screen.
constexpr qsizetype kPieceLimit = 30;

bool isSeparator(QChar c)
{
    // Any run of blanks, commas or semicolons between items counts as one, since parse() skips
    // them all before reading the next item.
    return c.isSpace() || c == u',' || c == u';';
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

bool isDash(QChar c)
{
    return c == u'-' || c == QChar(0x2013); // the en dash an editor may put in a range
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads one number at text[at]: an optional minus sign right before its
// digits, then ASCII digits. end: where it stops. Nothing when there is no
// digit; a value outside 16 bits is given as such (capped far beyond them).
std::optional<int> readNumber(QStringView text, qsizetype at, qsizetype &end)
{
    // The minus counts only with a digit right after it, so "-" alone or "- 5" reads as no number
    // at this position.
    const bool negative = at + 1 < text.size() && text[at] == u'-' && isDigit(text[at + 1]);
    qsizetype i = negative ? at + 1 : at;
    const qsizetype digitsStart = i;
    int value = 0;
    while (i < text.size() && isDigit(text[i])) {
        // Capping at 1,000,000 keeps value * 10 inside int however many digits follow; a capped
        // value already fails fits16, so "99999999999" is reported as OutOfLimits.
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 1'000'000);
        ++i;
    }
    // end is left as it was when no digit is read.
    if (i == digitsStart)
        return std::nullopt;
    end = i;
    return negative ? -value : value;
}

qsizetype nextSeparator(QStringView text, qsizetype at)
{
    while (at < text.size() && !isSeparator(text[at]))
        ++at;
    return at;
}

QString pieceOf(QStringView text, qsizetype from, qsizetype to)
{
    const QStringView piece = text.sliced(from, to - from);
    if (piece.size() <= kPieceLimit)
        return piece.toString();
    // A 40-character piece becomes its first 30 characters and an ellipsis.
    return piece.first(kPieceLimit).toString() + QChar(0x2026);
}

bool fits16(int n)
{
    return n >= -32768 && n <= 32767;
}

// floor(x / 2) for any sign.
int floorHalf(int x)
{
    // C++ division truncates towards zero, so -3 / 2 gives -1; here floorHalf(-3) = -((3 + 1) / 2)
    // = -2.
    return x >= 0 ? x / 2 : -((-x + 1) / 2);
}

} // namespace

int evenNumbersIn(Range range)
{
    if (range.size() == 0)
        return 0;
    // Evens up to High minus evens up to Low - 1: for 3..8, floorHalf(8) - floorHalf(2) = 4 - 1 =
    // 3 (4, 6, 8).
    return floorHalf(range.High) - floorHalf(range.Low - 1);
}

Exclusions::Exclusions(std::vector<Run> runs)
{
    // Sorted by first, each run only needs checking against the last merged one.
    std::ranges::sort(runs, {}, &Run::first);
    for (const Run &run : runs) {
        // The + 1 also joins runs that touch (1-3 and 4-6 become 1-6); the sum is taken in int, so
        // a last of 32767 does not wrap.
        if (!m_runs.empty() && int(run.first) <= int(m_runs.back().last) + 1)
            m_runs.back().last = std::max(m_runs.back().last, run.last);
        else
            m_runs.push_back(run);
    }
}

Exclusions::Parsed Exclusions::parse(QStringView text)
{
    Parsed parsed;
    std::vector<Run> runs;
    // parsed.runs is filled only after the loop, so a failure returns it empty.
    const auto fail = [&](Problem problem, qsizetype from, qsizetype to) {
        parsed.problem = problem;
        parsed.piece = pieceOf(text, from, to);
        return parsed;
    };
    qsizetype at = 0;
    for (;;) {
        while (at < text.size() && isSeparator(text[at]))
            ++at;
        if (at >= text.size())
            break;
        const qsizetype start = at;
        qsizetype end = at;
        const std::optional<int> first = readNumber(text, at, end);
        if (!first)
            return fail(Problem::Unreadable, start, nextSeparator(text, at));
        int last = *first;
        qsizetype firstEnd = end;
        // A dash after the number joins a range, unless blanks stand before
        // it and a digit right after it: then it is the next number's sign.
        qsizetype dash = end;
        while (dash < text.size() && isBlank(text[dash]))
            ++dash;
        // "40 -45" has blanks before the dash and a digit after it, so it reads as 40 and -45; "40
        // - 45" and "40-45" are ranges; in "-5--1" no blank precedes the second dash, and the
        // third dash is read as the sign of 1.
        const bool signOfNext = dash > end && dash + 1 < text.size() && isDigit(text[dash + 1]);
        if (dash < text.size() && isDash(text[dash]) && !signOfNext) {
            qsizetype second = dash + 1;
            while (second < text.size() && isBlank(text[second]))
                ++second;
            const std::optional<int> other = readNumber(text, second, end);
            if (!other)
                return fail(Problem::Unreadable, start, nextSeparator(text, second));
            last = *other;
        } else {
            end = firstEnd;
        }
        // An item must end at a separator or the end of the text, so "5x" or "5-6-7" is
        // Unreadable.
        if (end < text.size() && !isSeparator(text[end]))
            return fail(Problem::Unreadable, start, nextSeparator(text, end));
        // Only the first number is shown when it fails the limits, the whole item when the second
        // does.
        if (!fits16(*first))
            return fail(Problem::OutOfLimits, start, firstEnd);
        if (!fits16(last))
            return fail(Problem::OutOfLimits, start, end);
        // Stored low to high, so "45-40" gives the run 40..45.
        runs.push_back({qint16(std::min(*first, last)), qint16(std::max(*first, last))});
        at = end;
    }
    // The constructor sorts and joins repeated or overlapping items: "5 3-6 6" becomes the one run
    // 3..6.
    parsed.runs = Exclusions(std::move(runs)).runs();
    return parsed;
}

std::optional<Exclusions> Exclusions::fromText(QStringView text)
{
    Parsed parsed = parse(text);
    if (parsed.problem != Problem::None)
        return std::nullopt;
    Exclusions list;
    // parse() already merged the runs, so they are moved in without sorting again.
    list.m_runs = std::move(parsed.runs);
    return list;
}

QString Exclusions::text() const
{
    QString text;
    for (const Run &run : m_runs) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::number(run.first);
        if (run.last != run.first)
            text += u'-' + QString::number(run.last);
    }
    return text;
}

bool Exclusions::contains(int n) const
{
    // The first run that starts after n; n lies in the one before it, if anywhere.
    const auto after = std::ranges::upper_bound(m_runs, n, {}, [](const Run &run) { return int(run.first); });
    // The binary search needs the runs sorted and disjoint. With runs 3..6 and 10..12 and n = 8,
    // after points at 10..12, and 8 > 6 gives false.
    return after != m_runs.begin() && n <= std::prev(after)->last;
}

namespace {

template <typename Count>
int sumOverlaps(const std::vector<Exclusions::Run> &runs, Range range, Count count)
{
    int sum = 0;
    for (const Exclusions::Run &run : runs) {
        // When the run and the range do not meet, the overlap's Low lies above its High.
        const Range overlap{std::max(run.first, range.Low), std::min(run.last, range.High)};
        sum += count(overlap);
    }
    return sum;
}

} // namespace

int Exclusions::countIn(Range range) const
{
    return sumOverlaps(m_runs, range, [](Range overlap) { return overlap.size(); });
}

int Exclusions::evenCountIn(Range range) const
{
    return sumOverlaps(m_runs, range, evenNumbersIn);
}

NumberPool::NumberPool(Range range, const Exclusions &leftOut) : m_range(range)
{
    const int leftOutInRange = leftOut.countIn(range);
    m_size = range.size() - leftOutInRange;
    m_evenCount = evenNumbersIn(range) - leftOut.evenCountIn(range);
    // With nothing of the range left out the table stays empty and at() counts from Low.
    if (leftOutInRange == 0)
        return;
    m_leftOut = leftOut;
    m_table.reserve(size_t(m_size));
    int n = range.Low;
    for (const Exclusions::Run &run : leftOut.runs()) {
        // Runs wholly below the range add nothing.
        if (run.last < range.Low)
            continue;
        // Range 1..10 with runs 3..4 and 8..20: 1 and 2 are pushed, n jumps to 5, then 5, 6 and 7
        // are pushed, n becomes 21 and the loop stops; size is 10 - 5 = 5.
        for (; n < std::min(int(run.first), int(range.High) + 1); ++n)
            m_table.push_back(qint16(n));
        n = std::max(n, int(run.last) + 1);
        if (n > range.High)
            break;
    }
    // The numbers after the last run, up to High.
    for (; n <= range.High; ++n)
        m_table.push_back(qint16(n));
}
