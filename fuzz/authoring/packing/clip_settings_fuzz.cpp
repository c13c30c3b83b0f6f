// The clip settings reader on any text: it must read every text, and what it reads must
// keep its promises (quoted texts hold no quote; only the kinds the rule allows).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/packing/clip_settings.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::ClipEntry;
using tarveny::ClipKind;
using tarveny::ClipSettings;
using tarveny::ComponentKind;
using tarveny::fuzz::Require;

// Reads each input text twice with ClipSettings::Read, once for ClipArt and once for SoundClip,
// both with ComponentKind::None, and holds both entries to the same checks. MakeSeeds gives the
// fuzzer its first texts, turned into byte vectors by Bytes. No input is turned away, since any
// text has to give an entry.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

tarveny::fuzz::Seeds MakeSeeds() {
    // The third text leaves its quote open and the last starts with 250 letters in one word, so
    // broken and overlong input is tried from the start.
    return {Bytes("flip ff0000\n00ff00\n"), Bytes("input \"Your name\" \"Happy Birthday\"\nallign text settings"),
            Bytes("input \"open"), Bytes(std::string(250, 'f') + " 0x12 zebra")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const ClipKind kind : {ClipKind::ClipArt, ClipKind::SoundClip}) {
        const ClipEntry entry = ClipSettings::Read(text, kind, ComponentKind::None);
        Require(entry.inputLabel.find('"') == std::string::npos && entry.inputDefaultText.find('"') == std::string::npos,
                "the quoted texts hold no quote");
        Require(entry.inputLabel.size() + entry.inputDefaultText.size() <= size, "the texts come from the input");
        // Asking for ClipArt must give a SpeechBubble entry whatever the text holds, while
        // SoundClip has to come back as SoundClip.
        Require(entry.entryKind == (kind == ClipKind::ClipArt ? ClipKind::SpeechBubble : kind),
                "the entry kind follows the kind rule");
        Require(entry.hasInput || entry.inputLabel.empty(), "a label only with an input");
    }
    return 0;
}
