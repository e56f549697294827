// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/webengineflags.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class WebEngineFlagsTest : public QObject
{
    Q_OBJECT
private slots:
    void shouldAddItsFlagsAfterTheUsers_data();
    void shouldAddItsFlagsAfterTheUsers();
    void shouldNeverTouchTheSandbox();
    void shouldSetTheEnvironmentTheEngineReads();
    void shouldLeaveNoGlIntegrationToOtherPrograms_data();
    void shouldLeaveNoGlIntegrationToOtherPrograms();
    void shouldOpenLinksWithTheUsersEnvironment_data();
    void shouldOpenLinksWithTheUsersEnvironment();
};

void WebEngineFlagsTest::shouldAddItsFlagsAfterTheUsers_data()
{
    const QByteArray ours =
        "--renderer-process-limit=1 --disable-gpu --js-flags=--max-old-space-size=32 --no-unsandboxed-zygote";
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("none") << QByteArray() << ours;
    QTest::newRow("blanks only") << QByteArray("  \t ") << ours;
    QTest::newRow("another switch") << QByteArray("--enable-logging --v=1") << "--enable-logging --v=1 " + ours;
    QTest::newRow("user's renderer limit wins")
        << QByteArray("--renderer-process-limit=4")
        << QByteArray("--renderer-process-limit=4 --disable-gpu --js-flags=--max-old-space-size=32 --no-unsandboxed-zygote");
    QTest::newRow("user's JavaScript flags win")
        << QByteArray("--js-flags=--expose-gc  --disable-gpu")
        << QByteArray("--js-flags=--expose-gc --disable-gpu --renderer-process-limit=1 --no-unsandboxed-zygote");
    QTest::newRow("a prefix is another switch")
        << QByteArray("--disable-gpu-compositing") << "--disable-gpu-compositing " + ours;
    QTest::newRow("all set by the user")
        << QByteArray("--disable-gpu --renderer-process-limit=2 --js-flags=--max-old-space-size=64 --no-unsandboxed-zygote")
        << QByteArray("--disable-gpu --renderer-process-limit=2 --js-flags=--max-old-space-size=64 --no-unsandboxed-zygote");
}

void WebEngineFlagsTest::shouldAddItsFlagsAfterTheUsers()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, expected);
    QCOMPARE(WebEngineFlags::flags(user), expected);
}

// Only the user, or the test scripts as root, may turn the sandbox off: none
// of the switches that weaken it, or that put pages into the program's own
// process, is among the program's. (A zygote switch alone is no sign: the
// program leaves out the zygote of the helpers that have no sandbox.)
void WebEngineFlagsTest::shouldNeverTouchTheSandbox()
{
    const QByteArrayList weakening = {"--no-sandbox", "--disable-setuid-sandbox", "--disable-namespace-sandbox",
                                      "--disable-seccomp-filter-sandbox", "--disable-gpu-sandbox",
                                      "--no-zygote", "--no-zygote-sandbox", "--single-process"};
    for (const QByteArray &flag : WebEngineFlags::programFlags())
        QVERIFY2(!weakening.contains(WebEngineFlags::switchOf(flag)), flag.constData());
}

// Sets a variable for the length of a test, and puts back what was there.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const char *value) : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

void WebEngineFlagsTest::shouldSetTheEnvironmentTheEngineReads()
{
    {
        const ScopedVariable flags("QTWEBENGINE_CHROMIUM_FLAGS", "--enable-logging");
        const ScopedVariable backend("QT_QUICK_BACKEND", nullptr);
        WebEngineFlags::apply();
        const QByteArray once = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        WebEngineFlags::apply();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), once); // nothing doubled
        QCOMPARE(once, "--enable-logging " + WebEngineFlags::programFlags().join(' '));
        QCOMPARE(qgetenv("QT_QUICK_BACKEND"), QByteArray("software"));
    }
    // The user's choice of Qt Quick renderer, even an empty one, stays.
    for (const char *chosen : {"", "rhi"}) {
        const ScopedVariable backend("QT_QUICK_BACKEND", chosen);
        WebEngineFlags::apply();
        QCOMPARE(qgetenv("QT_QUICK_BACKEND"), QByteArray(chosen));
    }
}

