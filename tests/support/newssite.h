// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/program/site.h"
#include "support/httpserver.h"

#include <memory>

// Where the program asks for its news page, on whatever site it is pointed at.
inline const QString kNewsPath = QStringLiteral("/riq-drawlark.html");

// A small news page: its title is "News", its text "Draw news".
inline const QByteArray kNewsPage = "<html><head><title>News</title></head><body>Draw news</body></html>";

// A loopback server standing in for the maker's site, with the news page on
// it, and the program pointed at it.
inline std::unique_ptr<HttpServer> serveNewsSite()
{
    auto server = std::make_unique<HttpServer>();
    server->setPage(kNewsPath, {200, kNewsPage});
    Site::setHomeForTesting(server->home());
    return server;
}
