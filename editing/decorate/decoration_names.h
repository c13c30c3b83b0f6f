#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// The gallery's modes, in the page's numbering.
enum class GalleryMode : int32_t {
    ClipArt = 0,
    SpeechBubble = 1,
    Sound = 2,
    Voice = 3,
};

struct GalleryModeLook {
    // The category the gallery shows on entering the mode.
    const char* category;
    bool captions;
    // Whether the category label opens a menu of folders.
    bool categoryMenu;
};
GalleryModeLook LookOfGalleryMode(GalleryMode mode);

inline constexpr const char* kSpeechBubbleFolder = "Speech Bubble";
inline constexpr const char* kRecordedVoiceFolder = "Record Your Voice";
inline constexpr size_t kMostCategoryMenuEntries = 299;

// True for the five sound folders, compared without case.
bool IsSoundFolder(std::string_view folder);
// The clip-art folders the category menu offers in a mode, sorted without case: sound
// folders in sound mode, the other folders but recorded voices in clip-art mode, none in
// the other modes; never "Speech Bubble"; at most 299.
std::vector<std::string> CategoryMenuFolders(std::vector<std::string> folders, GalleryMode mode);

// A name as the page shows it: every "_" as a blank.
std::string NameWithBlanks(std::string_view name);
// The object label's text: the name with blanks, and one of more than 12 characters cut
// to its first 10 followed by "...". Characters are whole UTF-8 characters.
std::string ObjectLabelText(std::string_view displayName);

// Icons of the object menu.
inline constexpr int32_t kBubbleMenuIcon = 736;
inline constexpr int32_t kClipArtMenuIcon = 737;
inline constexpr int32_t kSoundMenuIcon = 738;
inline constexpr int32_t kVoiceMenuIcon = 739;

// What the object menu needs of the decoration at a used place.
struct PlacedDecoration {
    std::string displayName;
    std::string componentFile;
    int32_t subKind = 0;
};

struct ObjectMenuEntry {
    std::string text;
    int32_t icon = 0;
    // The entry's number (1 upward), which the menu gives back.
    int32_t number = 0;
    int32_t place = 0;
};

// The object menu of a photo whose used places hold these decorations (place 0 first):
// the highest place first, numbered 1 upward.
std::vector<ObjectMenuEntry> ObjectMenuEntries(const std::vector<PlacedDecoration>& places);
// The place of menu entry `number` among `entryCount` entries; -1 for no entry.
int32_t PlaceOfObjectMenuEntry(int32_t number, int32_t entryCount);

// The file name is "Hide_photo.kvc", without case: the clip-art that hides the photo.
bool IsHidePhotoComponent(std::string_view path);

}  // namespace tarveny
