#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/picture/picture.h"
#include "show/template/template_item.h"
#include "show/template/template_movie_build.h"

namespace tarveny {

class Archive;
class DecorationItem;
class MusicSlot;
class PhotoSlot;
class PictureListItem;
class TemplateOwner;
class TextItem;

// A template: the SWF movie every show made from it rewrites (kept uncompressed in
// memory), a header of settings that describe it, a preview picture, and the list of its
// items in movie-position order. It is stored alone as a template file and, with the
// user's content in its items, inside every show file.
//
// The template owns its items, preview and movie; items reach the movie and the document
// through their template, and a moved template takes its items with it. Item pointers
// handed out stay valid until the items are reset, deleted or replaced. Everything runs
// on the user-interface thread; only photo slots and text items lock parts of themselves.
class QuintaloeTemplate {
public:
    // The component decorations of a custom show.
    static constexpr const char* kBackgroundComponent = "kvbground";
    static constexpr const char* kPhotoFrameComponent = "kvpframe";
    static constexpr const char* kButtonComponent = "kvbutton";

    explicit QuintaloeTemplate(TemplateOwner* document = nullptr);
    ~QuintaloeTemplate();
    QuintaloeTemplate(const QuintaloeTemplate&) = delete;
    QuintaloeTemplate& operator=(const QuintaloeTemplate&) = delete;
    // The items follow to their new template; the document stays with each object.
    QuintaloeTemplate(QuintaloeTemplate&& other) noexcept;
    QuintaloeTemplate& operator=(QuintaloeTemplate&& other) noexcept;

    // Empty name and movie, no items, 400 x 300, card type 3; the other fields stay.
    void Reset();
    void DeleteAllItems();
    // Tells the document, when there is one, that the show changed.
    void NotifyChanged();
    TemplateOwner* GetDocument() const { return document_; }
    void SetDocument(TemplateOwner* document) { document_ = document; }

    // Record and files -------------------------------------------------------------------

    // Writes the template record (version 12), or reads one of version 1 to 12, by the
    // archive's direction. templateOnly is true for template files (the id is renewed
    // and the items leave out the user's content) and false inside show files. Reading
    // resets the template first and returns false, having read nothing more, for a wrong
    // magic or an unknown version; a short or inconsistent record throws ArchiveError.
    bool Serialize(Archive& archive, bool withUserContent, bool templateOnly);
    // Reads a template file (".afc", scrambled). False, the template reset, when the file
    // cannot be read or unscrambled, or its record is damaged.
    bool LoadFromFile(const std::string& path);
    // Writes the plain record (the ".aft" form) through a temporary file, so a failure
    // keeps an old file. False when it cannot be written.
    bool SaveToFile(const std::string& path);
    // Reads fields 1 to 21 of a plain record (magic to preview) without resetting the
    // template: the music values only from version 10 on (else they stay), the id ("0"
    // before version 9) and the header photo count (1 before version 8). False for a wrong
    // magic or a damaged record.
    bool ReadHeader(std::span<const uint8_t> record);
    // ReadHeader of a file holding the record, plain (".aft") or scrambled (".afc").
    bool ReadHeaderFromFile(const std::string& path);
    // The id of the next template file written is drawn from a generator seeded with this
    // instead of the clock (tests, and content that must come out the same every time).
    void SetIdSeed(uint32_t seed) { idSeed_ = seed; }

