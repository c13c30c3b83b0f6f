/*
 * Checks the table of embedded bitmaps against the bitmaps themselves. The tests walk
 * art::AllBitmapArt() or a list of ids, load the bitmap with Picture::LoadBitmapResource and
 * compare sizes or pixels with the entry and with the layout constants of its look. The table is
 * the shared reference: one test ties it to the ids in use, and the others build on its sizes,
 * looks and words. A new bitmap needs its id in the first test's list, and a new look needs a case
 * in the switch.
 */
#include "resources/art/bitmap_art.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/picture/picture.h"

namespace tarveny {
namespace {

// Every bitmap the dialog framework, the pages and the main window load, with the size its
// cut layout needs.
TEST(BitmapArtTest, EveryBitmapIsEmbeddedAtItsSize) {
    // A set, so an id written twice here counts once and the size comparison at the end still
    // holds.
    const std::set<int32_t> used = {
        169, 355, 730, 186, 187, 189, 195, 260, 261, 428, 245, 246, 247, 248, 293, 296, 393, 647,
        // The decorate page.
        349, 403, 404, 405, 406, 408, 409, 410, 413, 419, 420, 429, 651, 707, 708, 732,
        733, 734, 736, 737, 738, 739, 740, 741,
        649, 661, 237, 387, 298, 299, 307, 308, 309, 183, 184, 284, 285, 286, 751, 436, 437,
        438, 439, 766, 442, 652, 321, 235, 236, 753, 754, 755, 756, 757, 758, 759, 760,
        761, 768, 238, 292, 658, 172, 160, 161, 163, 397, 164, 336, 192, 783, 786, 784, 788,
        787, 785, 782, 781, 369, 178, 681, 731, 682, 396, 724, 180, 722, 350, 338, 441, 339,
        337, 340, 779, 775, 407, 690, 231, 680, 679, 276, 234, 214, 291, 215, 243, 295,
        223, 224, 280, 283, 368, 705, 343, 344, 190, 177, 226, 227, 228, 394, 395, 365, 765, 385, 401, 322, 361, 362, 399, 440,
        663, 664, 673, 672, 692, 686, 687, 745, 364, 367, 366,
        // The online account's dialogs.
        265, 282, 262, 431, 266,
        // The upload dialog.
        418, 417, 416, 423,
        // The e-card page.
        194, 274, 229,
        // The content download page's Refresh and the main menu's download buttons.
        2342, 2343, 2344,
        721,
        // The e-card address book.
        273, 270, 271,
        // The voice recording dialog.
        414, 415,
        // The CD page.
        202, 203, 204, 205, 206, 208, 209, 706, 767};
    for (int32_t id : used) {
        SCOPED_TRACE(id);
        const art::BitmapArt* entry = art::FindBitmapArt(id);
        // Fatal, because the entry is dereferenced below; an id missing from the table ends the
        // test here.
        ASSERT_NE(entry, nullptr);
        Picture bitmap;
        ASSERT_TRUE(bitmap.LoadBitmapResource(id));
        EXPECT_EQ(bitmap.GetWidth(), entry->width);
        EXPECT_EQ(bitmap.GetHeight(), entry->height);
    }
    // The loop proves that each listed id is in the table; equal counts then prove the other
    // direction, that the table has no entry this list lacks.
    EXPECT_EQ(art::AllBitmapArt().size(), used.size());
}

TEST(BitmapArtTest, CutLayoutsFitTheirBitmaps) {
    for (const art::BitmapArt& entry : art::AllBitmapArt()) {
        SCOPED_TRACE(entry.id);
        // There is no default label, so a compiler that warns about unhandled enum values can
        // point out a look added without a rule here.
        switch (entry.look) {
            case art::ArtLook::Skin:
                EXPECT_GE(entry.width, art::skin::kMinimumWidth);
                EXPECT_GE(entry.height, art::skin::kMinimumHeight);
                break;
            case art::ArtLook::Button:
            case art::ArtLook::IconButton:
                // The states lie side by side in equal widths, so a remainder would shift the cut
                // of the later ones.
                EXPECT_EQ(entry.width % art::button::kStateCount, 0);
                break;
            case art::ArtLook::ErrorPicture:
            case art::ArtLook::WarningPicture:
            case art::ArtLook::SuccessPicture:
            case art::ArtLook::TipPicture:
                EXPECT_GE(entry.width, art::message_picture::kTextBox.right);
                EXPECT_GE(entry.height, art::message_picture::kTextBox.bottom);
                break;
            case art::ArtLook::ScrollBarStrip:
                EXPECT_GE(entry.width, 76);
                EXPECT_GE(entry.height, 70);
                // The columns are cut at their left edges with one common width, so the last one
                // has to end inside the strip.
                EXPECT_GE(entry.width, art::scroll_bar::kColumnLefts.back() + art::scroll_bar::kColumnWidth);
                break;
            case art::ArtLook::SliderStrip:
                EXPECT_GE(entry.width, art::slider::kThumb.right);
                // The bottom edge of the disabled look, which starts at kDisabledTop and is
                // kLookHeight tall, must still lie in the bitmap.
                EXPECT_GE(entry.height, art::slider::kDisabledTop + art::slider::kLookHeight);
                break;
            case art::ArtLook::CheckStrip:
                EXPECT_EQ(entry.width % art::check_strip::kImageCount, 0);
                break;
            case art::ArtLook::SkinLabelStrip:
                // The strip is cut into two halves, and each half must itself divide by two: a
                // width of 20 gives halves of 10 and passes, 18 gives halves of 9 and fails.
                EXPECT_EQ((entry.width / 2) % 2, 0) << "halves of even width";
                break;
            case art::ArtLook::TabFrame:
                // Room for the left and right corners and at least one column between them.
                EXPECT_GE(entry.width, 2 * art::tab_frame::kCorner + 1);
                break;
            case art::ArtLook::TemplateFrame:
                EXPECT_GE(entry.width, art::template_frame::kPlayIcon.right + art::template_frame::kDeleteOffset);
                EXPECT_GE(entry.height, art::template_frame::kPlayIcon.bottom);
                break;
            // These looks have no size rule here; their size is still compared with the table in
            // the test above.
            case art::ArtLook::CornerPicture:
            case art::ArtLook::Placeholder:
            case art::ArtLook::PhotoMount:
            case art::ArtLook::TreeIcon:
            case art::ArtLook::Speaker:
            case art::ArtLook::Microphone:
            case art::ArtLook::Logo:
                break;
            case art::ArtLook::ProgramIcon:
                EXPECT_EQ(entry.width, entry.height) << "icons are square";
                break;
            case art::ArtLook::PhotoMountCheck:
            case art::ArtLook::PhotoMountChecked:
                EXPECT_GE(entry.height, 95) << "the check box band reaches y = 93";
                break;
            case art::ArtLook::PanelTabs:
                EXPECT_EQ(entry.width, art::panel_tabs::kWidth);
                EXPECT_EQ(entry.height, art::panel_tabs::kHeight);
                break;
            case art::ArtLook::PictureTab:
                EXPECT_EQ(entry.width, 3 * art::picture_tab::kLookWidth) << "three looks";
                break;
        }
    }
}

// A button's word stays on its face: in the normal look, the word's white ink keeps clear
// of the face's rounded ends (a word too long for its button is drawn smaller).
TEST(BitmapArtTest, ButtonWordsStayOnTheirFaces) {
    for (const art::BitmapArt& entry : art::AllBitmapArt()) {
        if (entry.look != art::ArtLook::Button) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.word) + " (" + std::to_string(entry.id) + ")");
        Picture bitmap;
        ASSERT_TRUE(bitmap.LoadBitmapResource(entry.id));
        // Only the first state is scanned, columns 0 to stateWidth - 1, so white in the other
        // states cannot widen the measured word.
        const int32_t stateWidth = bitmap.GetWidth() / art::button::kStateCount;
        // Both start outside the possible range, crossed over. If no white pixel is found they
        // stay that way, and the check after the loops fails instead of passing an empty face.
        int32_t left = stateWidth;
        int32_t right = -1;
        for (int32_t y = 0; y < bitmap.GetHeight(); ++y) {
            for (int32_t x = 0; x < stateWidth; ++x) {
                // Only pure white counts as ink; a blended pixel at a letter's edge is not
                // measured.
                if (bitmap.GetPixelColor(x, y) == 0xFFFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_LE(left, right) << "the word shows";
        // Six columns stay free on both sides: with a state 60 wide the ink may cover columns 6 to
        // 53, leaving 0 to 5 and 54 to 59.
        EXPECT_GE(left, 6);
        EXPECT_LE(right, stateWidth - 7);
    }
}

// Every bitmap shows a drawing, not one flat colour: a drawing laid out for a larger
// bitmap would miss a small one entirely.
TEST(BitmapArtTest, EveryBitmapHoldsMoreThanOneColour) {
    for (const art::BitmapArt& entry : art::AllBitmapArt()) {
        SCOPED_TRACE(entry.id);
        Picture bitmap;
        ASSERT_TRUE(bitmap.LoadBitmapResource(entry.id));
        std::set<uint32_t> colours;
        // The row loop ends once two colours are known, which keeps large bitmaps quick. The
        // current row is still finished, so the set may hold more than two.
        for (int32_t y = 0; y < bitmap.GetHeight() && colours.size() < 2; ++y) {
            for (int32_t x = 0; x < bitmap.GetWidth(); ++x) {
                colours.insert(bitmap.GetPixelColor(x, y));
            }
        }
        EXPECT_GE(colours.size(), 2u);
    }
}

// The message pictures leave their text box plain, so the text stays readable.
TEST(BitmapArtTest, MessagePicturesKeepTheTextBoxPlain) {
    for (int32_t id : {245, 246, 248}) {
        Picture picture;
        ASSERT_TRUE(picture.LoadBitmapResource(id));
        const art::ArtRect box = art::message_picture::kTextBox;
        // Samples a grid with a step of 7 pixels both ways. The box's right and bottom edges are
        // exclusive, as for the loop limits.
        for (int32_t y = box.top; y < box.bottom; y += 7) {
            for (int32_t x = box.left; x < box.right; x += 7) {
                // Fatal, so a picture drawn over its text box reports the first wrong point and
                // not one failure for each sample.
                ASSERT_EQ(picture.GetPixelColor(x, y), art::kDialogBackground)
                    << id << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace tarveny
