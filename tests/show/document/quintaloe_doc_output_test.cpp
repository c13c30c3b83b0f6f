/*
 * Exports a small show and inspects the written files byte by byte: the movie and its sound, the
 * compressed form, the frame rate field, the web page, the picture, the animation archive and the
 * thumbnail. ExportTest prepares one document with a template, a green photo and a song, and each
 * test varies the export options or the method called. ExportMovie works on a buffer unless told
 * to use the document's own movie, and only that second way settles NeedsExport. Small helpers
 * find the sound tag and split the page into lines, so that results can be compared with exact
 * expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/archive/archive.h"
#include "core/coders/byte_coder.h"
#include "core/picture/picture.h"
#include "core/swf/swf_compression.h"
#include "platform/maker_addresses.h"
#include "show/document/quintaloe_doc.h"
#include "show/swf/swf_movie_header.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/show/swf/swf_test_movies.h"

namespace tarveny {
namespace {

using namespace test;

// What the DefineSound of a movie says.
struct SoundTag {
    // In SWF the top four bits give the format, the next two the rate, then one bit each for
    // sample size and stereo. 0x2F is 0010 11 1 1: MP3, 44100 Hz, 16-bit, stereo. 0x26 is 0010 01
    // 1 0: MP3, 11025 Hz, 16-bit, mono.
    uint8_t flags = 0;
    uint32_t sampleCount = 0;
    std::vector<uint8_t> mp3;
};

SoundTag FirstSound(std::span<const uint8_t> movie) {
    const TagPlace tag = FirstTag(MovieTags(movie), SwfTagCode::DefineSound);
    SoundTag sound;
    // A movie without sound records a test failure and returns an empty SoundTag, so the caller
    // goes on without reading outside the movie.
    if (tag.code != SwfTagCode::DefineSound) {
        ADD_FAILURE() << "no DefineSound";
        return sound;
    }
    // The tag body starts with a two-byte sound id, then one byte of flags and four bytes of
    // sample count. MP3 data begins with a two-byte seek value, so the frames themselves start at
    // offset 9.
    sound.flags = movie[tag.bodyStart + 2];
    sound.sampleCount = U32At(movie, tag.bodyStart + 3);
    sound.mp3.assign(movie.begin() + static_cast<long>(tag.bodyStart + 9),
                     movie.begin() + static_cast<long>(tag.end));
    return sound;
}

class ExportTest : public DocumentTest {
protected:
    void SetUp() override {
        // The template has to be in place before the photo, because AddPhoto needs a slot to put
        // it in.
        document_.GetTemplate() = std::move(*MakeTemplate(ThemeSpec(1)));
        ASSERT_TRUE(document_.AddPhoto(WriteColourJpeg(File("photo.jpg"), 80, 60, 0x00FF00), false, 0));
        // The song is 44100 Hz stereo, a rate that is kept as it is, and lasts four seconds, long
        // enough for the two-second limit tested below to cut it.
        const std::string song = WriteToneMp3(File("song.mp3"), 44100, 2, 4.0);
        ASSERT_EQ(document_.SetMusicFile(song, nullptr, true), MusicLoadResult::Loaded);
        document_.SetMusicSource(1);
    }
    std::string File(const std::string& name) const { return (environment_.Root() / name).string(); }

    QuintaloeDoc document_;
};

TEST_F(ExportTest, TheBestQualityKeepsTheMusic) {
    MovieExportOptions options;
    options.musicQuality = 5;
    ASSERT_TRUE(document_.ExportMovie(File("show.swf"), options, nullptr));
    const SoundTag sound = FirstSound(ReadTestFile(File("show.swf")));
    // At quality 5 the movie carries the document's music byte for byte, so there is no second
    // lossy encoding.
    EXPECT_EQ(sound.mp3, document_.GetOwnMusicBytes());
    EXPECT_EQ(sound.flags, 0x2F) << "MP3, 44100 Hz, 16-bit, stereo";
    EXPECT_EQ(sound.sampleCount, static_cast<uint32_t>(document_.GetMusicSampleCount()));
}

TEST_F(ExportTest, QualityZeroReencodesOnlyTheExportedMusic) {
    // A copy and not a reference, since it must still hold the old bytes if the export were to
    // change the document's music.
    const std::vector<uint8_t> music = document_.GetOwnMusicBytes();
    // Saving clears the modified flag. Without this step the later check could not show that the
    // export itself leaves the document unmodified.
    document_.Save2(File("show.qvm"), nullptr, "Saving");
    ASSERT_FALSE(document_.IsModified());
    MovieExportOptions options;
    options.musicQuality = 0;
    options.useDocumentMovie = true;
    std::vector<std::string> texts;
    ASSERT_TRUE(document_.ExportMovie(File("small.swf"), options,
                                      [&texts](double, const std::string& text) {
                                          texts.push_back(text);
                                          return true;
                                      }));
    const SoundTag sound = FirstSound(ReadTestFile(File("small.swf")));
    EXPECT_EQ(sound.flags, 0x26) << "MP3, 11025 Hz, 16-bit, mono";
    EXPECT_NE(sound.mp3, music);
    EXPECT_EQ(document_.GetOwnMusicBytes(), music);
    EXPECT_EQ(document_.GetMusicSource(), 1);
    EXPECT_EQ(document_.GetMusicSampleRate(), 44100);
    EXPECT_FALSE(document_.IsModified());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Encoding music file"), texts.end());

    options.maxSeconds = 2;
    options.musicQuality = 5;
    ASSERT_TRUE(document_.ExportMovie(File("short.swf"), options, nullptr));
    const SoundTag shorter = FirstSound(ReadTestFile(File("short.swf")));
    // Two seconds are 88200 samples, and 2304 allows two more MP3 frames of 1152 samples, because
    // music can only be cut between frames. The full song has about 176400 samples and would
    // exceed this limit of 90504.
    EXPECT_LE(shorter.sampleCount, 2u * 44100 + 2304);
}

TEST_F(ExportTest, ACancelledMusicConversionEndsTheExport) {
    MovieExportOptions options;
    // Quality 0 forces a conversion, which gives the callback its chance to cancel. The export
    // then returns false and leaves no file behind.
    options.musicQuality = 0;
    EXPECT_FALSE(document_.ExportMovie(File("none.swf"), options,
                                       [](double, const std::string&) { return false; }));
    EXPECT_FALSE(std::filesystem::exists(File("none.swf")));
}

TEST_F(ExportTest, CompressedMoviesKeepTheirLength) {
    MovieExportOptions options;
    ASSERT_TRUE(document_.ExportMovie(File("plain.swf"), options, nullptr));
    options.compress = true;
    ASSERT_TRUE(document_.ExportMovie(File("packed.swf"), options, nullptr));
    const std::vector<uint8_t> plain = ReadTestFile(File("plain.swf"));
    std::vector<uint8_t> packed = ReadTestFile(File("packed.swf"));
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 3), "CWS");
    // Bytes 4 to 7 of an SWF header hold the length of the uncompressed movie, also in a
    // compressed file, so they must match the plain export and not the size of the packed file.
    EXPECT_EQ(U32At(packed, 4), plain.size());
    // Unpacks in place, after which the bytes, signature included, must equal the plain export.
    ASSERT_TRUE(UnCompressSWF(packed));
    EXPECT_EQ(packed, plain);
}

TEST_F(ExportTest, AnExportIntoABufferKeepsNeedsExport) {
    ASSERT_TRUE(document_.NeedsExport());
    ASSERT_TRUE(document_.ExportMovie(File("show.swf"), MovieExportOptions{}, nullptr));
    // The default options build the movie in a separate buffer, so the document still has no movie
    // of its own and still needs an export.
    EXPECT_TRUE(document_.NeedsExport());
    EXPECT_TRUE(document_.GetMovie().empty());
    MovieExportOptions own;
    own.useDocumentMovie = true;
    ASSERT_TRUE(document_.ExportMovie(File("own.swf"), own, nullptr));
    EXPECT_FALSE(document_.NeedsExport());
    EXPECT_EQ(document_.GetMovie(), ReadTestFile(File("own.swf")));
}

TEST_F(ExportTest, TheFrameRateGoesIntoItsField) {
    ASSERT_TRUE(document_.ExportSwfFile(File("rate.swf"), 15.7f, nullptr, true));
    const std::vector<uint8_t> movie = ReadTestFile(File("rate.swf"));
    const auto offset = FindFrameRateOffset(movie);
    ASSERT_TRUE(offset.has_value());
    // The frame rate is a little-endian 8.8 fixed-point number, so the second byte holds the whole
    // part: 15 for 15.7.
    EXPECT_EQ(movie[*offset + 1], 15);
    // The stage is 14640 x 10980 twips, which takes 15 bits per value. The rectangle has 5 + 4 x
    // 15 = 65 bits, or 9 bytes, so after the 8-byte header the rate starts at 17 and its whole
    // part is at 18.
    EXPECT_EQ(*offset + 1, 18u) << "a 732 x 549 stage";

    TemplateMovieSpec small;
    // A 400 x 300 stage is 8000 x 6000 twips and fits in 14 bits per value, which makes the
    // rectangle 8 bytes and moves the rate to offset 16. Offset 18 is then the first byte of the
    // frame count, so a writer with a fixed offset would damage the count; the checks below would
    // catch that.
    small.settings = {.widthPixels = 400, .heightPixels = 300};
    document_.GetTemplate() = std::move(*MakeTemplate(small));
    const auto original = document_.GetTemplate().GetMovieBytes();
    // Copied before the export, so the comparison does not rest on a view into the template.
    const std::vector<uint8_t> before(original.begin(), original.end());
    ASSERT_TRUE(document_.ExportSwfFile(File("small.swf"), 15.7f, nullptr, false));
    const std::vector<uint8_t> written = ReadTestFile(File("small.swf"));
    const std::size_t frameCount = *FindFrameRateOffset(before) + 2;
    EXPECT_EQ(U16At(written, frameCount), U16At(before, frameCount));
    EXPECT_EQ(written[frameCount - 1], 15);
}

std::vector<std::string> PageLines(const std::vector<uint8_t>& page) {
    std::istringstream lines(std::string(page.begin(), page.end()));
    std::vector<std::string> read;
    // getline removes the newline and gives no extra empty line for a final one, so the page test
    // checks the last byte separately.
    for (std::string line; std::getline(lines, line);) {
        read.push_back(line);
    }
    return read;
}

// The page's lines with the cache-breaking text replaced by "*".
std::vector<std::string> PageLinesWithoutCacheBreaker(const std::vector<uint8_t>& page,
                                                     const std::string& movieAddress) {
    std::vector<std::string> lines = PageLines(page);
    for (std::string& line : lines) {
        // Finds the movie address followed by a question mark and checks that one or more digits,
        // and nothing else, stand between it and the closing quote. A line with show.swf?123
        // becomes show.swf?*, which makes the page comparable although the number varies.
        const size_t start = line.find(movieAddress + "?");
        if (start != std::string::npos) {
            const size_t digits = start + movieAddress.size() + 1;
            const size_t end = line.find('"', digits);
            EXPECT_GT(end, digits) << line;
            EXPECT_EQ(line.find_first_not_of("0123456789", digits), end) << line;
            line.replace(digits, end - digits, "*");
        }
    }
    return lines;
}

TEST_F(ExportTest, ThePageAndThePicture) {
    MovieExportOptions options;
    options.makePage = true;
    options.makePicture = true;
    ASSERT_TRUE(document_.ExportMovie(File("show.swf"), options, nullptr));
    const std::vector<std::string> expected = {
        "<HTML>",
        "<!-- Created by Tarveny. " + WebSiteAddress() + " -->",
        "<BODY BGCOLOR=\"#000000\">",
        "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">",
        "<TR><TD>",
        "<CENTER>",
        "<OBJECT CLASSID=\"CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000\"",
        "CODEBASE=\"" + FlashPlayerCodebaseAddress() + "\" ID=\"Tarveny\" Width=\"732\" Height=\"549\">",
        "<PARAM NAME=\"movie\" VALUE=\"show.swf?*\">",
        "<PARAM NAME=\"bgcolor\" VALUE=\"#000000\">",
        "<EMBED NAME=\"Tarveny\" SRC=\"show.swf?*\" BGCOLOR=\"#000000\"",
        "WIDTH=\"732\" HEIGHT=\"549\" TYPE=\"application/x-shockwave-flash\" pluginspage=\"" +
            FlashPlayerPageAddress() + "\">",
        "</EMBED>",
        "</OBJECT>",
        "</CENTER>",
        "</TD></TR>",
        "</TABLE>",
        "<SCRIPT SRC=\"ruffle/ruffle.js\"></SCRIPT>",
        "</BODY>",
        "</HTML>",
    };
    const std::vector<uint8_t> page = ReadTestFile(File("show.html"));
    EXPECT_EQ(PageLinesWithoutCacheBreaker(page, "show.swf"), expected);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.back(), '\n');

    const std::vector<std::string> lines = PageLines(page);
    ASSERT_EQ(lines.size(), expected.size());
    // The text from the address to the end of the line is, for example, show.swf?123 followed by a
    // quote and a bracket. Dropping those two characters leaves the full address, which must also
    // appear in the EMBED line; a different number there would make the two tags request different
    // addresses.
    const std::string movieSource = lines[8].substr(lines[8].find("show.swf?"));
    EXPECT_NE(lines[10].find("SRC=\"" + movieSource.substr(0, movieSource.size() - 2) + "\""),
              std::string::npos)
        << "the movie and the EMBED name the same address";

    Picture picture;
    ASSERT_TRUE(picture.LoadJpegFromMemory(ReadTestFile(File("show.jpg"))));
    EXPECT_EQ(picture.GetWidth(), 150);
    EXPECT_EQ(picture.GetHeight(), 127);
}

TEST_F(ExportTest, AMovieNameCannotChangeThePage) {
    MovieExportOptions options;
    options.makePage = true;
    // The name holds a space, quotes, angle brackets and an ampersand, all of which mean something
    // in HTML or in an address. They appear percent-encoded in the page, while the files on disk
    // keep the name as given.
    const std::string name = "a \"b\"><x>&.swf";
    ASSERT_TRUE(document_.ExportMovie(File(name), options, nullptr));
    const std::vector<std::string> lines =
        PageLinesWithoutCacheBreaker(ReadTestFile(File("a \"b\"><x>&.html")), "a%20%22b%22%3E%3Cx%3E%26.swf");
    // The same number of lines as an ordinary page, so the odd name has not altered its structure.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[8], "<PARAM NAME=\"movie\" VALUE=\"a%20%22b%22%3E%3Cx%3E%26.swf?*\">");
}

TEST_F(ExportTest, APageThatCannotBeWrittenFailsTheExport) {
    // A directory that already has the page's name makes it impossible to create the file, which
    // forces the write error.
    std::filesystem::create_directory(File("show.html"));
    MovieExportOptions options;
    options.makePage = true;
    EXPECT_FALSE(document_.ExportMovie(File("show.swf"), options, nullptr));
    // The page is switched off so that its blocked name plays no part, and the second failure can
    // only come from the picture.
    options.makePage = false;
    options.makePicture = true;
    std::filesystem::create_directory(File("show.jpg"));
    EXPECT_FALSE(document_.ExportMovie(File("show.swf"), options, nullptr));
}

TEST_F(ExportTest, ExportedAnimationFiles) {
    document_.SetTitle("Anim");
    ASSERT_TRUE(document_.Save2(File("show.qvm"), nullptr, "Saving"));
    ASSERT_TRUE(document_.WriteExportedAnim(File("show.qva")));
    // The archive is a plain sequence without field names, so the reads must follow the order of
    // writing: marker, number, title, thumbnail, encoded movie. AtEnd then confirms that nothing
    // follows.
    auto archive = Archive::ForLoadingFile(File("show.qva"));
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(archive->ReadString(), "QUINTALOE_EXPORTED_ANIM");
    EXPECT_EQ(archive->ReadInt32(), 3);
    EXPECT_EQ(archive->ReadString(), "Anim");
    Picture thumbnail;
    EXPECT_TRUE(thumbnail.LoadJpegFromMemory(archive->ReadByteArray()));
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    // The movie is stored in encoded form and has to be decoded before it can be compared with the
    // document's movie.
    EXPECT_EQ(DecodeBytes(archive->ReadByteArray()), document_.GetMovie());
    EXPECT_TRUE(archive->AtEnd());

    EXPECT_FALSE(document_.WriteExportedAnimFromSwf(File("missing.swf"), File("none.qva")));
    // A missing source movie must not leave a partly written archive behind.
    EXPECT_FALSE(std::filesystem::exists(File("none.qva")));
}

TEST_F(ExportTest, ThumbnailsShowTheFirstSlotOnTheBackground) {
    Picture thumbnail;
    ASSERT_TRUE(document_.MakeThumbnail(thumbnail, 100, 75));
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    EXPECT_EQ(thumbnail.GetHeight(), 75);
    // Samples the centre, where the photo lies. The low byte is red and the next one green; the
    // limits 80 and 170 leave room for changes from JPEG coding and scaling.
    const ColorRef middle = thumbnail.GetPixelColor(50, 37);
    EXPECT_LT(middle & 0xFF, 80u) << "the green photo";
    EXPECT_GT(middle >> 8 & 0xFF, 170u);

    QuintaloeDoc empty;
    ASSERT_TRUE(empty.MakeThumbnail(thumbnail, 100, 75));
    // A document without photos still gives a thumbnail, in plain white. The picture object is
    // reused, so this also shows that the earlier green image was replaced.
    EXPECT_EQ(thumbnail.GetPixelColor(50, 37), 0xFFFFFFu);
}

}  // namespace
}  // namespace tarveny
