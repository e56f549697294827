// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/errortexts.h"

#include <iterator>

namespace {

// Which table of language rows an entry's row belongs to.
enum class Lines : quint8 { Errors, Printing };

struct MessageEntry
{
    Message message;
    Lines lines;
    // Counted from 1 within its table, as the language sections number them.
    int row;
    const char *english;
};

// In the order of the Message values.
constexpr MessageEntry kMessages[] = {
    {Message::RequiredOutOfRange, Lines::Errors, 4,
     "A number that the series must contain lies outside the range of numbers."},
    {Message::TooFewEven, Lines::Errors, 5, "The range holds fewer even numbers than the series shows."},
    {Message::TooFewOdd, Lines::Errors, 6, "The range holds fewer odd numbers than the series shows."},
    {Message::TooUnlikely, Lines::Errors, 7,
     "These conditions are too unlikely to be met: a draw would take too long."},
    {Message::RangeTooSmall, Lines::Errors, 8,
     "The range of numbers is too small: it must hold at least seven numbers."},
    {Message::BoundTooLarge, Lines::Errors, 9, "The bounds of the range must lie between -32768 and 32767."},
    {Message::SaveFailed, Lines::Errors, 10, "The conditions could not be saved."},
    {Message::TooFewShown, Lines::Errors, 11,
     "The series must contain more numbers than it shows: show more numbers or require fewer."},
    {Message::NoPrinter, Lines::Printing, 1, "Printing failed: no default printer is set up."},
    {Message::PrinterUnusable, Lines::Printing, 2, "Printing failed: the printer %1 cannot be used."},
    {Message::PageNotTaken, Lines::Printing, 3, "Printing failed: the printer %1 did not take the page."},
};

// Each entry's index must equal its Message value and the table must end with PageNotTaken, so
// that entryOf can index by value.
constexpr bool everyMessageInOrder()
{
    for (size_t i = 0; i < std::size(kMessages); ++i) {
        if (size_t(kMessages[i].message) != i)
            return false;
    }
    return std::size(kMessages) == size_t(Message::PageNotTaken) + 1;
}
static_assert(everyMessageInOrder(), "one entry for every message, in the order of their values");

const MessageEntry &entryOf(Message message)
{
    // Entry i describes Message value i, as the static_assert above ensures.
    return kMessages[size_t(message)];
}

} // namespace

QString builtInText(Message message)
{
    return QString::fromUtf8(entryOf(message).english);
}

QString putValue(const QString &wording, const QString &value)
{
    // "the printer %1 cannot be used" with "P1" gives "the printer P1 cannot be used"; a wording
    // without %1 gets the value after a blank.
    if (wording.contains(QLatin1String("%1")))
        return wording.arg(value);
    return wording + u' ' + value;
}

Message refusalMessage(Feasibility feasibility)
{
    switch (feasibility) {
    case Feasibility::RangeTooSmall:
        return Message::RangeTooSmall;
    case Feasibility::RequiredOutOfRange:
        return Message::RequiredOutOfRange;
    case Feasibility::TooFewEven:
        return Message::TooFewEven;
    case Feasibility::TooFewOdd:
        return Message::TooFewOdd;
    case Feasibility::TooFewShown:
        return Message::TooFewShown;
    // The refusals owed to the numbers left out have texts of their own
    // (refusalText); the nearest error text stands in for them here.
    case Feasibility::LeftTooSmall:
        return Message::RangeTooSmall;
    case Feasibility::RequiredLeftOut:
        return Message::RequiredOutOfRange;
    case Feasibility::TooFewEvenLeft:
        return Message::TooFewEven;
    case Feasibility::TooFewOddLeft:
        return Message::TooFewOdd;
    // Too unlikely is one message, whether the list or the range is to blame.
    case Feasibility::TooUnlikely:
    case Feasibility::TooUnlikelyLeft:
    case Feasibility::Feasible:
        break;
    }
    // TooUnlikely, TooUnlikelyLeft and Feasible all leave the switch and get TooUnlikely.
    return Message::TooUnlikely;
}

void ErrorTexts::set(int row, const QString &text)
{
    // Rows outside 1..kRows are ignored.
    if (row >= 1 && row <= kRows)
        m_rows[row - 1] = text;
}

QString ErrorTexts::text(int row) const
{
    if (row < 1 || row > kRows)
        return {};
    // A row never set gives an empty string here, while message() falls back to the built-in
    // English.
    return m_rows[row - 1].value_or(QString());
}

void ErrorTexts::setPrintText(int row, const QString &text)
{
    if (row >= 1 && row <= kPrintRows)
        m_printRows[row - 1] = text;
}

void ErrorTexts::takeLanguage(const LanguageSections &sections)
{
    // Copies texts in order into the first rows, each through limitText; texts beyond the rows are
    // dropped and rows beyond the texts keep what they held.
    const auto take = [](auto &rows, const QStringList &texts) {
        for (qsizetype k = 0; k < texts.size() && k < qsizetype(rows.size()); ++k)
            rows[k] = limitText(texts[k]);
    };
    take(m_rows, sections.errors);
    take(m_printRows, sections.printing);
}

QString ErrorTexts::message(Message message) const
{
    const MessageEntry &entry = entryOf(message);
    // An unset row falls back to the entry's built-in English.
    const std::optional<QString> &given =
        entry.lines == Lines::Errors ? m_rows[entry.row - 1] : m_printRows[entry.row - 1];
    return given.value_or(builtInText(message));
}

QString ErrorTexts::message(Message message, const QString &value) const
{
    // this-> is needed because the parameter named message hides the member function.
    return putValue(this->message(message), value);
}