void WebEngineFlagsTest::shouldLeaveNoGlIntegrationToOtherPrograms_data()
{
    QTest::addColumn<QByteArray>("integration"); // the user's QT_XCB_GL_INTEGRATION; "-" for unset
    QTest::addColumn<QByteArray>("backend");     // the user's QT_QUICK_BACKEND; "-" for unset
    QTest::addColumn<QByteArray>("forTheApplication");
    QTest::newRow("nothing chosen") << QByteArray("-") << QByteArray("-") << QByteArray("none");
    QTest::newRow("the user's integration") << QByteArray("xcb_egl") << QByteArray("-") << QByteArray("xcb_egl");
    QTest::newRow("a GL renderer") << QByteArray("-") << QByteArray("rhi") << QByteArray("-");
}

// The X platform reads the integration when the application is made; after
// that, what the desktop starts for a link finds the user's environment.
void WebEngineFlagsTest::shouldLeaveNoGlIntegrationToOtherPrograms()
{
    QFETCH(QByteArray, integration);
    QFETCH(QByteArray, backend);
    QFETCH(QByteArray, forTheApplication);
    const auto value = [](const char *name) {
        return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("-");
    };
    const ScopedVariable gl("QT_XCB_GL_INTEGRATION", integration == "-" ? nullptr : integration.constData());
    const ScopedVariable quick("QT_QUICK_BACKEND", backend == "-" ? nullptr : backend.constData());
    WebEngineFlags::apply();
    WebEngineFlags::apply(); // twice, as a test might
    QCOMPARE(value("QT_XCB_GL_INTEGRATION"), forTheApplication);
    WebEngineFlags::keepFromOtherPrograms();
    QCOMPARE(value("QT_XCB_GL_INTEGRATION"), integration);
}

void WebEngineFlagsTest::shouldOpenLinksWithTheUsersEnvironment_data()
{
    // The user's values when the program starts; "-" for unset.
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<QByteArray>("integration");
    QTest::newRow("none set") << QByteArray("-") << QByteArray("-") << QByteArray("-");
    QTest::newRow("the user's flags") << QByteArray("--enable-logging --js-flags=--expose-gc") << QByteArray("-")
                                      << QByteArray("-");
    QTest::newRow("the user's renderer and integration")
        << QByteArray("-") << QByteArray("software") << QByteArray("xcb_egl");
    QTest::newRow("all set, some empty") << QByteArray("") << QByteArray("") << QByteArray("xcb_glx");
}

// The browser or mail program opened for a link runs without the news
// page's limits: the desktop's opener, here a stand-in on the PATH, finds the
// variables the program set for its engine as the user had them, and the
// rest of the program's environment as it is.
void WebEngineFlagsTest::shouldOpenLinksWithTheUsersEnvironment()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, backend);
    QFETCH(QByteArray, integration);
    const auto valueOrUnset = [](const QByteArray &value) { return value == "-" ? nullptr : value.constData(); };
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString received = folder.filePath(QStringLiteral("received"));
    {
        QFile opener(folder.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nenv -0 > '%1.part' && mv '%1.part' '%1'\n").arg(received).toUtf8());
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const ScopedVariable path("PATH", QFile::encodeName(folder.path() + u':' + qEnvironmentVariable("PATH")).constData());
    const ScopedVariable userFlags("QTWEBENGINE_CHROMIUM_FLAGS", valueOrUnset(flags));
    const ScopedVariable userBackend("QT_QUICK_BACKEND", valueOrUnset(backend));
    const ScopedVariable userIntegration("QT_XCB_GL_INTEGRATION", valueOrUnset(integration));

    setUserVariables(WebEngineFlags::apply());
    // Set later, for the program itself: the opened program sees it too.
    const ScopedVariable later("DRAWLARK_TEST_LATER", "seen");
    openLink(nullptr, QStringLiteral("https://drawlark.example/"));
    setUserVariables({});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 20000);

    QFile file(received);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<QByteArray, QByteArray> environment;
    for (const QByteArray &entry : file.readAll().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    const auto value = [&](const QByteArray &name) { return environment.value(name, "-"); };
    QCOMPARE(value("QTWEBENGINE_CHROMIUM_FLAGS"), flags);
    QCOMPARE(value("QT_QUICK_BACKEND"), backend);
    QCOMPARE(value("QT_XCB_GL_INTEGRATION"), integration);
    QCOMPARE(value("DRAWLARK_TEST_LATER"), QByteArray("seen"));
}

QTEST_GUILESS_MAIN(WebEngineFlagsTest)
#include "tst_webengineflags.moc"
