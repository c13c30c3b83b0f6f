// Test main of a layer's test executable: the whole process runs inside a test
// environment, so that even a test without its own fixture never touches the real home
// folder, and the Qt application object the layer needs exists before any test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/test_environment.h"

#if defined(TARVENY_TEST_APP_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(TARVENY_TEST_APP_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto environment = std::make_unique<tarveny::test::TestEnvironment>();
    int result = 0;
    {
        TestApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    environment.reset();
    return result;
}
