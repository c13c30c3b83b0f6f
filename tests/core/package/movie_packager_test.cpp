/*
 * Tests packing a show folder behind a viewer program and getting it back. A package is the
 * viewer's bytes, a payload, and an 8-byte trailer with the payload length and a marker. The
 * payload holds a header, the output settings and a counted list of named files. Build makes the
 * payload in the work folder through the same format that PackFolder writes, Extract finds it from
 * the trailer, and UnpackFolder writes its files out. Other tests damage the trailer, the entry
 * names or the payload, or make packing fail, and check what is left on disk.
 */
#include "core/package/movie_packager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "core/archive/archive.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> PatternBytes(std::size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (std::size_t k = 0; k < count; ++k) {
        // The cast keeps the low eight bits, so the pattern repeats every 256 bytes. Different
        // seeds give different contents, so mixed-up files would be noticed.
        bytes[k] = static_cast<uint8_t>(seed + k * 7);
    }
    return bytes;
}

// The count must not exceed the size of the vector, or the start would lie before its first byte.
std::vector<uint8_t> LastBytes(const std::vector<uint8_t>& bytes, std::size_t count) {
    return {bytes.end() - static_cast<std::ptrdiff_t>(count), bytes.end()};
}

// The folders for input, temporary payload and result are separate, so a leftover in one of them
// can be traced to its step. The title and play mode are set so that a test can recognise the
// settings after unpacking.
class MoviePackagerTest : public test::EnvironmentTest {
protected:
    MoviePackagerTest() {
        fs::create_directories(Path("show"));
        fs::create_directories(Path("work"));
        fs::create_directories(Path("out"));
        settings_.SetTitle("Lake");
        settings_.SetPlayMode(1);
    }

    std::string Path(const std::string& name) const { return (environment_.Root() / name).string(); }

    void WriteShowFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        test::WriteTestFile(fs::path(Path("show")) / name, bytes);
    }

    // A package of a 100-byte viewer and the show folder.
    std::string BuildProgram() {
        test::WriteTestFile(Path("viewer"), PatternBytes(100, 9));
        MoviePackager packager;
        // ASSERT_TRUE would not compile here, because it returns without a value and this method
        // returns a string.
        EXPECT_TRUE(packager.Build(Path("viewer"), Path("show"), Path("program.run"),
                                   kProgramPackageKind, Path("work"), "", "", settings_));
        return Path("program.run");
    }

    // A package whose trailer holds the given payload length.
    std::string WriteFakePackage(std::size_t size, uint32_t payloadLength) {
        std::vector<uint8_t> bytes(size, 0);
        Archive trailer = Archive::ForStoring();
        trailer.WriteUint32(payloadLength);
        trailer.WriteUint32(kPackageMarker);
        // The trailer takes the last eight bytes, so the size must be at least 8.
        std::copy(trailer.StoredBytes().begin(), trailer.StoredBytes().end(), bytes.end() - 8);
        test::WriteTestFile(Path("fake.run"), bytes);
        return Path("fake.run");
    }

    // Creates the target folder, extracts into it and copies the results to the fixture's members,
    // because the settings object ends with this call.
    bool ExtractInto(const std::string& package, const std::string& folder) {
        fs::create_directories(folder);
        MoviePackager packager;
        ShowOutputSettings read;
        std::string first = "x";
        std::string second = "y";
        // -1 is not a kind used by these tests, so a value left over from an earlier call cannot
        // be mistaken for a result.
        kind_ = -1;
        const bool extracted = packager.Extract(package, folder, kind_, first, second, read);
        readTitle_ = read.GetTitle();
        readPlayMode_ = read.GetPlayMode();
        return extracted;
    }

    ShowOutputSettings settings_;
    int32_t kind_ = -1;
    std::string readTitle_;
    int32_t readPlayMode_ = 0;
};

