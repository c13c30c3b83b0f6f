#pragma once

#include <cstdint>
#include <string>

#include "core/color/color_ref.h"

namespace tarveny {

class Profile;

// The style of a text drawn into a picture, kept in one profile section under the keys
// named beside each field. Alphas are percentages stored as "%f" texts ("100.000000" on
// every desktop, whatever its decimal sign); flags are stored as 0 or 1.
//
// A style is saved only when its owner calls Save(): destroying one writes nothing, so a
// temporary copy never overwrites the user's settings.
struct FontInfo {
    static constexpr const char* kDefaultSection = "FontInfo";

    std::string section = kDefaultSection;

    std::string fontName = "Arial";   // FontName
    int32_t fontSize = 48;            // FontSize, in pixels
    ColorRef fontColor = 0;           // FontColor
    float fontAlpha = 100.0f;         // FontAlpha
    bool italic = false;              // Italic
    bool bold = false;                // Bold
    bool underline = false;           // Underline
    bool antialias = true;            // Antialias
    bool strikeOut = false;           // StrikeOut
    int32_t horizontalAlignment = 0;  // HorizAllignment: 0 near, 1 centre, 2 far
    int32_t verticalAlignment = 0;    // VertAllignment: 0 near, 1 centre, 2 far
    int32_t direction = 1;            // Direction: 1 horizontal, 0 vertical
    bool fill = true;                 // FontFill
    ColorRef fillColor = 0;           // FontFillColor
    bool useEdges = false;            // UseEdges
    float frameAlpha = 100.0f;        // FrameAlpha
    ColorRef frameColor = 0xFFFFFF;   // FrameColor
    ColorRef borderColor = 0;         // BorderColor
    bool hasBorder = false;           // HasBorder
    bool hasFrame = false;            // HasFrame
    float fillAlpha = 100.0f;         // FillAlpha

    // Reads every key of the section; a missing key keeps the field's current value.
    void Load(const Profile& profile);
    void Load();  // from the application profile
    // Writes every key of the section; false when a value could not be stored.
    bool Save(Profile& profile) const;
    bool Save() const;  // to the application profile
    // Copies every field but the section.
    void CopyFrom(const FontInfo& other);
};

}  // namespace tarveny
