// The content check of the template movies the build generated: what the program's scans
// find in them, and what ffprobe and ffmpeg make of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "media/mp3_info.h"
#include "show/swf/swf_replacer.h"
#include "tests/content/content_check_support.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using test::kTemplateMoviesDir;

SwfScanOptions Everything() {
    SwfScanOptions options;
    options.texts = true;
    options.pictures = true;
    options.sounds = true;
    options.sprites = true;
    return options;
}

// Keeps the records the predicate accepts, in scan order, which the order checks below rely on.
// The result points into the given vector, which must outlive it and must not grow meanwhile.
template <typename Predicate>
std::vector<const SwfTagRecord*> Select(const std::vector<SwfTagRecord>& records, Predicate predicate) {
    std::vector<const SwfTagRecord*> selected;
    for (const SwfTagRecord& record : records) {
        if (predicate(record)) {
            selected.push_back(&record);
        }
    }
    return selected;
}

bool IsText(const SwfTagRecord& record) { return record.type == SwfRecordType::Text; }

// The placeholders a movie holds: name → room (the bytes a replacement gets).
std::map<std::string, int32_t> PlaceholderRooms(const std::vector<SwfTagRecord>& records) {
    std::map<std::string, int32_t> rooms;
    for (const SwfTagRecord* text : Select(records, IsText)) {
        // Rooms are keyed by name, so a name that occurs twice counts once and keeps the room of
        // its last occurrence.
        rooms[text->textName] = text->textLength;
    }
    return rooms;
}

// The largest character id of a movie: its body renumbered by nothing.
int32_t LargestCharacterId(const std::vector<uint8_t>& movie) {
    // The replacer works on a copy, so the caller's movie stays as it is.
    std::vector<uint8_t> copy = movie;
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(copy));
    std::vector<SwfTagRecord> whole;
    // Reading the movie as a sprite gives a body that a second replacer can attach and walk
    // through.
    EXPECT_TRUE(replacer.ReadMovieAsSprite(whole));
    SwfReplacer body;
    EXPECT_TRUE(body.AttachMovie(whole.front().spriteBody));
    int32_t largest = 0;
    // An offset of 0 leaves the ids as they are; the call is made for the largest id, which comes
    // back through the second argument.
    EXPECT_TRUE(body.RenumberIds(0, largest));
    return largest;
}

// The MP3 sound's flags byte: after the long tag header (6 bytes) and the sound id.
uint8_t SoundFlags(const std::vector<uint8_t>& movie, const SwfTagRecord& sound) {
    // The long header is 2 bytes of tag code and short length plus 4 of full length; with the
    // 2-byte sound id that makes offset 8. The flags hold, from the top, 4 bits of format, 2 of
    // rate, 1 of sample size and 1 of channels: 0x2F is 2, 3, 1, 1. at() throws if the position
    // lies past the end.
    return movie.at(static_cast<std::size_t>(sound.tagPosition) + 8);
}

struct TemplateMovie {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<TemplateMovie> TemplateMovies() {
    std::vector<TemplateMovie> movies;
    for (const fs::path& path : test::FilesBelow(kTemplateMoviesDir, ".swf")) {
        // The name includes the category folder, as in "Custom/Custom.swf"; the tests below
        // compare names in this form.
        movies.push_back({fs::relative(path, kTemplateMoviesDir).string(), test::ReadTestFile(path)});
    }
    return movies;
}

// The order counts: the Custom movie's first sprites are compared with this list one by one.
constexpr const char* kComponentNames[] = {"kvbground", "kvlayout", "kvpframe", "kvfont",
                                           "kvbutton", "kvintro", "kvcredit"};

TEST(ContentTemplateTest, EveryTemplateIsThereInItsCategory) {
    // The set makes the order of the files irrelevant, but the comparison is exact: adding,
    // renaming or removing a template means changing the list below.
    std::set<std::string> names;
    for (const TemplateMovie& movie : TemplateMovies()) {
        names.insert(movie.name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Custom/Custom.swf", "Default/Default.swf", "Elegant/Flip_Album.swf",
                                            "Elegant/Stars_Highlight.swf", "Events/Birthday.swf",
                                            "Events/Wedding_Hearts.swf", "Travel/Summer_Holiday.swf"}));
}

