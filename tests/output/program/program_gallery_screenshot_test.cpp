// The program and screen saver making's gallery entries, rendered at the screen scale the
// test runs at (1, and 2 as the .Scale2 tests), with their look checked at known points.
#include <gtest/gtest.h>

#include "tests/support/gallery_screenshots.h"

namespace tarveny {
namespace {

// Colours are written in the order blue, green, red: kProgramBlueFace, 0xCB8844, is red 0x44,
// green 0x88 and blue 0xCB.
constexpr uint32_t kProgramOkFace = 0x54C148;
constexpr uint32_t kProgramCancelFace = 0xBA9A85;
constexpr uint32_t kProgramBlueFace = 0xCB8844;
constexpr uint32_t kProgramDialogBody = 0xFFFFFE;
// Button faces get a wider tolerance than the dialog body's 2. It does not cover a focused button:
// the focused Browse has 0xE7 in blue against 0xCB in the plain face, 28 apart, so such probes
// carry their own colour.
constexpr int kProgramFaceTolerance = 16;

// Each row names a gallery entry and lists its probes as point, expected colour, tolerance and a
// label. A control that must be absent is checked by expecting the body colour where it would be,
// as at 390, 202 for Browse in mode 0. The points are the same at both scales. Moving a control in
// a dialog means moving its points here.
const test::GalleryScreenshotCase kProgramScreenshotCases[] = {
    {"make-exe",
     {{{300, 320}, kProgramDialogBody, 2, "dialog body"},
      {{22, 76}, 0xFBF8F3, 4, "the frame around the path edit"},
      {{356, 80}, 0xE79C52, kProgramFaceTolerance, "Browse, which has the focus"},
      {{145, 279}, kProgramOkFace, kProgramFaceTolerance, "OK"},
      {{243, 279}, kProgramCancelFace, kProgramFaceTolerance, "Cancel"}}},
    {"make-exe-making",
     {{{300, 300}, kProgramDialogBody, 2, "dialog body"},
      {{145, 279}, 0xE0E0E0, 14, "OK, disabled"},
      {{356, 313}, kProgramCancelFace, kProgramFaceTolerance, "the making's Cancel"}}},
    {"make-screen-saver",
     {{{300, 250}, kProgramDialogBody, 2, "dialog body"},
      {{145, 333}, kProgramOkFace, kProgramFaceTolerance, "OK"},
      {{243, 333}, kProgramCancelFace, kProgramFaceTolerance, "Cancel"},
      {{390, 202}, kProgramDialogBody, 2, "no Browse in mode 0"}}},
    {"make-screen-saver-program",
     {{{300, 380}, kProgramDialogBody, 2, "dialog body"},
      {{356, 204}, kProgramBlueFace, kProgramFaceTolerance, "Browse"},
      {{145, 333}, kProgramOkFace, kProgramFaceTolerance, "OK"}}},
    {"make-screen-saver-making",
     {{{440, 120}, kProgramDialogBody, 2, "dialog body"},
      {{145, 333}, 0xE0E0E0, 14, "OK, disabled"},
      {{356, 372}, 0xD1AE96, kProgramFaceTolerance, "the making's Cancel"}}},
    {"make-cd",
     {{{300, 100}, kProgramDialogBody, 2, "dialog body"},
      {{98, 181}, 0x61DE53, kProgramFaceTolerance, "Burn, which has the focus"},
      {{300, 133}, kProgramDialogBody, 2, "no progress bar while idle"}}},
    {"make-cd-writing",
     {{{300, 80}, kProgramDialogBody, 2, "dialog body"},
      {{98, 181}, 0xE0E0E0, 14, "Burn, disabled"},
      {{300, 130}, 0xC8C8C8, 40, "the progress bar's done part"}}},
    {"burn-to-cd-page",
     {{{600, 540}, kProgramDialogBody, 2, "page body"},
      {{170, 300}, 0xFBF8F3, 4, "the empty list of the folder's shows"},
      {{358, 222}, 0xE0E0E0, 14, "Add, disabled"},
      {{124, 518}, 0xE0E0E0, 14, "Make CD Now, disabled"}}},
    {"burn-to-cd-page-shows",
     {{{358, 222}, kProgramOkFace, kProgramFaceTolerance, "Add"},
      {{124, 518}, kProgramOkFace, kProgramFaceTolerance, "Make CD Now"},
      {{358, 352}, kProgramBlueFace, kProgramFaceTolerance, "Remove All"},
      {{33, 322}, 0x3232FF, 40, "the selected show's corner mark"},
      {{740, 470}, 0xFBF8F3, 4, "the disc list"}}},
};

TEST(ProgramGalleryScreenshotTest, EveryEntryShowsItsLookAtKnownPoints) {
    test::ExpectGalleryScreenshots(kProgramScreenshotCases);
}

}  // namespace
}  // namespace tarveny
