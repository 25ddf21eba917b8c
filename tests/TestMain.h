#pragma once
// Included ahead of every test file (see CMakeLists.txt): QTEST_MAIN and QTEST_GUILESS_MAIN run the test object
// through LumareTest::exec, which fails the test function of any Qt warning that is neither expected
// (QTest::ignoreMessage) nor on the allow-list of main/TestWarnings.cpp.

#include <QtTest/qtest.h>

namespace LumareTest {
int exec(QObject *testObject, int argc, char **argv);
}

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    int main(int argc, char *argv[]) \
    { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return LumareTest::exec(&tc, argc, argv); \
    }