TEST(ContentTemplateTest, HeaderIsVersion6OnTheStageAt15FramesASecond) {
    for (const TemplateMovie& movie : TemplateMovies()) {
        SCOPED_TRACE(movie.name);
        // Makes sure the fixed offsets up to 18 can be read.
        ASSERT_GT(movie.bytes.size(), 19u);
        // "FWS" marks an uncompressed movie, which is why the bytes after the header can be read
        // in place.
        EXPECT_EQ(std::string(movie.bytes.begin(), movie.bytes.begin() + 3), "FWS");
        EXPECT_EQ(movie.bytes[3], 6);
        // The stage RECT 0..14640 × 0..10980 twips takes 9 bytes; the rate follows as 8.8.
        EXPECT_EQ(movie.bytes[17], 0);
        // Signature, version and file length take 8 bytes. The RECT has 5 bits of width and four
        // 15-bit values, 65 bits or 9 bytes, so the rate starts at 17. Its low byte is the
        // fraction, 0, and this one the whole part, 15.
        EXPECT_EQ(movie.bytes[18], 15);
        EXPECT_LT(LargestCharacterId(movie.bytes), 25000);
        EXPECT_LT(movie.bytes.size(), 1536u * 1024u);
    }
}

TEST(ContentTemplateTest, CaptionsComeFirstInOrderBeforeThePhotoSlots) {
    for (TemplateMovie& movie : TemplateMovies()) {
        SCOPED_TRACE(movie.name);
        const std::vector<SwfTagRecord> records = test::ScanMovie(movie.bytes, Everything());
        const std::vector<const SwfTagRecord*> texts = Select(records, IsText);
        const std::vector<const SwfTagRecord*> pictures =
            Select(records, [](const SwfTagRecord& r) { return r.type == SwfRecordType::Picture; });
        // Other texts follow the captions, so 50 is a minimum here, while the number of pictures
        // is exact. Both are asserted because the code below indexes the texts and takes the first
        // picture.
        ASSERT_GE(texts.size(), 50u);
        ASSERT_EQ(pictures.size(), 50u);
        for (int caption = 1; caption <= 50; ++caption) {
            // Captions count from 1 and the vector from 0, so caption 50 is texts[49]. The
            // captions must be the first 50 texts of the movie, without gaps.
            const SwfTagRecord& text = *texts[static_cast<std::size_t>(caption - 1)];
            EXPECT_EQ(text.textName, "caption" + std::to_string(caption));
            EXPECT_EQ(text.textLength, 200);
            EXPECT_LT(text.textPosition, pictures.front()->tagPosition);
        }
        for (const SwfTagRecord* picture : pictures) {
            ASSERT_NE(picture->picture, nullptr);
            EXPECT_EQ(picture->picture->GetWidth(), 640);
            EXPECT_EQ(picture->picture->GetHeight(), 480);
            // JFIF, as the rewriter's scan looks for it.
            EXPECT_EQ(movie.bytes[static_cast<std::size_t>(picture->pictureStart) + 3], 0xE0);
        }
        // Together with the comparison against the first picture above, rising positions put all
        // captions before all photo slots.
        EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end(),
                                   [](const SwfTagRecord* a, const SwfTagRecord* b) { return a->tagPosition < b->tagPosition; }));
    }
}

TEST(ContentTemplateTest, NamedPlaceholdersHaveTheirRooms) {
    // The twelve named texts, then two of the placement texts as samples. The test compares the
    // rooms exactly, so a changed room in the generator needs the same change here.
    const std::map<std::string, int32_t> expected = {
        {"title", 100},     {"directby", 100}, {"starring", 100}, {"musicby", 100}, {"stitle", 100},
        {"Colors", 48},     {"Transition", 200}, {"auto_jump", 19}, {"num_active", 20}, {"movie", 15},
        {"cCol", 14},       {"bCol", 14},      {"C_011x", 16},    {"C_509r", 16},
    };
    for (TemplateMovie& movie : TemplateMovies()) {
        SCOPED_TRACE(movie.name);
        const std::vector<SwfTagRecord> records = test::ScanMovie(movie.bytes, Everything());
        // The map holds distinct names, so the total below, 50 + 12 + 2500 = 2562, also fails if
        // two placeholders share a name.
        const std::map<std::string, int32_t> rooms = PlaceholderRooms(records);
        for (const auto& [name, room] : expected) {
            // Asserted first because at() throws for a missing name.
            ASSERT_TRUE(rooms.contains(name)) << name;
            EXPECT_EQ(rooms.at(name), room) << name;
        }
        // 50 captions, 12 named texts and 2500 placement texts, and no picture lists.
        EXPECT_EQ(rooms.size(), 50u + 12u + 2500u);
        EXPECT_TRUE(Select(records, [](const SwfTagRecord& r) { return r.type == SwfRecordType::Variable; }).empty());
    }
}

