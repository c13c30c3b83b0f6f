/*
 * Exercises the document operations that move photos and decorations: adding, swapping and
 * removing them, and closing the gap that is left. MakeShow builds a show in which file, caption,
 * decoration x and transition code differ from photo to photo, and the tests then check which of
 * these values sits at which position. A photo that moves without one of its parts therefore shows
 * up as a mismatch. Captions and decorations are found by item name, through helpers that turn
 * zero-based positions into one-based names.
 */
#include <gtest/gtest.h>

#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

class PhotoOperationsTest : public DocumentTest {
protected:
    // Three photos on a template of `slots` slots, each with its caption, a decoration
    // "n 0" at x = 100 n and the transition code 10 + n.
    void MakeShow(int slots, int photos) {
        // The template is put in place first because AddPhoto fills its free slots; with more
        // photos than slots the assertion below fails.
        document_.GetTemplate() = std::move(*MakeTemplate(ThemeSpec(slots)));
        for (int photo = 0; photo < photos; ++photo) {
            ASSERT_TRUE(document_.AddPhoto(
                WriteColourJpeg(temp_.File("p" + std::to_string(photo) + ".jpg"), 40, 30, 0x0000FF),
                false, 0));
            document_.FindTextItem("caption" + std::to_string(photo + 1))
                ->SetText("Caption " + std::to_string(photo + 1), false);
            DecorationItem* decoration = Decoration(photo, 0);
            ASSERT_TRUE(decoration->LoadComponent(component_, 0));
            decoration->SetX(100.0f * static_cast<float>(photo + 1));
            document_.SetPhotoTransition(photo, 11 + photo);
        }
    }
    // The photo number in the name is one higher than the position, but the place number is not:
    // photo 0, place 3 is "1 3".
    DecorationItem* Decoration(int photo, int number) {
        return document_.FindDecorationByName(std::to_string(photo + 1) + " " +
                                              std::to_string(number));
    }
    std::string Caption(int photo) {
        return document_.FindTextItem("caption" + std::to_string(photo + 1))->GetText();
    }
    // Photo 1 gets ten decoration places: those of photo 2 are renamed "1 5" to "1 9".
    void GiveTheFirstPhotoTenPlaces() {
        // Needs a template with a second slot, whose places are taken over. Lookup goes by name,
        // so afterwards Decoration(0, 5) finds what was Decoration(1, 0).
        for (int number = 0; number < 5; ++number) {
            Decoration(1, number)->SetItemName("1 " + std::to_string(number + 5));
        }
    }

    // The order of these members matters: component_ is written into temp_, so the folder must be
    // built first, and document_ is destroyed before the folder.
    TempFolder temp_;
    std::string component_ = WriteComponentFile(temp_.File("clip.kvc"));
    QuintaloeDoc document_;
};

// The codes 11, 12, 13 become 12, 13 and 6, the code an untouched document has, and the freed last
// position loses its photo, caption and decoration.
TEST_F(PhotoOperationsTest, RemovingTheFirstOfThreeMovesTheOthersDown) {
    MakeShow(3, 3);
    const std::string third = document_.GetPhotoSlot(2)->GetPhotoFile();
    ASSERT_TRUE(document_.RemovePhoto(0));
    EXPECT_EQ(document_.GetPhotoCount(), 2);
    EXPECT_EQ(document_.GetPhotoSlot(1)->GetPhotoFile(), third);
    EXPECT_FALSE(document_.GetPhotoSlot(2)->HasPhoto());
    EXPECT_EQ(Caption(0), "Caption 2");
    EXPECT_EQ(Caption(1), "Caption 3");
    EXPECT_EQ(Caption(2), "");
    EXPECT_EQ(Decoration(0, 0)->GetX(), 200.0f);
    EXPECT_EQ(Decoration(1, 0)->GetX(), 300.0f);
    EXPECT_FALSE(Decoration(2, 0)->HasContent());
    EXPECT_EQ(document_.GetPhotoTransition(0), 12);
    EXPECT_EQ(document_.GetPhotoTransition(1), 13);
    EXPECT_EQ(document_.GetPhotoTransition(2), 6);
}

