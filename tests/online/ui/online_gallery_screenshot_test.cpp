// The online account dialogs' gallery entries, rendered at the screen scale the test runs
// at (1, and 2 as the .Scale2 tests), with their look checked at known points.
#include <gtest/gtest.h>

#include "tests/support/gallery_screenshots.h"

namespace tarveny {
namespace {

// RGB(242, 248, 250) and the white boxes behind frames and edits.
constexpr uint32_t kOnlineDialogBody = 0xFAF8F2;
constexpr uint32_t kOnlineWhiteBox = 0xFFFFFF;
// The bytes run blue, green, red from the top, as the body colour shows: 0xFAF8F2 is RGB(242, 248,
// 250). So 0x54C148 is red 72, green 193, blue 84. A new colour written red first would have its
// red and blue swapped.
constexpr uint32_t kOnlineOkFace = 0x54C148;
// Red 133, green 154, blue 186 in the same byte order.
constexpr uint32_t kOnlineCancelFace = 0xBA9A85;
constexpr uint32_t kOnlineDisabledFace = 0xE8E8E8;
// The enabled faces get a wider margin than the dialog bodies, which use 2; the disabled faces
// have their own 12 in the table.
constexpr int kOnlineFaceTolerance = 16;

// A row holds an entry's name and its points; a point holds x and y, the expected colour, the
// tolerance and a label. A point can tell two states apart: (125, 417) is the OK face in
// create-account and the disabled face in create-account-busy.
const test::GalleryScreenshotCase kOnlineScreenshotCases[] = {
    {"sign-in",
     {{{8, 260}, kOnlineDialogBody, 2, "dialog body"},
      {{30, 190}, kOnlineWhiteBox, 2, "the white box behind the fields"},
      {{250, 224}, kOnlineCancelFace, kOnlineFaceTolerance, "Cancel"}}},
    {"sign-in-busy",
     {{{8, 260}, kOnlineDialogBody, 2, "dialog body"},
      {{70, 224}, kOnlineDisabledFace, 12, "Sign in, disabled"}}},
    {"account-status-expired",
     {{{8, 220}, kOnlineDialogBody, 2, "dialog body"},
      {{30, 140}, kOnlineWhiteBox, 2, "the white box behind the status"},
      {{300, 208}, kOnlineCancelFace, kOnlineFaceTolerance, "Cancel"}}},
    {"create-account",
     {{{8, 425}, kOnlineDialogBody, 2, "dialog body"},
      {{28, 120}, kOnlineWhiteBox, 2, "the white box behind the fields"},
      {{125, 417}, kOnlineOkFace, kOnlineFaceTolerance, "OK"},
      {{240, 417}, kOnlineCancelFace, kOnlineFaceTolerance, "Cancel"}}},
    {"create-account-busy",
     {{{8, 425}, kOnlineDialogBody, 2, "dialog body"},
      {{125, 417}, kOnlineDisabledFace, 12, "OK, disabled"}}},
    {"upload-show-hosted",
     {{{240, 380}, 0xFFFFFF, 2, "dialog body"},
      {{26, 62}, 0xFBF8F3, 4, "the box around the name edit"}}},
    {"upload-show-own-site",
     {{{240, 380}, 0xFFFFFF, 2, "dialog body"}}},
    {"upload-show-uploading",
     {{{240, 380}, 0xFFFFFF, 2, "dialog body"}}},
    {"address-book",
     {{{300, 50}, 0xFFFFFE, 2, "dialog body"}}},
    {"address-book-calendar",
     {{{300, 50}, 0xFFFFFE, 2, "dialog body"}}},
    {"ecard-page",
     {{{20, 480}, kOnlineDialogBody, 2, "page body"},
      {{160, 290}, kOnlineWhiteBox, 2, "the white box behind the card"}}},
    {"ecard-page-sending",
     {{{20, 480}, kOnlineDialogBody, 2, "page body"}}},
    {"download-page",
     {{{3, 200}, 0xFFFFFE, 2, "page body"},
      {{200, 72}, 0xDDFFDD, 2, "the section's header cell"},
      {{174, 86}, 0xA07AE0, 4, "the first thumbnail, fetched into the view's cache"},
      {{400, 300}, 0xFFFFFF, 2, "the view's white page"}}},
    {"download-page-downloading",
     {{{3, 200}, 0xFFFFFE, 2, "page body"},
      {{200, 72}, 0xDDFFDD, 2, "the section's header cell"}}},
};

// One test over the table: a parameterised test's names would not take the .Scale2 suffix.
TEST(OnlineGalleryScreenshotTest, EveryEntryShowsItsLookAtKnownPoints) {
    // The helper takes the whole table, so a new row is checked without another test.
    test::ExpectGalleryScreenshots(kOnlineScreenshotCases);
}

}  // namespace
}  // namespace tarveny
