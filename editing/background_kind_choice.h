#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class QuintaloeDoc;

// The background kinds of a custom show, as the kind menu offers them (menu ids 1 to 4 are
// the kinds 0 to 3).
enum BackgroundKind : int32_t {
    kSingleColorBackground = 0,
    kGradientBackground = 1,
    kPatternBackground = 2,
    kStylishBackground = 3,
};

inline constexpr uint32_t kNewKindBackgroundColour = 0xFFC8C8;  // RGB(200,200,255)

// The kind's name in the menu and its label; empty for another number.
std::string BackgroundKindName(int32_t kind);
// The sub-folder of the backgrounds folder that holds the kind's components; empty for
// single colour.
std::string BackgroundKindFolder(int32_t kind);

enum class KindChoice {
    Unchanged = 1,
    Changed,
    // The kind's default component could not be used: the old kind is back.
    ComponentFailed,
};

// Sets the kind chosen in the menu. Single colour sets only the kind. Another kind is set
// first (the background setter takes the component's colour only for kinds 1 to 3), then
// its default component with variant 0 and the background colour RGB(200,200,255).
KindChoice ChooseBackgroundKind(QuintaloeDoc& document, int32_t kind);

}  // namespace tarveny
