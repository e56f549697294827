// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/buildconfig.h"

#include <QString>

// The program's version as major.minor.revision, fixed when it is built.
inline QString programVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(BuildConfig::kVersionMajor)
        .arg(BuildConfig::kVersionMinor)
        .arg(BuildConfig::kVersionPatch);
}
