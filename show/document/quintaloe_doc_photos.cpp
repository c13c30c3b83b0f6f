/*
 * Adds, removes and swaps the photos of a show by moving the user's content between the template's
 * fixed items, which themselves stay in place. A photo, counted from 0 here, spans a slot, a
 * caption, numbered decorations and a transition entry. RemovePhoto builds a list of moves for
 * RemovePhotos, which shifts later content down and has ClearPhotosFrom empty the freed tail.
 * Where a method updates the photo count or marks the document modified, it does so after the
 * content has changed.
 */
#include <algorithm>
#include <utility>

#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

// Decoration numbers run from 0 to 9; the searches, moves and counts below all stop before this
// value.
constexpr int32_t kDecorationsPerPhoto = 10;

// Exchanges the user's content of two items of a kind through a third, ownerless one.
template <typename Item, typename Mode>
void SwapUserContent(Item& first, Item& second, Mode mode) {
    Item held(nullptr);
    // The first item is overwritten next, so its content has to be held before that.
    held.Assign(first, mode);
    first.Assign(second, mode);
    second.Assign(held, mode);
}

}  // namespace

// Item names count photos from 1: photo 0 has the caption item "caption1".
TextItem* QuintaloeDoc::FindCaptionItem(int32_t photo) const {
    return template_.FindTextItem("caption" + std::to_string(photo + 1));
}

// Just the photo is counted from 1 in the name, the decoration number is not: photo 0, number 3 is
// looked up as "1 3".
DecorationItem* QuintaloeDoc::DecorationOf(int32_t photo, int32_t number) const {
    return template_.FindDecorationByName(std::to_string(photo + 1) + " " +
                                          std::to_string(number));
}

bool QuintaloeDoc::AddPhoto(const std::string& file, bool setColour, ColorRef colour) {
    // The count is also the index of the next slot to fill: with 3 photos the new one goes to slot
    // 3. It rises only once the file is set, so a failed call leaves it as it was.
    PhotoSlot* slot = template_.GetPhotoSlot(show_.photoCount);
    if (slot == nullptr || !slot->SetPhotoFile(file)) {
        return false;
    }
    if (setColour) {
        slot->SetBackgroundColor(colour);
    }
    ++show_.photoCount;
    SetModified();
    return true;
}

// Moves photo oldIndexes[k] down by shifts[k]. When 1 and 3 of five photos go, the lists are {2,
// 4} and {1, 2}: 2 moves to 1, 4 moves to 2, and positions from 3 on are cleared. The old indexes
// have to ascend, because a target can be the source of another move: moving 4 to 2 first would
// overwrite photo 2 before it is read.
bool QuintaloeDoc::RemovePhotos(int32_t removed, const std::vector<int32_t>& oldIndexes,
                                const std::vector<int32_t>& shifts) {
    const std::size_t moves = std::min(oldIndexes.size(), shifts.size());
    for (std::size_t k = 0; k < moves; ++k) {
        const int32_t from = oldIndexes[k];
        const int32_t to = from - shifts[k];
        PhotoSlot* target = template_.GetPhotoSlot(to);
        const PhotoSlot* source = template_.GetPhotoSlot(from);
        // A shift of 0 makes both pointers the same slot, which needs no copy.
        if (target != nullptr && source != nullptr && target != source) {
            target->Assign(*source, PhotoSlot::AssignMode::UserPhoto);
        }
        TextItem* targetCaption = FindCaptionItem(to);
        const TextItem* sourceCaption = FindCaptionItem(from);
        if (targetCaption != nullptr && sourceCaption != nullptr && targetCaption != sourceCaption) {
            targetCaption->Assign(*sourceCaption, TextItem::AssignMode::UserText);
        }
        for (int32_t d = 0; d < kDecorationsPerPhoto; ++d) {
            DecorationItem* targetDecoration = DecorationOf(to, d);
            const DecorationItem* sourceDecoration = DecorationOf(from, d);
            if (targetDecoration == nullptr || targetDecoration == sourceDecoration) {
                continue;
            }
            // An empty or missing source clears the target; otherwise the moved photo would keep
            // the decorations of the one that stood there before.
            if (sourceDecoration != nullptr && sourceDecoration->HasContent()) {
                targetDecoration->Assign(*sourceDecoration,
                                         DecorationItem::AssignMode::UserContent);
            } else if (targetDecoration->HasContent()) {
                targetDecoration->ClearContent();
            }
        }
        if (to >= 0 && to < kPhotoPositions && from >= 0 && from < kPhotoPositions) {
            // The swap leaves the replaced transition at the old position; the clearing below
            // resets those that end up past the new count.
            std::swap(show_.transitions[static_cast<std::size_t>(to)],
                      show_.transitions[static_cast<std::size_t>(from)]);
        }
    }
    ClearPhotosFrom(std::max(show_.photoCount - removed, 0));
    show_.photoCount = std::max(show_.photoCount - removed, 0);
    SetModified();
    return true;
}

