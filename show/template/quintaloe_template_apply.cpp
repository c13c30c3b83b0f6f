// Applying one template to another, as a show switches templates.
//
// Keeping the user's content, the walk goes through the other template's items in order
// beside this template's own, and each of the other's items either gives its definition
// (its place in the new movie) to a matching item of this template, which keeps the
// user's photo, text or component, or is copied in. Afterwards every item of this
// template that took no definition is deleted: its position belongs to the old movie,
// and a build would write over unrelated bytes of the new one.
#include <set>
#include <utility>

#include "core/text/text_checks.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/quintaloe_template.h"
#include "show/template/template_owner.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

// The items of this template that hold a definition of the other.
using DefinedItems = std::set<const TemplateItem*>;

// The item of the kind whose name matches and which holds no definition yet: the current
// item of the walk when its name is the same, else the first whose name is the same
// ignoring case.
template <typename Item, typename NameOf>
Item* FreeMatch(const std::vector<std::unique_ptr<TemplateItem>>& items, TemplateItem* current,
                TemplateItemKind kind, const std::string& name, const DefinedItems& defined,
                NameOf nameOf) {
    const auto isFree = [&](const TemplateItem* item) {
        return item != nullptr && item->GetKind() == kind && !defined.contains(item);
    };
    if (isFree(current) && nameOf(*static_cast<Item*>(current)) == name) {
        return static_cast<Item*>(current);
    }
    for (const auto& item : items) {
        if (isFree(item.get()) && EqualsNoCase(nameOf(*static_cast<Item*>(item.get())), name)) {
            return static_cast<Item*>(item.get());
        }
    }
    return nullptr;
}

const std::string& VariableNameOf(const TextItem& text) {
    return text.GetVariableName();
}

const std::string& DecorationNameOf(const DecorationItem& decoration) {
    return decoration.GetItemName();
}

}  // namespace

void QuintaloeTemplate::ApplyTemplate(const QuintaloeTemplate& other, bool keepUserContent) {
    if (&other == this) {
        return;
    }
    if (!keepUserContent) {
        Reset();
    }
    CopyHeaderFrom(other);
    movie_ = other.movie_;
    if (!keepUserContent) {
        for (const auto& item : other.items_) {
            AddItem(item->CopyFor(this));
        }
        return;
    }
    ApplyKeepingUserContent(other);
    SortItemsByPosition();
}

void QuintaloeTemplate::CopyHeaderFrom(const QuintaloeTemplate& other) {
    name_ = other.name_;
    width_ = other.width_;
    height_ = other.height_;
    flagSetting1_ = other.flagSetting1_;
    intSetting1_ = other.intSetting1_;
    intSetting2_ = other.intSetting2_;
    flagSetting2_ = other.flagSetting2_;
    floatSetting1_ = other.floatSetting1_;
    floatSetting2_ = other.floatSetting2_;
    movieSizeKB_ = other.movieSizeKB_;
    path_ = other.path_;
    preview_.CopyFrom(other.preview_, FrameCopy::CurrentOnly);
    cardType_ = other.cardType_;
    id_ = other.id_;
    musicChannels_ = other.musicChannels_;
    musicSampleCount_ = other.musicSampleCount_;
    musicSampleRate_ = other.musicSampleRate_;
    musicAudioLength_ = other.musicAudioLength_;
}

void QuintaloeTemplate::ApplyKeepingUserContent(const QuintaloeTemplate& other) {
    const int32_t photoCount = document_ != nullptr ? document_->GetPhotoCount() : 0;
    const int32_t otherSlotCount = other.CountPhotoSlots();

    // Picture lists start again from the new template; photo slots stay for the show's
    // photos that the new template has room for.
    std::vector<std::unique_ptr<TemplateItem>> kept;
    int32_t slotIndex = 0;
    for (auto& item : items_) {
        const TemplateItemKind kind = item->GetKind();
        if (kind == TemplateItemKind::PictureList) {
            continue;
        }
        if (kind == TemplateItemKind::PhotoSlot) {
            const int32_t index = slotIndex++;
            if (index >= photoCount || index >= otherSlotCount) {
                continue;
            }
        }
        kept.push_back(std::move(item));
    }
    items_ = std::move(kept);
    ResetCursors();

    DefinedItems defined;
    const auto copyIn = [&](const TemplateItem& item) {
        defined.insert(AddItem(item.CopyFor(this)));
    };
    const bool thisSideEmpty = items_.empty();
    std::size_t walk = 0;
    int32_t photoIndex = 0;
    int32_t musicIndex = 0;
    for (const auto& theirs : other.items_) {
        TemplateItem* current =
            !thisSideEmpty && walk < items_.size() ? items_[walk].get() : nullptr;
        switch (theirs->GetKind()) {
            case TemplateItemKind::PhotoSlot: {
                PhotoSlot* slot = thisSideEmpty ? nullptr : GetPhotoSlot(photoIndex);
                if (slot != nullptr && photoIndex < photoCount) {
                    slot->Assign(static_cast<const PhotoSlot&>(*theirs),
                                 PhotoSlot::AssignMode::Definition);
                    defined.insert(slot);
                } else {
                    copyIn(*theirs);
                }
                ++photoIndex;
                break;
            }
            case TemplateItemKind::Text: {
                const auto& text = static_cast<const TextItem&>(*theirs);
                TextItem* match = FreeMatch<TextItem>(items_, current, TemplateItemKind::Text,
                                                      text.GetVariableName(), defined,
                                                      VariableNameOf);
                if (match != nullptr) {
                    match->Assign(text, TextItem::AssignMode::Definition);
                    defined.insert(match);
                } else {
                    copyIn(text);
                }
                break;
            }
            case TemplateItemKind::MusicSlot: {
                MusicSlot* music = thisSideEmpty ? nullptr : GetMusicSlot(musicIndex);
                if (music != nullptr) {
                    music->Assign(static_cast<const MusicSlot&>(*theirs),
                                  MusicSlot::AssignMode::Definition);
                    defined.insert(music);
                } else {
                    copyIn(*theirs);
                }
                ++musicIndex;
                break;
            }
            case TemplateItemKind::Decoration: {
                const auto& decoration = static_cast<const DecorationItem&>(*theirs);
                DecorationItem* match = FreeMatch<DecorationItem>(
                    items_, current, TemplateItemKind::Decoration, decoration.GetItemName(),
                    defined, DecorationNameOf);
                if (match != nullptr) {
                    match->Assign(decoration, DecorationItem::AssignMode::Definition);
                    defined.insert(match);
                } else {
                    copyIn(decoration);
                }
                break;
            }
            case TemplateItemKind::PictureList:
                copyIn(*theirs);
                break;
        }
        if (!thisSideEmpty) {
            ++walk;
        }
    }
    std::erase_if(items_, [&](const auto& item) { return !defined.contains(item.get()); });
    ResetCursors();
}

}  // namespace tarveny
