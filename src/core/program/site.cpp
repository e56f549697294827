#include "about/site.h"

namespace Site {

namespace {

QString &homeAddress()
{
    static QString address = QStringLiteral(DRAWLARK_SITE);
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
    return QStringLiteral(DRAWLARK_CONTACT);
}

void setHomeForTesting(const QString &home)
{
    homeAddress() = home;
}

} // namespace Site
