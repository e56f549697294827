// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/season/drawimport.h"

#include "core/files/filereplace.h"
#include "core/text/cp1252.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A heading or a month's name as it is compared: accents dropped, lower
// case, letters and digits only ("Número 1" -> "numero1").
QString folded(const QString &text)
{
    // Most headings and dates are ASCII: no decomposition needed.
    if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; })) {
        QString result;
        result.reserve(text.size());
        for (const QChar c : text) {
            if (c.isLetterOrNumber())
                result += c.toLower();
        }
        return result;
    }
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber() && c.category() != QChar::Mark_NonSpacing)
            result += c.toLower();
    }
    return result;
}

// Headings of a draw's date. A bare "Day" is none: files give the weekday
// under it.
const QSet<QString> &dateWords()
{
    static const QSet<QString> words = {
        // English
        QStringLiteral("date"), QStringLiteral("drawdate"), QStringLiteral("dateofdraw"),
        QStringLiteral("drawingdate"),
        // Italian
        QStringLiteral("data"), QStringLiteral("dataestrazione"), QStringLiteral("datadellestrazione"),
        QStringLiteral("dataconcorso"),
        // French
        QStringLiteral("datedetirage"), QStringLiteral("datedutirage"), QStringLiteral("datetirage"),
        // Hungarian
        QStringLiteral("datum"), QStringLiteral("huzasdatuma"), QStringLiteral("huzasdatum"),
        QStringLiteral("huzasnapja"),
        // Romanian
        QStringLiteral("dataextragerii"), QStringLiteral("datatragerii"),
    };
    return words;
}

// Words before (or after) the number of a number column.
const QSet<QString> &numberWords()
{
    static const QSet<QString> words = {
        // English
        QStringLiteral("ball"), QStringLiteral("number"), QStringLiteral("numberdrawn"), QStringLiteral("n"),
        QStringLiteral("no"), QStringLiteral("nr"), QStringLiteral("num"), QStringLiteral("drawnnumber"),
        QStringLiteral("winningnumber"), QStringLiteral("mainnumber"), QStringLiteral("mainball"),
        // Italian
        QStringLiteral("numero"), QStringLiteral("estratto"), QStringLiteral("numeroestratto"),
        QStringLiteral("pallina"),
        // French
        QStringLiteral("boule"), QStringLiteral("numerotire"),
        // Hungarian
        QStringLiteral("szam"), QStringLiteral("huzottszam"), QStringLiteral("golyo"),
        // Romanian
        QStringLiteral("numar"), QStringLiteral("numarextras"), QStringLiteral("bila"),
    };
    return words;
}

// Headings of a bonus number.
const QSet<QString> &bonusWords()
{
    static const QSet<QString> words = {
        // English
        QStringLiteral("bonus"), QStringLiteral("bonusball"), QStringLiteral("bonusnumber"),
        QStringLiteral("bonusnumberdrawn"), QStringLiteral("bb"),
        // Italian
        QStringLiteral("jolly"), QStringLiteral("numerojolly"), QStringLiteral("numerobonus"),
        // French
        QStringLiteral("complementaire"), QStringLiteral("numerocomplementaire"),
        QStringLiteral("boulecomplementaire"), QStringLiteral("numerochance"),
        QStringLiteral("chance"),
        // Hungarian
        QStringLiteral("potszam"), QStringLiteral("bonuszszam"), QStringLiteral("bonusz"),
        QStringLiteral("jokerszam"),
        // Romanian
        QStringLiteral("numarbonus"), QStringLiteral("bilabonus"), QStringLiteral("numarsuplimentar"),
        QStringLiteral("bilasuplimentara"),
    };
    return words;
}

