/*
 * Checks how a show's template is rebuilt when another template is applied to it. Each test makes
 * both templates with MakeTemplate, gives the show recognisable content, calls ApplyTemplate and
 * inspects the show afterwards. When the second argument is true, photos move over by slot order,
 * while texts and decorations keep their content where the new template has an item of the same
 * name. When it is false, the items are plain copies of the new ones. Either way the layout has to
 * follow the new template.
 */
#include <gtest/gtest.h>

#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"
#include "tests/show/template/template_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

// Widths rise by one per slot, so a slot can be recognised by its width: a count of 3 from 100
// gives 100, 101 and 102.
std::vector<TemplateMovieSpec::SlotSize> SlotsOfWidths(int count, int firstWidth) {
    std::vector<TemplateMovieSpec::SlotSize> slots;
    for (int index = 0; index < count; ++index) {
        slots.push_back({firstWidth + index, 60});
    }
    return slots;
}

std::string PhotoPath(int index) {
    return "/photos/" + std::to_string(index) + ".jpg";
}

class ApplyTemplateTest : public ::testing::Test {
protected:
    // The show's template with a photo chosen for each of its slots.
    std::unique_ptr<QuintaloeTemplate> ShowTemplate(const TemplateMovieSpec& spec) {
        // The template reports to document_, a fixture member, which outlives the templates that
        // the test bodies hold as locals.
        auto show = MakeTemplate(spec, &document_);
        for (int32_t index = 0; index < show->CountPhotoSlots(); ++index) {
            show->GetPhotoSlot(index)->SetPhotoFile(PhotoPath(index));
            // Brightness starts at 1, so a filled slot always differs from the 0 expected of an
            // empty one.
            show->GetPhotoSlot(index)->SetBrightness(index + 1);
        }
        document_.photoCount = show->CountPhotoSlots();
        return show;
    }

    // Compares neighbours only, which is enough for the whole list. Equal positions pass, and so
    // does a list with fewer than two items.
    static bool IsSortedByPosition(const QuintaloeTemplate& target) {
        for (int32_t index = 1; index < target.GetItemCount(); ++index) {
            if (target.GetItem(index - 1)->GetPosition() > target.GetItem(index)->GetPosition()) {
                return false;
            }
        }
        return true;
    }

    FakeTemplateOwner document_;
};

TEST_F(ApplyTemplateTest, PhotosMoveIntoTheNewSlotsAndEmptySlotsAreAdded) {
    // The show's widths start at 100 and the new ones at 200, so the two sets cannot be confused.
    // Slots 0 to 2 receive photos, and slots 3 and 4 have none to take.
    auto show = ShowTemplate({.photoSlots = SlotsOfWidths(3, 100)});
    const auto next = MakeTemplate({.photoSlots = SlotsOfWidths(5, 200), .texts = {"title"}});
    show->ApplyTemplate(*next, true);

    ASSERT_EQ(show->CountPhotoSlots(), 5);
    for (int32_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const PhotoSlot* slot = show->GetPhotoSlot(index);
        EXPECT_EQ(slot->GetSlotWidth(), 200 + index);
        // Size, tag position and template picture come from the new template, while the photo file
        // and its brightness come from the show.
        EXPECT_EQ(slot->GetTagPosition(), next->GetPhotoSlot(index)->GetTagPosition());
        EXPECT_EQ(slot->GetPhotoFile(), index < 3 ? PhotoPath(index) : "");
        EXPECT_EQ(slot->GetBrightness(), index < 3 ? index + 1 : 0);
        EXPECT_EQ(slot->GetTemplatePictureBytes(),
                  next->GetPhotoSlot(index)->GetTemplatePictureBytes());
    }
    EXPECT_EQ(show->CountTextItems(), 1);
    EXPECT_TRUE(IsSortedByPosition(*show));
    EXPECT_TRUE(ItemsPointAtTheirPlaces(*show));
}

TEST_F(ApplyTemplateTest, PhotosBeyondTheNewSlotsAreDropped) {
    auto show = ShowTemplate({.photoSlots = SlotsOfWidths(12, 100)});
    const auto next = MakeTemplate({.photoSlots = SlotsOfWidths(8, 200)});
    show->ApplyTemplate(*next, true);
    ASSERT_EQ(show->CountPhotoSlots(), 8);
    // Slot 7 is the last of the eight. It keeps the eighth photo but takes the new width, 200 + 7
    // = 207, and photos 8 to 11 have no slot left.
    EXPECT_EQ(show->GetPhotoSlot(7)->GetPhotoFile(), PhotoPath(7));
    EXPECT_EQ(show->GetPhotoSlot(7)->GetSlotWidth(), 207);
    EXPECT_TRUE(ItemsPointAtTheirPlaces(*show));
}

TEST_F(ApplyTemplateTest, ItemsTheNewTemplateLacksAreDropped) {
    auto show = ShowTemplate({.photoSlots = SlotsOfWidths(1, 100),
                              .texts = {"title", "caption9"},
                              .variables = {"eyes"},
                              .music = true,
                              .decorations = {"bground", "intro"}});
    show->FindTextItem("title")->SetText("Our trip", false);
    // The decoration given as "bground" in the spec is found under the name "kvbground".
    DecorationItem* background = show->FindDecorationByName("kvbground");
    background->SetText("Kept");
    const auto next = MakeTemplate({.photoSlots = SlotsOfWidths(1, 200),
                                    .texts = {"Title"},
                                    .variables = {"eyes"},
                                    .decorations = {"bground"},
                                    .settings = {.widthPixels = 400, .heightPixels = 300}});
    show->ApplyTemplate(*next, true);

    EXPECT_EQ(show->CountTextItems(), 1);
    EXPECT_EQ(show->FindTextItem("caption9"), nullptr);
    EXPECT_EQ(show->FindTextItem("title")->GetText(), "Our trip");
    EXPECT_EQ(show->CountDecorations(), 1);
    // Looked up afresh, because the pointer taken before the apply need not refer to an item that
    // is still in the show.
    EXPECT_EQ(show->FindDecorationByName("kvbground")->GetText(), "Kept");
    EXPECT_EQ(show->GetMusicSlot(0), nullptr);
    EXPECT_EQ(show->CountPictureLists(), 1);
    EXPECT_EQ(show->GetItemCount(), next->GetItemCount());
    EXPECT_EQ(show->GetWidth(), 400);
    EXPECT_TRUE(ItemsPointAtTheirPlaces(*show));
}

TEST_F(ApplyTemplateTest, EveryPlaceholderOfTheNewTemplateIsFilled) {
    auto show = ShowTemplate({.texts = {"title"}, .variables = {"eyes"}, .music = true});
    show->FindTextItem("title")->SetText("Our trip", false);
    PictureListItem* list = show->GetPictureList(0);
    list->AddChoice(std::make_unique<CaptionedPicture>());
    list->AddChoice(std::make_unique<CaptionedPicture>());
    // Selects something other than 0, so that the check after the apply can tell a reset from a
    // selection that was carried over.
    list->SetSelectedIndex(1);
    const auto next =
        MakeTemplate({.texts = {"title", "title"}, .variables = {"eyes"}, .music = true});
    show->ApplyTemplate(*next, true);

    ASSERT_EQ(show->CountTextItems(), 2);
    EXPECT_EQ(show->GetTextItem(0)->GetTextPosition(), next->GetTextItem(0)->GetTextPosition());
    EXPECT_EQ(show->GetTextItem(1)->GetTextPosition(), next->GetTextItem(1)->GetTextPosition());
    EXPECT_EQ(show->GetTextItem(0)->GetText(), "Our trip");
    // The selection is not carried over, even though user content is kept; the list starts again
    // at its first choice.
    EXPECT_EQ(show->GetPictureList(0)->GetSelectedIndex(), 0);
    EXPECT_EQ(show->GetMusicSlot(0)->GetTagPosition(), next->GetMusicSlot(0)->GetTagPosition());
    EXPECT_TRUE(ItemsPointAtTheirPlaces(*show));
}

TEST_F(ApplyTemplateTest, WithoutTheUserContentTheItemsAreCopies) {
    auto show = ShowTemplate({.photoSlots = SlotsOfWidths(2, 100), .texts = {"caption1"}});
    auto next = MakeTemplate({.photoSlots = SlotsOfWidths(3, 200), .texts = {"title"}});
    next->SetName("Winter");
    next->SetPath("Seasons/Winter.afc");
    next->SetCardType(4);
    show->ApplyTemplate(*next, false);

    EXPECT_EQ(show->GetName(), "Winter");
    EXPECT_EQ(show->GetPath(), "Seasons/Winter.afc");
    EXPECT_EQ(show->GetCardType(), 4);
    EXPECT_EQ(show->GetMovieBytes().size(), next->GetMovieBytes().size());
    // Stops the test on a mismatch, since the lines below index into the items.
    ASSERT_EQ(show->GetItemCount(), next->GetItemCount());
    // The show had a photo in this slot, so an empty path proves that it was discarded.
    EXPECT_EQ(show->GetPhotoSlot(0)->GetPhotoFile(), "");
    EXPECT_EQ(show->GetTextItem(0)->GetVariableName(), "title");
    // Copied items must belong to the show. An owner still pointing at the other template would
    // dangle once that template is destroyed.
    EXPECT_EQ(show->GetTextItem(0)->GetOwner(), show.get());
    EXPECT_TRUE(ItemsPointAtTheirPlaces(*show));
}

}  // namespace
}  // namespace tarveny
