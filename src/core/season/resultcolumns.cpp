// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/resultcolumns.h"

#include "core/draw/game.h"
#include "core/season/drawnumbers.h"
#include "core/text/folded.h"

#include <QHash>

#include <algorithm>

namespace {

// The language a heading is written in, as far as the order of dates goes.
enum class Speaks : quint8 {
    Either,   // words English shares with a language that writes the day first
    English,  // British files write the day first, American ones the month
    DayFirst, // Italian, French, Hungarian, Romanian
};

using Words = QHash<QString, Speaks>;

Words wordsOf(std::initializer_list<const char *> english, std::initializer_list<const char *> either,
              std::initializer_list<const char *> dayFirst)
{
    Words words;
    for (const char *word : english)
        words.insert(QString::fromLatin1(word), Speaks::English);
    for (const char *word : either)
        words.insert(QString::fromLatin1(word), Speaks::Either);
    for (const char *word : dayFirst)
        words.insert(QString::fromLatin1(word), Speaks::DayFirst);
    return words;
}

// Headings of a draw's date: the draw's own first, then a plain date. A bare
// "Day" is none: files give the weekday under it; a claim deadline
// ("date de forclusion") or an announcement is none either.
const Words &drawDateWords()
{
    static const Words words = wordsOf({"drawdate", "dateofdraw", "drawingdate"}, {},
                                       {// Italian
                                        "dataestrazione", "datadellestrazione", "dataconcorso",
                                        // French
                                        "datedetirage", "datedutirage", "datetirage",
                                        // Hungarian
                                        "huzasdatuma", "huzasdatum", "huzasnapja",
                                        // Romanian
                                        "dataextragerii", "datatragerii"});
    return words;
}

const Words &plainDateWords()
{
    static const Words words = wordsOf({}, {"date"}, {"data", "datum"});
    return words;
}

// Words before (or after) the number of a number column.
const Words &numberWords()
{
    static const Words words = wordsOf(
        {"ball", "number", "numberdrawn", "drawnnumber", "winningnumber", "mainnumber", "mainball"},
        {"n", "no", "nr", "num"},
        {// Italian
         "numero", "estratto", "numeroestratto", "pallina",
         // French
         "boule", "numerotire",
         // Hungarian
         "szam", "huzottszam", "golyo",
         // Romanian
         "numar", "numarextras", "bila"});
    return words;
}

// Headings of a column holding every number of the draw in one field.
const Words &numbersWords()
{
    static const Words words = wordsOf({"winningnumbers", "numbersdrawn", "drawnnumbers", "numbers", "balls"}, {},
                                       {"numeri", "numeriestratti", "numerivincenti", "numeros", "numerostires",
                                        "boules", "szamok", "nyeroszamok", "huzottszamok", "numere",
                                        "numereextrase", "numerecastigatoare"});
    return words;
}

// Headings of a bonus drawn from the same drum as the numbers.
const Words &bonusWords()
{
    static const Words words = wordsOf({"bonusball", "bonusnumber", "bonusnumberdrawn", "bb"}, {"bonus"},
                                       {// Italian
                                        "jolly", "numerojolly", "numerobonus",
                                        // French
                                        "complementaire", "numerocomplementaire", "boulecomplementaire",
                                        // Hungarian
                                        "potszam", "bonuszszam", "bonusz",
                                        // Romanian
                                        "numarbonus", "bilabonus", "numarsuplimentar", "bilasuplimentara"});
    return words;
}

// Headings of numbers drawn from a range of their own, with or without a
// number ("etoile_1", "Lucky Star 2", "1. euroszám", "Thunderball"), or of
// a column that holds them all ("Lucky Stars", "étoiles"): the extras of a
// game that has them, no part of the draw of one that has none.
const Words &extraWords()
{
    static const Words words = wordsOf(
        {"star", "stars", "luckystar", "luckystars", "powerball", "megaball", "thunderball", "lifeball",
         "euronumber", "euronumbers", "cashball"},
        {"joker", "superstar", "chance"},
        {// Italian
         "stella", "stelle", "numerosuperstar", "euronumero", "euronumeri",
         // French
         "numerochance", "etoile", "etoiles", "numeroetoile",
         // Hungarian
         "jokerszam", "euroszam", "euroszamok", "csillag", "csillagok", "csillagszam", "szerencseszam",
         // Romanian
         "numarjoker", "numarnoroc", "numarsansa", "numarulsansa", "stea", "steaua", "stele", "euronumar",
         "euronumere"});
    return words;
}

// Headings of the draw's weekday.
const Words &weekdayWords()
{
    static const Words words = wordsOf({"day", "weekday", "dayofweek", "drawday"}, {},
                                       {"jour", "jourdetirage", "jourdutirage", "giorno", "giornodellasettimana",
                                        "nap", "ziua", "zi", "ziuasaptamanii"});
    return words;
}

// The number of a numbered heading ("ball3" and "3szam" give 3) and the word
// beside it; 0 when the heading is none.
std::pair<int, QString> numbered(const QString &heading)
{
    qsizetype digitsStart = 0;
    while (digitsStart < heading.size() && !heading[digitsStart].isDigit())
        ++digitsStart;
    qsizetype digitsEnd = digitsStart;
    while (digitsEnd < heading.size() && heading[digitsEnd].isDigit())
        ++digitsEnd;
    if (digitsStart == digitsEnd || digitsEnd - digitsStart > 2)
        return {0, {}};
    const QString before = heading.left(digitsStart);
    const QString after = heading.mid(digitsEnd);
    // The word on one side only: "ball3" or "3szam", not "2ball3".
    if (!before.isEmpty() && !after.isEmpty())
        return {0, {}};
    return {heading.mid(digitsStart, digitsEnd - digitsStart).toInt(), before.isEmpty() ? after : before};
}

} // namespace

