// The runner's unpack of the viewer bundle, in process: a bundle written as the build writes
// it, behind a show package, unpacked into a cache folder as the runner does.
#include "viewer/runner/viewer_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/files/stdio_file.h"
#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "tests/support/temp_folder.h"
#include "viewer/bundle/self_running_viewer.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> BundleTestBytes(std::size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (std::size_t index = 0; index < count; ++index) {
        // The sum wraps at 256. With index * 13 alone the bytes would repeat every 256; index /
        // 251 adds one more step every 251 bytes, which makes misplaced blocks easier to notice.
        // With seed 1, index 1 gives 14 and index 251 gives 1 + 3263 + 1 = 3265, stored as 193.
        bytes[index] = static_cast<uint8_t>(seed + index * 13 + index / 251);
    }
    return bytes;
}

// The constructor builds lake.run in layers: the runner with the bundle joined to it, then the
// show packed behind both. Nothing is started as a program, so short texts serve as the runner and
// the show.
class ViewerBundleTest : public test::TempFolderTest {
protected:
    ViewerBundleTest() {
        // Entries of the short and the long byte-array count, and an empty one.
        files_ = {{"tarveny-viewer", BundleTestBytes(300000, 1)},
                  {"libQt6Core.so.6", BundleTestBytes(70000, 2)},
                  {"libqxcb.so", BundleTestBytes(10, 3)},
                  {"qt.conf", {}}};
        fs::create_directories(temp_.Path() / "bundle");
        for (const auto& [name, bytes] : files_) {
            test::WriteTestFile(temp_.Path() / "bundle" / name, bytes);
        }
        test::WriteTestFile(temp_.Path() / "runner", "the runner");
        fs::create_directories(temp_.Path() / "work");
        // EXPECT is used because gtest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(WriteSelfRunningViewer(temp_.File("runner"), temp_.File("bundle"),
                                           temp_.File("tarveny-viewer.run"), temp_.File("work")));
        fs::create_directories(temp_.Path() / "show");
        test::WriteTestFile(temp_.Path() / "show" / "qvmovie.eam", "a show");
        ShowOutputSettings settings;
        MoviePackager packager;
        EXPECT_TRUE(packager.Build(temp_.File("tarveny-viewer.run"), temp_.File("show"), temp_.File("lake.run"),
                                   kProgramPackageKind, temp_.File("work"), "", "", settings));
    }

    // The fixture does not create this folder, so its existence later shows that an unpack got as
    // far as writing.
    fs::path Cache() const { return temp_.Path() / "cache"; }

    // The runner's unpack of the program's bundle; the folder, or empty with the error.
    std::string Unpack(std::string& error) const {
        const StdioFile program = OpenFileForReading(temp_.File("lake.run"));
        const std::optional<uint64_t> size = StdioFileSize(program.get());
        const std::optional<ViewerBundle> bundle =
            size ? ViewerBundle::Find(program.get(), *size, error) : std::nullopt;
        return bundle ? bundle->UnpackInto(Cache().string(), error) : std::string();
    }

    // Looks only at the packed names. An extra file such as reuse-mark goes unnoticed here, so the
    // tests check for it separately.
    void ExpectEveryFileAsPacked(const fs::path& folder) const {
        for (const auto& [name, bytes] : files_) {
            EXPECT_EQ(test::ReadTestFile(folder / name), bytes) << name;
        }
    }

    // Serves both as the source of the bundle's files and as the expected content after unpacking.
    std::map<std::string, std::vector<uint8_t>> files_;
};

TEST_F(ViewerBundleTest, TheUnpackedFolderHoldsEveryFileAsPackedAndAnExecutableViewer) {
    std::string error;
    const fs::path folder = Unpack(error);
    ASSERT_FALSE(folder.empty()) << error;
    EXPECT_EQ(folder.parent_path(), Cache());
    ExpectEveryFileAsPacked(folder);
    EXPECT_NE(fs::status(folder / "tarveny-viewer").permissions() & fs::perms::owner_exec, fs::perms::none);
    std::vector<std::string> cached;
    for (const auto& entry : fs::directory_iterator(Cache())) {
        cached.push_back(entry.path().filename().string());
    }
    // Comparing the whole listing with the one folder name also catches anything left beside it.
    EXPECT_EQ(cached, std::vector<std::string>{folder.filename().string()}) << "no partial folder is left";
}

TEST_F(ViewerBundleTest, AWholeFolderIsReusedAndAShortenedFileUnpacksItAgain) {
    std::string error;
    const fs::path folder = Unpack(error);
    ASSERT_FALSE(folder.empty()) << error;
    test::WriteTestFile(folder / "reuse-mark", "kept");
    ASSERT_EQ(Unpack(error), folder.string());
    EXPECT_TRUE(fs::exists(folder / "reuse-mark")) << "not unpacked again";

    // The machine stopped before the file reached the disc.
    fs::resize_file(folder / "libQt6Core.so.6", 1000);
    // The path must be the same as before although the content is new. The file went from 70000
    // bytes to 1000, and the mark's absence below shows that the whole folder was replaced, not
    // just that file.
    ASSERT_EQ(Unpack(error), folder.string()) << error;
    ExpectEveryFileAsPacked(folder);
    EXPECT_FALSE(fs::exists(folder / "reuse-mark")) << "unpacked afresh";
}

TEST_F(ViewerBundleTest, AProgramWithoutItsBundleIsRefused) {
    test::WriteTestFile(temp_.Path() / "runner-only.run", "the runner");
    fs::create_directories(temp_.Path() / "show");
    ShowOutputSettings settings;
    MoviePackager packager;
    // Writes over the constructor's lake.run, the file Unpack opens, with one that has a show but
    // no bundle.
    ASSERT_TRUE(packager.Build(temp_.File("runner-only.run"), temp_.File("show"), temp_.File("lake.run"),
                               kProgramPackageKind, temp_.File("work"), "", "", settings));
    std::string error;
    EXPECT_TRUE(Unpack(error).empty());
    EXPECT_EQ(error, "it carries no viewer: the file is damaged or truncated");
    // The refusal has to come before anything is created in the cache.
    EXPECT_FALSE(fs::exists(Cache()));
}

}  // namespace
}  // namespace tarveny
