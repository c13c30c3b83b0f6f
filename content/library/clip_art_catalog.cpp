/*
 * Lists the clips of the library as packages, each with a category, a name and one or more
 * designs. A design pairs a still picture, drawn at once, with a function that builds the movie
 * when it is called. Small helpers turn art, bubbles and sound effects into designs, one function
 * per group of themes collects them, and ClipArtPackages joins the groups in order. Categories are
 * plain strings that also decide the clip kind, so their spelling ties the tables together.
 */
#include "content/library/clip_art_catalog.h"

#include "authoring/swf/swf_mp3_encoder.h"
#include "content/art/animal_art.h"
#include "content/art/celebration_art.h"
#include "content/art/face_art.h"
#include "content/art/icon_art.h"
#include "content/art/nature_art.h"
#include "content/movies/bubble_movie.h"
#include "content/movies/clip_art_movie.h"
#include "content/movies/sound_clip_movie.h"
#include "content/sound/sound_effects.h"

namespace tarveny {
namespace {

constexpr int kEffectRate = 22050;
// Serves both as the test for sound clips and as the tail of the category list, so the names in
// Sounds() must match these exactly.
const char* const kSoundCategories[] = {"Crowd Sound", "Animal Sound", "Funny Sound", "Misc Sound", "Human Sound"};
constexpr char kSpeechBubble[] = "Speech Bubble";

ArtColor ClipColor(uint32_t rgb) { return ArtColor::Hex(rgb); }

ClipDesign ClipArt(ClipArtDesign design) {
    // The picture must be made first, since the next line moves the design into the movie
    // function. That function owns its copy and can run long after this call has returned.
    VectorArt picture = ClipArtPicture(design);
    return {[design = std::move(design)] { return BuildClipArtMovie(design); }, std::move(picture), {}, {}, false, {}};
}

ClipDesign Art(VectorArt art, ClipMotion motion) { return ClipArt({std::move(art), motion, {}, {}, {}, 160, false}); }

// The main art stays empty and the pieces carry the whole clip, so the thumbnail picture depends
// on them alone.
ClipDesign Falling(std::vector<VectorArt> pieces) { return ClipArt({{}, ClipMotion::Fall, {}, {}, std::move(pieces), 170, false}); }

ClipDesign Bubble(BubbleDesign design, bool flip, std::optional<std::pair<std::string, std::string>> input = {}) {
    VectorArt picture = BubblePicture(design);
    // The two colours are read before the design is moved into the movie function, and are kept
    // beside it as the clip's own text and fill colours.
    const ArtColor text = ClipColor(design.textColor);
    const ArtColor fill = ClipColor(design.fillColor);
    return {[design = std::move(design)] { return BuildBubbleMovie(design); }, std::move(picture), text, fill, flip,
            std::move(input)};
}

ClipDesign Sound(SoundEffect effect, VectorArt symbol, ArtColor badge) {
    VectorArt icon = art::Badge(badge);
    icon.Add(symbol, ArtTransform::Scale(0.72));
    // Rendering and encoding the sound happen inside the function, so listing the catalogue costs
    // only the drawing of icons. Each call encodes again. The icon is captured by value and also
    // serves as the still picture.
    return {[effect, icon] {
                const Mp3Audio sound =
                    SwfMp3Encoder({kEffectRate, Mp3Channels::Mono, 64}).Encode(RenderSoundEffect(effect, kEffectRate));
                return BuildSoundClipMovie({icon, sound});
            },
            icon, {}, {}, false, {}};
}

std::vector<VectorArt> Repeated(int count, const std::function<VectorArt(int)>& make) {
    std::vector<VectorArt> pieces;
    // Calls make with 0 up to count - 1 before returning, so a caller's lambda may hold references
    // to its locals. A count of zero gives an empty list.
    for (int i = 0; i < count; ++i) {
        pieces.push_back(make(i));
    }
    return pieces;
}

VectorArt HidePhotoIcon() {
    VectorArt icon = art::Badge(ClipColor(0x90A4AE));
    icon.Add(ArtPath::Rectangle(-16, -12, 32, 24), ArtPaint::Solid(ClipColor(0xFFFFFF)), ArtStroke{2, ClipColor(0x455A64)});
    // Added last so that the red bar crosses the white photo and its border.
    icon.Add(ArtPath::Band({{-20, 18}, {20, -18}}, 5), ArtPaint::Solid(ClipColor(0xD32F2F)));
    return icon;
}

VectorArt SparkleCluster() {
    VectorArt cluster;
    // The largest sparkle sits on the origin, with the two smaller ones at the lower left and
    // upper right.
    cluster.Add(art::Sparkle(ClipColor(0xFFE082), 34));
    cluster.Add(art::Sparkle(ClipColor(0xB3E5FC), 18), ArtTransform::Translate(-38, 26));
    cluster.Add(art::Sparkle(ClipColor(0xF8BBD0), 14), ArtTransform::Translate(34, -30));
    return cluster;
}

std::vector<ClipPackage> FacialFun() {
    return {
        {"Facial Fun", "Glasses",
         {Art(art::Glasses(art::GlassesStyle::Round), ClipMotion::Still),
          Art(art::Glasses(art::GlassesStyle::Star), ClipMotion::Twinkle),
          Art(art::Glasses(art::GlassesStyle::Heart), ClipMotion::Pulse)}},
        {"Facial Fun", "Moustache", {Art(art::Moustache(), ClipMotion::Still)}},
        {"Facial Fun", "Clown_Nose", {Art(art::ClownNose(), ClipMotion::Pulse)}},
        {"Facial Fun", "Top_Hat", {Art(art::TopHat(), ClipMotion::Sway)}},
        {"Facial Fun", "Crown", {Art(art::Crown(), ClipMotion::Twinkle)}},
    };
}

std::vector<ClipPackage> Party() {
    const uint32_t confetti[] = {0xE94B5B, 0x4A90E2, 0x5CC45C, 0xF6C431, 0xB667E0};
    return {
        {"Party", "Balloons", {Art(art::BalloonBunch(), ClipMotion::Bob)}},
        {"Party", "Party_Hat", {Art(art::PartyHat(ClipColor(0x8E44AD), ClipColor(0xF6C431)), ClipMotion::Sway)}},
        {"Party", "Gift", {Art(art::GiftBox(ClipColor(0x4A90E2), ClipColor(0xF6C431)), ClipMotion::Bob)}},
        {"Party", "Birthday_Cake", {Art(art::Cake(), ClipMotion::Pulse)}},
        {"Party", "Confetti",
         {Falling(Repeated(18, [&confetti](int i) { return art::ConfettiPiece(ClipColor(confetti[i % 5]), i, i * 37.0); }))}},
    };
}

std::vector<ClipPackage> LoveAndRomance() {
    return {
        {"Love & Romance", "Heart", {Art(art::Heart(ClipColor(0xE8365D), 110), ClipMotion::Pulse)}},
        {"Love & Romance", "Falling_Hearts",
         {Falling(Repeated(10, [](int i) { return art::Heart(ClipColor(i % 2 == 0 ? 0xE8365D : 0xF47C9B), 18.0 + i % 3 * 6); }))}},
        {"Love & Romance", "Rose", {Art(art::Rose(), ClipMotion::Sway)}},
        {"Love & Romance", "Cupid", {Art(art::Cupid(), ClipMotion::Bob)}},
    };
}

std::vector<ClipPackage> Weather() {
    return {
        {"Weather", "Sun", {Art(art::Sun(), ClipMotion::Pulse)}},
        {"Weather", "Cloud", {Art(art::Cloud(150, ClipColor(0xF2F6FA)), ClipMotion::Bob)}},
        {"Weather", "Rain", {Falling(Repeated(16, [](int) { return art::RainDrop(16); }))}},
        {"Weather", "Snow", {Falling(Repeated(14, [](int i) { return art::Snowflake(6.0 + i % 3 * 3); }))}},
        {"Weather", "Rainbow", {Art(art::Rainbow(), ClipMotion::Still)}},
    };
}

std::vector<ClipPackage> Animals() {
    return {
        {"Animals", "Cat", {Art(art::CatFace(), ClipMotion::Sway)}},
        {"Animals", "Dog", {Art(art::DogFace(), ClipMotion::Bob)}},
        {"Animals", "Bunny", {Art(art::BunnyFace(), ClipMotion::Bob)}},
        {"Animals", "Bird",
         {ClipArt({art::BirdBody(ClipColor(0x4FA3E0)), ClipMotion::Flap, art::BirdWing(ClipColor(0x4FA3E0)), {2, -6}, {}, 160, false})}},
        {"Animals", "Butterfly",
         {ClipArt({art::ButterflyBody(), ClipMotion::Flap, art::ButterflyWing(ClipColor(0xFF8C42)), {-2, 0}, {}, 160, false})}},
    };
}

std::vector<ClipPackage> SpecialEffects() {
    return {
        {"Special Effect", "Hide_photo", {ClipArt({HidePhotoIcon(), ClipMotion::Still, {}, {}, {}, 160, true})}},
        {"Special Effect", "Sparkles", {Art(SparkleCluster(), ClipMotion::Twinkle)}},
    };
}

std::vector<ClipPackage> SpeechBubbles() {
    using art::BubbleStyle;
    return {
        {kSpeechBubble, "Speech", {Bubble({BubbleStyle::Speech, 200, 120, DeviceFont::ComicSans, 20, "Hello!", 0x202020, 0xFFFFFF}, true)}},
        {kSpeechBubble, "Thought", {Bubble({BubbleStyle::Thought, 190, 115, DeviceFont::ComicSans, 19, "Hmm...", 0x202020, 0xFFFFFF}, true)}},
        {kSpeechBubble, "Shout", {Bubble({BubbleStyle::Shout, 190, 120, DeviceFont::ComicSans, 22, "Wow!", 0xB71C1C, 0xFFEB3B}, true)}},
        {kSpeechBubble, "Message", {Bubble({BubbleStyle::Message, 210, 110, DeviceFont::Arial, 18, "Having fun!", 0x0D47A1, 0xE3F2FD}, true)}},
        {kSpeechBubble, "Banner", {Bubble({BubbleStyle::Banner, 240, 70, DeviceFont::Verdana, 20, "Congratulations!", 0xFFFFFF, 0xD81B60}, false)}},
        {kSpeechBubble, "Name_Tag",
         {Bubble({BubbleStyle::NameTag, 200, 110, DeviceFont::Arial, 22, "Happy Birthday", 0x212121, 0xFFFFFF}, false,
                 std::pair<std::string, std::string>{"Your name", "Happy Birthday"})}},
    };
}

std::vector<ClipPackage> Sounds() {
    // Drawn once and handed by value to the clips that share it; the birds and bells bring their
    // own symbols.
    const VectorArt speaker = art::Speaker();
    return {
        {"Crowd Sound", "Applause", {Sound(SoundEffect::Applause, speaker, ClipColor(0xFFB74D))}},
        {"Crowd Sound", "Drum_Roll", {Sound(SoundEffect::DrumRoll, speaker, ClipColor(0xE57373))}},
        {"Animal Sound", "Bird_Chirp", {Sound(SoundEffect::BirdChirp, art::Bird(ClipColor(0x4FA3E0)), ClipColor(0xAED581))}},
        {"Animal Sound", "Cuckoo", {Sound(SoundEffect::Cuckoo, art::Bird(ClipColor(0x8D6E63)), ClipColor(0xAED581))}},
        {"Funny Sound", "Boing", {Sound(SoundEffect::Boing, speaker, ClipColor(0xBA68C8))}},
        {"Funny Sound", "Slide_Whistle", {Sound(SoundEffect::SlideWhistle, speaker, ClipColor(0xBA68C8))}},
        {"Misc Sound", "Bell", {Sound(SoundEffect::Bell, art::Bell(), ClipColor(0x64B5F6))}},
        {"Misc Sound", "Door_Bell", {Sound(SoundEffect::DoorBell, art::Bell(), ClipColor(0x64B5F6))}},
        {"Human Sound", "Laugh", {Sound(SoundEffect::Laugh, speaker, ClipColor(0xFFD54F))}},
        {"Human Sound", "Wolf_Whistle", {Sound(SoundEffect::WolfWhistle, speaker, ClipColor(0xFFD54F))}},
    };
}

}  // namespace

std::vector<ClipPackage> ClipArtPackages() {
    std::vector<ClipPackage> packages;
    // The group is a copy because the elements of a braced list are constant and cannot be moved
    // from. Taking it by value lets the loop below move each package out. The order in the braces
    // is the order of the result.
    for (std::vector<ClipPackage> group : {FacialFun(), Party(), LoveAndRomance(), Weather(), Animals(),
                                           SpecialEffects(), SpeechBubbles(), Sounds()}) {
        for (ClipPackage& package : group) {
            packages.push_back(std::move(package));
        }
    }
    return packages;
}

// Compares whole strings with case, so "Misc Sound" is a sound clip but "misc sound" is not. A
// name that matches nothing, even an empty or misspelt one, counts as clip art instead of failing,
// and so does "Record Your Voice".
ClipKind ClipKindOfCategory(const std::string& category) {
    for (const char* sound : kSoundCategories) {
        if (category == sound) {
            return ClipKind::SoundClip;
        }
    }
    return category == kSpeechBubble ? ClipKind::SpeechBubble : ClipKind::ClipArt;
}

std::vector<std::string> ClipArtCategories() {
    // "Record Your Voice" has no package in ClipArtPackages, so this list cannot be derived from
    // the packages. A new theme needs its name added here as well as its function there.
    std::vector<std::string> categories{"Facial Fun", "Party", "Love & Romance", "Weather", "Animals",
                                        "Special Effect", kSpeechBubble, "Record Your Voice"};
    // Appending the shared array keeps this list in line with ClipKindOfCategory: eight names and
    // five sound categories make thirteen.
    categories.insert(categories.end(), std::begin(kSoundCategories), std::end(kSoundCategories));
    return categories;
}

}  // namespace tarveny
