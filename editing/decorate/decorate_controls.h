#pragma once

#include <cstdint>
#include <optional>

#include "editing/decorate/decoration_names.h"

namespace tarveny {

// What the control refresh needs of the selected decoration.
struct SelectedDecorationFacts {
    int32_t subKind = 0;
    bool canFlip = false;
    bool flipped = false;
    bool hasMoreSettings = false;
    bool hasEditableText = false;
    bool hasColor1 = false;
    bool hasColor2 = false;
    bool hasAlignment = false;
    int32_t alignment = 0;
    bool loop = false;
};

// The page's state as the control refresh sees it.
struct DecoratePageFacts {
    GalleryMode mode = GalleryMode::ClipArt;
    bool initialised = false;
    bool busy = false;
    bool modified = false;
    int32_t photoCount = 0;
    // A photo of the show is selected in the strip.
    bool photoSelected = false;
    // The number in "_root.kvcsel" (-1 when none or not read).
    int32_t selectionIndex = -1;
    // The selected photo's used places.
    int32_t usedPlaces = 0;
    // The decoration at the selected place, when there is one.
    std::optional<SelectedDecorationFacts> decoration;
};

struct ControlLook {
    bool visible = false;
    bool enabled = false;
    bool pressed = false;

    bool operator==(const ControlLook&) const = default;
};

// Visibility, enabled and pressed states of the page's controls after a refresh.
struct DecorateControlLooks {
    ControlLook modeButtons[4];
    ControlLook categoryLabel;
    ControlLook recordNewVoice;
    ControlLook importSound;
    ControlLook objectLabel;
    ControlLook moveForward;
    ControlLook moveBehind;
    ControlLook deleteButton;
    ControlLook scale;      // slider and its label
    ControlLook rotation;   // slider and its label
    ControlLook flip;       // label and check; pressed: flipped
    ControlLook moreSettings;
    ControlLook loop;       // label and check; pressed: looping
    ControlLook play;
    ControlLook record;
    ControlLook text;       // label and edit
    ControlLook color1;
    ControlLook color2;
    ControlLook alignment[3];
    ControlLook save;
    // The side, navigation and help buttons.
    bool navigationEnabled = false;
    bool stripTakesInput = false;
    bool galleryDragAllowed = false;
};

// The control refresh's rules (before the first poll every decoration control is hidden).
DecorateControlLooks ComputeDecorateControls(const DecoratePageFacts& facts);

}  // namespace tarveny
