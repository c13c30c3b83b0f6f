/*
 * Keeps items of different kinds in one list that owns them and hands out plain pointers. Look-ups
 * by kind filter that list by GetKind and cast the match. The walking cursors are indexes into the
 * list, so the code that replaces, empties or sorts it also resets them. Each item points back to
 * its template, which is why adding and moving set the owner again. The stored movie is read for
 * its frame rate, pictures and sprites, and the exports pass the whole template to a
 * TemplateMovieBuild.
 */
#include "show/template/quintaloe_template.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/files/safe_file_writer.h"
#include "core/text/text_checks.h"
#include "show/swf/swf_movie_header.h"
#include "show/swf/swf_replacer.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/template_owner.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

// Marks a cursor that stands before the first item. A finished walk is marked differently, by the
// list's size.
constexpr std::size_t kNoItem = std::numeric_limits<std::size_t>::max();
constexpr int32_t kDefaultTemplateWidth = 400;
constexpr int32_t kDefaultTemplateHeight = 300;
constexpr int32_t kDefaultCardType = 3;

constexpr std::array<const char*, 7> kComponentNames = {
    "kvlayout", "kvbground", "kvbutton", "kvpframe", "kvintro", "kvcredit", "kvfont"};

// The document's background kinds that show a background component.
bool TemplateUsesBackgroundComponent(int32_t backgroundKind) {
    return backgroundKind >= 1 && backgroundKind <= 3;
}

// A component decoration that is there, has content and offers a first colour.
bool IsColoredComponent(const DecorationItem* decoration) {
    // Accepts nullptr, so the result of FindDecorationByName can be passed in directly.
    return decoration != nullptr && decoration->HasContent() && decoration->HasColor1();
}

}  // namespace

QuintaloeTemplate::QuintaloeTemplate(TemplateOwner* document) : document_(document) {
    Reset();
}

QuintaloeTemplate::~QuintaloeTemplate() = default;

// The document pointer is taken over here because the assignment below does not mention it; the
// rest is left to that assignment.
QuintaloeTemplate::QuintaloeTemplate(QuintaloeTemplate&& other) noexcept
    : document_(other.document_) {
    *this = std::move(other);
}

QuintaloeTemplate& QuintaloeTemplate::operator=(QuintaloeTemplate&& other) noexcept {
    // Without this test a self-assignment would lose its items in the clear() below.
    if (&other == this) {
        return *this;
    }
    items_ = std::move(other.items_);
    // A moved-from vector is only promised to be valid, not empty, so the other template is
    // emptied explicitly.
    other.items_.clear();
    // The items still point to the template they came from, and their change notices would go
    // there.
    AdoptItems();
    ResetCursors();
    other.ResetCursors();
    CopyHeaderFrom(other);
    movie_ = std::move(other.movie_);
    musicTitle_ = std::move(other.musicTitle_);
    musicAuthor_ = std::move(other.musicAuthor_);
    headerPhotoCount_ = other.headerPhotoCount_;
    idSeed_ = other.idSeed_;
    return *this;
}

// Needed whenever the list arrives from another template.
void QuintaloeTemplate::AdoptItems() {
    for (const auto& item : items_) {
        item->SetOwner(this);
    }
}

// Puts back only the name, movie, items, size and card type. The music texts, settings and preview
// picture keep their values.
void QuintaloeTemplate::Reset() {
    name_.clear();
    movie_.clear();
    DeleteAllItems();
    width_ = kDefaultTemplateWidth;
    height_ = kDefaultTemplateHeight;
    cardType_ = kDefaultCardType;
}

// Destroys the items, so pointers handed out earlier must not be used after this.
void QuintaloeTemplate::DeleteAllItems() {
    items_.clear();
    ResetCursors();
}

// Each kind has its own cursor, so a walk over text items can run inside one over photo slots. Two
// walks over the same kind would disturb each other.
void QuintaloeTemplate::ResetCursors() {
    itemCursor_ = kNoItem;
    decorationCursor_ = kNoItem;
    photoSlotCursor_ = kNoItem;
    textItemCursor_ = kNoItem;
    pictureListCursor_ = kNoItem;
}

// A template without a document is allowed; the change then goes nowhere.
void QuintaloeTemplate::NotifyChanged() {
    if (document_ != nullptr) {
        document_->SetModified();
    }
}

// Header ------------------------------------------------------------------------------------

