/*
 * Writes the action blocks that store a template's marker strings in script variables. Each marker
 * gets a fixed room, or exactly its own length where the table says 0. The order in which texts
 * enter an array is part of the contract, because the reader finds them by index and not by name.
 */
#include "content/movies/template_placeholders.h"

#include <cstdio>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_placeholders.h"

namespace tarveny {
namespace {

constexpr char kPlacementLetters[] = {'x', 'y', 'm', 'n', 'r'};

// The room is the opening "**kvtext(", the name and one closing character: 9 + 5 + 1 = 15 for
// "movie".
std::string MarkerOfOwnLength(const char* name) {
    return KvTextPlaceholder(name, std::string("**kvtext(").size() + std::string(name).size() + 1);
}

}  // namespace

std::vector<uint8_t> CaptionPlaceholders() {
    // Pushed caption1 first, so the captions stand in photo order in the movie; InitArray
    // then makes the last one pushed element 0.
    std::vector<ActionExpr> captions;
    // Counts down so that caption p becomes element 50 - p: caption50 is element 0 and caption1
    // element 49.
    for (int photo = kTemplatePhotos; photo >= 1; --photo) {
        captions.emplace_back(KvTextPlaceholder("caption" + std::to_string(photo), kCaptionRoom));
    }
    ActionBuilder data;
    data.Set("kvCaps", as::Array(captions));
    return data.Finish();
}

const std::vector<NamedPlaceholder>& NamedPlaceholders() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<NamedPlaceholder> kPlaceholders = {
        {"title", kCreditRoom, "kvTitleText"},     {"directby", kCreditRoom, "kvDirectByText"},
        {"starring", kCreditRoom, "kvStarringText"}, {"musicby", kCreditRoom, "kvMusicByText"},
        {"stitle", kCreditRoom, "kvSongTitleText"}, {"Colors", kColorsRoom, "kvColorsText"},
        {"Transition", kTransitionRoom, "kvTransitionText"}, {"auto_jump", 0, "kvAutoJumpText"},
        {"num_active", 0, "kvNumActiveText"},       {"movie", 0, "kvMovieText"},
        {"cCol", 0, "kvCColText"},                  {"bCol", 0, "kvBColText"},
    };
    return kPlaceholders;
}

std::vector<uint8_t> NamedPlaceholderData() {
    ActionBuilder data;
    for (const NamedPlaceholder& placeholder : NamedPlaceholders()) {
        data.Set(placeholder.variable, placeholder.room == 0
                                           ? MarkerOfOwnLength(placeholder.name)
                                           : KvTextPlaceholder(placeholder.name, placeholder.room));
    }
    return data.Finish();
}

std::string PlacementName(int photo, int place, char letter) {
    char name[16];
    // Photo 7, place 3 and 'm' give "C_073m". The place must stay a single digit, as 0 to 9 do, or
    // names lose their fixed width.
    std::snprintf(name, sizeof(name), "C_%02d%d%c", photo, place, letter);
    return name;
}

std::vector<uint8_t> PlacementPlaceholders() {
    ActionBuilder data;
    for (int photo = 1; photo <= kTemplatePhotos; ++photo) {
        std::vector<ActionExpr> texts;
        for (int place = 0; place < kPlacesPerPhoto; ++place) {
            // The letter order sets the index: 'n' of place 3 is element 5 · 3 + 3 = 18.
            for (const char letter : kPlacementLetters) {
                texts.emplace_back(KvTextPlaceholder(PlacementName(photo, place, letter), kPlacementRoom));
            }
        }
        data.Set("kvPlace" + std::to_string(photo), as::Array(texts));
    }
    return data.Finish();
}

}  // namespace tarveny
