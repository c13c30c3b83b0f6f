/*
 * Keeps the place of one sound tag in the template movie and copies, resets and stores it along
 * with the active flag. Both constructors go through Reset, so a new slot starts active at
 * position 0.
 */
#include "show/template/music_slot.h"

#include "core/archive/archive.h"

namespace tarveny {
namespace {

constexpr int32_t kMusicSlotRecordVersion = 1;

}  // namespace

MusicSlot::MusicSlot(QuintaloeTemplate* owner) : TemplateItem(TemplateItemKind::MusicSlot, owner) {
    Reset();
}

MusicSlot::MusicSlot(const MusicSlot& other, QuintaloeTemplate* owner) : MusicSlot(owner) {
    tagPosition_ = other.tagPosition_;
    SetActive(other.IsActive());
}

void MusicSlot::Assign(const MusicSlot& other, AssignMode mode) {
    if (mode == AssignMode::Everything) {
        Reset();
        SetActive(other.IsActive());
    }
    // Copied in both modes; the definition alone leaves this slot's active flag as it was.
    tagPosition_ = other.tagPosition_;
}

void MusicSlot::Reset() {
    tagPosition_ = 0;
    SetActive(true);
}

std::unique_ptr<TemplateItem> MusicSlot::CopyFor(QuintaloeTemplate* owner) const {
    return std::make_unique<MusicSlot>(*this, owner);
}

void MusicSlot::Serialize(Archive& archive, bool, bool, int32_t version) {
    int32_t recordVersion = kMusicSlotRecordVersion;
    TransferKindAndVersion(archive, recordVersion);
    // One call serves both directions, so reading and writing can't get out of step.
    archive.Transfer(tagPosition_);
    SerializeBase(archive, version);
}

}  // namespace tarveny
