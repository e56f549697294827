// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history/ticketcheck.h"

#include <algorithm>

namespace {

// A box's number, or nothing when its text is no whole number of the range.
std::optional<int> boxNumber(const QString &text, Range range)
{
    bool ok = false;
    // toInt reads base 10 and clears ok for text such as "7.5" or letters, so such a box is no
    // number.
    const int number = text.toInt(&ok);
    if (!ok || !range.contains(number))
        return std::nullopt;
    return number;
}

} // namespace

std::variant<OfficialDraw, DrawProblem> readOfficialDraw(const QStringList &boxes, const QString &bonus, Range range,
                                                         const QStringList &extraBoxes, Range extraRange)
{
    if (!range.isDrawable())
        return DrawProblem{DrawProblem::RangeRefused, {}};
    // Boxes beyond the sixth are ignored.
    const int drawn = int(std::min<qsizetype>(boxes.size(), 6));
    QStringList filled;
    for (const QString &box : boxes.first(drawn)) {
        if (!box.trimmed().isEmpty())
            filled << box.trimmed();
    }
    // Any blank among the first `drawn` boxes leaves filled shorter than drawn, so the draw is
    // TooFew before any number is read.
    if (drawn == 0 || filled.size() < drawn)
        return DrawProblem{DrawProblem::TooFew, {}};

    OfficialDraw draw;
    draw.drawn = drawn;
    for (int i = 0; i < drawn; ++i) {
        const std::optional<int> number = boxNumber(filled[i], range);
        if (!number)
            return DrawProblem{DrawProblem::NotANumber, filled[i]};
        // Each number is compared only with those read before it, so the first repeat in box order
        // is the one reported.
        if (std::find(draw.numbers.begin(), draw.numbers.begin() + i, *number) != draw.numbers.begin() + i)
            return DrawProblem{DrawProblem::Repeated, QString::number(*number)};
        draw.numbers[i] = *number;
    }
    const QString bonusText = bonus.trimmed();
    if (!bonusText.isEmpty()) {
        const std::optional<int> number = boxNumber(bonusText, range);
        if (!number)
            return DrawProblem{DrawProblem::NotANumber, bonusText};
        // All main numbers are set by now, so the bonus is checked against the whole draw.
        if (draw.holds(*number))
            return DrawProblem{DrawProblem::Repeated, QString::number(*number)};
        draw.bonus = number;
    }
    const int extras = int(std::min<qsizetype>(extraBoxes.size(), Extras::kMost));
    for (int i = 0; i < extras; ++i) {
        const QString text = extraBoxes[i].trimmed();
        // A blank extra box is refused at once, before the later extra boxes are read.
        if (text.isEmpty())
            return DrawProblem{DrawProblem::TooFew, {}};
        const std::optional<int> number = boxNumber(text, extraRange);
        if (!number)
            return DrawProblem{DrawProblem::NotANumber, text};
        // draw.extras holds two, so for the second extra extras[0] is the only earlier one.
        if (i > 0 && draw.extras[0] == *number)
            return DrawProblem{DrawProblem::Repeated, QString::number(*number)};
        draw.extras[i] = *number;
        // extraCount grows as each extra is accepted, so drawnExtras never spans an unread slot.
        draw.extraCount = i + 1;
    }
    return draw;
}

QString TicketMatch::text() const
{
    if (withExtras)
        return QStringLiteral("%1 + %2").arg(count).arg(extras);
    // "5+1" appears only when the Jolly matched the bonus, not when the bonus was merely played.
    return bonus ? QStringLiteral("%1+1").arg(count) : QString::number(count);
}

int tierOfMatch(const QList<Tier> &tiers, const TicketMatch &match)
{
    return tierOf(tiers, match.count, match.extras, match.bonusPlayed);
}

QString matchText(const QList<Tier> &tiers, bool gameHasExtras, const TicketMatch &match)
{
    if (tiers.isEmpty()) {
        // Without a tier list an extras game shows "m + j" even for a draw that had no extras.
        if (gameHasExtras)
            return QStringLiteral("%1 + %2").arg(match.count).arg(match.extras);
        return match.text();
    }
    const int tier = tierOfMatch(tiers, match);
    // A match in no tier gives an empty text.
    return tier < 0 ? QString() : tiers[tier].text(gameHasExtras);
}

TicketMatch checkTicket(const HistoryRecord &record, const OfficialDraw &draw)
{
    TicketMatch match;
    // Only the numbers the series showed were played.
    for (int k = 0; k < record.shown; ++k) {
        if (draw.holds(record.numbers[k])) {
            ++match.count;
            // Bit k stands for numbers[k]: matching the second and fourth shown numbers sets
            // 0b1010.
            match.matched |= quint8(1u << k);
        }
    }
    // Needs both a Jolly on the record and a bonus on the draw.
    match.bonus = record.jolly && draw.bonus && int(*record.jolly) == *draw.bonus;
    if (draw.bonus) {
        // The bonus is none of the main numbers drawn, so a number played
        // that equals it is one the main numbers did not match.
        const auto shown = record.shownNumbers();
        match.bonusPlayed = std::ranges::find(shown, *draw.bonus) != shown.end();
    }
    const auto drawnExtras = draw.drawnExtras();
    // Set from the draw alone, so a record with no extras still reads "m + 0" against a draw with
    // extras.
    match.withExtras = draw.extraCount > 0;
    for (int k = 0; k < record.extraCount; ++k) {
        if (std::ranges::find(drawnExtras, int(record.extras[k])) != drawnExtras.end()) {
            ++match.extras;
            match.extrasMatched |= quint8(1u << k);
        }
    }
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
    // Only main numbers count: a series with two numbers and the bonus matched is not counted for
    // least 3.
    return int(std::ranges::count_if(matches, [least](const TicketMatch &match) { return match.count >= least; }));
}