TEST_F(MoviePackagerTest, APackageIsTheViewerThePayloadAndTheTrailer) {
    settings_.SetLogo(Picture());
    MoviePackager packager;
    // Packing the empty folder first measures everything in front of the entries: header, settings
    // and file count.
    ASSERT_TRUE(packager.PackFolder(Path("show"), Path("empty.dat"), kProgramPackageKind, "", "",
                                    settings_));
    // One entry "m" of k bytes adds 1 + 1 + 2 + k: make the payload exactly 2,000 bytes.
    const std::size_t headerBytes = fs::file_size(Path("empty.dat"));
    // The 4 covers the name's length byte, the 'm' and the two-byte count. Header and settings
    // must stay below 1,996 bytes, or this unsigned subtraction would wrap.
    WriteShowFile("m", PatternBytes(2000 - headerBytes - 4, 3));
    test::WriteTestFile(Path("viewer"), PatternBytes(100000, 1));
    ASSERT_TRUE(packager.Build(Path("viewer"), Path("show"), Path("out/p.run"),
                               kProgramPackageKind, Path("work"), "", "", settings_));

    const std::vector<uint8_t> package = test::ReadTestFile(Path("out/p.run"));
    // 100,000 viewer bytes + 2,000 payload bytes + 8 trailer bytes.
    ASSERT_EQ(package.size(), 102008u);
    // The length comes first, low byte first: 2000 = 0x07D0 gives D0 07 00 00. The marker fills
    // the other four bytes.
    EXPECT_EQ(LastBytes(package, 8), (std::vector<uint8_t>{0xD0, 0x07, 0, 0, 0x55, 0xD1, 0x07, 0}));
    EXPECT_EQ(std::vector<uint8_t>(package.begin(), package.begin() + 100000), PatternBytes(100000, 1));
    EXPECT_FALSE(fs::exists(Path("work/pts.dat"))) << "the payload is removed";
}

TEST_F(MoviePackagerTest, AnEmptyFolderGivesTheHeaderTheSettingsAndNoFiles) {
    MoviePackager packager;
    ASSERT_TRUE(packager.PackFolder(Path("show"), Path("pts.dat"), kDiscPackageKind, "one",
                                    "two", settings_));
    auto archive = Archive::ForLoadingFile(Path("pts.dat"));
    ASSERT_TRUE(archive.has_value());
    PayloadHeader header;
    // Transfer works in both directions: it fills the header from a loading archive here and
    // stores it in WriteHandPayload. The reads must follow the stored order of header, settings
    // and file count.
    header.Transfer(*archive);
    EXPECT_EQ(header.version, 1);
    EXPECT_EQ(header.kind, kDiscPackageKind);
    EXPECT_EQ(header.firstText, "one");
    EXPECT_EQ(header.secondText, "two");
    ShowOutputSettings read;
    ASSERT_TRUE(read.Serialize(*archive));
    EXPECT_EQ(read.GetTitle(), "Lake");
    EXPECT_EQ(archive->ReadInt32(), 0);
    EXPECT_TRUE(archive->AtEnd());
}

TEST_F(MoviePackagerTest, ALargeFileTakesTheLongByteArrayCount) {
    WriteShowFile("big", PatternBytes(70000, 5));
    MoviePackager packager;
    ASSERT_TRUE(packager.PackFolder(Path("show"), Path("pts.dat"), kProgramPackageKind, "", "",
                                    settings_));
    const std::vector<uint8_t> payload = test::ReadTestFile(Path("pts.dat"));
    // 70000 does not fit in the two-byte count, so FF FF announces a 32-bit one, low byte first:
    // 70000 = 0x00011170 gives 70 11 01 00.
    const std::vector<uint8_t> entryStart{3, 'b', 'i', 'g', 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00};
    const auto found = std::search(payload.begin(), payload.end(), entryStart.begin(), entryStart.end());
    ASSERT_NE(found, payload.end());
    // This is the only file, so its entry runs to the end of the payload: 10 bytes in front and
    // 70,000 of content.
    EXPECT_EQ(payload.end() - found, static_cast<std::ptrdiff_t>(entryStart.size() + 70000));
}

