// The user interface tests run with the program's style, window layer and imaging
// services, as the program does.
#include <gtest/gtest.h>

#include "platform/imaging/imaging_service.h"
#include "ui/mfc/ui_application.h"

namespace {

class UiTestEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        tarveny::PrepareUiApplication();
        started_ = tarveny::ImagingService::Start();
    }
    void TearDown() override {
        if (started_) {
            tarveny::ImagingService::Stop();
        }
    }

private:
    bool started_ = false;
};

const auto* const kUiTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new UiTestEnvironment);

}  // namespace
