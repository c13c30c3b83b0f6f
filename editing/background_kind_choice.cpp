/*
 * Ties each background kind to its menu name, folder and default file, and applies a chosen kind
 * to a show. BackgroundKindName also serves as the test for a known kind, so a new kind needs a
 * name there before it can be chosen, and a case in KindDefaultBackgroundFile.
 */
#include "editing/background_kind_choice.h"

#include "core/files/program_folders.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

std::string KindDefaultBackgroundFile(int32_t kind) {
    switch (kind) {
        case kGradientBackground:
            return GetGradientBackgroundFile();
        case kPatternBackground:
            return GetPatternBackgroundFile();
        case kStylishBackground:
            return GetDefaultBackgroundFile();
        default:
            return {};
    }
}

}  // namespace

std::string BackgroundKindName(int32_t kind) {
    switch (kind) {
        case kSingleColorBackground:
            return "Single color";
        case kGradientBackground:
            return "Gradient";
        case kPatternBackground:
            return "Pattern";
        case kStylishBackground:
            return "Stylish";
        default:
            return {};
    }
}

std::string BackgroundKindFolder(int32_t kind) {
    // Unknown kinds give an empty folder as well, through the empty name.
    return kind == kSingleColorBackground ? std::string() : BackgroundKindName(kind);
}

KindChoice ChooseBackgroundKind(QuintaloeDoc& document, int32_t kind) {
    const int32_t oldKind = document.GetBackgroundKind();
    if (kind == oldKind || BackgroundKindName(kind).empty()) {
        return KindChoice::Unchanged;
    }
    document.SetBackgroundKind(kind);
    if (kind == kSingleColorBackground) {
        return KindChoice::Changed;
    }
    // The new kind is already stored at this point, so a failure has to put the old one back; the
    // colour has not been set yet.
    if (!document.SetBackgroundComponent(KindDefaultBackgroundFile(kind), 0)) {
        document.SetBackgroundKind(oldKind);
        return KindChoice::ComponentFailed;
    }
    // Comes after the component, whose own colour would otherwise replace this one.
    document.SetBackgroundColour(kNewKindBackgroundColour);
    return KindChoice::Changed;
}

}  // namespace tarveny
