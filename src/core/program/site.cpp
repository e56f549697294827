// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/site.h"

#include "core/program/buildconfig.h"

namespace Site {

namespace {

QString &homeAddress()
{
    static QString address = QString::fromUtf8(BuildConfig::kSite);
    return address;
}

} // namespace

QString home()
{
    return homeAddress();
}

QString page(const QString &name)
{
    return homeAddress() + u'/' + name;
}

QString contact()
{
    return QString::fromUtf8(BuildConfig::kContact);
}

void setHomeForTesting(const QString &home)
{
    homeAddress() = home;
}

} // namespace Site
