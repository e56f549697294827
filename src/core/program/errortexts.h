#pragma once

#include "core/draw/acceptance.h"

#include <QString>

#include <array>
#include <optional>

// Messages that the program shows of its own, each with its row of the error
// texts: a language file's error lines give their wording, and the English
// text below stands in while no file has given one.
enum class Message : quint8 {
    RequiredOutOfRange = 4,
    TooFewEven = 5,
    TooFewOdd = 6,
    TooUnlikely = 7,
    RangeTooSmall = 8,
    BoundTooLarge = 9,
    SaveFailed = 10,
};

QString builtInText(Message message);

// Why a draw under some conditions is refused.
Message refusalMessage(Feasibility feasibility);

// The table of the ten error texts. It lives as long as the program: a row
// that a later language file does not give keeps what an earlier file gave.
// Rows 1 to 3 serve the conditions dialog's range and required-number checks
// and have no wording of their own; rows 4 to 10 are the messages above.
class ErrorTexts
{
public:
    static constexpr int kRows = 10;

    void set(int row, const QString &text);
    // The text of a row, "" when no file has given it.
    QString text(int row) const;
    // The wording of a message: the row's text, or the built-in English.
    QString message(Message message) const;

private:
    std::array<std::optional<QString>, kRows> m_rows;
};