    // Header -------------------------------------------------------------------------------

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int32_t GetCardType() const { return cardType_; }
    void SetCardType(int32_t cardType) { cardType_ = cardType; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    void SetSize(int32_t width, int32_t height);
    bool GetFlagSetting1() const { return flagSetting1_ != 0; }
    bool GetFlagSetting2() const { return flagSetting2_ != 0; }
    int32_t GetIntSetting1() const { return intSetting1_; }
    int32_t GetIntSetting2() const { return intSetting2_; }
    float GetFloatSetting1() const { return floatSetting1_; }
    float GetFloatSetting2() const { return floatSetting2_; }
    // The six settings are stored and copied, not interpreted.
    void SetSettings(bool flag1, int32_t int1, int32_t int2, bool flag2, float float1,
                     float float2);
    int32_t GetFileSizeKB() const { return movieSizeKB_; }
    void SetFileSizeKB(int32_t kilobytes) { movieSizeKB_ = kilobytes; }
    // "category/name.afc" below the templates folder ("\" in files).
    const std::string& GetPath() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    const Picture& GetPreviewPicture() const { return preview_; }
    Picture& GetPreviewPicture() { return preview_; }
    // Loads a picture file into the preview at its natural size; false when it does not
    // load.
    bool LoadPreviewPicture(const std::string& path);
    std::span<const uint8_t> GetMovieBytes() const { return movie_; }
    // Takes a plain movie.
    void SetMovieBytes(std::vector<uint8_t> movie) { movie_ = std::move(movie); }
    const std::string& GetTemplateId() const { return id_; }
    const std::string& GetTemplateIdForList() const { return id_; }
    int32_t GetHeaderPhotoCount() const { return headerPhotoCount_; }
    // The integer part of the movie's frame rate; 0 for a movie too short to hold it.
    int32_t GetMovieFrameRate() const;
    int32_t GetMusicChannels() const { return musicChannels_; }
    int32_t GetMusicSampleCount() const { return musicSampleCount_; }
    int32_t GetMusicSampleRate() const { return musicSampleRate_; }
    int32_t GetMusicAudioLength() const { return musicAudioLength_; }
    const std::string& GetTemplateMusicTitle() const { return musicTitle_; }
    const std::string& GetTemplateMusicAuthor() const { return musicAuthor_; }

    // Items (indexes count from 0 among the items of the kind, in list order) --------------

    // Appends an item; the template becomes its owner.
    TemplateItem* AddItem(std::unique_ptr<TemplateItem> item);
    // The first item and the next ones of all items; nullptr after the last.
    TemplateItem* FirstItem();
    TemplateItem* NextItem();
    TemplateItem* GetItem(int32_t index) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }
    int32_t CountActiveItems() const;

    PhotoSlot* FirstPhotoSlot();
    PhotoSlot* NextPhotoSlot();
    PhotoSlot* GetPhotoSlot(int32_t index) const;
    // -1 when the slot is not one of this template's.
    int32_t IndexOfPhotoSlot(const PhotoSlot* slot) const;
    int32_t CountPhotoSlots() const;
    int32_t CountActivePhotoSlots() const;
    // The first slot whose photo file equals the path, ignoring case.
    PhotoSlot* FindPhotoSlotByPhotoFile(const std::string& path) const;

    TextItem* FirstTextItem();
    TextItem* NextTextItem();
    TextItem* GetTextItem(int32_t index) const;
    int32_t CountTextItems() const;
    // The first text item whose variable name equals the name, ignoring case.
    TextItem* FindTextItem(const std::string& name) const;

    PictureListItem* FirstPictureList();
    PictureListItem* NextPictureList();
    PictureListItem* GetPictureList(int32_t index) const;
    int32_t CountPictureLists() const;

    MusicSlot* GetMusicSlot(int32_t index) const;

    DecorationItem* FirstDecoration();
    DecorationItem* NextDecoration();
    DecorationItem* GetDecoration(int32_t index) const;
    int32_t CountDecorations() const;
    // Every decoration, in list order.
    std::vector<DecorationItem*> GetDecorations() const;
    // The first decoration whose decoration name equals the name, ignoring case.
    DecorationItem* FindDecorationByName(const std::string& name) const;

    // Components and order ----------------------------------------------------------------

    // True for the component decorations of a custom show ("kvlayout", "kvbground",
    // "kvbutton", "kvpframe", "kvintro", "kvcredit", "kvfont", ignoring case).
    static bool IsComponentItem(const DecorationItem& decoration);
    // With the document's background kind 1, 2 or 3: "kvbground" exists, has content and
    // offers a first colour.
    bool HasBackgroundComponent() const;
    // The same test on "kvpframe" and on "kvbutton", whatever the background kind.
    bool HasPhotoFrameComponent() const;
    bool HasButtonComponent() const;
    // Orders the items by their movie positions; items at the same position keep their
    // order.
    void SortItemsByPosition();

    // Makes this template a copy of the other. Keeping the user's content, it switches a
    // show to the other template: photo slots up to the show's photo count take the other's
    // slots and keep their photos, texts and decorations take the other's of the same name
    // and keep the user's texts and components, music slots take the other's by index,
    // picture lists start again; every item of the other without a match is copied in, and
    // every item of this template that takes no definition from the other is deleted, so
    // that each item points at a place of the new movie. Without keeping it, the items are
    // copies of the other's.
    void ApplyTemplate(const QuintaloeTemplate& other, bool keepUserContent);

    // Movie building (through TemplateMovieBuild) -------------------------------------------

