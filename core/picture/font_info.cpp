/*
 * Moves a text style between its fields and one profile section, with one key per field. Loading
 * and saving share a single template that hands each key and field to a visitor, whose overload
 * for the field's type picks the stored form. One visitor fills the fields from the profile; the
 * other writes them and remembers failures. The overloads without a profile argument work on the
 * application profile.
 */
#include "core/picture/font_info.h"

#include <string_view>

#include "core/text/number_text.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

// The one list of keys, in the order they are read and written; both directions walk it.
template <typename Info, typename Visitor>
void VisitFields(Info& info, Visitor&& visit) {
    visit("FontName", info.fontName);
    visit("FontSize", info.fontSize);
    visit("FontColor", info.fontColor);
    visit("FontFillColor", info.fillColor);
    visit("FontFill", info.fill);
    visit("FillAlpha", info.fillAlpha);
    visit("FontAlpha", info.fontAlpha);
    visit("FrameAlpha", info.frameAlpha);
    visit("FrameColor", info.frameColor);
    visit("BorderColor", info.borderColor);
    visit("HasBorder", info.hasBorder);
    visit("HasFrame", info.hasFrame);
    visit("Italic", info.italic);
    visit("Bold", info.bold);
    visit("Underline", info.underline);
    visit("Antialias", info.antialias);
    visit("StrikeOut", info.strikeOut);
    // The key texts are the storage format, so their spelling must stay as it is: under a changed
    // key, a value stored earlier would no longer be found.
    visit("HorizAllignment", info.horizontalAlignment);
    visit("VertAllignment", info.verticalAlignment);
    visit("Direction", info.direction);
    visit("UseEdges", info.useEdges);
}

class FieldLoader {
  public:
    FieldLoader(const Profile& profile, std::string_view section)
        : profile_(profile), section_(section) {}

    void operator()(std::string_view key, std::string& value) const {
        value = profile_.GetString(section_, key, value);
    }
    void operator()(std::string_view key, int32_t& value) const {
        value = profile_.GetInt(section_, key, value);
    }
    void operator()(std::string_view key, ColorRef& value) const {
        value = static_cast<ColorRef>(profile_.GetInt(section_, key, static_cast<int32_t>(value)));
    }
    void operator()(std::string_view key, float& value) const {
        // The fallback goes through text as well, so a missing key turns 100.0f into "100.000000"
        // and back.
        value = TextToFloat(profile_.GetString(section_, key, FloatToText(value)));
    }
    // Only a stored 1 is true.
    void operator()(std::string_view key, bool& value) const {
        value = profile_.GetInt(section_, key, value ? 1 : 0) == 1;
    }

  private:
    const Profile& profile_;
    // A view of the style's own section text, which loading leaves intact because the section is
    // not a visited field.
    std::string_view section_;
};

class FieldSaver {
  public:
    FieldSaver(Profile& profile, std::string_view section) : profile_(profile), section_(section) {}

    void operator()(std::string_view key, const std::string& value) {
        Store(profile_.SetString(section_, key, value));
    }
    void operator()(std::string_view key, int32_t value) {
        Store(profile_.SetInt(section_, key, value));
    }
    void operator()(std::string_view key, ColorRef value) {
        Store(profile_.SetInt(section_, key, static_cast<int32_t>(value)));
    }
    void operator()(std::string_view key, float value) {
        Store(profile_.SetString(section_, key, FloatToText(value)));
    }
    void operator()(std::string_view key, bool value) {
        Store(profile_.SetInt(section_, key, value ? 1 : 0));
    }

    bool AllStored() const { return allStored_; }

  private:
    // The profile call has already run when its result arrives here, so a failure is remembered
    // without stopping the fields after it.
    void Store(bool stored) { allStored_ = allStored_ && stored; }

    Profile& profile_;
    std::string_view section_;
    bool allStored_ = true;
};

}  // namespace

void FontInfo::Load(const Profile& profile) {
    VisitFields(*this, FieldLoader(profile, section));
}

void FontInfo::Load() {
    Load(AppProfile());
}

bool FontInfo::Save(Profile& profile) const {
    FieldSaver saver(profile, section);
    VisitFields(*this, saver);
    return saver.AllStored();
}

bool FontInfo::Save() const {
    return Save(AppProfile());
}

void FontInfo::CopyFrom(const FontInfo& other) {
    // The assignment below overwrites the section too, so the name is set aside first; it also
    // survives copying a style onto itself.
    const std::string keptSection = std::move(section);
    *this = other;
    section = keptSection;
}

}  // namespace tarveny
