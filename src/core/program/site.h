// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The maker's web site and contact address, fixed when the program is built.
namespace Site {

// Scheme and host only, no trailing slash.
QString home();
// A page at the root of the site.
QString page(const QString &name);
inline QString newsPage() { return page(QStringLiteral("riq-drawlark.html")); }
inline QString donationPage() { return page(QStringLiteral("paypal-donate.html")); }
inline QString messagePage() { return page(QStringLiteral("drawlark-message.html")); }
QString contact();
inline QString mailLink() { return QStringLiteral("mailto:") + contact(); }

// Lets tests point the program at a server of their own; the program itself
// never calls it.
void setHomeForTesting(const QString &home);

} // namespace Site
