#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

// What the selection rules of the photo browser know of a photo.
struct PhotoPick {
    bool selected = false;
    // The photo cannot be read: clicks and bands never select it.
    bool failed = false;
};

// The photo browser's selection rules: the user picks at most `maximum` photos (the free
// photo slots of the show); the anchor is the photo a Shift click extends from (-1 right
// after photos were added). Keys are the MK_ flags of the click.
class PhotoSelection {
public:
    explicit PhotoSelection(int32_t maximum) : maximum_(maximum) {}

    // A click on the photo at `index`:
    // - Shift: with no anchor, the photo becomes it and nothing is selected; otherwise the
    //   readable photos from the anchor to it (either order) are selected while fewer than
    //   the maximum are.
    // - Ctrl: a selected photo is deselected, another selected while fewer than the
    //   maximum are and it is readable; the anchor moves to it.
    // - none: a readable photo becomes the only one selected and the anchor.
    void Click(std::vector<PhotoPick>& photos, int32_t index, uint32_t keys);
    // A selection band over the photos at `inside` (in list order), applied to the
    // selection saved when the band began: with Ctrl a selected photo is deselected;
    // otherwise readable photos are selected while fewer than the maximum are.
    void Band(std::vector<PhotoPick>& photos, std::span<const int32_t> inside, uint32_t keys) const;

    int32_t GetAnchor() const { return anchor_; }
    void SetAnchor(int32_t anchor) { anchor_ = anchor; }
    int32_t GetMaximum() const { return maximum_; }

private:
    bool SelectIfRoom(std::vector<PhotoPick>& photos, int32_t index) const;

    int32_t maximum_;
    int32_t anchor_ = 0;
};

// What the user is told of photos that could not be read and so stay unpicked, once for
// all of them: "3 photos could not be read: a.jpg, b.jpg, c.jpg" (ten names at most, then
// how many more). Empty for none.
std::string UnreadablePhotosMessage(const std::vector<std::string>& names);

}  // namespace tarveny
