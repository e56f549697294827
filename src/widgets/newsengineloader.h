// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class NewsEngine;

// Loads the news engine's plugin, once per process, when a panel first needs
// a page. The plugin is found relative to the program: installed in the
// library folder's drawlark/, reached from the program's folder by a path
// fixed when the program is built, and at the same relative place in the
// build tree, so the program and the tests built there find it too.
namespace NewsEngineLoader {

// The engine, loading it at the first call; nullptr when there is none: no
// file, not a Qt plugin, a plugin without the engine's interface, a library
// that fails to load, or a call from another thread than the application's.
// A plugin that failed is not tried again.
NewsEngine *engine();

// The engine when it is loaded already; never loads it.
NewsEngine *loadedEngine();

// Why there is no engine; "" while there is one or none was asked for yet.
QString failure();

// The plugin's file: the one set, else the one beside the program.
QString fileName();

// Another file for the plugin, for programs that do not live where the
// program does; takes effect only before the first engine().
void setFileName(const QString &file);

} // namespace NewsEngineLoader
