/*
 * Derives the look of the page's controls from a snapshot of its state, without touching a widget.
 * ComputeDecorateControls starts with everything hidden and disabled, then lets three helpers fill
 * in the gallery mode, the selection and the kind of decoration. The selection step has to precede
 * the kind step, which only adds visibility to looks the former has enabled.
 */
#include "editing/decorate/decorate_controls.h"

#include "editing/decorate/movie_exchange.h"

namespace tarveny {
namespace {

constexpr int32_t kControlsClipArt = 0;
constexpr int32_t kControlsBubble = 1;
constexpr int32_t kControlsSound = 2;
constexpr int32_t kControlsVoice = 3;

void SetModeButtons(DecorateControlLooks& looks, const DecoratePageFacts& facts) {
    for (int32_t mode = 0; mode < 4; ++mode) {
        // The button index is compared with the numeric value of GalleryMode, so the order of the
        // buttons has to follow that enumeration.
        looks.modeButtons[mode] = {true, !facts.busy, static_cast<int32_t>(facts.mode) == mode};
    }
    const bool voiceMode = facts.mode == GalleryMode::Voice;
    looks.categoryLabel = {!voiceMode, !facts.busy, false};
    const bool canAdd = !facts.busy && facts.photoCount > 0;
    looks.recordNewVoice = {voiceMode, canAdd, false};
    looks.importSound = {voiceMode, canAdd, false};
}

void SetSelectionControls(DecorateControlLooks& looks, const DecoratePageFacts& facts) {
    const bool exists = facts.decoration.has_value();
    // An index of -1, for no selection, fails here and leaves the editing controls disabled.
    const bool placeValid = facts.selectionIndex >= 0 && facts.selectionIndex < kDecorationPlaces;
    const bool editable = !facts.busy && facts.photoSelected && placeValid;
    looks.deleteButton = {exists, editable, false};
    looks.moveBehind = {exists, !facts.busy && facts.photoSelected && facts.selectionIndex >= 1, false};
    // The last used place has nothing in front of it: with 3 used places index 1 can move forward,
    // but index 2 cannot, as 2 < 2 is false.
    looks.moveForward = {exists, editable && facts.selectionIndex < facts.usedPlaces - 1, false};
    looks.objectLabel = {exists && facts.initialised && !facts.busy && facts.usedPlaces > 0, true, false};
    // Hidden for now; SetKindControls shows these three where the kind allows and keeps the
    // enabled state set here.
    looks.scale = {false, editable, false};
    looks.rotation = {false, editable, false};
    looks.flip = {false, editable, false};
}

void SetKindControls(DecorateControlLooks& looks, const DecoratePageFacts& facts) {
    // Without a decoration the controls for a particular kind keep their hidden default.
    if (!facts.decoration) {
        return;
    }
    const SelectedDecorationFacts& d = *facts.decoration;
    const bool clipArt = d.subKind == kControlsClipArt;
    const bool bubble = d.subKind == kControlsBubble;
    const bool sound = d.subKind == kControlsSound || d.subKind == kControlsVoice;
    const bool enabled = !facts.busy;
    looks.scale.visible = clipArt || bubble;
    looks.rotation.visible = clipArt || bubble;
    looks.flip.visible = clipArt || (bubble && d.canFlip);
    looks.flip.pressed = d.flipped;
    looks.moreSettings = {!clipArt && d.hasMoreSettings, enabled, false};
    looks.loop = {sound, enabled, d.loop};
    looks.play = {sound, enabled, false};
    looks.record = {d.subKind == kControlsVoice, enabled, false};
    looks.text = {bubble && d.hasEditableText, enabled, false};
    looks.color1 = {bubble && d.hasColor1, enabled, false};
    looks.color2 = {bubble && d.hasColor2, enabled, false};
    for (int32_t k = 0; k < 3; ++k) {
        // At most one of the three is pressed; an alignment outside 0 to 2 presses none.
        looks.alignment[k] = {bubble && d.hasAlignment, enabled, d.alignment == k};
    }
}

}  // namespace

DecorateControlLooks ComputeDecorateControls(const DecoratePageFacts& facts) {
    DecorateControlLooks looks;
    if (!facts.initialised) {
        // Navigation, strip input and gallery dragging stay off as well until the page is
        // initialised.
        return looks;
    }
    SetModeButtons(looks, facts);
    SetSelectionControls(looks, facts);
    SetKindControls(looks, facts);
    const bool saveOffered = !facts.busy && facts.modified;
    looks.save = {saveOffered, saveOffered, false};
    looks.navigationEnabled = !facts.busy;
    looks.stripTakesInput = !facts.busy;
    looks.galleryDragAllowed = facts.photoCount > 0 && !facts.busy;
    return looks;
}

}  // namespace tarveny
