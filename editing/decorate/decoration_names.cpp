/*
 * Turns folder names, component paths and decoration names into what the gallery and the object
 * menu show. Folder matching ignores case and drives the category menu: the mode's look decides
 * whether there is a menu at all, then the folders are filtered, sorted and capped.
 * ObjectMenuEntries and PlaceOfObjectMenuEntry form a pair, the second undoing the reversed
 * numbering of the first, so a change to one order must be made in both.
 */
#include "editing/decorate/decoration_names.h"

#include <algorithm>
#include <array>

#include "core/text/utf8.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

constexpr std::array<std::string_view, 5> kDecorationSoundFolders = {
    "Crowd Sound", "Animal Sound", "Funny Sound", "Misc Sound", "Human Sound"};
constexpr size_t kObjectLabelLongest = 12;
constexpr size_t kObjectLabelKept = 10;

// The last component of a path written with "/" or "\".
std::string_view LastPathPart(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Drops the file name, then takes the last part of what remains: "a/Funny Sound/x.kvc" gives
// "Funny Sound". A path without a separator has no parent and gives an empty name.
std::string_view ParentFolderName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string_view() : LastPathPart(path.substr(0, slash));
}

// CategoryMenuFolders gets here only for modes with a category menu, so whatever is not Sound
// counts as clip art.
bool IsOfferedInMode(std::string_view folder, GalleryMode mode) {
    if (EqualsNoCase(folder, kSpeechBubbleFolder)) {
        return false;
    }
    if (mode == GalleryMode::Sound) {
        return IsSoundFolder(folder);
    }
    return !IsSoundFolder(folder) && !EqualsNoCase(folder, kRecordedVoiceFolder);
}

int32_t MenuIconOf(const PlacedDecoration& decoration) {
    // The folder is tested before the sub-kind, so a component in the bubble folder gets the
    // bubble icon even with subKind 2 or 3.
    if (EqualsNoCase(ParentFolderName(decoration.componentFile), kSpeechBubbleFolder)) {
        return kBubbleMenuIcon;
    }
    switch (decoration.subKind) {
        case 2:
            return kSoundMenuIcon;
        case 3:
            return kVoiceMenuIcon;
        default:
            return kClipArtMenuIcon;
    }
}

}  // namespace

GalleryModeLook LookOfGalleryMode(GalleryMode mode) {
    switch (mode) {
        case GalleryMode::SpeechBubble:
            return {kSpeechBubbleFolder, false, false};
        case GalleryMode::Sound:
            return {"Crowd Sound", true, true};
        case GalleryMode::Voice:
            return {kRecordedVoiceFolder, true, false};
        case GalleryMode::ClipArt:
            break;
    }
    return {"Facial Fun", true, true};
}

bool IsSoundFolder(std::string_view folder) {
    return std::any_of(kDecorationSoundFolders.begin(), kDecorationSoundFolders.end(),
                       [folder](std::string_view sound) { return EqualsNoCase(folder, sound); });
}

std::vector<std::string> CategoryMenuFolders(std::vector<std::string> folders, GalleryMode mode) {
    if (!LookOfGalleryMode(mode).categoryMenu) {
        return {};
    }
    std::erase_if(folders, [mode](const std::string& folder) { return !IsOfferedInMode(folder, mode); });
    std::stable_sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
        return ToLowerAscii(a) < ToLowerAscii(b);
    });
    // Cut after sorting, so the folders dropped are the last in alphabetical order, not the last
    // in the caller's.
    if (folders.size() > kMostCategoryMenuEntries) {
        folders.resize(kMostCategoryMenuEntries);
    }
    return folders;
}

std::string NameWithBlanks(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::string ObjectLabelText(std::string_view displayName) {
    const std::string text = NameWithBlanks(displayName);
    // A text of 12 characters stays whole, while one of 13 becomes 10 plus three dots.
    if (SplitUtf8Characters(text).size() <= kObjectLabelLongest) {
        return text;
    }
    return FirstUtf8Characters(text, kObjectLabelKept) + "...";
}

std::vector<ObjectMenuEntry> ObjectMenuEntries(const std::vector<PlacedDecoration>& places) {
    std::vector<ObjectMenuEntry> entries;
    for (size_t k = places.size(); k-- > 0;) {
        const PlacedDecoration& decoration = places[k];
        // The number is taken before the entry is added: with three places, place 2 gets number 1
        // and place 0 gets number 3.
        entries.push_back({NameWithBlanks(decoration.displayName), MenuIconOf(decoration),
                           static_cast<int32_t>(entries.size() + 1), static_cast<int32_t>(k)});
    }
    return entries;
}

int32_t PlaceOfObjectMenuEntry(int32_t number, int32_t entryCount) {
    // With three entries, number 1 gives place 2, number 3 gives place 0, and 0 or 4 gives -1.
    return number >= 1 && number <= entryCount ? entryCount - number : -1;
}

bool IsHidePhotoComponent(std::string_view path) {
    return EqualsNoCase(LastPathPart(path), "Hide_photo.kvc");
}

}  // namespace tarveny
