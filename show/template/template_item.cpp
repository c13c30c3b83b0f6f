#include "show/template/template_item.h"

#include "core/archive/archive.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

// The one template record version whose items carry no base part: it lost every item's
// name, so later versions write the base part again.
constexpr int32_t kTemplateVersionWithoutItemBase = 11;
// The base part's own version from which it holds the item's name.
constexpr int32_t kItemBaseVersionWithName = 2;

}  // namespace

TemplateItem::TemplateItem(TemplateItemKind kind, QuintaloeTemplate* owner)
    : kind_(kind), owner_(owner) {}

TemplateItem::~TemplateItem() = default;

std::span<const uint8_t> TemplateItem::GetMovieBytes() const {
    if (owner_ == nullptr) {
        return {};
    }
    return owner_->GetMovieBytes();
}

void TemplateItem::NotifyChanged() {
    if (owner_ != nullptr) {
        owner_->NotifyChanged();
    }
}

void TemplateItem::SerializeBase(Archive& archive, int32_t version) {
    if (version == kTemplateVersionWithoutItemBase) {
        if (archive.IsLoading()) {
            name_.clear();
        }
        return;
    }
    if (archive.IsStoring()) {
        archive.WriteInt32(kItemBaseVersionWithName);
        archive.WriteString(name_);
        return;
    }
    name_.clear();
    if (archive.ReadInt32() >= kItemBaseVersionWithName) {
        name_ = archive.ReadString();
    } else {
        archive.ReadInt32();
    }
}

void TemplateItem::TransferFlag(Archive& archive, bool& flag) {
    int32_t value = flag ? 1 : 0;
    archive.Transfer(value);
    flag = value != 0;
}

void TemplateItem::TransferKindAndVersion(Archive& archive, int32_t& version) const {
    if (archive.IsStoring()) {
        archive.WriteInt32(static_cast<int32_t>(kind_));
    }
    archive.Transfer(version);
}

}  // namespace tarveny
