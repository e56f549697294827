// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draw/exclusions.h"
#include "core/program/errortexts.h"
#include "core/program/gametexts.h"
#include "core/program/exclusiontexts.h"
#include "core/program/historytexts.h"
#include "core/program/seasontexts.h"
#include "core/program/spokentexts.h"

#include <QString>

#include <optional>

// What the whole program shares, for as long as it runs: the path of the
// current language file and the texts of its messages, screen readers and
// history.
struct ProgramState
{
    // "languages\<name>.lng" as the language menu sets it and the settings
    // file stores it, or "" before any choice.
    QString LanguagePath;
    // The language the settings file names while LanguagePath shows another:
    // its file was gone when the settings were read, so the locale's
    // language stands in for this run. A save keeps the file's own choice
    // until the user chooses a language.
    std::optional<QString> keptLanguagePath;
    // The ISO 639-1 code the current language file declares ("it"), "" when
    // it declares none: the conventions of its dates and numbers, and the
    // language web pages are asked for in.
    QString languageCode;
    // Whether the news strip shows the maker's news page: the choice kept in
    // config/news.cfg, or off for a run started with --no-news. While off, no
    // page is asked for and the web engine is never loaded.
    bool newsShown = true;
    ErrorTexts ErrorText;
    HistoryTexts historyTexts;
    GameTexts gameTexts;
    SpokenTexts spokenTexts;
    ExclusionTexts exclusionTexts;
    // The numbers never to propose, as config/exclude.cfg keeps them.
    Exclusions numbersLeftOut;
    SeasonTexts seasonTexts;

    // What the history could not keep in this session, for the history
    // window's notice: how many draws, and why the last of them was not kept.
    struct HistoryTrouble
    {
        int drawsNotKept = 0;
        QString lastReason;
    } historyTrouble;

    // Line 14 of the settings file as a save writes it.
    QString savedLanguagePath() const { return keptLanguagePath.value_or(LanguagePath); }
};