// The number of a numbered column ("ball3" and "3szam" give 3), 0 when the
// heading is none.
int columnNumber(const QString &heading)
{
    qsizetype digitsStart = 0;
    while (digitsStart < heading.size() && !heading[digitsStart].isDigit())
        ++digitsStart;
    qsizetype digitsEnd = digitsStart;
    while (digitsEnd < heading.size() && heading[digitsEnd].isDigit())
        ++digitsEnd;
    if (digitsStart == digitsEnd || digitsEnd - digitsStart > 2)
        return 0;
    const QString before = heading.left(digitsStart);
    const QString after = heading.mid(digitsEnd);
    // The word on one side only: "ball3" or "3szam", not "2ball3".
    const bool named = (after.isEmpty() && numberWords().contains(before))
                       || (before.isEmpty() && numberWords().contains(after));
    return named ? heading.mid(digitsStart, digitsEnd - digitsStart).toInt() : 0;
}

QString decodeText(const QByteArray &data)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(data.size());
    for (const char c : data)
        text.append(QChar(Cp1252::toUnicode(static_cast<unsigned char>(c))));
    return text;
}

// Whether the bytes are text: no NUL, and few other control characters
// (tab and line ends aside).
bool looksLikeText(const QByteArray &data)
{
    qsizetype controls = 0;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return false;
        if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n')
            ++controls;
    }
    return controls * 100 <= data.size();
}

// The separator of the header line: the most frequent of comma, semicolon
// and tab outside quotes; a comma when there is none.
QChar separatorOf(const QString &text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return u';';
    if (tabs > commas && tabs > semicolons)
        return u'\t';
    return u',';
}

// A field as a whole number: blanks around it and leading zeros allowed,
// "7.0" and "+7" too; nothing else.
std::optional<int> numberOf(const QString &field)
{
    QString text = field.trimmed();
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The months' names a date may use, folded: English first, then the
// locale's own, long and short, as they stand in a date and alone.
const QList<QStringList> &monthNames(const QLocale &locale)
{
    static const char *const kEnglish[] = {"january", "february", "march",     "april",   "may",      "june",
                                           "july",    "august",   "september", "october", "november", "december"};
    // Made once for a locale: a file of thousands of dates asks each time.
    thread_local QString cachedLocale;
    thread_local QList<QStringList> cached;
    if (cached.isEmpty() || cachedLocale != locale.name()) {
        cached.clear();
        for (int month = 1; month <= 12; ++month) {
            QStringList names{QString::fromLatin1(kEnglish[month - 1])};
            for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                for (const QString &name : {locale.monthName(month, format), locale.standaloneMonthName(month, format)}) {
                    const QString local = folded(name);
                    if (local.size() >= 3 && !names.contains(local))
                        names << local;
                }
            }
            cached << names;
        }
        cachedLocale = locale.name();
    }
    return cached;
}

int monthOf(const QString &word, const QLocale &locale)
{
    if (word.size() < 3)
        return 0;
    const QList<QStringList> &months = monthNames(locale);
    for (int month = 1; month <= 12; ++month) {
        // "Dec", "Sept", "December": a start of the name, three letters at least.
        for (const QString &name : months[month - 1]) {
            if (name.startsWith(word))
                return month;
        }
    }
    return 0;
}

bool isNumber(const QString &token)
{
    return !token.isEmpty() && std::ranges::all_of(token, [](QChar c) { return c.isDigit(); });
}

