/*
 * Holds captioned pictures and the indexes of the default, selected and edited choice. Look-ups by
 * index go through GetChoice, which answers nullptr outside the list, so the index setters can
 * store a number unchecked. Both constructors start from Reset. A changed selection goes out
 * through NotifyChanged, and DrawChoice shows it. Serialize reads and writes with the same run of
 * Transfer calls, so their order is the record format.
 */
#include "show/template/picture_list_item.h"

#include "core/archive/archive.h"
#include "platform/drawing/cdc.h"
#include "show/template/item_drawing.h"

namespace tarveny {
namespace {

constexpr int32_t kPictureListRecordVersion = 1;

}  // namespace

PictureListItem::PictureListItem(QuintaloeTemplate* owner)
    : TemplateItem(TemplateItemKind::PictureList, owner) {
    Reset();
}

// Delegating first gives the new item its owner and the Reset state; the edit index therefore
// starts at 0 and is not taken from the other list.
PictureListItem::PictureListItem(const PictureListItem& other, QuintaloeTemplate* owner)
    : PictureListItem(owner) {
    SetName(other.GetName());
    SetActive(other.IsActive());
    textPosition_ = other.textPosition_;
    textLength_ = other.textLength_;
    defaultChoice_ = other.defaultChoice_;
    variableName_ = other.variableName_;
    prompt_ = other.prompt_;
    // Each choice is copied into an object of its own, since the two lists own their choices
    // separately.
    for (const auto& choice : other.choices_) {
        choices_.push_back(std::make_unique<CaptionedPicture>(*choice));
    }
    selectedChoice_ = defaultChoice_;
}

void PictureListItem::Reset() {
    SetActive(true);
    SetName({});
    textPosition_ = 0;
    textLength_ = 0;
    defaultChoice_ = 0;
    selectedChoice_ = 0;
    variableName_.clear();
    prompt_.clear();
    DeleteAllChoices();
    editIndex_ = 0;
}

void PictureListItem::SetSelectedIndex(int32_t index) {
    // Selecting the same choice again does not mark the show as changed.
    if (index != selectedChoice_) {
        selectedChoice_ = index;
        NotifyChanged();
    }
}

void PictureListItem::AddChoice(std::unique_ptr<CaptionedPicture> choice) {
    choices_.push_back(std::move(choice));
}

void PictureListItem::RemoveChoice(int32_t index) {
    if (GetChoice(index) != nullptr) {
        choices_.erase(choices_.begin() + index);
    }
}

void PictureListItem::DeleteAllChoices() {
    choices_.clear();
    choiceCursor_ = 0;
}

CaptionedPicture* PictureListItem::FirstChoice() {
    choiceCursor_ = 0;
    return GetChoice(0);
}

CaptionedPicture* PictureListItem::NextChoice() {
    // Steps before it reads, so a walk has to start with FirstChoice or choice 0 is skipped. The
    // cursor stops at the list's size, and further calls keep giving nullptr.
    if (choiceCursor_ < choices_.size()) {
        ++choiceCursor_;
    }
    return choiceCursor_ < choices_.size() ? choices_[choiceCursor_].get() : nullptr;
}

// The pointer stays owned by the list and ends with the choice.
CaptionedPicture* PictureListItem::GetChoice(int32_t index) const {
    if (index < 0 || index >= GetChoiceCount()) {
        return nullptr;
    }
    return choices_[static_cast<std::size_t>(index)].get();
}

const Picture* PictureListItem::GetChoicePicture(int32_t index) const {
    const CaptionedPicture* choice = GetChoice(index);
    return choice != nullptr ? &choice->GetPicture() : nullptr;
}

std::string PictureListItem::GetChoiceName(int32_t index) const {
    const CaptionedPicture* choice = GetChoice(index);
    return choice != nullptr ? choice->GetName() : std::string();
}

void PictureListItem::RenameChoice(int32_t index, std::string name) {
    if (CaptionedPicture* choice = GetChoice(index)) {
        choice->SetName(std::move(name));
    }
}

bool PictureListItem::LoadChoicePicture(int32_t index, const std::string& path) {
    CaptionedPicture* choice = GetChoice(index);
    return choice != nullptr && choice->LoadPictureFile(path);
}

void PictureListItem::DrawChoice(CDC& dc, const PixelRect& rect, ColorRef background) const {
    const CaptionedPicture* choice = GetChoice(selectedChoice_);
    if (choice == nullptr) {
        return;
    }
    PrepareItemDrawing(dc);
    choice->GetPicture().Draw(dc, ItemContentArea(rect), background, DrawFit::ShrinkToFit);
    DrawItemPrompt(dc, rect, prompt_);
}

std::unique_ptr<TemplateItem> PictureListItem::CopyFor(QuintaloeTemplate* owner) const {
    return std::make_unique<PictureListItem>(*this, owner);
}

void PictureListItem::Serialize(Archive& archive, bool, bool templateOnly, int32_t version) {
    int32_t recordVersion = kPictureListRecordVersion;
    TransferKindAndVersion(archive, recordVersion);
    archive.Transfer(textPosition_);
    archive.Transfer(textLength_);
    archive.Transfer(defaultChoice_);
    archive.Transfer(selectedChoice_);
    archive.Transfer(variableName_);
    archive.Transfer(prompt_);
    // Reading needs the same templateOnly value as writing did; otherwise this field is missed or
    // read too much, and everything after it shifts by one field.
    if (!templateOnly) {
        archive.Transfer(selectedChoice_);
    }
    // Storing writes the list's own count; loading overwrites this variable with the record's.
    int32_t count = GetChoiceCount();
    archive.Transfer(count);
    if (archive.IsStoring()) {
        for (const auto& choice : choices_) {
            choice->Serialize(archive);
        }
    } else {
        // Tested before the old choices are deleted, so a negative count leaves them in place.
        if (count < 0) {
            throw ArchiveError("picture list: negative choice count at offset " +
                               std::to_string(archive.Offset()));
        }
        DeleteAllChoices();
        // Each choice takes bytes of its own, so a count larger than the record ends in an
        // ArchiveError before memory runs out.
        for (int32_t index = 0; index < count; ++index) {
            auto choice = std::make_unique<CaptionedPicture>();
            choice->Serialize(archive);
            choices_.push_back(std::move(choice));
        }
    }
    // The base part gets the caller's version, not this record's own version number.
    SerializeBase(archive, version);
}

}  // namespace tarveny
