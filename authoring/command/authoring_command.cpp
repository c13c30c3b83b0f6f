/*
 * Runs one batch tool, chosen by name from a fixed table, over a folder and turns its outcome into
 * an exit code. RunAuthoringCommand checks the arguments first, then puts an in-memory profile and
 * a stream prompt handler in place, and only then calls the tool, which works with both. The tool
 * notes its problems in a BatchReport, and an empty report is what separates a clean run from one
 * with problems.
 */
#include "authoring/command/authoring_command.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "authoring/command/stream_prompt_handler.h"
#include "authoring/packing/artwork_encoding.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_source_packing.h"
#include "authoring/packing/music_packing.h"
#include "authoring/packing/website_builder.h"
#include "core/coders/coder_keys.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

using CommandRun = std::function<BatchOutcome(const std::string& folder, BatchReport& report)>;

struct Command {
    std::string_view name;
    CommandRun run;
};

// The table is built on the first call and returned by reference, so the begin and end taken from
// separate calls belong to the same array and a found entry stays valid.
const std::array<Command, 4>& Commands() {
    static const std::array<Command, 4> commands{{
        {"pack-clips",
         [](const std::string& folder, BatchReport& report) { return PackClipSourceTree(folder, "", {}, report); }},
        {"pack-music",
         [](const std::string& folder, BatchReport& report) { return PackMusicSourceTree(folder, {}, report); }},
        {"make-website",
         [](const std::string& folder, BatchReport& report) {
             return BuildWebsite(folder, DiskFileTimes(), {}, report);
         }},
        {"encode-artwork",
         [](const std::string& folder, BatchReport& report) { return EncodeArtwork(folder, {}, report); }},
    }};
    return commands;
}

void PrintUsage(std::ostream& err) {
    err << "Usage: tarveny-authoring COMMAND FOLDER\nCommands:";
    for (const Command& command : Commands()) {
        err << ' ' << command.name;
    }
    err << '\n';
}

// The settings the tools need (the coder keys), copied into a profile in memory: nothing
// a command does can change the settings file.
void UseSettingsReadOnly() {
    auto memory = std::make_unique<MemoryProfile>();
    {
        const IniProfile file(AppProfileFile());
        for (std::string_view key : {kDataKeySetting, kFileKeyTableSetting}) {
            // Only keys that are present are copied, so a missing key stays missing in memory and
            // does not turn into a stored empty value.
            if (file.HasKey(kCodersSection, key)) {
                memory->SetString(kCodersSection, key, file.GetString(kCodersSection, key));
            }
        }
    }
    SetAppProfile(std::move(memory));
}

// Installs the handler for the life of the object.
class ScopedPromptHandler {
public:
    explicit ScopedPromptHandler(std::shared_ptr<PromptHandler> handler)
        : previous_(SetPromptHandler(std::move(handler))) {}
    // Puts back the handler that SetPromptHandler returned at construction. A copy of this object
    // would do so a second time, hence the deleted copy operations.
    ~ScopedPromptHandler() { SetPromptHandler(previous_); }
    ScopedPromptHandler(const ScopedPromptHandler&) = delete;
    ScopedPromptHandler& operator=(const ScopedPromptHandler&) = delete;

private:
    std::shared_ptr<PromptHandler> previous_;
};

}  // namespace

int RunAuthoringCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 2) {
        PrintUsage(err);
        return kCommandUsageError;
    }
    const auto command = std::find_if(Commands().begin(), Commands().end(),
                                      [&](const Command& known) { return known.name == arguments[0]; });
    if (command == Commands().end()) {
        err << "Unknown command: " << arguments[0] << '\n';
        PrintUsage(err);
        return kCommandUsageError;
    }
    // Done only after the arguments are accepted, so a usage error leaves the profile as it was.
    // Unlike the prompt handler, the in-memory profile stays in place after the return.
    UseSettingsReadOnly();
    const ScopedPromptHandler prompts(std::make_shared<StreamPromptHandler>(out, err));
    BatchReport report;
    switch (command->run(arguments[1], report)) {
        case BatchOutcome::Done:
            // A finished run still counts as having problems when the report holds entries.
            return report.IsEmpty() ? kCommandClean : kCommandProblems;
        case BatchOutcome::Refused:
            return kCommandUsageError;
        case BatchOutcome::Cancelled:
            return kCommandProblems;
    }
    return kCommandProblems;
}

}  // namespace tarveny
