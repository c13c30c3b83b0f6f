#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prompt_service.h"

namespace tarveny::test {

// A small movie of our SWF writer; each seed gives other bytes.
std::vector<uint8_t> TestMovie(int seed);

// Writes the movie <folder>/<name>.swf (seeded by the name's length and `seed`) and
// returns its bytes; with a thumbnail also <name>.jpg, with settings also <name>.txt.
struct TestClip {
    std::vector<uint8_t> movie;
    std::vector<uint8_t> thumbnail;  // empty without one
};
TestClip WriteTestClip(const std::filesystem::path& folder, const std::string& name, bool withThumbnail,
                       const std::string& settings = {});

// Records the prompts shown while it lives.
class ScopedPrompts {
public:
    ScopedPrompts();
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

    std::vector<PromptRequest> Requests() const { return recorder_->Requests(); }
    std::vector<std::string> Texts() const { return recorder_->Texts(); }

private:
    std::shared_ptr<RecordingPromptHandler> recorder_;
    std::shared_ptr<PromptHandler> previous_;
};

// Every file below the folder with its bytes, by path below it.
using FileTree = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
FileTree ReadFileTree(const std::filesystem::path& folder);

}  // namespace tarveny::test