void QuintaloeTemplate::SetSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
}

void QuintaloeTemplate::SetSettings(bool flag1, int32_t int1, int32_t int2, bool flag2,
                                    float float1, float float2) {
    flagSetting1_ = flag1 ? 1 : 0;
    intSetting1_ = int1;
    intSetting2_ = int2;
    flagSetting2_ = flag2 ? 1 : 0;
    floatSetting1_ = float1;
    floatSetting2_ = float2;
}

bool QuintaloeTemplate::LoadPreviewPicture(const std::string& path) {
    return preview_.LoadFile(path);
}

// The integer byte follows the fraction byte of the 8.8 field behind the stage RECT.
int32_t QuintaloeTemplate::GetMovieFrameRate() const {
    // Gives 0 when the field is not found or the movie ends before its second byte. Only whole
    // frames are returned: bytes 0x80 0x18 mean 24.5 and give 24.
    const auto offset = FindFrameRateOffset(movie_);
    if (!offset || *offset + 1 >= movie_.size()) {
        return 0;
    }
    return movie_[*offset + 1];
}

// Items -------------------------------------------------------------------------------------

TemplateItem* QuintaloeTemplate::AddItem(std::unique_ptr<TemplateItem> item) {
    // The item must not be nullptr. The returned pointer stays valid while the list grows, because
    // the vector holds pointers and not the items themselves.
    item->SetOwner(this);
    items_.push_back(std::move(item));
    return items_.back().get();
}

template <typename Item>
Item* QuintaloeTemplate::FirstOfKind(TemplateItemKind kind, Cursor& cursor) {
    // Puts the cursor before the first item, so that NextOfKind begins its search at index 0.
    cursor = kNoItem;
    return NextOfKind<Item>(kind, cursor);
}

// Item must be the class that belongs to the kind, because the cast is not checked. The cursor
// counts items of all kinds: in a list of photo, text, photo, a walk over photos stops at 0, then
// 2, then at 3, the list's size, with nullptr. Calls after that start beyond the end and give
// nullptr again.
template <typename Item>
Item* QuintaloeTemplate::NextOfKind(TemplateItemKind kind, Cursor& cursor) {
    for (std::size_t index = cursor == kNoItem ? 0 : cursor + 1; index < items_.size(); ++index) {
        if (items_[index]->GetKind() == kind) {
            cursor = index;
            return static_cast<Item*>(items_[index].get());
        }
    }
    cursor = items_.size();
    return nullptr;
}

// Counts only items of the given kind, because seen++ runs only after the kind has matched. In a
// list of photo, text, photo, photo index 1 is the third item. A negative index or one past the
// last match gives nullptr.
template <typename Item>
Item* QuintaloeTemplate::OfKindAt(TemplateItemKind kind, int32_t index) const {
    int32_t seen = 0;
    for (const auto& item : items_) {
        if (item->GetKind() == kind && seen++ == index) {
            return static_cast<Item*>(item.get());
        }
    }
    return nullptr;
}

int32_t QuintaloeTemplate::CountOfKind(TemplateItemKind kind) const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(),
                                              [kind](const auto& item) { return item->GetKind() == kind; }));
}

TemplateItem* QuintaloeTemplate::FirstItem() {
    itemCursor_ = kNoItem;
    return NextItem();
}

TemplateItem* QuintaloeTemplate::NextItem() {
    // The min keeps a finished walk at the list's size, so further calls go on giving nullptr.
    itemCursor_ = itemCursor_ == kNoItem ? 0 : std::min(itemCursor_ + 1, items_.size());
    return itemCursor_ < items_.size() ? items_[itemCursor_].get() : nullptr;
}

TemplateItem* QuintaloeTemplate::GetItem(int32_t index) const {
    if (index < 0 || index >= GetItemCount()) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)].get();
}

int32_t QuintaloeTemplate::CountActiveItems() const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(),
                                              [](const auto& item) { return item->IsActive(); }));
}

PhotoSlot* QuintaloeTemplate::FirstPhotoSlot() {
    return FirstOfKind<PhotoSlot>(TemplateItemKind::PhotoSlot, photoSlotCursor_);
}

PhotoSlot* QuintaloeTemplate::NextPhotoSlot() {
    return NextOfKind<PhotoSlot>(TemplateItemKind::PhotoSlot, photoSlotCursor_);
}

