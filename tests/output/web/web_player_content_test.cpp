// The build puts the pinned web player into the shipped content: its script, chunks and
// WebAssembly modules and both licences, as the npm package has them, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/folders.h"
#include "tests/output/web/web_player_files.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Names are compared as paths relative to the package folder. "core.ruffle.1.js" passes, while
// "core.ruffle.1.js.map" and "package.json" do not, which keeps source maps and npm's own files
// out of the expected set.
bool IsRuntimeFile(const std::string& name) {
    return name == "ruffle.js" || name == "LICENSE_MIT" || name == "LICENSE_APACHE" ||
           (name.starts_with("core.ruffle.") && name.ends_with(".js")) || name.ends_with(".wasm");
}

TEST(WebPlayerContentTest, TheShippedContentHoldsThePinnedPlayerAndItsLicences) {
    const fs::path shipped = fs::path(ShippedContentFolder()) / "Web" / "ruffle";
    // Walking a missing folder throws, so the test stops here with the path in its message.
    ASSERT_TRUE(fs::is_directory(shipped)) << shipped;
    const auto files = test::FilesBelow(shipped);
    // These files are required by name because the comparison below would also hold for two empty
    // sets.
    for (const char* required : {"ruffle.js", "LICENSE_MIT", "LICENSE_APACHE"}) {
        EXPECT_TRUE(files.contains(required)) << required;
    }
    EXPECT_TRUE(
        std::ranges::any_of(files, [](const auto& file) { return file.first.ends_with(".wasm"); }));

    std::map<std::string, std::vector<uint8_t>> expected;
    for (const auto& [name, bytes] : test::FilesBelow(TARVENY_RUFFLE_PACKAGE_DIR)) {
        if (IsRuntimeFile(name)) {
            expected[name] = bytes;
        }
    }
    // Comparing the maps checks names and bytes in both directions: a missing file, an extra file
    // and a changed byte each fail.
    EXPECT_EQ(files, expected)
        << "the package's run-time files, byte for byte, without source maps";
}

TEST(WebPlayerContentTest, TheLicencesNameBothLicences) {
    const fs::path shipped = fs::path(ShippedContentFolder()) / "Web" / "ruffle";
    const auto files = test::FilesBelow(shipped);
    const auto text = [&files](const char* name) {
        const auto found = files.find(name);
        // A missing licence reads as empty text, so the searches below fail as ordinary
        // expectations and no end iterator is dereferenced.
        return found == files.end() ? std::string()
                                    : std::string(found->second.begin(), found->second.end());
    };
    EXPECT_NE(text("LICENSE_MIT").find("Permission is hereby granted, free of charge"),
              std::string::npos);
    EXPECT_NE(text("LICENSE_APACHE").find("Apache License"), std::string::npos);
}

}  // namespace
}  // namespace tarveny
