/*
 * Exercises the prompt calls against the test environment's prompt handler, which records the
 * requests it gets and replies from answers the test has preset. WarningBox, Prompt and
 * PromptWithReply lead to that one handler, so the recorded list shows what was asked, while the
 * returned value shows which answer was allowed through.
 */
#include "platform/prompt_service.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using PromptServiceTest = test::EnvironmentTest;

TEST_F(PromptServiceTest, WarningBoxReachesTheHandler) {
    WarningBox("Unable to open file");
    ASSERT_EQ(environment_.Prompts().Requests().size(), 1u);
    EXPECT_EQ(environment_.Prompts().Requests()[0].kind, PromptKind::Warning);
    EXPECT_EQ(environment_.Prompts().Texts()[0], "Unable to open file");
}

TEST_F(PromptServiceTest, PresetAnswerIsGivenOnlyWhenOffered) {
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    EXPECT_EQ(Prompt({PromptKind::Question, "Delete?", PromptButtons::YesNo}), PromptAnswer::No);
    // The preset No is not among the buttons of an Ok prompt, so Ok comes back.
    EXPECT_EQ(Prompt({PromptKind::Warning, "Note", PromptButtons::Ok}), PromptAnswer::Ok);
    environment_.Prompts().SetAnswer(PromptAnswer::Cancel);
    EXPECT_EQ(Prompt({PromptKind::Question, "Save?", PromptButtons::YesNoCancel}),
              PromptAnswer::Cancel);
    // Cancel is still preset, but a YesNo prompt does not offer it and yields Yes.
    EXPECT_EQ(Prompt({PromptKind::Question, "Go?", PromptButtons::YesNo}), PromptAnswer::Yes);
}

TEST_F(PromptServiceTest, TheCheckBoxComesBackWithTheAnswer) {
    PromptRequest request{PromptKind::Information, "Tip", PromptButtons::Close};
    EXPECT_EQ(PromptWithReply(request).answer, PromptAnswer::Ok);
    EXPECT_FALSE(PromptWithReply(request).checked);
    request.checkLabel = "Do not show up again next time";
    request.checked = true;
    EXPECT_TRUE(PromptWithReply(request).checked);
    environment_.Prompts().SetCheckAnswer(false);
    EXPECT_FALSE(PromptWithReply(request).checked);
    request.checkLabel.clear();
    // Without a label there is no box to answer, so the preset false is ignored and the request's
    // own true comes back.
    EXPECT_TRUE(PromptWithReply(request).checked);
    EXPECT_EQ(environment_.Prompts().Requests().size(), 5u);
}

TEST_F(PromptServiceTest, AnyThreadMayAsk) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([] {
            for (int j = 0; j < 50; ++j) {
                WarningBox("from a worker");
            }
        });
    }
    // Destroying a jthread joins it, so the count below is read after 8 * 50 = 400 warnings have
    // finished.
    threads.clear();
    EXPECT_EQ(environment_.Prompts().Requests().size(), 400u);
}

}  // namespace
}  // namespace tarveny
