/*
 * Builds the paths of recorded voices, asking for the folders anew on each call; a kept voice's
 * folder name is matched against the clip-art folder, its file name is taken as given.
 */
#include "editing/decorate/voice_collection.h"

#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "editing/decorate/decoration_names.h"

namespace tarveny {

std::string ScratchVoicePath() {
    return GetScratchFolder() + "/voice.wav";
}

std::string CollectionFolderName(const std::string& category) {
    return GetFileName(ResolvePathNoCase(GetClipArtFolder() + "/" + category));
}

std::string VoiceCollectionName() {
    return CollectionFolderName(kRecordedVoiceFolder);
}

std::string SavedVoicePath(const std::string& name) {
    return GetClipArtFolder() + "/" + VoiceCollectionName() + "/" + name + ".kvc";
}

}  // namespace tarveny
