// The rewrite of a show movie beside a plain copy of the same size. The template is made
// by the SWF writer: 50 photo slots of 640 x 480 JPEGs, a text placeholder for each caption
// and a title, an MP3 sound of more than a megabyte, and a "**kvstart" sprite followed by
// 50 sprites. The rewrite puts in 50 new photos, the texts, a new sound and 5 sprite
// bodies; the baseline allocates a buffer of the output's size and copies into it.
// swf_rewrite_ratio.py runs both and fails when the rewrite takes more than 1.3 times as long.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_records.h"
#include "show/swf/swf_replacer.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

// kPhotos sets the number of captions as well as of pictures, so with the title the template gets
// 51 text fields.
constexpr int kPhotos = 50;
constexpr int kSprites = 50;
constexpr int kReplacedSprites = 5;
constexpr std::size_t kMinimumSoundBytes = 1024 * 1024;
constexpr std::size_t kCaptionRoom = 60;

// A few seconds of a tone, its frames repeated until the sound passes a megabyte.
Mp3Audio LongMp3(double frequency) {
    constexpr int kRate = 44100;
    // Four seconds at 44100 samples a second are 176400 samples. At 128 kbit/s they encode to
    // about 64000 bytes, so about 17 copies are needed to pass the megabyte.
    std::vector<int16_t> pcm(kRate * 4);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // A peak of 9000 stays well inside int16_t, so the cast cannot overflow.
        pcm[i] =
            static_cast<int16_t>(9000 * std::sin(2 * std::numbers::pi * frequency * i / kRate));
    }
    Mp3Audio audio =
        SwfMp3Encoder({.sampleRate = kRate, .channels = Mp3Channels::Mono, .bitrateKbps = 128})
            .Encode(pcm);
    // The frames are copied out first because a vector must not insert a range of itself: growing
    // would invalidate the iterators being read.
    const std::vector<uint8_t> once = audio.bytes;
    const uint32_t samplesOnce = audio.sampleCount;
    while (audio.bytes.size() < kMinimumSoundBytes) {
        audio.bytes.insert(audio.bytes.end(), once.begin(), once.end());
        // The count grows in step with the bytes, since the sound record made in MakeShow states
        // both.
        audio.sampleCount += samplesOnce;
    }
    return audio;
}

SwfTag TextField(uint16_t id, const std::string& name) {
    SwfEditText text;
    // Bounds are in twips, 20 to a pixel, so the field is 300 by 20 pixels.
    text.bounds = SwfRect{Twips{0}, Twips{6000}, Twips{0}, Twips{400}};
    text.variableName = name;
    text.initialText = KvTextPlaceholder(name, kCaptionRoom);
    return DefineEditText(id, text);
}

SwfTag Sprite(uint16_t id, const std::vector<SwfTag>& tags) {
    SwfTimeline timeline;
    for (const auto& tag : tags) {
        timeline.Add(tag);
    }
    // ShowFrame closes the single frame that holds the given tags, so it has to come after them.
    timeline.ShowFrame();
    return DefineSprite(id, timeline);
}

// The template, and where its places are.
struct Template {
    std::vector<uint8_t> movie;
    // Positions found by scanning exactly these bytes. They stay right for a copy of the movie,
    // but not for one built in another way.
    std::vector<SwfTagRecord> places;
};

Template MakeTemplate() {
    SwfMovie movie({.version = 6, .widthPixels = 732, .heightPixels = 549, .framesPerSecond = 12});
    // One counter numbers the whole movie, because character ids must be unique in it: photos 1 to
    // 50, the title 51, captions 52 to 101, the sound 102, the marker sprite 103 and the other
    // sprites 104 to 153.
    uint16_t id = 1;
    for (int photo = 0; photo < kPhotos; ++photo) {
        movie.Add(DefineBitsJpeg2(id++, test::MakeTestJpeg(640, 480, 80 + photo % 10)));
    }
    movie.Add(TextField(id++, "title"));
    for (int caption = 1; caption <= kPhotos; ++caption) {
        movie.Add(TextField(id++, "caption" + std::to_string(caption)));
    }
    movie.Add(DefineSound(id++, LongMp3(440)));
    movie.Add(Sprite(id++, {SpriteMarkerTag(kSpriteStartMarker)}));
    for (int sprite = 0; sprite < kSprites; ++sprite) {
        // The index becomes the red byte, so the 50 sprite bodies differ from one another.
        movie.Add(Sprite(id++, {SetBackgroundColor({static_cast<uint8_t>(sprite), 0, 0})}));
    }
    movie.ShowFrame();

    Template result;
    result.movie = movie.Finish();
    SwfReplacer replacer;
    // The replacer works on result.movie itself, so it is attached before the scan and detached
    // before the result is handed over.
    replacer.AttachMovie(result.movie);
    replacer.ScanTags(result.places, {.texts = true,
                                      .keepPictureBytes = true,
                                      .pictures = true,
                                      .sounds = true,
                                      .sprites = true});
    replacer.DetachMovie();
    return result;
}

