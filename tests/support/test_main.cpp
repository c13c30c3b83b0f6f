// Test main of a layer's test executable: the whole process runs inside a test
// environment, so that even a test without its own fixture never touches the real home
// folder, and the Qt application object the layer needs exists before any test. ctest
// runs a whole test suite in one process, so each test gets a fresh environment of its
// own on top of the process's: nothing one test leaves in its folders reaches the next.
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
#elif defined(TARVENY_TEST_APP_CORE)
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
// Tests of code that makes its own application object when there is none.
struct TestApplication {
    TestApplication(int&, char**) {}
};
#endif

namespace {

class FreshEnvironmentPerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        environment_ = std::make_unique<tarveny::test::TestEnvironment>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { environment_.reset(); }

private:
    std::unique_ptr<tarveny::test::TestEnvironment> environment_;
};

// The exit status that tells ctest a run skipped every test it selected (see
// tarveny_register_test_suites in cmake/TarvenyTests.cmake).
constexpr int kAllTestsSkippedExitCode = 77;

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto environment = std::make_unique<tarveny::test::TestEnvironment>();
    environment->HoldTemporaryFiles();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEnvironmentPerTest);
    int result = 0;
    {
        TestApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    environment.reset();
    const auto* unit = ::testing::UnitTest::GetInstance();
    if (result == 0 && unit->successful_test_count() == 0 && unit->skipped_test_count() > 0) {
        return kAllTestsSkippedExitCode;
    }
    return result;
}
