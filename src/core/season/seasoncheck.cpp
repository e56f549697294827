// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/seasoncheck.h"

#include <algorithm>

void SeasonFigures::add(const SeasonFigures &other)
{
    series += other.series;
    for (size_t m = 0; m < found.size(); ++m) {
        found[m] += other.found[m];
        expected[m] += other.expected[m];
    }
}

namespace {

bool drawWithin(const OfficialDraw &draw, Range range)
{
    return std::ranges::all_of(draw.drawnNumbers(), [range](int n) { return range.contains(n); });
}

} // namespace

SeasonCheck checkSeason(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws, Range range)
{
    SeasonCheck season;
    season.drawOf.fill(-1, records.size());
    season.matches.resize(records.size());
    if (!range.isDrawable() || draws.isEmpty())
        return season;
    // The odds of each count shown (0..6) against each count drawn (1..6),
    // made once.
    std::array<std::array<QList<MatchOdds>, 7>, 7> odds;
    for (int shown = 0; shown <= 6; ++shown) {
        for (int drawn = 1; drawn <= 6; ++drawn)
            odds[shown][drawn] = matchOdds(range.size(), shown, drawn);
    }
    std::vector<bool> within(draws.size());
    for (qsizetype d = 0; d < draws.size(); ++d)
        within[d] = drawWithin(draws[d].draw, range);
    QList<SeasonFigures> figures(draws.size());

    for (qsizetype i = 0; i < records.size(); ++i) {
        const HistoryRecord &record = records[i];
        const QDate day = QDate::fromString(record.drawnAt.left(10), Qt::ISODate);
        const auto found = std::ranges::lower_bound(draws, day, {}, &SeasonDraw::date);
        if (!day.isValid() || found == draws.end()) {
            ++season.notYetDrawn;
            continue;
        }
        const auto d = qsizetype(found - draws.begin());
        if (!within[d] || !record.shownWithin(range) || record.shown < 0 || record.shown > 6) {
            ++season.outsideRange;
            continue;
        }
        const TicketMatch match = checkTicket(record, found->draw);
        season.drawOf[i] = int(d);
        season.matches[i] = match;
        SeasonFigures &row = figures[d];
        ++row.series;
        ++row.found[std::clamp(match.count, 0, 6)];
        for (const MatchOdds &entry : odds[record.shown][found->draw.drawn])
            row.expected[entry.matches] += entry.chance;
    }
    for (qsizetype d = 0; d < draws.size(); ++d) {
        if (figures[d].series == 0)
            continue;
        season.rows << SeasonRow{draws[d], figures[d]};
        season.total.add(figures[d]);
    }
    return season;
}

MatchTally seasonTally(const QList<HistoryRecord> &records, const QList<SeasonDraw> &draws,
                       const SeasonCheck &season, Range range, int shown, int drawn)
{
    QList<HistoryRecord> checked;
    QList<TicketMatch> matches;
    int otherDraw = 0;
    const qsizetype count = std::min(records.size(), season.drawOf.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int d = season.drawOf[i];
        if (d < 0 || d >= draws.size())
            continue;
        if (draws[d].draw.drawn != drawn) {
            ++otherDraw;
            continue;
        }
        checked << records[i];
        matches << season.matches[i];
    }
    MatchTally tally = tallyMatches(checked, matches, range, shown);
    tally.otherDraw = otherDraw;
    return tally;
}

QByteArray exportSeason(const SeasonCheck &season)
{
    QByteArray csv = "draw_date,n1,n2,n3,n4,n5,n6,bonus,series";
    for (int m = 6; m >= 0; --m)
        csv += ",found_" + QByteArray::number(m) + ",expected_" + QByteArray::number(m);
    csv += "\r\n";
    const auto figuresOf = [](const SeasonFigures &figures) {
        QByteArray text = ',' + QByteArray::number(figures.series);
        for (int m = 6; m >= 0; --m)
            text += ',' + QByteArray::number(figures.found[m]) + ',' + QByteArray::number(figures.expected[m], 'f', 4);
        return text + "\r\n";
    };
    for (const SeasonRow &row : season.rows)
        csv += formatDraw(row.draw).chopped(2) + figuresOf(row.figures);
    csv += "total,,,,,,," + figuresOf(season.total);
    return csv;
}
