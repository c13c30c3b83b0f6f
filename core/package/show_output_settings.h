#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/picture/picture.h"

namespace tarveny {

class Archive;
class MsvcRandom;
class Profile;

// The branding that a produced show carries (a self-running program, a screensaver, a
// video or CD): its title, author, web address, logo with its switch, the splash-screen
// switch, the play mode and a random show id. Kept per kind of output in a profile section
// ("MakeExeReg", "MakeSSaverReg", "MakeCDReg") and written in archive form into a
// self-running package, where the viewer reads it.
class ShowOutputSettings {
public:
    // A title stored as this means "not set".
    static constexpr const char* kUnsetTitle = "********";
    static constexpr int32_t kDefaultLogoBitmap = 765;
    static constexpr int32_t kLogoJpegQuality = 90;

    // The defaults: title "Tarveny show", logo and splash on, play in a window, the maker's
    // web site, the default logo bitmap.
    ShowOutputSettings();
    virtual ~ShowOutputSettings();
    ShowOutputSettings(const ShowOutputSettings&) = delete;
    ShowOutputSettings& operator=(const ShowOutputSettings&) = delete;

    // Reads the record from a profile section. Every section but "MakeSSaverReg" takes the
    // show's trimmed title when none is stored or "********" is; "MakeSSaverReg" keeps
    // "********" for its dialog to replace. A missing or undecodable logo gives the default.
    void Load(const Profile& profile, std::string_view section, const std::string& trimmedTitle);
    // Writes the record into a profile section; the logo only when it encodes as JPEG.
    void Save(Profile& profile, std::string_view section) const;
    // Writes the archive form, or reads it; false (the record then partly read) on a short or
    // damaged record.
    bool Serialize(Archive& archive);
    // ShowId becomes "%d-%d-%d-%d" of four draws of the generator.
    void MakeShowId(MsvcRandom& random);

    void CopyFrom(const ShowOutputSettings& other);
    // Every field but ShowId and PlayMode, which belong to the owner.
    void CopyBrandingFrom(const ShowOutputSettings& other);

    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& GetShowId() const { return showId_; }
    void SetShowId(std::string showId) { showId_ = std::move(showId); }
    int32_t GetPlayMode() const { return playMode_; }
    void SetPlayMode(int32_t playMode) { playMode_ = playMode; }
    const std::string& GetAuthor() const { return author_; }
    void SetAuthor(std::string author) { author_ = std::move(author); }
    const std::string& GetUrl() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }
    bool GetHaveSplash() const { return haveSplash_; }
    void SetHaveSplash(bool haveSplash) { haveSplash_ = haveSplash; }
    bool GetHaveLogo() const { return haveLogo_; }
    void SetHaveLogo(bool haveLogo) { haveLogo_ = haveLogo; }
    const Picture& GetLogo() const { return logo_; }
    Picture& GetLogo() { return logo_; }
    void SetLogo(const Picture& logo) { logo_.CopyFrom(logo, FrameCopy::CurrentOnly); }

private:
    void LoadDefaultLogo();
    void TransferFields(Archive& archive);

    std::string title_ = "Tarveny show";
    bool haveLogo_ = true;
    bool haveSplash_ = true;
    std::string showId_;
    int32_t playMode_ = 0;
    std::string author_;
    std::string url_;
    Picture logo_;
};

}  // namespace tarveny