PhotoSlot* QuintaloeTemplate::GetPhotoSlot(int32_t index) const {
    return OfKindAt<PhotoSlot>(TemplateItemKind::PhotoSlot, index);
}

// The inverse of GetPhotoSlot, with inactive slots counted too. It compares addresses only, so a
// nullptr or a slot of another template gives -1.
int32_t QuintaloeTemplate::IndexOfPhotoSlot(const PhotoSlot* slot) const {
    int32_t index = 0;
    for (const auto& item : items_) {
        if (item->GetKind() != TemplateItemKind::PhotoSlot) {
            continue;
        }
        if (item.get() == slot) {
            return index;
        }
        ++index;
    }
    return -1;
}

int32_t QuintaloeTemplate::CountPhotoSlots() const {
    return CountOfKind(TemplateItemKind::PhotoSlot);
}

int32_t QuintaloeTemplate::CountActivePhotoSlots() const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
        return item->GetKind() == TemplateItemKind::PhotoSlot && item->IsActive();
    }));
}

// The loop ends when GetPhotoSlot runs out of slots. Going by index leaves the photo cursor alone,
// so this can be called in the middle of a FirstPhotoSlot walk. The first match wins.
PhotoSlot* QuintaloeTemplate::FindPhotoSlotByPhotoFile(const std::string& path) const {
    for (int32_t index = 0; PhotoSlot* slot = GetPhotoSlot(index); ++index) {
        if (EqualsNoCase(slot->GetPhotoFile(), path)) {
            return slot;
        }
    }
    return nullptr;
}

TextItem* QuintaloeTemplate::FirstTextItem() {
    return FirstOfKind<TextItem>(TemplateItemKind::Text, textItemCursor_);
}

TextItem* QuintaloeTemplate::NextTextItem() {
    return NextOfKind<TextItem>(TemplateItemKind::Text, textItemCursor_);
}

TextItem* QuintaloeTemplate::GetTextItem(int32_t index) const {
    return OfKindAt<TextItem>(TemplateItemKind::Text, index);
}

int32_t QuintaloeTemplate::CountTextItems() const {
    return CountOfKind(TemplateItemKind::Text);
}

// Compares variable names without regard to case and gives the first match; the text cursor is not
// moved.
TextItem* QuintaloeTemplate::FindTextItem(const std::string& name) const {
    for (int32_t index = 0; TextItem* text = GetTextItem(index); ++index) {
        if (EqualsNoCase(text->GetVariableName(), name)) {
            return text;
        }
    }
    return nullptr;
}

PictureListItem* QuintaloeTemplate::FirstPictureList() {
    return FirstOfKind<PictureListItem>(TemplateItemKind::PictureList, pictureListCursor_);
}

PictureListItem* QuintaloeTemplate::NextPictureList() {
    return NextOfKind<PictureListItem>(TemplateItemKind::PictureList, pictureListCursor_);
}

PictureListItem* QuintaloeTemplate::GetPictureList(int32_t index) const {
    return OfKindAt<PictureListItem>(TemplateItemKind::PictureList, index);
}

int32_t QuintaloeTemplate::CountPictureLists() const {
    return CountOfKind(TemplateItemKind::PictureList);
}

MusicSlot* QuintaloeTemplate::GetMusicSlot(int32_t index) const {
    return OfKindAt<MusicSlot>(TemplateItemKind::MusicSlot, index);
}

DecorationItem* QuintaloeTemplate::FirstDecoration() {
    return FirstOfKind<DecorationItem>(TemplateItemKind::Decoration, decorationCursor_);
}

DecorationItem* QuintaloeTemplate::NextDecoration() {
    return NextOfKind<DecorationItem>(TemplateItemKind::Decoration, decorationCursor_);
}

DecorationItem* QuintaloeTemplate::GetDecoration(int32_t index) const {
    return OfKindAt<DecorationItem>(TemplateItemKind::Decoration, index);
}

int32_t QuintaloeTemplate::CountDecorations() const {
    return CountOfKind(TemplateItemKind::Decoration);
}

// The pointers come in list order and remain owned by the template.
std::vector<DecorationItem*> QuintaloeTemplate::GetDecorations() const {
    std::vector<DecorationItem*> decorations;
    for (const auto& item : items_) {
        if (item->GetKind() == TemplateItemKind::Decoration) {
            decorations.push_back(static_cast<DecorationItem*>(item.get()));
        }
    }
    return decorations;
}

