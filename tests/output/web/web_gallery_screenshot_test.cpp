// The web export's and the FTP settings' gallery entries, rendered at the screen scale the
// test runs at (1, and 2 as the .Scale2 tests), with their look checked at known points.
#include <gtest/gtest.h>

#include "tests/support/gallery_screenshots.h"

namespace tarveny {
namespace {

// Button faces are the art generator's: Ok green, Cancel grey-blue, the others blue.
constexpr uint32_t kWebOkFace = 0x54C148;
constexpr uint32_t kWebCancelFace = 0xBA9A85;
constexpr uint32_t kWebBlueFace = 0xCB8844;
constexpr uint32_t kWebDialogBody = 0xFFFFFE;
constexpr int kWebFaceTolerance = 16;

const test::GalleryScreenshotCase kWebScreenshotCases[] = {
    {"make-html",
     {{{300, 240}, kWebDialogBody, 2, "dialog body"},
      {{22, 75}, 0xFBF8F3, 4, "the frame around the folder edit"},
      {{21, 130}, 0xFBF8F3, 4, "the frame around the name edit"},
      {{420, 78}, kWebBlueFace, kWebFaceTolerance, "Browse"},
      {{145, 286}, kWebOkFace, kWebFaceTolerance, "OK"},
      {{240, 286}, kWebCancelFace, kWebFaceTolerance, "Cancel"}}},
    {"make-html-exporting",
     {{{300, 240}, kWebDialogBody, 2, "dialog body"},
      {{145, 296}, 0xD7D7D7, 12, "OK, disabled"},
      {{420, 320}, 0xDDB89E, kWebFaceTolerance, "the export's Cancel"}}},
    {"ftp-account",
     {{{300, 260}, kWebDialogBody, 2, "dialog body"},
      {{60, 168}, 0x000000, 60, "a bullet of the password"},
      {{90, 292}, kWebOkFace, kWebFaceTolerance, "OK"},
      {{250, 292}, kWebCancelFace, kWebFaceTolerance, "Cancel"}}},
    {"ftp-passive-mode",
     {{{200, 90}, kWebDialogBody, 2, "dialog body"},
      {{70, 108}, kWebOkFace, kWebFaceTolerance, "OK"},
      {{200, 108}, kWebCancelFace, kWebFaceTolerance, "Cancel"}}},
};

// One test over the table: a parameterised test's names would not take the .Scale2 suffix.
TEST(WebGalleryScreenshotTest, EveryEntryShowsItsLookAtKnownPoints) {
    test::ExpectGalleryScreenshots(kWebScreenshotCases);
}

}  // namespace
}  // namespace tarveny