TEST(ContentTemplateTest, OneMusicSlotAt44100HzStereo) {
    for (TemplateMovie& movie : TemplateMovies()) {
        SCOPED_TRACE(movie.name);
        const std::vector<SwfTagRecord> records = test::ScanMovie(movie.bytes, Everything());
        const std::vector<const SwfTagRecord*> sounds =
            Select(records, [](const SwfTagRecord& r) { return r.type == SwfRecordType::Sound; });
        // Exactly one sound, and asserted, since front() needs one.
        ASSERT_EQ(sounds.size(), 1u);
        // MP3, 44100 Hz, 16-bit, stereo.
        EXPECT_EQ(SoundFlags(movie.bytes, *sounds.front()), 0x2F);
        // The flags byte only declares the format; reading the MP3 data itself shows that the
        // stream has the same rate and channels.
        Mp3Info info;
        EXPECT_TRUE(GetMp3Info(sounds.front()->soundData, info));
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_EQ(info.channels, 2);
    }
}

TEST(ContentTemplateTest, FiveHundredDecorationsAndTheCustomBaseSevenComponents) {
    // The expected sprite order has two passes over the photos: places 0 to 4 of all 50, then
    // places 5 to 9. "1 0" is at index 0, "2 0" at 5, "50 4" at 249 and "1 5" at 250, which makes
    // 2 × 50 × 5 = 500 names.
    std::vector<std::string> decorationNames;
    for (int photo = 1; photo <= 50; ++photo) {
        for (int place = 0; place < 5; ++place) {
            decorationNames.push_back(std::to_string(photo) + " " + std::to_string(place));
        }
    }
    for (int photo = 1; photo <= 50; ++photo) {
        for (int place = 5; place < 10; ++place) {
            decorationNames.push_back(std::to_string(photo) + " " + std::to_string(place));
        }
    }
    for (TemplateMovie& movie : TemplateMovies()) {
        SCOPED_TRACE(movie.name);
        const std::vector<SwfTagRecord> records = test::ScanMovie(movie.bytes, Everything());
        std::vector<std::string> names;
        for (const SwfTagRecord* sprite : Select(records, [](const SwfTagRecord& r) { return r.type == SwfRecordType::Sprite; })) {
            names.push_back(sprite->spriteName);
        }
        const bool custom = movie.name == "Custom/Custom.swf";
        // Only the Custom movie has component sprites, and they come before the decorations: 507
        // sprites there, 500 in the others.
        const std::size_t components = custom ? std::size(kComponentNames) : 0;
        // Asserted because the iterator arithmetic below would run past the end with fewer names.
        ASSERT_EQ(names.size(), components + 500);
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(components), names.end()), decorationNames);
        if (custom) {
            EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(components)),
                      std::vector<std::string>(std::begin(kComponentNames), std::end(kComponentNames)));
        }
    }
}

TEST(ContentTemplateTest, FfprobeListsTheSlotsAndTheMusicAndFfmpegDecodesThem) {
    for (const fs::path& path : test::FilesBelow(kTemplateMoviesDir, ".swf")) {
        SCOPED_TRACE(path.string());
        test::ExpectWholeMovie(test::ReadTestFile(path));
        test::ExpectWellFormedActions(test::ReadTestFile(path));
        // The checks above take the movie's bytes, while the probing and decoding helpers take its
        // path and open the generated file.
        const std::vector<test::StreamFields> streams = test::ProbeStreams(path.string());
        EXPECT_TRUE(test::HasStream(streams, {{"codec_name", "mjpeg"}, {"width", "640"}, {"height", "480"}}));
        EXPECT_TRUE(test::HasStream(streams, {{"codec_name", "mp3"}, {"sample_rate", "44100"}, {"channels", "2"}}));
        // The helper returns the errors as text, so an empty string means decoding reported none,
        // and a failure shows the messages.
        EXPECT_EQ(test::DecodingErrors(path.string()), "");
    }
}

}  // namespace
}  // namespace tarveny
