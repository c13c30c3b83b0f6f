/*
 * Feeds music files of different kinds to the document and checks the result code, the bytes it
 * keeps and the properties it reports. LoadMusicFile takes MP3 files and music bundles but refuses
 * a sample rate it cannot use, while SetMusicFile converts such a file first and then loads it.
 * Both fill the document's own music, and the tests call SetMusicSource(1) before reading the
 * rate, channels or sample count, so that these getters describe that music. WriteMusicFile goes
 * the other way and writes whichever music the source currently selects.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/music_bundle/music_bundle.h"
#include "core/sound/mp3_frames.h"
#include "show/document/quintaloe_doc.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

using MusicLoadingTest = DocumentTest;

TEST_F(MusicLoadingTest, ResultCodes) {
    const std::vector<uint8_t> good = ToneMp3(22050, 2, 1.0);
    // Losing 100 bytes from the end can leave a partial last frame; such a file still loads,
    // without the broken remainder.
    const std::vector<uint8_t> truncated(good.begin(), good.end() - 100);
    // The decoder takes the first frame's header, but the frame itself is cut short.
    const std::size_t firstFrameSize = SplitMp3Frames(good).at(0).size;
    const std::vector<uint8_t> noWholeFrame(good.begin(), good.begin() + firstFrameSize - 4);
    struct Case {
        const char* name;
        // An empty optional means that no file is written, which gives the CannotOpen case.
        std::optional<std::vector<uint8_t>> file;
        MusicLoadResult result;
    };
    const Case cases[] = {
        {"missing", std::nullopt, MusicLoadResult::CannotOpen},
        {"no whole frame", noWholeFrame, MusicLoadResult::NoFrames},
        {"not MP3", std::vector<uint8_t>(4000, 'x'), MusicLoadResult::NotMp3},
        {"32000 Hz", ToneMp3(32000, 1, 0.5), MusicLoadResult::UnusableRate},
        {"good", good, MusicLoadResult::Loaded},
        {"truncated", truncated, MusicLoadResult::Loaded},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = (environment_.Root() / "song.mp3").string();
        // All cases share one path, so a file left by the previous case has to go; otherwise
        // "missing" would depend on its place in the table.
        std::filesystem::remove(path);
        if (test.file) {
            WriteTestFile(path, *test.file);
        }
        QuintaloeDoc document;
        // Two recognisable bytes stand in the document before the load. After a failure they and
        // the modification count must be unchanged, so a failed load has no side effects.
        document.SetOwnMusic({9, 9}, 11025, 1, 2, 5);
        const int32_t count = document.GetModificationCount();
        EXPECT_EQ(document.LoadMusicFile(path, nullptr, true), test.result);
        if (test.result != MusicLoadResult::Loaded) {
            EXPECT_EQ(document.GetOwnMusicBytes(), (std::vector<uint8_t>{9, 9}));
            EXPECT_EQ(document.GetModificationCount(), count);
            continue;
        }
        const std::vector<uint8_t>& music = document.GetOwnMusicBytes();
        // The first check says that the kept bytes are whole frames and nothing else; the second
        // says that none of the file's whole frames were lost. For the truncated file the stored
        // music is therefore shorter than the file whenever the cut leaves part of a frame.
        EXPECT_EQ(WalkMp3Frames(music).audioBytes, static_cast<int64_t>(music.size()));
        EXPECT_EQ(WalkMp3Frames(test.file.value()).audioBytes, static_cast<int64_t>(music.size()));
        document.SetMusicSource(1);
        EXPECT_EQ(document.GetMusicSampleRate(), 22050);
        EXPECT_EQ(document.GetMusicChannels(), 2);
        EXPECT_EQ(document.GetMusicFormat(), 2);
        EXPECT_EQ(document.GetMusicSampleCount(), WalkMp3Frames(music).totalSamples);
        // A plain MP3 in this test takes its title from the file name without the extension, and
        // its author becomes empty.
        EXPECT_EQ(document.GetMusicTitle(), "song");
        EXPECT_EQ(document.GetMusicAuthor(), "");
        EXPECT_EQ(document.GetMusicFileName(), path);
    }
}

TEST_F(MusicLoadingTest, SetMusicFileReencodesAnUnusableRate) {
    const std::string path = WriteToneMp3((environment_.Root() / "odd.mp3").string(), 32000, 1, 1.0);
    // An unrelated file in the scratch folder shows that the conversion cleans up its own
    // temporary files without emptying the whole folder.
    const std::string unrelated = JoinPath(GetScratchFolder(), "keep.txt");
    WriteTestFile(unrelated, std::string("keep"));
    QuintaloeDoc document;
    EXPECT_EQ(document.SetMusicFile(path, nullptr, true), MusicLoadResult::Loaded);
    document.SetMusicSource(1);
    EXPECT_EQ(document.GetMusicSampleRate(), 44100);
    EXPECT_EQ(document.GetMusicChannels(), 1) << "a mono source is not made stereo";
    // The title comes from the file the caller named, not from a temporary file made during
    // conversion.
    EXPECT_EQ(document.GetMusicTitle(), "odd");
    EXPECT_TRUE(std::filesystem::exists(unrelated));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(GetScratchFolder())) {
        left.push_back(entry.path().filename().string());
    }
    // Comparing the full listing catches any leftover from the conversion, whatever its name.
    EXPECT_EQ(left, std::vector<std::string>{"keep.txt"});
}

TEST_F(MusicLoadingTest, MusicBundlesGiveTheirTexts) {
    struct Case {
        const char* file;
        MusicLayout layout;
    };
    // The .ac3 extension appears with both layouts, so a loader that judged the layout by
    // extension alone would fail one of these cases.
    for (const Case& test : {Case{"tune.ac3", MusicLayout::Marker}, Case{"tune.ap3", MusicLayout::Plain},
                             Case{"tune.ac3", MusicLayout::Plain}}) {
        MusicBundle bundle;
        bundle.title = "Tune";
        bundle.author = "Composer";
        bundle.layout = test.layout;
        bundle.music = ToneMp3(44100, 2, 0.5);
        const std::string path = (environment_.Root() / test.file).string();
        ASSERT_TRUE(bundle.Save(path));
        QuintaloeDoc document;
        EXPECT_EQ(document.LoadMusicFile(path, nullptr, false), MusicLoadResult::Loaded) << test.file;
        // "Tune" with a capital comes from the bundle; a title taken from the file name would be
        // "tune".
        EXPECT_EQ(document.GetMusicTitle(), "Tune");
        EXPECT_EQ(document.GetMusicAuthor(), "Composer");
        EXPECT_EQ(document.GetOwnMusicBytes().size(), bundle.music.size());
    }
}

TEST_F(MusicLoadingTest, WriteMusicFileWritesTheCurrentMusic) {
    QuintaloeDoc document;
    const std::string path = (environment_.Root() / "out.mp3").string();
    // With neither template music nor own music there is nothing to write, and the call reports
    // failure.
    EXPECT_FALSE(document.WriteMusicFile(path));
    TemplateMovieSpec spec;
    spec.music = true;
    document.GetTemplate() = std::move(*MakeTemplate(spec));
    // The source has not been changed yet, so this writes the music of the template.
    EXPECT_TRUE(document.WriteMusicFile(path));
    EXPECT_GT(WalkMp3Frames(ReadTestFile(path)).frames, 0);
    document.SetOwnMusic({1, 2, 3}, 44100, 2, 2, 1152);
    document.SetMusicSource(1);
    EXPECT_TRUE(document.WriteMusicFile(path));
    // These three bytes are no MP3 frame, yet they arrive unchanged: own music is written as
    // stored, without being parsed or encoded again.
    EXPECT_EQ(ReadTestFile(path), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tarveny
