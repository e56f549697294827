// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/acceptance.h"
#include "core/files/languagefile.h"

#include <QString>

#include <array>
#include <optional>

// Every message that the program shows of its own. A language file gives its
// wording on one row of its error lines ("*E") or of its print lines ("*P");
// the English text of the table in errortexts.cpp stands in while no file
// has given one.
enum class Message : quint8 {
    RequiredOutOfRange, // "*E" row 4
    TooFewEven,         // "*E" row 5
    TooFewOdd,          // "*E" row 6
    TooUnlikely,        // "*E" row 7
    RangeTooSmall,      // "*E" row 8
    BoundTooLarge,      // "*E" row 9
    SaveFailed,         // "*E" row 10, followed by the file and the reason
    TooFewShown,        // "*E" row 11
    NoPrinter,          // "*P" row 1
    PrinterUnusable,    // "*P" row 2, with the printer's name for %1
    PageNotTaken,       // "*P" row 3, with the printer's name for %1
};

QString builtInText(Message message);

// A wording with a value in place of "%1", or after it when a translation has
// left the place out.
QString putValue(const QString &wording, const QString &value);

// Why a draw under some conditions is refused.
Message refusalMessage(Feasibility feasibility);

// The table of the program's message texts. It lives as long as the program:
// a row that a later language file does not give keeps what an earlier file
// gave. Rows 1 to 3 of the error texts serve the conditions dialog's range
// and required-number checks and have no wording of their own.
class ErrorTexts
{
public:
    static constexpr int kRows = 11;
    static constexpr int kPrintRows = 3;

    // Error text row 1..kRows.
    void set(int row, const QString &text);
    // The text of an error row, "" when no file has given it.
    QString text(int row) const;
    // Print text row 1..kPrintRows.
    void setPrintText(int row, const QString &text);
    // Takes the error and print lines of a language file, each cut to its
    // limit; rows beyond the table are ignored, rows the file lacks keep
    // their text.
    void takeLanguage(const LanguageSections &sections);

    // The wording of a message: its row's text, or the built-in English.
    QString message(Message message) const;
    // The same with a value put in: in place of "%1", or after the wording
    // when a translation has left the place out.
    QString message(Message message, const QString &value) const;

private:
    std::array<std::optional<QString>, kRows> m_rows;
    std::array<std::optional<QString>, kPrintRows> m_printRows;
};
