#include "authoring/packing/template_maker_steps.h"

#include "core/archive/archive.h"
#include "core/coders/file_scrambler.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/text/file_names.h"
#include "platform/ascii_case.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

constexpr int32_t kAlbumCard = 3;
constexpr int32_t kCustomCard = 4;

}  // namespace

void ApplyAutomaticMakerSettings(QuintaloeTemplate& made, const std::string& moviePath) {
    made.LoadPreviewPicture(RemoveExtension(moviePath) + ".jpg");
    const std::string title = RemoveExtension(GetFileName(moviePath));
    made.SetName(title);
    // A movie without photo slots stays a card without photos: as an album card it would
    // need a replaceable picture it cannot have, and no save would take it.
    if (made.GetCardType() != kCardWithoutPhotos) {
        made.SetCardType(EqualsNoCase(title, "custom") ? kCustomCard : kAlbumCard);
    }
    made.SetPath(GetFileName(GetFolderPath(moviePath)) + "/" + MakeValidFileName(title, BlankRule::Replace) + ".afc");
}

bool SaveScrambledTemplate(QuintaloeTemplate& made, const std::string& path) {
    Archive archive = Archive::ForStoring();
    made.Serialize(archive, true, true);
    return WriteFileSafely(path, ScrambleBytes(archive.StoredBytes()));
}

}  // namespace tarveny
