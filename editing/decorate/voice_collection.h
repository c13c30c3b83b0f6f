#pragma once

#include <string>

namespace tarveny {

// Where recorded voices go: the take of the voice dialog in the scratch folder, and the
// collection of kept voices, the folder "Record Your Voice" of the clip-art folder.

// "<scratch folder>/voice.wav".
std::string ScratchVoicePath();
// A category's folder name as it exists in the clip-art folder, found without case; the
// category as given while there is none.
std::string CollectionFolderName(const std::string& category);
// The collection's folder name as it exists in the clip-art folder, found without case;
// "Record Your Voice" while there is none. SaveAsComponent takes it as the category, so
// that one folder holds every kept voice.
std::string VoiceCollectionName();
// "<clip-art folder>/<collection>/<name>.kvc"; the name must already be a plain file name.
std::string SavedVoicePath(const std::string& name);

}  // namespace tarveny
