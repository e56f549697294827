// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/ticketcheck.h"

#include <algorithm>

namespace {

// A box's number, or nothing when its text is no whole number of the range.
std::optional<int> boxNumber(const QString &text, Range range)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || !range.contains(number))
        return std::nullopt;
    return number;
}

} // namespace

std::variant<OfficialDraw, DrawProblem> readOfficialDraw(const QStringList &boxes, const QString &bonus, Range range)
{
    if (!range.isDrawable())
        return DrawProblem{DrawProblem::RangeRefused, {}};
    const int drawn = int(std::min<qsizetype>(boxes.size(), 6));
    QStringList filled;
    for (const QString &box : boxes.first(drawn)) {
        if (!box.trimmed().isEmpty())
            filled << box.trimmed();
    }
    if (drawn == 0 || filled.size() < drawn)
        return DrawProblem{DrawProblem::TooFew, {}};

    OfficialDraw draw;
    draw.drawn = drawn;
    for (int i = 0; i < drawn; ++i) {
        const std::optional<int> number = boxNumber(filled[i], range);
        if (!number)
            return DrawProblem{DrawProblem::NotANumber, filled[i]};
        if (std::find(draw.numbers.begin(), draw.numbers.begin() + i, *number) != draw.numbers.begin() + i)
            return DrawProblem{DrawProblem::Repeated, QString::number(*number)};
        draw.numbers[i] = *number;
    }
    const QString bonusText = bonus.trimmed();
    if (!bonusText.isEmpty()) {
        const std::optional<int> number = boxNumber(bonusText, range);
        if (!number)
            return DrawProblem{DrawProblem::NotANumber, bonusText};
        if (draw.holds(*number))
            return DrawProblem{DrawProblem::Repeated, QString::number(*number)};
        draw.bonus = number;
    }
    return draw;
}

QString TicketMatch::text() const
{
    return bonus ? QStringLiteral("%1+1").arg(count) : QString::number(count);
}

TicketMatch checkTicket(const HistoryRecord &record, const OfficialDraw &draw)
{
    TicketMatch match;
    // Only the numbers the series showed were played.
    for (int k = 0; k < record.shown; ++k) {
        if (draw.holds(record.numbers[k])) {
            ++match.count;
            match.matched |= quint8(1u << k);
        }
    }
    match.bonus = record.jolly && draw.bonus && int(*record.jolly) == *draw.bonus;
    return match;
}

QList<TicketMatch> checkTickets(const QList<HistoryRecord> &records, const OfficialDraw &draw)
{
    QList<TicketMatch> matches;
    matches.reserve(records.size());
    for (const HistoryRecord &record : records)
        matches << checkTicket(record, draw);
    return matches;
}

int seriesWithMatches(const QList<TicketMatch> &matches, int least)
{
    return int(std::ranges::count_if(matches, [least](const TicketMatch &match) { return match.count >= least; }));
}
