#pragma once
// The tests of one folder are built into one program (tests_<folder>), which runs the test named
// by its first argument: `tests_charges tst_frmcharge [QTest's options]`. A test is named after
// its file, as CTest names it.
//
// Every test source is compiled with this header (it is part of the tests' precompiled header),
// so a test file keeps Qt's QTEST_MAIN or QTEST_GUILESS_MAIN: here they enter the test class in
// the program's list instead of defining main(). What the test's main() did is unchanged: the
// application object (QApplication where the test links widgets, as Qt's own macro chooses), at
// 96 dpi, the test class's initMain() first where it has one, then QTest::qExec.
//
// A test file that defines its own main() is built as a program of its own.

#include <QCoreApplication>
#include <QString>
#include <QTest>
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#endif

namespace testing {

using TestRun = int (*)(int argc, char** argv);

// Enters a test in the program's list under its source file's name (without folder or
// extension). Answers 0; called while the program loads.
int addTest(const char* sourceFile, TestRun run);

// The name of the test this program runs ("tst_sqllog"), which is also the program's name in
// the statement log; empty before main() chose it.
QString runningTest();

// The arguments that start this same test again in another process of this program, before the
// test's own arguments: QProcess::start(QCoreApplication::applicationFilePath(),
// rerunArguments() + QStringList{"someTestFunction"}).
QStringList rerunArguments();

template <typename TestObject, typename Application>
int runTest(int argc, char** argv, const char* sourceFile)
{
    if constexpr (requires { TestObject::initMain(); })
        TestObject::initMain();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
#ifdef QT_TESTCASE_BUILDDIR
    QTest::setMainSourcePath(sourceFile, QT_TESTCASE_BUILDDIR);
#else
    QTest::setMainSourcePath(sourceFile);
#endif
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace testing

#if defined(QT_WIDGETS_LIB)
#define VELMOR_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#define VELMOR_TEST_APPLICATION QGuiApplication
#else
#define VELMOR_TEST_APPLICATION QCoreApplication
#endif

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#define VELMOR_ADD_TEST(TestObject, Application)                                                   \
    [[maybe_unused]] static const int velmorTestEntry_##TestObject = ::testing::addTest(           \
        __FILE__, [](int argc, char** argv) {                                                      \
            return ::testing::runTest<TestObject, Application>(argc, argv, __FILE__);              \
        });
#define QTEST_MAIN(TestObject) VELMOR_ADD_TEST(TestObject, VELMOR_TEST_APPLICATION)
#define QTEST_GUILESS_MAIN(TestObject) VELMOR_ADD_TEST(TestObject, QCoreApplication)