// The order of day, month and year in the locale's short date: "dMy",
// "Mdy" or "yMd".
QString fieldOrder(const QLocale &locale)
{
    QString order;
    bool quoted = false;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

std::optional<QDate> dateOf(int year, int month, int day, qsizetype yearDigits)
{
    if (yearDigits == 2)
        year += 2000;
    else if (yearDigits != 4)
        return std::nullopt;
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<QDate> parseDrawDate(const QString &text, const QLocale &locale)
{
    // The words and numbers of the text; marks and blanks between them.
    QStringList tokens;
    QString token;
    const auto endToken = [&] {
        if (!token.isEmpty())
            tokens << folded(token);
        token.clear();
    };
    for (const QChar c : text.left(kImportFieldLimit)) {
        if (c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing) {
            // A change from digits to letters ends a token ("13Dec2026").
            if (!token.isEmpty() && token.back().isDigit() != c.isDigit() && c.isLetterOrNumber())
                endToken();
            token += c;
        } else {
            endToken();
        }
    }
    endToken();
    // A weekday before the date ("Sat 13 Dec 2026").
    if (tokens.size() > 3 && !isNumber(tokens[0]) && monthOf(tokens[0], locale) == 0)
        tokens.removeFirst();
    if (tokens.size() < 3)
        return std::nullopt;
    const QString &a = tokens[0], &b = tokens[1], &c = tokens[2];
    // ISO 8601, or the year first as Hungarian writes it: year, month, day.
    if (isNumber(a) && a.size() == 4 && isNumber(c) && c.size() <= 2) {
        const int month = isNumber(b) ? b.toInt() : monthOf(b, locale);
        return dateOf(a.toInt(), month, c.toInt(), 4);
    }
    // A day, a month's name, a year ("13-Dec-2026").
    if (isNumber(a) && !isNumber(b) && isNumber(c) && a.size() <= 2) {
        const int month = monthOf(b, locale);
        return month > 0 ? dateOf(c.toInt(), month, a.toInt(), c.size()) : std::nullopt;
    }
    // A month's name, a day, a year ("Dec 13, 2026").
    if (!isNumber(a) && isNumber(b) && isNumber(c) && b.size() <= 2) {
        const int month = monthOf(a, locale);
        return month > 0 ? dateOf(c.toInt(), month, b.toInt(), c.size()) : std::nullopt;
    }
    if (!isNumber(a) || !isNumber(b) || !isNumber(c) || a.size() > 4 || b.size() > 2 || c.size() > 4)
        return std::nullopt;
    // Three numbers in the locale's order.
    const QString order = fieldOrder(locale);
    int day = 0, month = 0, year = 0;
    qsizetype yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &value = tokens[i];
        switch (order[i].unicode()) {
        case u'd': day = value.toInt(); break;
        case u'M': month = value.toInt(); break;
        default: year = value.toInt(); yearDigits = value.size(); break;
        }
    }
    return dateOf(year, month, day, yearDigits);
}

CsvTable parseCsv(const QByteArray &bytes)
{
    CsvTable table;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    if (!looksLikeText(data)) {
        table.failure = ImportFailure::NotText;
        return table;
    }
    const QString text = decodeText(data);
    table.separator = separatorOf(text);

    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false; // something of the field, or its quotes, was read
    int line = 1;
    row.line = 1;
    const auto endField = [&] {
        row.fields << field.trimmed();
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        const bool blank = std::ranges::all_of(row.fields, [](const QString &f) { return f.isEmpty(); });
        if (!blank) {
            if (rows.size() <= kImportRowLimit) {
                rows << row;
            } else {
                if (table.rowsNotRead == 0)
                    table.firstRowNotRead = row.line;
                ++table.rowsNotRead;
            }
        }
        row.fields.clear();
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text[i + 1] == u'"') {
                    if (field.size() < kImportFieldLimit)
                        field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n' || (c == u'\r' && !(i + 1 < size && text[i + 1] == u'\n')))
                    ++line;
                if (field.size() < kImportFieldLimit)
                    field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted && field.trimmed().isEmpty()) {
            quoted = true;
            fieldStarted = true;
            field.clear();
        } else if (c == table.separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            endRow();
            ++line;
            row.line = line;
        } else if (field.size() < kImportFieldLimit) {
            field += c;
        }
    }
    if (fieldStarted || !field.isEmpty() || !row.fields.isEmpty())
        endRow();

    if (rows.isEmpty()) {
        table.failure = ImportFailure::Empty;
        return table;
    }
    table.header = rows.takeFirst().fields;
    table.rows = std::move(rows);
    if (table.rows.isEmpty())
        table.failure = ImportFailure::OnlyHeader;
    return table;
}

