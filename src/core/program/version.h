#pragma once

#include <QString>

// The program's version as major.minor.revision, fixed when it is built.
inline QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(DRAWLARK_VERSION_MAJOR).arg(DRAWLARK_VERSION_MINOR).arg(DRAWLARK_VERSION_PATCH);
}
