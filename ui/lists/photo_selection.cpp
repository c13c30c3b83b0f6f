/*
 * Applies clicks and bands to photo flags that the caller passes in and reads back, and words the
 * message about unreadable photos. Shift, Ctrl and band picks go through SelectIfRoom, which holds
 * the total to maximum_; a plain click replaces the whole selection directly. Only anchor_ is kept
 * between clicks.
 */
#include "ui/lists/photo_selection.h"

#include <algorithm>

#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr size_t kUnreadableNamesShown = 10;

int32_t SelectedCount(const std::vector<PhotoPick>& photos) {
    return static_cast<int32_t>(
        std::count_if(photos.begin(), photos.end(), [](const PhotoPick& photo) { return photo.selected; }));
}

}  // namespace

// The index must be valid. Picks are counted afresh on each call, so a range stops adding once the
// limit is reached.
bool PhotoSelection::SelectIfRoom(std::vector<PhotoPick>& photos, int32_t index) const {
    PhotoPick& photo = photos[static_cast<size_t>(index)];
    if (photo.selected || photo.failed || SelectedCount(photos) >= maximum_) {
        return false;
    }
    photo.selected = true;
    return true;
}

void PhotoSelection::Click(std::vector<PhotoPick>& photos, int32_t index, uint32_t keys) {
    if (index < 0 || index >= static_cast<int32_t>(photos.size())) {
        return;
    }
    PhotoPick& photo = photos[static_cast<size_t>(index)];
    if ((keys & MK_SHIFT) != 0) {
        if (anchor_ < 0 || anchor_ >= static_cast<int32_t>(photos.size())) {
            // Without a usable anchor, a Shift click only sets one and picks nothing.
            anchor_ = index;
            return;
        }
        // Walking from the anchor favors the photos nearest it: anchor 6, click on 2 and room for
        // three picks 6, 5 and 4.
        const int32_t step = index >= anchor_ ? 1 : -1;
        for (int32_t i = anchor_;; i += step) {
            SelectIfRoom(photos, i);
            if (i == index) {
                break;
            }
        }
    } else if ((keys & MK_CONTROL) != 0) {
        if (photo.selected) {
            photo.selected = false;
        } else {
            SelectIfRoom(photos, index);
        }
        // The anchor moves even when the pick was refused.
        anchor_ = index;
    } else if (!photo.failed) {
        for (PhotoPick& other : photos) {
            other.selected = false;
        }
        photo.selected = true;
        anchor_ = index;
    }
}

void PhotoSelection::Band(std::vector<PhotoPick>& photos, std::span<const int32_t> inside, uint32_t keys) const {
    for (int32_t index : inside) {
        if (index < 0 || index >= static_cast<int32_t>(photos.size())) {
            continue;
        }
        PhotoPick& photo = photos[static_cast<size_t>(index)];
        // Ctrl alone unpicks; with Shift held too, the band adds.
        if ((keys & MK_SHIFT) == 0 && (keys & MK_CONTROL) != 0) {
            photo.selected = false;
        } else {
            SelectIfRoom(photos, index);
        }
    }
}

std::string UnreadablePhotosMessage(const std::vector<std::string>& names) {
    if (names.empty()) {
        return {};
    }
    std::string message = std::to_string(names.size()) +
                          (names.size() == 1 ? " photo could" : " photos could") +
                          " not be read: ";
    for (size_t i = 0; i < names.size() && i < kUnreadableNamesShown; ++i) {
        message += (i == 0 ? "" : ", ") + names[i];
    }
    // Twelve names give the first ten, then ", and 2 more".
    if (names.size() > kUnreadableNamesShown) {
        message += ", and " + std::to_string(names.size() - kUnreadableNamesShown) + " more";
    }
    return message;
}

}  // namespace tarveny
