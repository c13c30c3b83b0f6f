/*
 * Holds a produced show's branding and moves it between profile sections, the package archive and
 * other instances of the class. Profile values are read by key, each with its own default, while
 * the archive form depends on order, with the plain fields first and the logo picture last. The
 * logo starts as the bitmap resource and returns to it when a profile has no usable picture.
 */
#include "core/package/show_output_settings.h"

#include <span>
#include <vector>

#include "core/archive/archive.h"
#include "core/package/output_settings_fields.h"
#include "platform/maker_addresses.h"
#include "platform/msvc_random.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

constexpr std::string_view kScreenSaverSection = "MakeSSaverReg";
constexpr std::string_view kProgramSection = "MakeExeReg";

}  // namespace

ShowOutputSettings::ShowOutputSettings() : url_(WebSiteAddress()) {
    LoadDefaultLogo();
}

ShowOutputSettings::~ShowOutputSettings() = default;

void ShowOutputSettings::LoadDefaultLogo() {
    logo_.LoadBitmapResource(kDefaultLogoBitmap);
}

void ShowOutputSettings::Load(const Profile& profile, std::string_view section,
                              const std::string& trimmedTitle) {
    haveLogo_ = profile.GetInt(section, "HaveLogo", 1) != 0;
    // Without a stored value the splash is on just for kProgramSection; other sections get it off,
    // although a new object has it on.
    haveSplash_ = profile.GetInt(section, "HaveSplash", section == kProgramSection ? 1 : 0) != 0;
    playMode_ = profile.GetInt(section, "PlayMode", 0);
    author_ = profile.GetString(section, "Author", "");
    url_ = profile.GetString(section, "URL", WebSiteAddress());
    const std::optional<std::vector<uint8_t>> logo = profile.GetBinary(section, "Pic");
    if (!logo || !logo_.LoadJpegFromMemory(*logo)) {
        LoadDefaultLogo();
    }
    if (section == kScreenSaverSection) {
        title_ = profile.GetString(section, "Title", kUnsetTitle);
        return;
    }
    title_ = profile.GetString(section, "Title", trimmedTitle);
    // The default above covers a missing title, this test a stored kUnsetTitle.
    if (title_ == kUnsetTitle) {
        title_ = trimmedTitle;
    }
}

void ShowOutputSettings::Save(Profile& profile, std::string_view section) const {
    profile.SetInt(section, "HaveLogo", haveLogo_ ? 1 : 0);
    profile.SetInt(section, "HaveSplash", haveSplash_ ? 1 : 0);
    profile.SetInt(section, "PlayMode", playMode_);
    profile.SetString(section, "Author", author_);
    profile.SetString(section, "URL", url_);
    const std::vector<uint8_t> logo = logo_.EncodeJpeg(kLogoJpegQuality);
    // With an empty result there is no JPEG to store, and this call leaves the section's "Pic"
    // entry untouched.
    if (!logo.empty()) {
        profile.SetBinary(section, "Pic", logo);
    }
    profile.SetString(section, "Title", title_);
}

bool ShowOutputSettings::Serialize(Archive& archive) {
    try {
        TransferFields(archive);
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

// The order of the package's "pts.dat" record.
void ShowOutputSettings::TransferFields(Archive& archive) {
    // This copy feeds the archive when storing and receives its values when loading. The members
    // change only after all plain fields were read, so a record cut short among them leaves the
    // object as it was, while a logo that fails does so with the new fields already in place.
    OutputSettingsFields fields{showId_, playMode_, author_, url_, haveSplash_, haveLogo_, title_};
    TransferOutputSettingsFields(archive, fields);
    if (archive.IsLoading()) {
        showId_ = std::move(fields.showId);
        playMode_ = fields.playMode;
        author_ = std::move(fields.author);
        url_ = std::move(fields.url);
        haveSplash_ = fields.haveSplash;
        haveLogo_ = fields.haveLogo;
        title_ = std::move(fields.title);
    }
    if (!logo_.Serialize(archive)) {
        throw ArchiveError("output settings: logo picture");
    }
}

void ShowOutputSettings::MakeShowId(MsvcRandom& random) {
    std::string id;
    for (int k = 0; k < 4; ++k) {
        // Draws of 12, 7, 300 and 45 give "12-7-300-45".
        id += (k == 0 ? "" : "-") + std::to_string(random.Next());
    }
    showId_ = id;
}

void ShowOutputSettings::CopyFrom(const ShowOutputSettings& other) {
    CopyBrandingFrom(other);
    showId_ = other.showId_;
    playMode_ = other.playMode_;
}

void ShowOutputSettings::CopyBrandingFrom(const ShowOutputSettings& other) {
    title_ = other.title_;
    haveLogo_ = other.haveLogo_;
    haveSplash_ = other.haveSplash_;
    author_ = other.author_;
    url_ = other.url_;
    SetLogo(other.logo_);
}

}  // namespace tarveny
