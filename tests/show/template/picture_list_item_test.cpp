/*
 * Checks how a picture list item is stored, loaded, copied, edited and drawn. MakeList supplies
 * the three-choice list for the copy, notification, index and drawing tests, while the
 * serialization tests spell out their records value by value, so a change in field order shows up
 * as a mismatch. Storing and loading go through the same Serialize method, and the archive decides
 * the direction. Each test builds its own lists, so no state passes from one to the next.
 */
#include "show/template/picture_list_item.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "platform/drawing/cmem_dc.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/drawing_probe.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using namespace test;

std::unique_ptr<CaptionedPicture> ChoiceNamed(const std::string& name, const std::string& value) {
    auto choice = std::make_unique<CaptionedPicture>();
    choice->SetName(name);
    choice->SetValue(value);
    return choice;
}

// A list of three choices without pictures at position 300, selected choice 2.
std::unique_ptr<PictureListItem> MakeList(QuintaloeTemplate* owner = nullptr) {
    auto list = std::make_unique<PictureListItem>(owner);
    list->SetTextPosition(300);
    list->SetTextLength(20);
    list->SetVariableName("eyes");
    list->SetPrompt("Eye colour");
    list->AddChoice(ChoiceNamed("Blue", "b"));
    list->AddChoice(ChoiceNamed("Green", "g"));
    list->AddChoice(ChoiceNamed("Brown", "r"));
    // Choices count from 0 in the order they were added, so 2 selects Brown. It also differs from
    // the default 0, which lets the copy test notice the reset.
    list->SetSelectedIndex(2);
    return list;
}

// Spells out a choice without a picture: the number 1, the name, the value and an empty array. The
// storing and loading tests share it, so both directions are held to one layout.
RecordBytes EmptyChoiceRecord(const std::string& name, const std::string& value) {
    return RecordBytes().I32(1).String(name).String(value).Array(std::string_view());
}

TEST(PictureListItemTest, ShowRecordsHoldTheSelectionTwiceTemplateRecordsOnce) {
    PictureListItem list(nullptr);
    list.SetTextPosition(300);
    list.SetTextLength(20);
    list.SetVariableName("eyes");
    list.SetPrompt("Eye colour");
    list.AddChoice(ChoiceNamed("Blue", "b"));
    // The only choice sits at index 0, so 1 points past it. The expected records still carry 1,
    // because storing does not clamp the selection.
    list.SetSelectedIndex(1);
    for (const bool templateOnly : {false, true}) {
        SCOPED_TRACE(templateOnly ? "template" : "show");
        RecordBytes expected;
        expected.I32(2).I32(1).I32(300).I32(20).I32(0).I32(1).String("eyes").String("Eye colour");
        // Both kinds of record hold the selection before the two strings. A show record repeats it
        // here, between the prompt and the number of choices.
        if (!templateOnly) {
            expected.I32(1);
        }
        expected.I32(1).Raw(EmptyChoiceRecord("Blue", "b")).I32(2).String("");
        Archive archive = Archive::ForStoring();
        list.Serialize(archive, true, templateOnly, kNewestTemplateVersion);
        EXPECT_EQ(archive.TakeStoredBytes(), expected.Bytes());
    }
}

TEST(PictureListItemTest, ReadingAShowRecordKeepsTheSecondSelection) {
    // Starts at the value after the leading 2 that storing writes, so that 2 must already be
    // consumed when an item is loaded. The selection is 1 before the strings and 2 after them,
    // which reveals the one that wins.
    const RecordBytes record = RecordBytes()
                                   .I32(1)
                                   .I32(300)
                                   .I32(20)
                                   .I32(0)
                                   .I32(1)
                                   .String("eyes")
                                   .String("Eye colour")
                                   .I32(2)
                                   .I32(2)
                                   .Raw(EmptyChoiceRecord("Blue", "b"))
                                   .Raw(EmptyChoiceRecord("Green", "g"))
                                   .I32(2)
                                   .String("Eyes");
    Archive archive = Archive::ForLoadingView(record);
    PictureListItem list(nullptr);
    list.Serialize(archive, true, false, kNewestTemplateVersion);
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(list.GetSelectedIndex(), 2);
    EXPECT_EQ(list.GetVariableName(), "eyes");
    ASSERT_EQ(list.GetChoiceCount(), 2);
    EXPECT_EQ(list.GetChoiceName(1), "Green");
    EXPECT_EQ(list.GetChoice(1)->GetValue(), "g");
    EXPECT_EQ(list.GetName(), "Eyes");
}

