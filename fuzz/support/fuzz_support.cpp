/*
 * Gives the fuzz targets their common setup, scratch files and property check. InitializeTarget
 * installs the profile and then either returns to let fuzzing start or writes the seeds and exits.
 * The scratch folder is made on first use and shared by later calls. Setup failures leave through
 * Fail with exit code 2, while a broken property aborts.
 */
#include "fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/profile.h"

namespace tarveny::fuzz {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "fuzz support: %s\n", message.c_str());
    std::exit(2);
}

bool WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors of buffered writes; a file that failed to open also ends up
    // as false here.
    return static_cast<bool>(file.flush());
}

void RemoveScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports a failure without throwing, as an exception must not leave
    // an exit handler.
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

void InitializeTarget(const std::function<Seeds()>& makeSeeds) {
    // The profile is set before makeSeeds runs, so the seed writers work with it too.
    SetAppProfile(std::make_unique<MemoryProfile>());
    const char* seedFolder = std::getenv("TARVENY_FUZZ_SEED_DIR");
    if (seedFolder == nullptr || *seedFolder == '\0') {
        return;
    }
    const Seeds seeds = makeSeeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = std::string(seedFolder) + "/seed-" + std::to_string(i);
        if (!WriteFile(path, seeds[i])) {
            Fail("cannot write " + path);
        }
    }
    std::printf("wrote %zu seeds to %s\n", seeds.size(), seedFolder);
    std::exit(0);
}

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "tarveny-fuzz-XXXXXX";
        // mkdtemp replaces the six X characters in place, so pattern then holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot create a scratch folder in " +
                 std::filesystem::temp_directory_path().string());
        }
        return pattern;
    }();
    // Registered after folder is constructed: exit handlers run in reverse order, so the removal
    // still finds the string alive.
    static const bool removedAtExit = std::atexit(RemoveScratchFolder) == 0;
    (void)removedAtExit;
    return folder;
}

std::string WriteScratchFile(const char* name, std::span<const uint8_t> bytes) {
    const std::string path = ScratchFolder() + "/" + name;
    if (!WriteFile(path, bytes)) {
        Fail("cannot write " + path);
    }
    return path;
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        // abort raises a signal that libFuzzer reports as a crash, saving the input.
        std::abort();
    }
}

}  // namespace tarveny::fuzz