TEST_F(PhotoOperationsTest, RemovePhotosClosesTheGaps) {
    struct Case {
        const char* name;
        int32_t removed;
        // Photos that stay but change position, with the distance each moves down in shifts. When
        // the first and third of four go, photo 1 moves by 1 to position 0 and photo 3 by 2 to
        // position 1.
        std::vector<int32_t> oldIndexes;
        std::vector<int32_t> shifts;
        std::vector<std::string> captions;  // of positions 0..3 afterwards
    };
    const Case cases[] = {
        {"the last", 1, {}, {}, {"Caption 1", "Caption 2", "Caption 3", ""}},
        {"the second", 1, {2, 3}, {1, 1}, {"Caption 1", "Caption 3", "Caption 4", ""}},
        {"first and third", 2, {1, 3}, {1, 2}, {"Caption 2", "Caption 4", "", ""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        document_.New(false, 3);
        MakeShow(4, 4);
        ASSERT_TRUE(document_.RemovePhotos(test.removed, test.oldIndexes, test.shifts));
        EXPECT_EQ(document_.GetPhotoCount(), 4 - test.removed);
        for (int photo = 0; photo < 4; ++photo) {
            EXPECT_EQ(Caption(photo), test.captions[static_cast<std::size_t>(photo)]) << photo;
            EXPECT_EQ(document_.GetPhotoSlot(photo)->HasPhoto(), photo < 4 - test.removed);
        }
    }
}

TEST_F(PhotoOperationsTest, SwapPhotosNeedsBothSides) {
    MakeShow(2, 2);
    const std::string first = document_.GetPhotoSlot(0)->GetPhotoFile();
    // Read after MakeShow, whose transition changes count too, so that the refused swap is
    // measured alone.
    const int32_t count = document_.GetModificationCount();
    EXPECT_FALSE(document_.SwapPhotos(0, 5));
    EXPECT_EQ(document_.GetModificationCount(), count);
    EXPECT_EQ(document_.GetPhotoSlot(0)->GetPhotoFile(), first);
    EXPECT_EQ(Caption(0), "Caption 1");

    ASSERT_TRUE(document_.SwapPhotos(0, 1));
    EXPECT_EQ(document_.GetPhotoSlot(1)->GetPhotoFile(), first);
    EXPECT_EQ(Caption(0), "Caption 2");
    EXPECT_EQ(Decoration(0, 0)->GetX(), 200.0f);
    EXPECT_EQ(Decoration(1, 0)->GetX(), 100.0f);
    EXPECT_EQ(document_.GetPhotoTransition(0), 12);
}

TEST_F(PhotoOperationsTest, AddDecorationTakesTheFirstFreePlace) {
    MakeShow(2, 1);
    GiveTheFirstPhotoTenPlaces();
    DecorationItem* placed = nullptr;
    // MakeShow has filled place 0, so nine more decorations take places 1 to 9 in order; the next
    // one is refused and sets the out pointer to null.
    for (int number = 1; number < 10; ++number) {
        ASSERT_TRUE(document_.AddDecoration(0, component_, 0, 5.0f, 6.0f, &placed)) << number;
        EXPECT_EQ(placed, Decoration(0, number));
        EXPECT_EQ(placed->GetY(), 6.0f);
    }
    EXPECT_EQ(document_.CountPhotoDecorations(0), 10);
    EXPECT_FALSE(document_.AddDecoration(0, component_, 0, 1.0f, 1.0f, &placed));
    EXPECT_EQ(placed, nullptr);
    EXPECT_FALSE(document_.AddDecoration(7, component_, 0, 1.0f, 1.0f, &placed));
}

TEST_F(PhotoOperationsTest, RemoveDecorationClosesTheGap) {
    MakeShow(2, 1);
    GiveTheFirstPhotoTenPlaces();
    for (int number = 1; number <= 5; ++number) {
        DecorationItem* placed = nullptr;
        ASSERT_TRUE(document_.AddDecoration(0, component_, 0, static_cast<float>(number), 0.0f, &placed));
    }
    // Makes x equal to the place number in the six filled places, so that 0, 1, 2, 4, 5 proves
    // that the last two moved down by one.
    Decoration(0, 0)->SetX(0.0f);
    ASSERT_TRUE(document_.RemoveDecoration(0, 3));
    const float expected[] = {0, 1, 2, 4, 5};
    for (int number = 0; number < 5; ++number) {
        ASSERT_TRUE(Decoration(0, number)->HasContent()) << number;
        EXPECT_EQ(Decoration(0, number)->GetX(), expected[number]) << number;
    }
    EXPECT_FALSE(Decoration(0, 5)->HasContent());
    EXPECT_EQ(document_.CountPhotoDecorations(0), 5);
    EXPECT_FALSE(document_.RemoveDecoration(9, 0));
}

TEST_F(PhotoOperationsTest, AddPhotoNeedsAFreeSlot) {
    MakeShow(1, 1);
    // The file exists from MakeShow, so the refusal is due to the full template and not to a
    // missing photo.
    EXPECT_FALSE(document_.AddPhoto(temp_.File("p0.jpg"), false, 0));
    EXPECT_EQ(document_.GetPhotoCount(), 1);
}

}  // namespace
}  // namespace tarveny
