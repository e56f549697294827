// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/startup.h"
#include "windows/main/mainform.h"

#include <QTest>

#include <memory>

// The main window started as main() starts it (the caller's SplashCloser
// closes the splash screen), shown and exposed. A failed check ends the
// calling test.
inline void startMainWindow(std::unique_ptr<MainForm> &form, Startup::Options options = {})
{
    form = std::make_unique<MainForm>();
    Startup::start(*form, options);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}