// The two loops have separate ends: items exist up to the template's slot count, while transitions
// are kept in the show for kPhotoPositions entries.
void QuintaloeDoc::ClearPhotosFrom(int32_t from) {
    const int32_t slots = template_.CountPhotoSlots();
    for (int32_t photo = from; photo < slots; ++photo) {
        template_.GetPhotoSlot(photo)->ClearPhoto();
        if (TextItem* caption = FindCaptionItem(photo)) {
            caption->SetText(std::string(), false);
        }
        for (int32_t d = 0; d < kDecorationsPerPhoto; ++d) {
            DecorationItem* decoration = DecorationOf(photo, d);
            if (decoration != nullptr && decoration->HasContent()) {
                decoration->ClearContent();
            }
        }
    }
    for (int32_t photo = std::max(from, 0); photo < kPhotoPositions; ++photo) {
        show_.transitions[static_cast<std::size_t>(photo)] = kDefaultTransition;
    }
}

// Removing photo 1 of 4 gives the lists {2, 3} and {1, 1}. For the last photo both lists are empty
// and just the clearing is left to do.
bool QuintaloeDoc::RemovePhoto(int32_t photo) {
    std::vector<int32_t> oldIndexes;
    for (int32_t later = photo + 1; later < show_.photoCount; ++later) {
        oldIndexes.push_back(later);
    }
    return RemovePhotos(1, oldIndexes, std::vector<int32_t>(oldIndexes.size(), 1));
}

bool QuintaloeDoc::SwapPhotos(int32_t first, int32_t second) {
    PhotoSlot* firstSlot = template_.GetPhotoSlot(first);
    PhotoSlot* secondSlot = template_.GetPhotoSlot(second);
    TextItem* firstCaption = FindCaptionItem(first);
    TextItem* secondCaption = FindCaptionItem(second);
    // Slots and captions are checked before the first copy, so a refused swap leaves both photos
    // unchanged.
    if (firstSlot == nullptr || secondSlot == nullptr || firstCaption == nullptr ||
        secondCaption == nullptr || first == second) {
        return false;
    }
    SwapUserContent(*firstSlot, *secondSlot, PhotoSlot::AssignMode::UserPhoto);
    SwapUserContent(*firstCaption, *secondCaption, TextItem::AssignMode::UserText);
    for (int32_t d = 0; d < kDecorationsPerPhoto; ++d) {
        DecorationItem* firstDecoration = DecorationOf(first, d);
        DecorationItem* secondDecoration = DecorationOf(second, d);
        if (firstDecoration != nullptr && secondDecoration != nullptr) {
            SwapUserContent(*firstDecoration, *secondDecoration,
                            DecorationItem::AssignMode::UserContent);
        }
    }
    if (first >= 0 && first < kPhotoPositions && second >= 0 && second < kPhotoPositions) {
        std::swap(show_.transitions[static_cast<std::size_t>(first)],
                  show_.transitions[static_cast<std::size_t>(second)]);
    }
    SetModified();
    return true;
}

// Fills the lowest-numbered free decoration item of the photo. False when none is free or the
// component does not load; a failed load is not tried again in the next free item, and *out is
// then null.
bool QuintaloeDoc::AddDecoration(int32_t photo, const std::string& file, int32_t variant,
                                 float x, float y, DecorationItem** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    for (int32_t d = 0; d < kDecorationsPerPhoto; ++d) {
        DecorationItem* decoration = DecorationOf(photo, d);
        if (decoration == nullptr || decoration->HasContent()) {
            continue;
        }
        if (!decoration->LoadComponent(file, variant)) {
            return false;
        }
        decoration->SetX(x);
        decoration->SetY(y);
        if (out != nullptr) {
            *out = decoration;
        }
        return true;
    }
    return false;
}

// Closes the gap by copying later decorations down one number. With 0 to 4 filled and 2 removed, 3
// goes to 2, 4 goes to 3, and the empty 5 clears 4.
bool QuintaloeDoc::RemoveDecoration(int32_t photo, int32_t number) {
    DecorationItem* removed = DecorationOf(photo, number);
    if (removed == nullptr) {
        return false;
    }
    removed->ClearContent();
    for (int32_t next = number + 1; next < kDecorationsPerPhoto; ++next) {
        DecorationItem* previous = DecorationOf(photo, next - 1);
        const DecorationItem* following = DecorationOf(photo, next);
        if (previous == nullptr || following == nullptr) {
            continue;
        }
        if (following->HasContent()) {
            previous->Assign(*following, DecorationItem::AssignMode::UserContent);
        } else {
            previous->ClearContent();
        }
    }
    // Shifting copies, so a filled number 9 would otherwise remain at both 8 and 9.
    if (DecorationItem* last = DecorationOf(photo, kDecorationsPerPhoto - 1)) {
        last->ClearContent();
    }
    return true;
}

int32_t QuintaloeDoc::CountPhotoDecorations(int32_t photo) const {
    int32_t count = 0;
    // Goes through all the numbers, so a gap between filled ones does not end the count.
    for (int32_t d = 0; d < kDecorationsPerPhoto; ++d) {
        const DecorationItem* decoration = DecorationOf(photo, d);
        count += decoration != nullptr && decoration->HasContent() ? 1 : 0;
    }
    return count;
}

}  // namespace tarveny
