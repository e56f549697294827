// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader on any bytes: it must not fail, and what it reads,
// written back and read again, must give the same values.
#include "core/files/settingsfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = SettingsFile::parseLines(bytes);
    if (lines.size() > SettingsFile::kLines)
        std::abort();

    // From the dialog's values: the main window's own count, 49, is never
    // kept as such (a count above 6 reads as 6).
    ConditionSet first = ConditionSet::dialogDefaults();
    QString firstLanguage;
    SettingsFile::applyLines(lines, first, firstLanguage);

    const QByteArray written = SettingsFile::contents(first, firstLanguage);
    const QStringList again = SettingsFile::parseLines(written);
    if (again.size() != SettingsFile::kLines)
        std::abort();
    ConditionSet second = ConditionSet::dialogDefaults();
    QString secondLanguage;
    SettingsFile::applyLines(again, second, secondLanguage);
    if (!(second == first) || secondLanguage != firstLanguage)
        std::abort();
    return 0;
}
