// The video output's gallery entries, rendered at the screen scale the test runs at (1, and
// 2 as the .Scale2 tests), with their look checked at known points.
#include <gtest/gtest.h>

#include "tests/support/gallery_screenshots.h"

namespace tarveny {
namespace {

constexpr uint32_t kVideoPageBody = 0xFFFFFE;
constexpr uint32_t kVideoDialogBody = 0xFFFFFE;
constexpr int kVideoFaceTolerance = 16;
// Button faces are the art generator's: Ok green, Cancel grey-blue, the others blue.
constexpr uint32_t kVideoOkFace = 0x54C148;
constexpr uint32_t kVideoCancelFace = 0xBA9A85;
constexpr uint32_t kVideoBlueFace = 0xCB8844;

const test::GalleryScreenshotCase kVideoScreenshotCases[] = {
    {"cd-type-page-vcd",
     {{{600, 300}, kVideoPageBody, 2, "page background"},
      {{480, 232}, 0xDEDEDE, 12, "Setup, disabled"}}},
    {"cd-type-page-svcd", {{{600, 300}, kVideoPageBody, 2, "page background"}}},
    {"cd-type-page-dvd", {{{600, 300}, kVideoPageBody, 2, "page background"}}},
    {"cd-type-page-avi",
     {{{600, 300}, kVideoPageBody, 2, "page background"},
      {{480, 232}, kVideoBlueFace, kVideoFaceTolerance, "Setup"}}},
    {"avi-codec",
     {{{400, 40}, kVideoDialogBody, 2, "dialog body"},
      {{140, 205}, kVideoOkFace, kVideoFaceTolerance, "OK"},
      {{245, 205}, kVideoCancelFace, kVideoFaceTolerance, "Cancel"}}},
    {"codec-chooser",
     {{{400, 150}, kVideoDialogBody, 2, "dialog body"},
      {{130, 200}, kVideoOkFace, kVideoFaceTolerance, "OK"},
      {{232, 200}, kVideoCancelFace, kVideoFaceTolerance, "Cancel"}}},
    {"video-output-avi",
     {{{470, 140}, 0xFFFFFF, 2, "dialog body"},
      {{165, 358}, kVideoOkFace, kVideoFaceTolerance, "OK"}}},
    {"video-output-vcd",
     {{{470, 140}, 0xFFFFFF, 2, "dialog body"},
      {{165, 358}, kVideoOkFace, kVideoFaceTolerance, "OK"}}},
    {"video-output-data-cd",
     {{{470, 140}, 0xFFFFFF, 2, "dialog body"},
      {{165, 358}, 0xD7D7D7, 12, "OK, disabled: not enough space"},
      {{50, 316}, kVideoBlueFace, kVideoFaceTolerance, "the branding Settings"}}},
    {"capture-page",
     {{{14, 548}, kVideoPageBody, 2, "page background"},
      {{60, 300}, 0xFBF8F3, 4, "the rounded box around the movie's area"},
      {{150, 70}, 0xDCA170, 12, "the preview's sky"},
      {{400, 500}, 0x3C783C, 12, "the preview's hill"},
      {{727, 537}, 0xDDB89E, kVideoFaceTolerance, "Cancel"}}},
};

// One test over the table: a parameterised test's names would not take the .Scale2 suffix.
TEST(VideoPagesScreenshotTest, EveryEntryShowsItsLookAtKnownPoints) {
    test::ExpectGalleryScreenshots(kVideoScreenshotCases);
}

}  // namespace
}  // namespace tarveny
