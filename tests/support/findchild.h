// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTest>

// Finding a window's controls by their objectName. A control that is not
// there fails the running test function, naming the control, and ends it;
// the test program goes on with the next test function.

// The child of parent of type T named name. When parent has none, the running
// test fails at file and line with a message that names the control, and the
// result is nullptr: the caller must return at once (FIND_CHILD does).
template<typename T>
T *findChildOrFail(const QObject *parent, const QString &name, const char *file, int line)
{
    T *child = parent->findChild<T *>(name);
    if (!child) {
        const QString message = QStringLiteral("%1 has no %2 named \"%3\"")
                                    .arg(QString::fromLatin1(parent->metaObject()->className()),
                                         QString::fromLatin1(T::staticMetaObject.className()), name);
        QTest::qFail(qPrintable(message), file, line);
    }
    return child;
}

// In a function that returns nothing (a test function, or a helper or lambda
// of one): declares T *variable, the child of parent named name. When parent
// has none, the running test fails on this line, naming the control, and the
// function returns.
#define FIND_CHILD(T, variable, parent, name) \
    T *const variable = findChildOrFail<T>((parent), (name), __FILE__, __LINE__); \
    if (!variable) \
        return
