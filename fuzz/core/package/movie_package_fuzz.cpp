// The self-running package's reader on any bytes: Extract into a scratch folder. Whatever
// the bytes, nothing may be written outside that folder, and every file written there must
// have a plain name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "fuzz/support/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Turns one valid package into the seed, then judges Extract purely by what each input leaves on
// disk. MakeSeeds packs a one-file folder and a 16-byte viewer with Build and reads the package
// back whole. Each run writes its bytes to input.run, extracts them into an emptied target folder
// and lists the scratch folder, where just those two names are accepted. A second listing goes
// through target itself.
tarveny::fuzz::Seeds MakeSeeds() {
    const fs::path folder = fs::path(tarveny::fuzz::ScratchFolder()) / "seed-show";
    fs::create_directories(folder);
    tarveny::fuzz::WriteScratchFile("seed-show/qvmovie.eam", std::vector<uint8_t>(40, 7));
    const std::string viewer = tarveny::fuzz::WriteScratchFile("seed-viewer", std::vector<uint8_t>(16, 1));
    tarveny::ShowOutputSettings settings;
    settings.SetLogo(tarveny::Picture());
    tarveny::MoviePackager packager;
    const std::string package = (fs::path(tarveny::fuzz::ScratchFolder()) / "seed.run").string();
    packager.Build(viewer, folder.string(), package, tarveny::kProgramPackageKind,
                   tarveny::fuzz::ScratchFolder(), "", "", settings);
    // file_size throws when there is no package. The buffer has the exact length of the file, so a
    // short fread counts as a failure and gives no seed.
    std::vector<uint8_t> bytes(fs::file_size(package));
    std::FILE* file = std::fopen(package.c_str(), "rb");
    const bool read = file != nullptr && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr) {
        std::fclose(file);
    }
    return read ? tarveny::fuzz::Seeds{bytes} : tarveny::fuzz::Seeds{};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string package = tarveny::fuzz::WriteScratchFile("input.run", std::span(data, size));
    const fs::path target = fs::path(tarveny::fuzz::ScratchFolder()) / "target";
    // Files left by an earlier input would otherwise be judged as output of this one.
    fs::remove_all(target);
    fs::create_directories(target);
    tarveny::MoviePackager packager;
    tarveny::ShowOutputSettings settings;
    int32_t kind = 0;
    std::string first;
    std::string second;
    // The result is ignored on purpose: a refused package may already have written some files, and
    // the checks below hold for those too.
    packager.Extract(package, target.string(), kind, first, second, settings);
    for (const auto& entry : fs::directory_iterator(tarveny::fuzz::ScratchFolder())) {
        const std::string name = entry.path().filename().string();
        tarveny::fuzz::Require(name == "input.run" || name == "target", "a file outside the target folder");
    }
    for (const auto& entry : fs::recursive_directory_iterator(target)) {
        // The parent must be target itself, so target/a/b fails although it lies below target.
        tarveny::fuzz::Require(entry.path().parent_path() == target, "a file outside the target folder");
        tarveny::fuzz::Require(tarveny::IsPlainEntryName(entry.path().filename().string()),
                               "a file without a plain name");
    }
    return 0;
}
