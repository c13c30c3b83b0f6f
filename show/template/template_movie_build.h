#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/progress_callback.h"
#include "show/swf/swf_replace_record.h"

namespace tarveny {

class DecorationItem;
class PhotoSlot;
class PictureListItem;
class QuintaloeTemplate;
class TemplateOwner;
class TextItem;

// How the show's movie is built (QuintaloeTemplate::ExportSWFToMem).
struct MovieBuildOptions {
    bool withItems = true;
    bool withPhotos = true;
    bool withMusic = false;
    float frameRate = -1.0f;  // -1 keeps the template's
    // The editing pages' preview: "auto_jump" is "10", and progress gets 0.0 and no text.
    bool previewMode = false;
    // The photo slots' rendering quality index (PhotoSlot::RenderingQuality), unless
    // useDefaultQuality asks for the photo quality.
    int32_t qualityIndex = 4;
    bool useDefaultQuality = true;
    // The first word of the progress text: "Saving" gives "Saving show...".
    std::string label = "Saving";
};

// One build of a template's movie: the replacements of the items, collected item by item
// and handed to the rewriter. Sprite bodies of decorations are renumbered from id 25000 on,
// so that two decorations never share ids, nor share them with the template as long as its
// own ids stay below 25000.
//
// Every record's place is checked against the movie first: an item whose position does not
// hold its kind of place (an item of another template, a damaged record) is left out. The
// JPEG renderings and the music that picture and sound records view are kept alive here
// until the rewrite is done.
class TemplateMovieBuild {
public:
    static constexpr int32_t kFirstInsertedId = 25000;

    explicit TemplateMovieBuild(QuintaloeTemplate& target);

    // The show movie. False, out untouched, when the progress callback cancels, the
    // template movie is empty or not "FWS", or the rewrite fails.
    bool BuildShowMovie(std::vector<uint8_t>& out, const MovieBuildOptions& options,
                        const ProgressCallback& progress);
    // The movie of one photo (index from 0) in the template's first slot, with its caption
    // and decorations; the preview puts placeholder texts where the show's texts are empty.
    bool BuildPhotoMovie(std::vector<uint8_t>& out, int32_t photo);
    bool BuildPreviewMovie(std::vector<uint8_t>& out, int32_t photo, bool captionPlaceholder);
    // The template creator's preview: every photo slot rendered when withPhotos is set,
    // with or without a photo; decorations without placement texts; no progress.
    bool BuildCreatorPreview(std::vector<uint8_t>& out, const MovieBuildOptions& options);

private:
    enum class PhotoMovieKind { Photo = 1, Preview };

    bool BuildOnePhotoMovie(std::vector<uint8_t>& out, int32_t photo, PhotoMovieKind kind,
                            bool captionPlaceholder);
    bool AddItemRecords(const MovieBuildOptions& options, const ProgressCallback& progress,
                        bool creatorPreview);
    // The picture of the photo slot at item k, rendered ahead with the slots after it.
    void AddPhotoSlot(int32_t k, const MovieBuildOptions& options, bool evenWithoutPhoto);
    // True when the build adds a picture for the slot: it has a photo (or evenWithoutPhoto)
    // and its place holds a JPEG.
    bool AddsPicture(const PhotoSlot& slot, bool evenWithoutPhoto) const;
    // Renders the photo slots from item k on that get pictures, as many at once as the
    // pixel work has threads, into renderedAhead_.
    void RenderPhotoSlotsAhead(int32_t k, const MovieBuildOptions& options, bool evenWithoutPhoto);
    std::vector<uint8_t> RenderPhotoSlot(PhotoSlot& slot, const MovieBuildOptions& options) const;
    void AddText(const TextItem& text, bool previewMode);
    void AddPictureList(const PictureListItem& list);
    void AddMusic(int32_t tagPosition);
    void AddDecoration(DecorationItem& decoration, bool withPlacement);
    // A sprite record with the decoration's body at a tag position; false when no body.
    bool AddSprite(DecorationItem& decoration, int32_t tagPosition, bool preview);
    // The five "C_" placement texts for photo number and decoration index.
    void AddPlacementTexts(const DecorationItem& decoration, int32_t photoNumber, int32_t index);
    // A text record at a text item's placeholder.
    void AddTextAt(const TextItem& text, std::string value);
    void AddTextNamed(const std::string& name, std::string value);
    // The components with content in the order given.
    void AddComponents(const std::vector<const char*>& names);
    // True when the "bCol" text is left out: the background component has content but
    // offers no first colour.
    bool LeavesOutBackgroundColour() const;
    void AddJpeg(int32_t tagPosition, std::vector<uint8_t> jpeg);
    // Sorts the records and rewrites the template movie with them into out; false, out
    // untouched, when the rewrite fails.
    bool Rewrite(std::vector<uint8_t>& out, float frameRate);

    QuintaloeTemplate& template_;
    TemplateOwner* document_;
    std::vector<SwfReplaceRecord> records_;
    std::list<std::vector<uint8_t>> keptBytes_;
    // Renderings by item index, made ahead of their turn.
    std::map<int32_t, std::vector<uint8_t>> renderedAhead_;
    int32_t nextId_ = kFirstInsertedId;
};

}  // namespace tarveny
