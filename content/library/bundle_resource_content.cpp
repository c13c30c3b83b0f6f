/*
 * Makes two kinds of finished resource bytes in memory: a clip bundle holding a silent voice
 * movie, and a JPEG separator card. Both are drawn from VectorArt, and neither touches a file; the
 * caller receives the bytes and decides where they go.
 */
#include "content/library/bundle_resource_content.h"

#include <cmath>
#include <stdexcept>

#include "authoring/swf/swf_mp3_encoder.h"
#include "content/art/art_canvas.h"
#include "content/art/celebration_art.h"
#include "content/art/icon_art.h"
#include "content/library/thumbnail.h"
#include "content/movies/component_movie.h"
#include "content/movies/sound_clip_movie.h"
#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"

namespace tarveny {
namespace {

constexpr int kVoiceRate = 22050;
constexpr double kSilenceSeconds = 0.5;
constexpr int kSeparatorQuality = 85;

VectorArt MicrophoneBadge() {
    VectorArt badge = art::Badge(ArtColor::Hex(0xE57373));
    // The microphone is about 65 pixels tall and the badge 64 across; at 0.7 it spans about 46 and
    // leaves a rim.
    badge.Add(art::Microphone(), ArtTransform::Scale(0.7));
    return badge;
}

}  // namespace

std::vector<uint8_t> VoiceComponentBundle(const std::string& title) {
    // 22050 samples a second for half a second gives 11025 zero samples. The encoder must be given
    // the same rate, or the length would change.
    const std::vector<int16_t> silence(static_cast<std::size_t>(kVoiceRate * kSilenceSeconds), 0);
    const Mp3Audio sound = SwfMp3Encoder({kVoiceRate, Mp3Channels::Mono, 32}).Encode(silence);
    ClipBundle bundle;
    bundle.header.title = title;
    bundle.header.group = "Record Your Voice";
    bundle.header.clipKind = ClipKind::RecordedVoice;
    ClipEntry entry;
    entry.entryKind = ClipKind::RecordedVoice;
    entry.canFlip = false;
    entry.thumbnail = ThumbnailJpeg(MicrophoneBadge());
    entry.movie = BuildSoundClipMovie({MicrophoneBadge(), sound});
    bundle.entries.push_back(std::move(entry));
    Archive archive = Archive::ForStoring();
    // Failure is thrown as a logic error because the bundle's contents are fixed here apart from
    // the title.
    if (!bundle.Write(archive)) {
        throw std::logic_error("VoiceComponentBundle: the bundle cannot be written");
    }
    return archive.TakeStoredBytes();
}

std::vector<uint8_t> SeparatorJpeg() {
    constexpr double kW = kStageWidth;
    constexpr double kH = kStageHeight;
    VectorArt card;
    card.Add(ArtPath::Rectangle(0, 0, kW, kH),
             ArtPaint::Radial({kW / 2, kH / 2}, kW * 0.65, kH * 0.8, {{0.0, ArtColor::Hex(0x3C5A8A)}, {1.0, ArtColor::Hex(0x101828)}}));
    // Film perforations along the top and the bottom.
    for (int hole = 0; hole < 24; ++hole) {
        for (const double y : {14.0, kH - 34}) {
            // The last hole starts at 10 + 23 * 30.5 = 711.5 and ends at 729.5, just inside the
            // 732 pixel width.
            card.Add(ArtPath::RoundedRectangle(10 + hole * 30.5, y, 18, 20, 4), ArtPaint::Solid(ArtColor::Hex(0xFFFFFF, 70)));
        }
    }
    card.Add(art::Star(ArtColor::Hex(0xF6C431), 70), ArtTransform::Translate(kW / 2, kH / 2));
    // Steps of 1.05 radians, about 60 degrees, set six sparkles on an ellipse around the star.
    // Their sizes run 10, 16, 22 and then repeat.
    for (int i = 0; i < 6; ++i) {
        card.Add(art::Sparkle(ArtColor::Hex(0xFFFFFF), 10 + (i % 3) * 6),
                 ArtTransform::Translate(kW / 2 + 150 * std::cos(i * 1.05), kH / 2 + 110 * std::sin(i * 1.05)));
    }
    // The background has the gradient's outer colour, so the card's corners blend in.
    ArtCanvas canvas(kStageWidth, kStageHeight, ArtColor::Hex(0x101828));
    canvas.Draw(card);
    return canvas.EncodeJpeg(kSeparatorQuality);
}

}  // namespace tarveny