TEST(PictureListItemTest, DamagedChoiceCountsThrowBeforeAllocating) {
    // A count of -1 is below the range, and 0x7FFFFFFF is the largest int32_t, while only one
    // choice follows. The record has the template form, so the count comes straight after the
    // prompt.
    for (const int32_t count : {-1, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        const RecordBytes record = RecordBytes()
                                       .I32(1)
                                       .I32(300)
                                       .I32(20)
                                       .I32(0)
                                       .I32(0)
                                       .String("eyes")
                                       .String("")
                                       .I32(count)
                                       .Raw(EmptyChoiceRecord("Blue", "b"));
        Archive archive = Archive::ForLoadingView(record);
        PictureListItem list(nullptr);
        EXPECT_THROW(list.Serialize(archive, true, true, kNewestTemplateVersion), ArchiveError);
    }
}

TEST(PictureListItemTest, ACopyStartsAtTheDefaultChoice) {
    const auto source = MakeList();
    const PictureListItem copy(*source, nullptr);
    EXPECT_EQ(copy.GetSelectedIndex(), 0);
    EXPECT_EQ(copy.GetTextPosition(), 300);
    EXPECT_EQ(copy.GetPrompt(), "Eye colour");
    ASSERT_EQ(copy.GetChoiceCount(), 3);
    // The copy holds choice objects of its own, so editing or destroying one list leaves the
    // other's choices alone.
    EXPECT_NE(copy.GetChoice(2), source->GetChoice(2));
    EXPECT_EQ(copy.GetChoiceName(2), "Brown");
}

TEST(PictureListItemTest, ChangingTheSelectionTellsTheShowOnce) {
    FakeTemplateOwner document;
    QuintaloeTemplate owner(&document);
    const auto list = MakeList(&owner);
    // Filling the list may already have reported changes to the owner, so counting starts here.
    // Going from 2 to 1 is one change, and setting 1 again adds none.
    document.modifiedCount = 0;
    list->SetSelectedIndex(1);
    list->SetSelectedIndex(1);
    EXPECT_EQ(document.modifiedCount, 1);
}

TEST(PictureListItemTest, ChoiceOperationsIgnoreIndexesPastTheList) {
    const auto list = MakeList();
    list->RemoveChoice(3);
    list->RemoveChoice(-1);
    list->RenameChoice(7, "Grey");
    EXPECT_EQ(list->GetChoiceCount(), 3);
    EXPECT_EQ(list->GetChoice(3), nullptr);
    EXPECT_EQ(list->GetChoicePicture(-1), nullptr);
    EXPECT_EQ(list->GetChoiceName(9), "");
    EXPECT_FALSE(list->LoadChoicePicture(3, "missing.jpg"));

    // Removing the first choice moves the others down, so the walk now starts at Green.
    list->RemoveChoice(0);
    std::vector<std::string> names;
    for (CaptionedPicture* choice = list->FirstChoice(); choice != nullptr;
         choice = list->NextChoice()) {
        names.push_back(choice->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Green", "Brown"}));
    // The list remembers the position of the walk. Once past the end it stays there and does not
    // wrap round to the first choice.
    EXPECT_EQ(list->NextChoice(), nullptr);
}

TEST(PictureListItemTest, DrawChoiceShowsThePictureAndThePromptInBlue) {
    const PixelRect rect{0, 0, 160, 120};
    const auto list = MakeList();
    // Only the selected choice gets a picture, so red pixels show that the selection decides what
    // is drawn.
    list->GetChoice(2)->GetPicture().CopyFrom(*SolidPicture(40, 30, colors::kRed),
                                               FrameCopy::CurrentOnly);
    CMemDC dc(nullptr, rect, CopyBack::Never);
    dc.FillSolidRect(rect, colors::kWhite);
    list->DrawChoice(dc, rect, colors::kGreen);

    // The margins are 5 left, 18 top, 4 right (160 - 156) and 5 bottom (120 - 115). Green must
    // touch all four edges of this area, with the picture inside it.
    const PixelRect content{5, 18, 156, 115};
    EXPECT_EQ(BoundsOfColor(dc, rect, colors::kGreen), content);
    EXPECT_FALSE(BoundsOfColor(dc, content, colors::kRed).IsEmpty());
    // The strip ends at 14, above the content that starts at 18. The count is only a lower bound
    // because the inked pixels depend on the font.
    EXPECT_GT(CountBlueInk(dc, {13, 1, 156, 14}), 10);
    EXPECT_EQ(CountBlueInk(dc, content), 0);

    // Without choices nothing may be painted, not even the green background.
    PictureListItem empty(nullptr);
    CMemDC untouched(nullptr, rect, CopyBack::Never);
    untouched.FillSolidRect(rect, colors::kWhite);
    empty.DrawChoice(untouched, rect, colors::kGreen);
    EXPECT_TRUE(IsFilledWith(untouched, rect, colors::kWhite));
}

}  // namespace
}  // namespace tarveny
