// The show-file reader on any bytes, as a show file from another machine reaches it: the
// bytes are read into a temporary document. A damaged file must leave the document's open
// show as it was; an accepted one must save and read back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/files/file_bytes.h"
#include "core/picture/picture.h"
#include "fuzz/support/fuzz_support.h"
#include "show/document/quintaloe_doc.h"
#include "show/swf/swf_replacer.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

using fuzz::Require;

std::vector<uint8_t> SeedMovie() {
    SwfMovie movie({.version = 6, .widthPixels = 400, .heightPixels = 300});
    Picture picture;
    picture.SetPixels(std::vector<uint8_t>(16 * 12 * 3, 120), 16, 12);
    movie.Add(DefineBitsJpeg2(1, picture, 80));
    SwfEditText text;
    text.variableName = "caption1";
    text.initialText = KvTextPlaceholder("caption1", 30);
    movie.Add(DefineEditText(2, text));
    movie.ShowFrame();
    return movie.Finish();
}

// A show of one photo and a caption on a template of one slot, as Save2 writes it.
fuzz::Seeds MakeSeeds() {
    QuintaloeDoc document;
    QuintaloeTemplate& target = document.GetTemplate();
    std::vector<uint8_t> movie = SeedMovie();
    SwfReplacer replacer;
    std::vector<SwfTagRecord> pictures;
    replacer.AttachMovie(movie);
    replacer.ScanTags(pictures, {.pictures = true});
    target.SetMovieBytes(movie);
    auto slot = std::make_unique<PhotoSlot>(&target);
    slot->SetTagPosition(pictures.empty() ? 0 : pictures.front().tagPosition);
    slot->SetSlotSize(16, 12);
    Picture photo;
    photo.SetPixels(std::vector<uint8_t>(16 * 12 * 3, 40), 16, 12);
    slot->SetOriginalPhoto(photo);
    slot->SetEditedPhoto(photo);
    target.AddItem(std::move(slot));
    document.SetTitle("Seed");
    document.SetStarring("Fuzz");
    const std::string path = fuzz::WriteScratchFile("seed.qvm", {});
    document.Save2(path, nullptr, "Saving");
    return {ReadFileBytes(path).value_or(std::vector<uint8_t>())};
}

}  // namespace
}  // namespace tarveny

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tarveny;
    const std::string path = fuzz::WriteScratchFile("input.qvm", std::span(data, size));
    QuintaloeDoc document;
    document.SetTitle("Open show");
    if (!document.Load(path)) {
        Require(document.GetTitle() == "Open show", "a failed load leaves the open show");
        Require(document.IsModified(), "a failed load leaves the modified flag");
        return 0;
    }
    const std::string saved = fuzz::WriteScratchFile("saved.qvm", {});
    Require(document.Save2(saved, nullptr, "Saving"), "an accepted show saves");
    QuintaloeDoc again;
    Require(again.Load(saved), "a saved show reads back");
    Require(again.GetTitle() == document.GetTitle(), "the title comes back");
    Require(again.GetPhotoCount() == document.GetPhotoCount(), "the photo count comes back");
    return 0;
}
