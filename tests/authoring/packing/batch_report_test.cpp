/*
 * Checks how BatchReport collects written files and problems and words the closing message.
 */
#include "authoring/packing/batch_report.h"

#include <gtest/gtest.h>

#include "tests/authoring/packing/packing_fixtures.h"

namespace tarveny {
namespace {

// Writing one target twice from the same source is no clash, so the report stays empty and the
// prompt is plain information.
TEST(BatchReportTest, ACleanRunSaysDone) {
    const test::ScopedPrompts prompts;
    BatchReport report;
    report.NoteWritten("a.qvc", "a");
    report.NoteWritten("a.qvc", "a");

    report.ShowDone();

    EXPECT_TRUE(report.IsEmpty());
    ASSERT_EQ(prompts.Requests().size(), 1u);
    EXPECT_EQ(prompts.Requests()[0].text, "Done");
    EXPECT_EQ(prompts.Requests()[0].kind, PromptKind::Information);
}

TEST(BatchReportTest, ListsTwentyProblemsThenCountsTheRest) {
    BatchReport report;
    report.NoteWritten("a.qvc", "Folder/a");
    report.NoteWritten("a.qvc", "Folder/a.swf");
    // The double write takes the first of the twenty places, so problems 0 to 18 fill the others;
    // of 23 in all, 3 are left to count.
    for (int index = 0; index < 22; ++index) {
        report.Add("problem " + std::to_string(index));
    }

    const std::string text = report.DoneText();

    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the opening lines.
    EXPECT_EQ(text.rfind("Done, with problems:\na.qvc was written twice: from Folder/a and from Folder/a.swf\n", 0), 0u);
    EXPECT_NE(text.find("\nproblem 18\n"), std::string::npos);
    EXPECT_EQ(text.find("problem 19"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "and 3 more");
}

}  // namespace
}  // namespace tarveny