TEST_F(MoviePackagerTest, ExtractGivesBackTheFilesKindTextsAndSettings) {
    WriteShowFile("qvmovie.eam", PatternBytes(5000, 2));
    WriteShowFile("notes.txt", PatternBytes(3, 8));
    // A folder inside the show must neither fail the packing nor appear among the unpacked files.
    fs::create_directories(Path("show/subfolder"));
    const std::string package = BuildProgram();

    ASSERT_TRUE(ExtractInto(package, Path("target")));
    EXPECT_EQ(kind_, kProgramPackageKind);
    EXPECT_EQ(readTitle_, "Lake");
    EXPECT_EQ(readPlayMode_, 1);
    EXPECT_EQ(test::ReadTestFile(Path("target/qvmovie.eam")), PatternBytes(5000, 2));
    EXPECT_EQ(test::ReadTestFile(Path("target/notes.txt")), PatternBytes(3, 8));
    EXPECT_FALSE(fs::exists(Path("target/subfolder"))) << "folders are not packed";
    EXPECT_TRUE(fs::exists(Path("target/pts.dat"))) << "the payload copy stays";
}

TEST_F(MoviePackagerTest, CopyWithValueChangesOnlyTheKind) {
    WriteShowFile("qvmovie.eam", PatternBytes(300, 2));
    const std::string package = BuildProgram();
    MoviePackager packager;
    ASSERT_TRUE(packager.CopyWithValue(package, Path("disc.run"), kDiscPackageKind));

    const std::vector<uint8_t> source = test::ReadTestFile(package);
    std::vector<uint8_t> copy = test::ReadTestFile(Path("disc.run"));
    ASSERT_EQ(copy.size(), source.size());
    // The payload starts after the 100-byte viewer, and its 4-byte version comes before the kind,
    // so the kind is at offset 104.
    const std::size_t kindOffset = 100 + 4;
    EXPECT_EQ(std::vector<uint8_t>(copy.begin() + kindOffset, copy.begin() + kindOffset + 4),
              (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(source[kindOffset], kProgramPackageKind);
    // With the four kind bytes put back, the copy must equal the source, which proves that no
    // other byte changed.
    std::copy(source.begin() + kindOffset, source.begin() + kindOffset + 4, copy.begin() + kindOffset);
    EXPECT_EQ(copy, source);
    ASSERT_TRUE(ExtractInto(Path("disc.run"), Path("target")));
    EXPECT_EQ(kind_, kDiscPackageKind);
}

struct PackageTrailerCase {
    const char* what;
    std::size_t size;
    uint32_t payloadLength;
};

TEST_F(MoviePackagerTest, TrailersThatReachOutsideTheFileAreRefused) {
    // In a 100-byte file the trailer leaves at most 92 bytes for a payload. A length of 93 would
    // start at 100 - 8 - 93 = -1, and the huge length would reach far before the start.
    const PackageTrailerCase cases[] = {
        {"length 0", 100, 0},
        {"length - 7 reaches one byte before the start", 100, 93},
        {"a huge length", 100, 0xFFFFFFF0},
        {"a file shorter than the trailer", 7, 0},
    };
    for (const PackageTrailerCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // WriteFakePackage needs room for the trailer, so the 7-byte case is first made with 8
        // bytes and then overwritten with a shorter file.
        const std::string package = WriteFakePackage(std::max<std::size_t>(testCase.size, 8),
                                                     testCase.payloadLength);
        if (testCase.size < 8) {
            test::WriteTestFile(package, PatternBytes(testCase.size, 1));
        }
        EXPECT_FALSE(ExtractInto(package, Path("target")));
        // The refusal must come before the payload copy is created, so the target folder stays
        // empty.
        EXPECT_FALSE(fs::exists(Path("target/pts.dat")));
        MoviePackager packager;
        EXPECT_FALSE(packager.CopyWithValue(package, Path("copy.run"), 0));
        EXPECT_FALSE(fs::exists(Path("copy.run")));
    }
}

TEST_F(MoviePackagerTest, AFileWithoutTheMarkerIsNoPackage) {
    test::WriteTestFile(Path("plain.bin"), PatternBytes(500, 4));
    // The length field is not to be trusted without the marker after it, so an ordinary file is
    // refused and leaves nothing behind.
    EXPECT_FALSE(ExtractInto(Path("plain.bin"), Path("target")));
    EXPECT_FALSE(fs::exists(Path("target/pts.dat")));
    EXPECT_FALSE(ExtractInto(Path("missing.run"), Path("target")));
}

// A payload with a hand-written entry list: name and bytes per entry.
void WriteHandPayload(const std::string& path, const std::vector<std::string>& names) {
    Archive archive = Archive::ForStoring();
    PayloadHeader{1, kProgramPackageKind, "", ""}.Transfer(archive);
    ShowOutputSettings settings;
    // A failed ASSERT leaves this helper but not the test that called it, which then carries on
    // with whatever file exists.
    ASSERT_TRUE(settings.Serialize(archive));
    archive.WriteInt32(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) {
        archive.WriteString(name);
        archive.WriteByteArray(PatternBytes(10, 1));
    }
    ASSERT_TRUE(archive.WriteToFile(path));
}

TEST_F(MoviePackagerTest, NamesThatLeaveTheTargetFolderAreSkipped) {
    const char* const hostileNames[] = {"../x", "/etc/x", "a/b", "..", ".", "", "a\\b",
                                        "../../escaped"};
    // The target lies two levels down, so "../x" would land in "deep" and "../../escaped" in the
    // root, both places this test looks at.
    fs::create_directories(Path("deep/target"));
    for (const char* name : hostileNames) {
        SCOPED_TRACE(name);
        // "kept" comes after the bad name, so finding it shows that unpacking went on past the
        // skipped entry.
        WriteHandPayload(Path("pts.dat"), {name, "kept"});
        MoviePackager packager;
        ShowOutputSettings read;
        int32_t kind = -1;
        std::string first;
        std::string second;
        // A skipped name makes the whole result false even though the other file is written, so
        // callers cannot read false as "nothing was unpacked".
        EXPECT_FALSE(packager.UnpackFolder(Path("pts.dat"), Path("deep/target"), kind, first,
                                           second, read));
        EXPECT_EQ(kind, kProgramPackageKind);
        EXPECT_TRUE(fs::exists(Path("deep/target/kept"))) << "the other entries are written";
        std::vector<std::string> written;
        for (const auto& entry : fs::recursive_directory_iterator(environment_.Root() / "deep")) {
            written.push_back(entry.path().lexically_relative(environment_.Root()).string());
        }
        // Directory iteration has no fixed order, so the paths are sorted before the comparison.
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, (std::vector<std::string>{"deep/target", "deep/target/kept"}));
        EXPECT_FALSE(fs::exists(Path("x")));
        EXPECT_FALSE(fs::exists(Path("escaped")));
        // The next name uses the same folder; a leftover "kept" would hide a failure to write it
        // again.
        fs::remove(Path("deep/target/kept"));
    }
}

TEST_F(MoviePackagerTest, AnEntryThatCannotBeCreatedDoesNotStopTheOthers) {
    // Common file systems limit a name to 255 bytes. This one holds no separator, so it passes as
    // a name and fails when the file is created.
    WriteHandPayload(Path("pts.dat"), {std::string(300, 'n'), "kept"});
    const std::vector<uint8_t> payload = test::ReadTestFile(Path("pts.dat"));
    // A name of 300 characters takes the 16-bit length: FF, then 300 = 0x012C as 2C 01. Finding it
    // shows that the payload really holds the long name.
    const std::vector<uint8_t> longPrefix{0xFF, 0x2C, 0x01, 'n'};
    EXPECT_NE(std::search(payload.begin(), payload.end(), longPrefix.begin(), longPrefix.end()),
              payload.end());
    fs::create_directories(Path("target"));
    MoviePackager packager;
    ShowOutputSettings read;
    int32_t kind = -1;
    std::string first;
    std::string second;
    EXPECT_FALSE(packager.UnpackFolder(Path("pts.dat"), Path("target"), kind, first, second, read));
    EXPECT_EQ(test::ReadTestFile(Path("target/kept")), PatternBytes(10, 1));
}

TEST_F(MoviePackagerTest, ATruncatedPayloadIsRefused) {
    WriteHandPayload(Path("pts.dat"), {"one", "two"});
    std::vector<uint8_t> payload = test::ReadTestFile(Path("pts.dat"));
    // The last entry ends with 10 bytes of content, so cutting 3 leaves "two" with 7 bytes while
    // its count still says 10.
    payload.resize(payload.size() - 3);
    test::WriteTestFile(Path("short.dat"), payload);
    fs::create_directories(Path("target"));
    MoviePackager packager;
    ShowOutputSettings read;
    int32_t kind = -1;
    std::string first;
    std::string second;
    EXPECT_FALSE(packager.UnpackFolder(Path("short.dat"), Path("target"), kind, first, second, read));
    // A file whose content is incomplete must not be left in the target folder. Whether "one" was
    // written is not checked.
    EXPECT_FALSE(fs::exists(Path("target/two")));
}

TEST_F(MoviePackagerTest, AFileThatCannotBeReadFailsThePackingAndWritesNoPayload) {
    WriteShowFile("a.jpg", PatternBytes(10, 1));
    // An entry's count is 32 bits: a (sparse) file past 4 GiB cannot be packed.
    {
        std::FILE* huge = std::fopen(Path("show/huge.bin").c_str(), "wb");
        ASSERT_NE(huge, nullptr);
        // ftruncate extends the empty file to 5 GiB without writing data, so the test needs hardly
        // any disk space on a file system with sparse files.
        ASSERT_EQ(ftruncate(fileno(huge), (5ll << 30)), 0);
        std::fclose(huge);
    }
    MoviePackager packager;
    EXPECT_FALSE(packager.PackFolder(Path("show"), Path("pts.dat"), kProgramPackageKind, "", "",
                                     settings_));
    // "a.jpg" could be packed, but a package that lacks one of its files must not be left behind
    // as if it were complete.
    EXPECT_FALSE(fs::exists(Path("pts.dat")));
    test::WriteTestFile(Path("viewer"), PatternBytes(100, 9));
    EXPECT_FALSE(packager.Build(Path("viewer"), Path("show"), Path("out/p.run"),
                                kProgramPackageKind, Path("work"), "", "", settings_));
    EXPECT_FALSE(fs::exists(Path("out/p.run")));
    EXPECT_FALSE(fs::exists(Path("work/pts.dat")));
}

TEST_F(MoviePackagerTest, AFailedBuildKeepsTheOlderProgramWhole) {
    WriteShowFile("qvmovie.eam", PatternBytes(300, 2));
    const std::string package = BuildProgram();
    const std::vector<uint8_t> older = test::ReadTestFile(package);
    // The new file makes the package larger than the 100,000 bytes allowed below, so the build
    // fails while writing, not at its start.
    WriteShowFile("more.bin", PatternBytes(200000, 6));
    MoviePackager packager;
    {
        // The limit lasts for this block, so the checks after it run without it.
        const test::ScopedFileSizeLimit limit(100000);
        EXPECT_FALSE(packager.Build(Path("viewer"), Path("show"), package, kProgramPackageKind,
                                    Path("work"), "", "", settings_));
    }
    // The target is the older program itself. It stays byte for byte the same, so a failed build
    // must not write into it directly.
    EXPECT_EQ(test::ReadTestFile(package), older);
    // The second failure has another cause, a viewer that does not exist, and must spare the older
    // program in the same way.
    EXPECT_FALSE(packager.Build(Path("missing-viewer"), Path("show"), package,
                                kProgramPackageKind, Path("work"), "", "", settings_));
    EXPECT_EQ(test::ReadTestFile(package), older);
    // The temporary payload must be gone after failed builds too, not just after successful ones.
    EXPECT_FALSE(fs::exists(Path("work/pts.dat")));
}

}  // namespace
}  // namespace tarveny
