#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/art/vector_art.h"
#include "core/clip_bundle/clip_bundle.h"

namespace tarveny {

// One clip of a package, with what its settings file would say to the automatic packing.
struct ClipDesign {
    std::function<std::vector<uint8_t>()> buildMovie;
    VectorArt picture;  // what the 80 × 65 thumbnail shows
    // The settings file: present when any of the below is set.
    std::optional<ArtColor> color1;
    std::optional<ArtColor> color2;
    bool flip = false;
    std::optional<std::pair<std::string, std::string>> input;  // label, default text
};

// One bundle of the ClipArt folder: the category folder it goes into and its file title.
struct ClipPackage {
    std::string category;
    std::string name;
    std::vector<ClipDesign> clips;
};

// Facial Fun (with the multi-entry package Glasses), Party, Love & Romance, Weather,
// Animals, Special Effect (with Hide_photo), Speech Bubble (bubbles and text messages, one
// with an input label) and two clips in each sound category.
std::vector<ClipPackage> ClipArtPackages();

// The sound categories, which the packing gives clip kind 2; "Speech Bubble" gets 1, every
// other folder 0.
ClipKind ClipKindOfCategory(const std::string& category);

// The categories that exist, empty or not, in the ClipArt folder.
std::vector<std::string> ClipArtCategories();

}  // namespace tarveny
