// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt plugin that is not the news engine: its one object offers an
// interface of its own. Built a second time needing a library that is
// nowhere to be found, so that it cannot be loaded at all.
#include <QObject>
#include <QtPlugin>

#ifdef NEEDS_MISSING_LIBRARY
int drawlarkTestMissingLibrary();
#endif

class Greeting
{
public:
    virtual ~Greeting() = default;
    virtual int greet() const = 0;
};

#define Greeting_iid "Drawlark.Test.Greeting/1"
Q_DECLARE_INTERFACE(Greeting, Greeting_iid)

class GreetingPlugin : public QObject, public Greeting
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Greeting_iid)
    Q_INTERFACES(Greeting)
public:
    int greet() const override
    {
#ifdef NEEDS_MISSING_LIBRARY
        return drawlarkTestMissingLibrary();
#else
        return 1;
#endif
    }
};

#include "otherplugin.moc"
