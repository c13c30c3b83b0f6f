#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace tarveny {

class Archive;
class QuintaloeTemplate;

// The kind numbers of template items, as template records store them.
enum class TemplateItemKind : int32_t {
    PhotoSlot = 0,
    Text = 1,
    PictureList = 2,
    MusicSlot = 3,
    Decoration = 4,
};

// The template record version the items write themselves for.
inline constexpr int32_t kNewestTemplateVersion = 12;

// A place of a template movie that a show can change: a picture, a text field, a variable,
// the music or a sprite. Every item belongs to the list of one template, its owner, and
// reaches the template's movie and document through it, so that a template moves to
// another document with its items. An item without an owner (being built) sees an empty
// movie and reports changes to nobody.
class TemplateItem {
public:
    virtual ~TemplateItem();
    TemplateItem(const TemplateItem&) = delete;
    TemplateItem& operator=(const TemplateItem&) = delete;

    TemplateItemKind GetKind() const { return kind_; }
    // Only active items are saved with a template.
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    QuintaloeTemplate* GetOwner() const { return owner_; }
    void SetOwner(QuintaloeTemplate* owner) { owner_ = owner; }
    // The owner template's movie, uncompressed; empty without an owner. Valid until the
    // template's movie changes.
    std::span<const uint8_t> GetMovieBytes() const;

    // The byte position in the template movie of the place the item stands for (a
    // placeholder or a tag): the key by which the template sorts its items.
    virtual int32_t GetPosition() const = 0;
    // A new item of the same kind made by the kind's copy constructor, for the owner.
    virtual std::unique_ptr<TemplateItem> CopyFor(QuintaloeTemplate* owner) const = 0;
    // Writes the item's record, its kind first, for the template record version given, or
    // reads it from after the kind (which the template reads to make the item). templateOnly
    // leaves out the user's content (template files); inside show files it is false.
    // Throws ArchiveError on a short or inconsistent record.
    virtual void Serialize(Archive& archive, bool withUserContent, bool templateOnly,
                           int32_t version) = 0;

    // Tells the owner template, and through it the show, that the show changed.
    void NotifyChanged();

protected:
    TemplateItem(TemplateItemKind kind, QuintaloeTemplate* owner);

    // The base part, which every kind's record ends with: an int32 (2) and the name. A
    // stored int32 below 2 is followed by one more unused int32 instead of the name.
    // Templates of version 11 carry no base part; their items' names stay empty.
    void SerializeBase(Archive& archive, int32_t version);
    // Records keep flags as int32: 0 is false, anything else true.
    static void TransferFlag(Archive& archive, bool& flag);
    // Writes the kind and the kind's record version; reading takes only the version, the
    // kind having been read by the template.
    void TransferKindAndVersion(Archive& archive, int32_t& version) const;

private:
    TemplateItemKind kind_;
    QuintaloeTemplate* owner_;
    std::string name_;
    bool active_ = true;
};

}  // namespace tarveny