// What a show puts into the template; the records view the JPEG and MP3 bytes held here.
struct Show {
    std::vector<std::vector<uint8_t>> photos;
    Mp3Audio music;
    std::vector<SwfReplaceRecord> records;
};

// Builds what follows the sprite id in a DefineSprite tag: a 16-bit frame count, then the tags.
// The timeline has to be complete before either is read from it.
std::vector<uint8_t> SpriteBody(int index) {
    SwfTimeline timeline;
    timeline.Add(SetBackgroundColor({0, static_cast<uint8_t>(index), 0}));
    timeline.ShowFrame();
    SwfBitWriter body;
    body.WriteU16(timeline.FrameCount());
    body.WriteBytes(timeline.EncodeTags());
    return body.TakeBytes();
}

// Walks the scanned places in order and makes a record for each one to be replaced. The show lives
// behind a pointer, so returning it moves neither the photos nor the music that the records view.
std::unique_ptr<Show> MakeShow(const Template& movie) {
    auto show = std::make_unique<Show>();
    for (int photo = 0; photo < kPhotos; ++photo) {
        show->photos.push_back(test::MakeTestJpeg(640, 480, 70 + photo % 20));
    }
    show->music = LongMp3(523.25);
    int photo = 0;
    int sprites = 0;
    for (const SwfTagRecord& place : movie.places) {
        switch (place.type) {
            case SwfRecordType::Text:
                // The two escaped bytes are é in UTF-8, so each text has a character outside
                // ASCII. The longest, for "caption50", is 29 bytes, under the 60 of kCaptionRoom.
                show->records.push_back(SwfReplaceRecord::Text(
                    place.textPosition, "The text of " + place.textName + " with \xC3\xA9"));
                break;
            case SwfRecordType::Picture:
                // Photos are handed out in scan order by an unchecked index, so the template must
                // not list more pictures than kPhotos.
                show->records.push_back(
                    SwfReplaceRecord::Picture(place.tagPosition, show->photos[photo++]));
                break;
            case SwfRecordType::Sound:
                // The format has to agree with what LongMp3 encodes: 44100 samples a second, mono.
                show->records.push_back(SwfReplaceRecord::Sound(
                    place.tagPosition, {.sampleRate = 44100, .stereo = false, .sixteenBit = true},
                    show->music.sampleCount, show->music.bytes));
                break;
            case SwfRecordType::Sprite:
                // The counter moves only when a record is made, so passing over "1 0" does not use
                // up one of the five replacements.
                if (place.spriteName != "1 0" && sprites < kReplacedSprites) {
                    show->records.push_back(
                        SwfReplaceRecord::Sprite(place.spritePosition, SpriteBody(sprites++)));
                }
                break;
            default:
                break;
        }
    }
    return show;
}

const Template& SharedTemplate() {
    static const Template movie = MakeTemplate();
    return movie;
}

const Show& SharedShow() {
    // The records hold positions in the shared template, so the show is built from that same
    // object and fits no other movie.
    static const std::unique_ptr<Show> show = MakeShow(SharedTemplate());
    return *show;
}

// An empty result stands for failure. The output starts as a new vector on each call, so its
// allocation belongs to the rewrite's time, as the buffer's does in the copy.
std::vector<uint8_t> RewriteOnce(SwfReplacer& replacer) {
    std::vector<uint8_t> output;
    if (!replacer.ReplaceJpeg(SharedShow().records, "", &output, {.withTexts = true})) {
        output.clear();
    }
    return output;
}

void Rewrite(benchmark::State& state) {
    // A private copy is attached; its bytes equal the template's, so the positions in the records
    // still apply.
    std::vector<uint8_t> movie = SharedTemplate().movie;
    SwfReplacer replacer;
    replacer.AttachMovie(movie);
    std::size_t outputSize = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> output = RewriteOnce(replacer);
        if (output.empty()) {
            // SkipWithError does not leave the loop by itself, hence the break. The replacer is
            // still detached afterwards.
            state.SkipWithError("ReplaceJpeg failed");
            break;
        }
        outputSize = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    replacer.DetachMovie();
    // Both benchmarks count the bytes of the output, so their bytes per second can be compared
    // directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(outputSize));
    state.counters["records"] = static_cast<double>(SharedShow().records.size());
}

void CopyOfTheOutputSize(benchmark::State& state) {
    std::vector<uint8_t> movie = SharedTemplate().movie;
    SwfReplacer replacer;
    replacer.AttachMovie(movie);
    const std::vector<uint8_t> output = RewriteOnce(replacer);
    replacer.DetachMovie();
    for (auto _ : state) {
        // The buffer is allocated in each pass but left uninitialised, so no zeroing is timed on
        // top of the copy.
        auto copy = std::make_unique_for_overwrite<uint8_t[]>(output.size());
        std::memcpy(copy.get(), output.data(), output.size());
        benchmark::DoNotOptimize(copy.get());
        // With the pointer already given to DoNotOptimize, this makes the compiler assume the
        // buffer is read, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(output.size()));
}

BENCHMARK(Rewrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyOfTheOutputSize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarveny
