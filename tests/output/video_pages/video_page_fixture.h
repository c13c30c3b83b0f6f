#pragma once

#include <gtest/gtest.h>

#include "output/video/avi_settings.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/ui_test_support.h"
#include "ui/services/main_window_services.h"

namespace tarveny::test {

// The next control Tab reaches from the one given: one that takes focus by Tab and is not
// hidden.
inline QWidget* NextTabStop(QWidget* from) {
    QWidget* next = from->nextInFocusChain();
    while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || next->isHidden())) {
        next = next->nextInFocusChain();
    }
    return next;
}

// A recording main window whose page 12 is a capture page on the test's profile.
class VideoPageTest : public EnvironmentTest {
protected:
    VideoPageTest() : capture_(nullptr) {
        capture_.EnsureInitialized();
        window_.pages[kCaptureMoviePage] = &capture_;
        SetMainWindowServices(&window_);
    }
    ~VideoPageTest() override {
        CancelModalWaits();
        SetMainWindowServices(nullptr);
    }

    AviSettings Settings() const {
        AviSettings settings;
        capture_.GetAviSettings(settings);
        return settings;
    }
    std::string Stored(const char* key) const { return AppProfile().GetString(AviSettings::kSection, key, ""); }

    RecordingMainWindowServices window_;
    CCaptureSWFDlg capture_;
};

}  // namespace tarveny::test
