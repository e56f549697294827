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

std::variant<OfficialDraw, DrawProblem> readOfficialDraw(const QStringList &six, const QString &bonus, Range range)
{
    if (!range.isDrawable())
        return DrawProblem{DrawProblem::RangeRefused, {}};
    QStringList filled;
    for (const QString &box : six) {
        if (!box.trimmed().isEmpty())
            filled << box.trimmed();
    }
    if (filled.size() < 6)
        return DrawProblem{DrawProblem::TooFew, {}};

    OfficialDraw draw;
    for (int i = 0; i < 6; ++i) {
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
        if (std::ranges::find(draw.numbers, *number) != draw.numbers.end())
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
        if (std::ranges::find(draw.numbers, int(record.numbers[k])) != draw.numbers.end()) {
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