    // The show's movie: the template movie rewritten with the items' replacements. False,
    // out untouched, when the progress callback cancels, the template movie is empty or
    // compressed, or the rewrite fails. The template and its movie do not change.
    bool ExportSWFToMem(std::vector<uint8_t>& out, const MovieBuildOptions& options,
                        const ProgressCallback& progress = nullptr);
    // One photo (index from 0) in the first slot, for printing and wallpapers; the preview
    // of the editing pages with placeholder texts. Both store the show's colour and
    // transition texts in the "cCol", "bCol", "Colors" and "Transition" text items.
    bool ExportPhotoSWFToMem(std::vector<uint8_t>& out, int32_t photo);
    bool ExportPreviewSWFToMem(std::vector<uint8_t>& out, int32_t photo, bool captionPlaceholder);
    // The template creator's preview written to a file; false when it cannot be built or
    // written.
    bool ExportCreatorPreviewSWF(const std::string& path, const MovieBuildOptions& options);

    // Template creation (quintaloe_template_creation.cpp) -----------------------------------

    // Builds the whole template from a designer's movie file (its music from "<movie>.ap3"
    // beside it, when there is one). Empty on success, else the reason.
    std::string CreateFromMovie(const std::string& moviePath);
    // Takes a new movie and brings the items in line with it, kind by kind in movie order.
    // Empty on success, else the reason; the items stay as they were then.
    std::string ReplaceMovie(const std::string& moviePath);
    // The template creator's sample: the program folder's "Sample/Sample.swf", with
    // "Sample/Sample.jpg" as preview, becomes the template "Sample" of the category
    // "Default\Birthday" whose items are one photo slot per picture ("Face 1", …), saved
    // plain as "Sample/Sample.aft". False, the template reset, when the movie cannot be
    // read or scanned; false when the file cannot be written.
    bool CreateSampleTemplate();

    // For the items: the JPEG data of the DefineBitsJPEG2 at a tag position of the movie,
    // and the body of the DefineSprite there; nothing when the tag is not one.
    std::optional<std::vector<uint8_t>> ReadJpegAt(int32_t tagPosition);
    std::optional<std::vector<uint8_t>> ReadSpriteBodyAt(int32_t tagPosition);

private:
    friend class TemplateMovieBuild;

    // The cursor of a first/next walk: the index of the last item it returned.
    using Cursor = std::size_t;

    template <typename Item>
    Item* FirstOfKind(TemplateItemKind kind, Cursor& cursor);
    template <typename Item>
    Item* NextOfKind(TemplateItemKind kind, Cursor& cursor);
    template <typename Item>
    Item* OfKindAt(TemplateItemKind kind, int32_t index) const;
    int32_t CountOfKind(TemplateItemKind kind) const;
    void ResetCursors();
    void AdoptItems();
    // Template creation: the music values measured from an MP3 sound, and the items of each
    // kind past the first keep[kind] removed.
    void MeasureMusic(std::span<const uint8_t> mp3);
    void RemoveItemsOfKindFrom(const std::array<int32_t, 5>& keep);

    // Name, size, settings, path, preview, card type, id and music values; not the movie.
    void CopyHeaderFrom(const QuintaloeTemplate& other);
    void ApplyKeepingUserContent(const QuintaloeTemplate& other);
    void WriteRecord(Archive& archive, bool withUserContent, bool templateOnly);
    bool ReadRecord(Archive& archive, bool withUserContent, bool templateOnly);
    int32_t ReadHeaderFields(Archive& archive, int32_t version);
    void ReadMovie(Archive& archive, int32_t version);
    void ReadItems(Archive& archive, bool withUserContent, bool templateOnly, int32_t version);
    std::string NewTemplateId() const;

    std::vector<std::unique_ptr<TemplateItem>> items_;
    Cursor itemCursor_ = 0;
    Cursor decorationCursor_ = 0;
    Cursor photoSlotCursor_ = 0;
    Cursor textItemCursor_ = 0;
    Cursor pictureListCursor_ = 0;

    int32_t width_ = 400;
    int32_t height_ = 300;
    int32_t cardType_ = 3;
    std::string id_;
    std::string musicTitle_;
    std::string musicAuthor_;
    std::string name_;
    int32_t flagSetting1_ = 0;
    int32_t intSetting1_ = 0;
    int32_t intSetting2_ = 0;
    int32_t flagSetting2_ = 0;
    float floatSetting1_ = 0;
    float floatSetting2_ = 0;
    int32_t movieSizeKB_ = 0;
    std::string path_;
    Picture preview_;
    std::vector<uint8_t> movie_;
    TemplateOwner* document_;
    int32_t musicChannels_ = 0;
    int32_t musicSampleCount_ = 0;
    int32_t musicSampleRate_ = 0;
    int32_t musicAudioLength_ = 0;
    int32_t headerPhotoCount_ = 0;
    std::optional<uint32_t> idSeed_;
};

}  // namespace tarveny
