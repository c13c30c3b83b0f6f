/*
 * Checks a text item by itself: the bytes it stores and loads, how it shortens a text and reports
 * changes, what copies and assignments carry over, and how it draws. Most tests start from the
 * same title item, with room for 5 characters, change one thing and read the item back. Changes
 * are reported from the item through its template to the document, so only the test that counts
 * them builds that chain.
 */
#include "show/template/text_item.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "platform/drawing/cmem_dc.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/drawing_probe.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using namespace test;

// The length of 5 limits the user text but not the prompt, which is far longer and is stored
// whole. Without an owner there is no template to report changes to.
std::unique_ptr<TextItem> MakeTitle(QuintaloeTemplate* owner = nullptr) {
    auto text = std::make_unique<TextItem>(owner);
    text->SetTextPosition(120);
    text->SetTextLength(5);
    text->SetVariableName("title");
    text->SetDefaultText("Show");
    text->SetPrompt("Type the title here");
    return text;
}

TEST(TextItemTest, RecordsHoldTheUserTextOnlyInShows) {
    auto text = MakeTitle();
    text->SetText("Trip", false);
    text->SetName("Headline");
    for (const bool templateOnly : {false, true}) {
        SCOPED_TRACE(templateOnly ? "template" : "show");
        RecordBytes expected;
        // The stored record starts with one 1 more than the record the reading test loads, so that
        // first number has to be consumed before Serialize is called for loading.
        expected.I32(1).I32(1).String("Show").I32(120).I32(5).String("title");
        expected.String("Type the title here");
        if (!templateOnly) {
            expected.String("Trip");
        }
        expected.I32(2).String("Headline");
        Archive archive = Archive::ForStoring();
        text->Serialize(archive, true, templateOnly, kNewestTemplateVersion);
        EXPECT_EQ(archive.TakeStoredBytes(), expected.Bytes());
    }
}

TEST(TextItemTest, ReadingTakesThePromptAndTheUserText) {
    const RecordBytes record =
        RecordBytes().I32(1).String("Show").I32(120).I32(5).String("title").String("Prompt").String("Trip").I32(2).String("Headline");
    Archive archive = Archive::ForLoadingView(record);
    TextItem text(nullptr);
    text.Serialize(archive, true, false, kNewestTemplateVersion);
    // Catches a field that is skipped or read twice, even if the values below happened to fit.
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(text.GetDefaultText(), "Show");
    EXPECT_EQ(text.GetTextPosition(), 120);
    EXPECT_EQ(text.GetTextLength(), 5);
    EXPECT_EQ(text.GetVariableName(), "title");
    EXPECT_EQ(text.GetPrompt(), "Prompt");
    EXPECT_EQ(text.GetText(), "Trip");
    EXPECT_EQ(text.GetName(), "Headline");
}

TEST(TextItemTest, TextsAreCutToTheLengthInWholeCharactersAndNotifyOnce) {
    FakeTemplateOwner document;
    QuintaloeTemplate owner(&document);
    auto text = MakeTitle(&owner);
    // The first 5 characters take 6 bytes, as the accented letter has two; a cut after 5 bytes
    // would lose the "o". The second call is shortened to the text already held, so it reports
    // nothing.
    text->SetText("h\xC3\xA9llo wo", true);  // 8 characters, 9 bytes
    text->SetText("h\xC3\xA9llo wo", true);
    EXPECT_EQ(text->GetText(), "h\xC3\xA9llo");
    EXPECT_EQ(document.modifiedCount, 1);
    text->SetText("Hi", false);
    EXPECT_EQ(text->GetText(), "Hi");
    EXPECT_EQ(document.modifiedCount, 1);
}

// A copy takes the definition and the active flag but goes back to the default text. Definition
// leaves the user text and the flag alone, UserText brings over just the text, and Everything acts
// like a copy, giving "Show" and not "Trip".
TEST(TextItemTest, CopiesStartWithTheDefaultTextAndAssignmentsKeepWhatTheySay) {
    auto source = MakeTitle();
    source->SetText("Trip", false);
    source->SetActive(false);

    const TextItem copy(*source, nullptr);
    EXPECT_EQ(copy.GetText(), "Show");
    EXPECT_EQ(copy.GetVariableName(), "title");
    EXPECT_FALSE(copy.IsActive());

    TextItem keeping(nullptr);
    keeping.SetTextLength(10);
    keeping.SetText("Mine", false);
    keeping.Assign(*source, TextItem::AssignMode::Definition);
    EXPECT_EQ(keeping.GetText(), "Mine");
    EXPECT_EQ(keeping.GetTextPosition(), 120);
    EXPECT_TRUE(keeping.IsActive());

    keeping.Assign(*source, TextItem::AssignMode::UserText);
    EXPECT_EQ(keeping.GetText(), "Trip");
    keeping.Assign(*source, TextItem::AssignMode::Everything);
    EXPECT_EQ(keeping.GetText(), "Show");
    EXPECT_FALSE(keeping.IsActive());
}

TEST(TextItemTest, DrawPutsThePromptInBlueAboveTheTextInBlack) {
    const PixelRect rect{0, 0, 200, 80};
    auto text = MakeTitle();
    // The title's own length of 5 would shorten the text to "Our s".
    text->SetTextLength(40);
    text->SetText("Our summer holiday", false);
    CMemDC dc(nullptr, rect, CopyBack::Never);
    // The ink counts compare colours against white, so the whole area is filled before drawing.
    dc.FillSolidRect(rect, colors::kWhite);
    text->Draw(dc, rect);

    const PixelRect promptBand{0, 0, 200, 15};
    const PixelRect below{0, 18, 200, 80};
    EXPECT_GT(CountBlueInk(dc, promptBand), 10);
    EXPECT_EQ(CountDarkInk(dc, promptBand), 0);
    EXPECT_GT(CountDarkInk(dc, below), 10);
    EXPECT_EQ(CountBlueInk(dc, below), 0);
}

}  // namespace
}  // namespace tarveny
