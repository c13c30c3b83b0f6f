#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prompt_service.h"
#include "tests/support/temp_folder.h"

namespace tarveny::test {

// Points the program folder, My Documents, the data, cache and config folders (the user's
// and the system's) at fresh folders inside one temporary folder, so that no test touches
// the real home folder; the previous environment comes back when the object dies. The
// application profile is reopened in the new config folder, the run's temporary folder is
// chosen anew, and a fresh recording handler answers prompts.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::filesystem::path& Root() const { return root_.Path(); }
    std::filesystem::path ProgramFolder() const { return Root() / "program"; }
    std::filesystem::path DocumentsFolder() const { return Root() / "documents"; }
    std::filesystem::path CacheFolder() const { return Root() / "cache"; }
    std::filesystem::path ConfigFolder() const { return Root() / "config"; }
    std::filesystem::path DataFolder() const { return Root() / "data"; }
    // Points $TMPDIR into the environment while it lives, so that nothing the tests or the
    // programs they start leave in the temporary folder outlives it, not even the files of a
    // program that was killed. The test main does this once for the whole process: objects
    // that keep a temporary folder for the process (a gallery's sample pictures) must not
    // lose it when one test's environment ends.
    void HoldTemporaryFiles();
    std::filesystem::path TemporaryFolder() const { return Root() / "tmp"; }
    // Stands in for the system configuration folders ($XDG_CONFIG_DIRS, /etc/xdg).
    std::filesystem::path SystemConfigFolder() const { return Root() / "system-config"; }

    // The prompts put to the user while this environment was active.
    RecordingPromptHandler& Prompts() { return *prompts_; }

private:
    void Set(const char* name, const std::filesystem::path& value);

    TempFolder root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::shared_ptr<RecordingPromptHandler> prompts_;
    std::shared_ptr<PromptHandler> previousPrompts_;
};

// Fixture giving each test its own environment.
class EnvironmentTest : public ::testing::Test {
protected:
    TestEnvironment environment_;
};

}  // namespace tarveny::test
