#include "core/program/errortexts.h"

QString builtInText(Message message)
{
    switch (message) {
    case Message::RequiredOutOfRange:
        return QStringLiteral("A number that the series must contain lies outside the range of numbers.");
    case Message::TooFewEven:
        return QStringLiteral("The range of numbers holds fewer than six even numbers.");
    case Message::TooFewOdd:
        return QStringLiteral("The range of numbers holds fewer than six odd numbers.");
    case Message::TooUnlikely:
        return QStringLiteral("These conditions are too unlikely to be met: a draw would take too long.");
    case Message::RangeTooSmall:
        return QStringLiteral("The range of numbers is too small: it must hold at least seven numbers.");
    case Message::BoundTooLarge:
        return QStringLiteral("The bounds of the range must lie between -32768 and 32767.");
    case Message::SaveFailed:
        return QStringLiteral("The conditions could not be saved.");
    }
    return {};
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
    case Feasibility::TooUnlikely:
    case Feasibility::Feasible:
        break;
    }
    return Message::TooUnlikely;
}

void ErrorTexts::set(int row, const QString &text)
{
    if (row >= 1 && row <= kRows)
        m_rows[row - 1] = text;
}

QString ErrorTexts::text(int row) const
{
    if (row < 1 || row > kRows)
        return {};
    return m_rows[row - 1].value_or(QString());
}

QString ErrorTexts::message(Message message) const
{
    return m_rows[int(message) - 1].value_or(builtInText(message));
}
