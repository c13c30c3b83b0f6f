/*
 * Holds one text of a template: its place in the movie, its defaults and the user's own words.
 * Copying and assigning share AssignDefinition, which leaves the active flag and the user text to
 * its callers. The user text goes through a lock that each reader and writer takes for itself,
 * whereas the other fields are read and set without it. An edit through SetText is cut to the text
 * length, and the show hears of it only when the stored text really changed.
 */
#include "show/template/text_item.h"

#include <algorithm>

#include "core/archive/archive.h"
#include "core/text/utf8.h"
#include "platform/drawing/cdc.h"
#include "show/template/item_drawing.h"

namespace tarveny {
namespace {

constexpr int32_t kTextItemRecordVersion = 1;

// The first `count` whole characters of the text.
std::string FirstCharacters(const std::string& text, int32_t count) {
    std::string result;
    const std::vector<std::string_view> characters = SplitUtf8Characters(text);
    // A negative count must become 0 before the cast; as an unsigned number it would be huge and
    // keep the whole text.
    const auto kept = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t index = 0; index < characters.size() && index < kept; ++index) {
        result += characters[index];
    }
    return result;
}

}  // namespace

TextItem::TextItem(QuintaloeTemplate* owner) : TemplateItem(TemplateItemKind::Text, owner) {
    Reset();
}

TextItem::TextItem(const TextItem& other, QuintaloeTemplate* owner) : TextItem(owner) {
    AssignDefinition(other);
    SetActive(other.IsActive());
    // Comes after AssignDefinition because it copies the default text, which is still empty until
    // then.
    ResetText();
}

void TextItem::Assign(const TextItem& other, AssignMode mode) {
    switch (mode) {
        case AssignMode::UserText: {
            // GetText locks the other item and releases it before this item's lock is taken.
            // Holding both at once could deadlock two threads assigning crosswise. The text is
            // stored as it is, without SetText's cut or notification.
            const std::string text = other.GetText();
            std::lock_guard guard(lock_);
            userText_ = text;
            break;
        }
        case AssignMode::Everything:
            Reset();
            AssignDefinition(other);
            SetActive(other.IsActive());
            ResetText();
            break;
        // The active flag and the user text stay as they were.
        case AssignMode::Definition:
            AssignDefinition(other);
            break;
    }
}

void TextItem::AssignDefinition(const TextItem& other) {
    SetName(other.GetName());
    textPosition_ = other.textPosition_;
    textLength_ = other.textLength_;
    variableName_ = other.variableName_;
    defaultText_ = other.defaultText_;
    prompt_ = other.prompt_;
}

void TextItem::Reset() {
    SetActive(true);
    SetName({});
    textPosition_ = 0;
    textLength_ = 0;
    defaultText_.clear();
    variableName_.clear();
    prompt_.clear();
    std::lock_guard guard(lock_);
    userText_.clear();
}

void TextItem::ResetText() {
    std::lock_guard guard(lock_);
    userText_ = defaultText_;
}

void TextItem::SetText(const std::string& text, bool notify) {
    {
        std::string cut = FirstCharacters(text, textLength_);
        std::lock_guard guard(lock_);
        if (cut == userText_) {
            return;
        }
        userText_ = std::move(cut);
    }
    if (notify) {
        NotifyChanged();
    }
}

std::string TextItem::GetText() const {
    std::lock_guard guard(lock_);
    return userText_;
}

void TextItem::Draw(CDC& dc, const PixelRect& rect) const {
    PrepareItemDrawing(dc);
    dc.DrawText(GetText(), ItemContentArea(rect));
    DrawItemPrompt(dc, rect, prompt_);
}

std::unique_ptr<TemplateItem> TextItem::CopyFor(QuintaloeTemplate* owner) const {
    return std::make_unique<TextItem>(*this, owner);
}

void TextItem::Serialize(Archive& archive, bool, bool templateOnly, int32_t version) {
    int32_t recordVersion = kTextItemRecordVersion;
    TransferKindAndVersion(archive, recordVersion);
    archive.Transfer(defaultText_);
    archive.Transfer(textPosition_);
    archive.Transfer(textLength_);
    archive.Transfer(variableName_);
    archive.Transfer(prompt_);
    // A templateOnly record has no user text, so reading needs the same flag as writing; otherwise
    // the base part would start at the wrong place.
    if (!templateOnly) {
        std::lock_guard guard(lock_);
        archive.Transfer(userText_);
    }
    SerializeBase(archive, version);
}

}  // namespace tarveny