// One walk of the list: a one-photo movie looks up a few names among hundreds of items.
DecorationItem* QuintaloeTemplate::FindDecorationByName(const std::string& name) const {
    for (DecorationItem* decoration : GetDecorations()) {
        if (EqualsNoCase(decoration->GetItemName(), name)) {
            return decoration;
        }
    }
    return nullptr;
}

// Components and order ----------------------------------------------------------------------

bool QuintaloeTemplate::IsComponentItem(const DecorationItem& decoration) {
    // The comparison ignores case, as FindDecorationByName does, so both agree on what is a
    // component.
    return std::any_of(kComponentNames.begin(), kComponentNames.end(), [&](const char* name) {
        return EqualsNoCase(decoration.GetItemName(), name);
    });
}

// Unlike the frame and button tests, this one also needs a document whose background kind is 1 to
// 3; without a document the answer is false.
bool QuintaloeTemplate::HasBackgroundComponent() const {
    return document_ != nullptr &&
           TemplateUsesBackgroundComponent(document_->GetBackgroundKind()) &&
           IsColoredComponent(FindDecorationByName(kBackgroundComponent));
}

bool QuintaloeTemplate::HasPhotoFrameComponent() const {
    return IsColoredComponent(FindDecorationByName(kPhotoFrameComponent));
}

bool QuintaloeTemplate::HasButtonComponent() const {
    return IsColoredComponent(FindDecorationByName(kButtonComponent));
}

// Stable, so items at the same position keep their order. Indexes by kind can name other items
// afterwards, while pointers to items stay valid.
void QuintaloeTemplate::SortItemsByPosition() {
    std::stable_sort(items_.begin(), items_.end(), [](const auto& first, const auto& second) {
        return first->GetPosition() < second->GetPosition();
    });
    // The cursors are plain indexes and would now stand on different items.
    ResetCursors();
}

// Reading the movie for the items -----------------------------------------------------------

std::optional<std::vector<uint8_t>> QuintaloeTemplate::ReadJpegAt(int32_t tagPosition) {
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    // The scan must find exactly one tag at the position; a movie that cannot be attached, a
    // failed scan or another number of records gives nullopt.
    if (!replacer.AttachMovie(movie_) ||
        !replacer.ScanJpegAt(records, tagPosition, SwfPictureData::Bytes) || records.size() != 1) {
        return std::nullopt;
    }
    // Without std::move the bytes would be copied, since they are part of a record and not a local
    // variable of their own.
    return std::move(records.front().pictureBytes);
}

std::optional<std::vector<uint8_t>> QuintaloeTemplate::ReadSpriteBodyAt(int32_t tagPosition) {
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    // Follows the same rule as ReadJpegAt: one record or nothing.
    if (!replacer.AttachMovie(movie_) || !replacer.ScanSpriteAt(records, tagPosition) ||
        records.size() != 1) {
        return std::nullopt;
    }
    return std::move(records.front().spriteBody);
}

}  // namespace tarveny

namespace tarveny {

// Each export uses a builder of its own that lasts for this one call, so no builder state passes
// from one export to the next.
bool QuintaloeTemplate::ExportSWFToMem(std::vector<uint8_t>& out, const MovieBuildOptions& options,
                                       const ProgressCallback& progress) {
    return TemplateMovieBuild(*this).BuildShowMovie(out, options, progress);
}

bool QuintaloeTemplate::ExportPhotoSWFToMem(std::vector<uint8_t>& out, int32_t photo) {
    return TemplateMovieBuild(*this).BuildPhotoMovie(out, photo);
}

bool QuintaloeTemplate::ExportPreviewSWFToMem(std::vector<uint8_t>& out, int32_t photo,
                                              bool captionPlaceholder) {
    return TemplateMovieBuild(*this).BuildPreviewMovie(out, photo, captionPlaceholder);
}

bool QuintaloeTemplate::ExportCreatorPreviewSWF(const std::string& path,
                                                const MovieBuildOptions& options) {
    std::vector<uint8_t> movie;
    // The file is written only after a successful build, so a failed build does not touch what is
    // at the path. False can mean either step failed.
    return TemplateMovieBuild(*this).BuildCreatorPreview(movie, options) &&
           WriteFileSafely(path, movie);
}

}  // namespace tarveny
