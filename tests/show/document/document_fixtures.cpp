/*
 * Makes the files the show document's tests work on: templates, photos, music and component
 * bundles. ThemeSpec describes a template, and WriteTemplateFile or InstallTemplate builds it,
 * stores it in an Archive and writes the scrambled bytes. The Write functions return the path they
 * were given, so a call can stand directly where a test needs a file name.
 */
#include "tests/show/document/document_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/coders/file_scrambler.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_sound_files.h"

namespace tarveny::test {

void WriteTemplateFile(const std::string& path, const TemplateMovieSpec& spec, int32_t cardType) {
    auto made = MakeTemplate(spec);
    made->SetCardType(cardType);
    // The template is named after its file alone: for "Category/Name.afc" the name is "Name".
    made->SetName(GetFileName(RemoveExtension(path)));
    made->GetPreviewPicture().CopyFrom(*SolidPicture(125, 105, 0x0000FF), FrameCopy::CurrentOnly);
    Archive archive = Archive::ForStoring();
    // A fatal check returns from this function only, and it may stand here because the function
    // returns void. InstallTemplate still goes on and gives its path.
    ASSERT_TRUE(made->Serialize(archive, true, true));
    // The name may hold a category folder that does not exist yet, and writing the file needs it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteTestFile(path, ScrambleBytes(archive.StoredBytes()));
}

std::string InstallTemplate(const std::string& name, const TemplateMovieSpec& spec) {
    const std::string path = JoinPath(GetTemplatesFolder(), name + ".afc");
    WriteTemplateFile(path, spec);
    return path;
}

// For two slots this gives 2 captions, 11 show texts and 2 * 2 * 5 = 20 placement texts, 33 in
// all, and 10 decorations.
TemplateMovieSpec ThemeSpec(int slotCount) {
    TemplateMovieSpec spec;
    for (int slot = 1; slot <= slotCount; ++slot) {
        spec.photoSlots.push_back({160, 120});
        spec.texts.push_back("caption" + std::to_string(slot));
    }
    for (const char* name : {"title", "directby", "starring", "musicby", "stitle", "auto_jump",
                             "num_active", "cCol", "bCol", "Colors", "Transition"}) {
        spec.texts.push_back(name);
    }
    for (int photo = 1; photo <= slotCount; ++photo) {
        for (int index = 0; index < 2; ++index) {
            for (const char* letter : {"x", "y", "m", "n", "r"}) {
                // The photo number is padded to two digits and the index follows: photo 1, index 0
                // gives "C_010x", photo 12, index 1 gives "C_121x".
                spec.texts.push_back("C_" + std::string(photo < 10 ? "0" : "") +
                                     std::to_string(photo) + std::to_string(index) + letter);
            }
        }
    }
    spec.music = true;
    spec.numberedDecorations = 5 * slotCount;
    return spec;
}

std::string WriteColourJpeg(const std::string& path, int32_t width, int32_t height,
                            uint32_t color) {
    WriteTestFile(path, SolidPicture(width, height, color)->EncodeJpeg(95));
    return path;
}

// Compares the three low bytes one at a time and ignores the top byte. 0x0000FF and 0x1E00E6 are
// near, with differences of 25, 0 and 30; a difference of 41 in one byte is enough for false.
bool ColoursNear(uint32_t colour, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(colour >> shift & 0xFF) -
                     static_cast<int>(expected >> shift & 0xFF)) > 40) {
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> ToneMp3(int sampleRate, int channels, double seconds) {
    // Whole frames, cut down: 0.5 seconds at 22050 give 11025.
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto value = static_cast<int16_t>(
            8000 * std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(frame) / sampleRate));
        for (int channel = 0; channel < channels; ++channel) {
            // Samples are interleaved, with the same value in each channel of a frame.
            samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] =
                value;
        }
    }
    return EncodeMp3(samples, sampleRate, channels);
}

std::string WriteToneMp3(const std::string& path, int sampleRate, int channels, double seconds) {
    WriteTestFile(path, ToneMp3(sampleRate, channels, seconds));
    return path;
}

std::string WriteComponentFile(const std::string& path, bool withColour, uint32_t colour) {
    ClipBundle bundle;
    bundle.header.title = "Clip";
    bundle.header.group = "Tests";
    bundle.header.clipKind = ClipKind::ClipArt;
    ClipEntry entry;
    entry.hasColor1 = withColour;
    entry.color1 = colour;
    entry.movie = MakeComponentMovie({}, false);
    bundle.entries.push_back(std::move(entry));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Not ASSERT_TRUE, which cannot be used in a function that returns a value; a failed save is
    // reported and the path is still returned.
    EXPECT_TRUE(bundle.Save(path));
    return path;
}

}  // namespace tarveny::test