ColumnLayout findColumns(const QStringList &header)
{
    ColumnLayout layout;
    int plainDate = -1;
    int numbersColumn = -1;
    bool english = false, dayFirst = false;
    const auto heard = [&](Speaks speaks) {
        english = english || speaks == Speaks::English;
        dayFirst = dayFirst || speaks == Speaks::DayFirst;
    };
    QList<std::pair<int, int>> numberColumns; // (its number, column)
    QList<int> plainExtras;                   // extras without a number
    QList<std::pair<int, int>> numberedExtras;
    for (int column = 0; column < header.size(); ++column) {
        const QString heading = folded(header[column]);
        const auto [number, word] = numbered(heading);
        // The first column of each of these kinds counts.
        const std::pair<const Words &, int &> firsts[] = {
            {drawDateWords(), layout.date}, {plainDateWords(), plainDate},    {bonusWords(), layout.bonus},
            {weekdayWords(), layout.weekday}, {numbersWords(), numbersColumn},
        };
        const auto first = std::ranges::find_if(firsts, [&](const auto &kind) { return kind.first.contains(heading); });
        if (first != std::end(firsts)) {
            heard(first->first.value(heading));
            if (first->second < 0)
                first->second = column;
        } else if (extraWords().contains(heading)) {
            heard(extraWords().value(heading));
            plainExtras << column;
        } else if (number > 0 && extraWords().contains(word)) {
            heard(extraWords().value(word));
            numberedExtras << std::pair{number, column};
        } else if (number > 0 && numberWords().contains(word)) {
            heard(numberWords().value(word));
            if (number <= 6 && std::ranges::find(numberColumns, number, &std::pair<int, int>::first) == numberColumns.end())
                numberColumns << std::pair{number, column};
        }
    }
    if (layout.date < 0)
        layout.date = plainDate;
    std::ranges::sort(numberColumns);
    for (const auto &[number, column] : numberColumns)
        layout.numbers << column;
    if (layout.numbers.isEmpty() && numbersColumn >= 0)
        layout.numbers << numbersColumn;
    // A stable sort: columns of the same number keep the file's order.
    std::ranges::stable_sort(numberedExtras, {}, &std::pair<int, int>::first);
    for (const auto &[number, column] : numberedExtras)
        layout.extras << column;
    layout.extras += plainExtras;
    if (dayFirst && !english)
        layout.headingOrder = DateOrder::DayFirst;
    return layout;
}

bool holdsDraw(const QStringList &fields, Range range)
{
    bool date = false;
    int numbers = 0;
    for (const QString &field : fields) {
        if (const std::optional<int> number = wholeNumber(field); number && range.contains(*number))
            ++numbers;
        else if (!date && readDateField(field).shape != DateField::NoDate)
            date = true;
    }
    return date && numbers >= 3;
}

ColumnLayout guessColumns(const QList<QStringList> &lines, Range range, int drawn, int extraCount, Range extraRange)
{
    ColumnLayout layout;
    layout.firstLineIsDraw = true;
    if (lines.isEmpty())
        return layout;
    const QStringList &first = lines.first();
    for (int column = 0; column < first.size() && layout.date < 0; ++column) {
        if (!wholeNumber(first[column]) && readDateField(first[column]).shape != DateField::NoDate)
            layout.date = column;
    }
    // Whether a column holds a number of the range in every line.
    const auto fits = [&](qsizetype column) {
        return column != layout.date && std::ranges::all_of(lines, [&](const QStringList &fields) {
                   const std::optional<int> number = wholeNumber(fields.value(column));
                   return number && range.contains(*number);
               });
    };
    // The last run of such columns, from its start while the numbers of
    // each line stay distinct, at most as many as the game draws.
    qsizetype end = first.size();
    while (end > 0 && !fits(end - 1))
        --end;
    qsizetype start = end;
    while (start > 0 && fits(start - 1))
        --start;
    QList<int> numbers;
    for (qsizetype column = start; column < end && numbers.size() < std::clamp(drawn, 1, 6); ++column) {
        const bool distinct = std::ranges::all_of(lines, [&](const QStringList &fields) {
            const int number = *wholeNumber(fields.value(column));
            return std::ranges::none_of(numbers, [&](int before) { return *wholeNumber(fields.value(before)) == number; });
        });
        if (!distinct)
            break;
        numbers << int(column);
    }
    layout.numbers = numbers;
    // The extras right after the numbers, each of their own range and
    // distinct from the extras before it in every line.
    for (qsizetype column = numbers.isEmpty() ? first.size() : numbers.last() + 1;
         column < first.size() && layout.extras.size() < std::clamp(extraCount, 0, Extras::kMost); ++column) {
        const bool fitsExtras = std::ranges::all_of(lines, [&](const QStringList &fields) {
            const std::optional<int> number = wholeNumber(fields.value(column));
            return number && extraRange.contains(*number)
                   && std::ranges::none_of(layout.extras, [&](int before) {
                          return *wholeNumber(fields.value(before)) == *number;
                      });
        });
        if (!fitsExtras)
            break;
        layout.extras << int(column);
    }
    return layout;
}