CsvTable readCsvFile(const QString &path)
{
    CsvTable table;
    const auto fail = [&](int error) {
        table.failure = ImportFailure::Unreadable;
        table.reason = FileReplace::systemMessage(error);
        return table;
    };
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? EISDIR : ESPIPE);
    }
    if (info.st_size > kImportReadLimit) {
        ::close(fd);
        table.failure = ImportFailure::TooLarge;
        return table;
    }
    // One more byte than allowed: a file that grew since fstat is refused too.
    QByteArray data(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    int error = 0;
    while (done < data.size()) {
        const ssize_t got = ::read(fd, data.data() + done, size_t(data.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    if (error != 0)
        return fail(error);
    if (done > kImportReadLimit) {
        table.failure = ImportFailure::TooLarge;
        return table;
    }
    data.truncate(done);
    return parseCsv(data);
}

ColumnLayout findColumns(const QStringList &header)
{
    ColumnLayout layout;
    QList<std::pair<int, int>> numbered; // (its number, column)
    for (int column = 0; column < header.size(); ++column) {
        const QString heading = folded(header[column]);
        if (layout.date < 0 && dateWords().contains(heading)) {
            layout.date = column;
        } else if (layout.bonus < 0 && bonusWords().contains(heading)) {
            layout.bonus = column;
        } else if (const int number = columnNumber(heading); number >= 1 && number <= 6) {
            if (std::ranges::find(numbered, number, &std::pair<int, int>::first) == numbered.end())
                numbered << std::pair{number, column};
        }
    }
    std::ranges::sort(numbered);
    for (const auto &[number, column] : numbered)
        layout.numbers << column;
    return layout;
}

DrawImport importDraws(const CsvTable &table, const ColumnLayout &layout, Range range, const QLocale &locale)
{
    DrawImport result;
    if (!layout.isComplete())
        return result;
    int needed = layout.date;
    for (const int column : layout.numbers)
        needed = std::max(needed, column);
    needed = std::max(needed, layout.bonus) + 1;
    QHash<qint64, qsizetype> days; // a day's draw in result.draws
    for (const CsvRow &row : table.rows) {
        const auto problem = [&](ImportProblem::Kind kind, const QString &value = {}) {
            result.problems << ImportProblem{kind, row.line, value};
        };
        if (row.fields.size() < needed) {
            problem(ImportProblem::MissingFields);
            continue;
        }
        const std::optional<QDate> date = parseDrawDate(row.fields[layout.date], locale);
        if (!date) {
            problem(ImportProblem::NoDate, row.fields[layout.date]);
            continue;
        }
        SeasonDraw draw;
        draw.date = *date;
        // drawn grows with the numbers read, so that a number is compared
        // with those before it only (the slots after them hold 0).
        draw.draw.drawn = 0;
        bool valid = true;
        // Checks a number of the draw; false when the row was reported.
        const auto take = [&](const QString &field) -> std::optional<int> {
            const std::optional<int> number = numberOf(field);
            if (!number) {
                problem(ImportProblem::NotANumber, field);
                return std::nullopt;
            }
            if (!range.contains(*number)) {
                problem(ImportProblem::OutOfRange, QString::number(*number));
                return std::nullopt;
            }
            return number;
        };
        for (qsizetype i = 0; i < layout.numbers.size() && valid; ++i) {
            const std::optional<int> number = take(row.fields[layout.numbers[i]]);
            valid = number.has_value();
            if (valid && draw.draw.holds(*number)) {
                problem(ImportProblem::Repeated, QString::number(*number));
                valid = false;
            }
            if (valid)
                draw.draw.numbers[draw.draw.drawn++] = *number;
        }
        if (valid && layout.bonus >= 0 && !row.fields[layout.bonus].isEmpty()) {
            const std::optional<int> bonus = take(row.fields[layout.bonus]);
            valid = bonus.has_value();
            if (valid && draw.draw.holds(*bonus)) {
                problem(ImportProblem::Repeated, QString::number(*bonus));
                valid = false;
            }
            if (valid)
                draw.draw.bonus = bonus;
        }
        if (!valid)
            continue;
        if (const auto same = days.constFind(date->toJulianDay()); same != days.cend()) {
            if (result.draws[*same] == draw)
                ++result.repeatedRows;
            else
                problem(ImportProblem::OtherDrawSameDay);
            continue;
        }
        days.insert(date->toJulianDay(), result.draws.size());
        result.draws << draw;
        result.lines << row.line;
    }
    if (table.rowsNotRead > 0)
        result.problems << ImportProblem{ImportProblem::RowsNotRead, table.firstRowNotRead,
                                         QString::number(table.rowsNotRead)};
    return result;
}
