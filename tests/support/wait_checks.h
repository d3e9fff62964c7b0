#pragma once
// GoogleTest checks that wait for a condition while the Qt event loop runs.
//
// Qt Test's own check macros only report inside a QTest run: under GoogleTest a failed one
// records nothing and just returns, so the test passes. Use these instead; a failure names the
// expression, the wait and, for the _EQ form, the last value seen.
//
//   ASSERT_EVENTUALLY(c->panelOpen(), 2000);
//   ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 3000);
//
// Like every ASSERT_*, they return from the current (void) function on failure; a helper that
// uses them must be called through ASSERT_NO_FATAL_FAILURE. EXPECT_EVENTUALLY(_EQ) go on.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>

namespace quorvy::waitcheck {

// A readable form of a value for failure messages (gtest cannot print Qt types by itself).
template <class T>
std::string show(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, QString>) {
        return '"' + v.toStdString() + '"';
    } else if constexpr (std::is_same_v<U, QByteArray>) {
        return '"' + v.toStdString() + '"';
    } else if constexpr (std::is_same_v<U, QVariant>) {
        return v.isValid() ? v.toString().toStdString() + " (" + v.typeName() + ')' : std::string("(invalid)");
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<QObject, std::remove_pointer_t<U>>) {
        if (!v) return "null";
        std::ostringstream out;
        out << v->metaObject()->className() << '(' << static_cast<const void*>(v);
        if (!v->objectName().isEmpty()) out << " \"" << v->objectName().toStdString() << '"';
        out << ')';
        return out.str();
    } else {
        return ::testing::PrintToString(v);
    }
}

}  // namespace quorvy::waitcheck

// `fail` is FAIL() or ADD_FAILURE(); the switch keeps a caller's `if (...) CHECK; else ...` intact.
#define QUORVY_WAIT_CHECK_(fail, cond, ms)                                                            \
    switch (0)                                                                                        \
    case 0:                                                                                           \
    default:                                                                                          \
        if (::QTest::qWaitFor([&]() -> bool { return static_cast<bool>(cond); }, (ms))) {             \
        } else                                                                                        \
            fail() << "still false after " << (ms) << " ms: " #cond

#define QUORVY_WAIT_CHECK_EQ_(fail, actual, expected, ms)                                             \
    switch (0)                                                                                        \
    case 0:                                                                                           \
    default:                                                                                          \
        if (::QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, (ms))) {              \
        } else                                                                                        \
            fail() << "after " << (ms) << " ms, " #actual " is " << ::quorvy::waitcheck::show(actual) \
                   << ", expected " #expected " = " << ::quorvy::waitcheck::show(expected)

#define ASSERT_EVENTUALLY(cond, ms) QUORVY_WAIT_CHECK_(FAIL, cond, ms)
#define EXPECT_EVENTUALLY(cond, ms) QUORVY_WAIT_CHECK_(ADD_FAILURE, cond, ms)
#define ASSERT_EVENTUALLY_EQ(actual, expected, ms) QUORVY_WAIT_CHECK_EQ_(FAIL, actual, expected, ms)
#define EXPECT_EVENTUALLY_EQ(actual, expected, ms) QUORVY_WAIT_CHECK_EQ_(ADD_FAILURE, actual, expected, ms)
