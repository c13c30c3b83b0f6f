/*
 * Implements the show document's settings, its change tracking and the texts it hands to the Flash
 * movie. Most setters go through one comparing helper, so that only a real difference marks the
 * show as modified and due for export. Music getters choose between the user's music and the
 * template's by the music source, and the movie building asks for its variables by name. One
 * document at a time can be the application's: it alone is published process-wide, loads and
 * stores the e-card fields in the profile and runs the imaging services.
 */
#include "show/document/quintaloe_doc.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/file_names.h"
#include "core/text/utf8.h"
#include "platform/ascii_case.h"
#include "platform/file_lock.h"
#include "platform/imaging/imaging_service.h"
#include "platform/profile.h"
#include "platform/trace.h"
#include "show/template/decoration_item.h"
#include "show/template/movie_color_text.h"

namespace tarveny {
namespace {

constexpr const char* kCardDetail = "Card Detail";
constexpr int32_t kTitleCharacters = 60;
// Used as a modulus, so the codes drawn run from 0 to 209.
constexpr int32_t kRandomTransitions = 210;

// Does not own the document; the caller of CreatePrimary does. It is set only once construction
// has finished.
std::atomic<QuintaloeDoc*> theDocument{nullptr};
// Kept apart from theDocument because it is claimed before construction starts, when there is no
// pointer to publish yet.
std::atomic<bool> primaryExists{false};
std::atomic<bool> busyFlag{false};

// Removes any of the given characters from both ends and keeps those inside: "  My trip " with " "
// gives "My trip". A text made only of such characters gives an empty string, which needs its own
// return because there is no first position to cut from.
std::string TrimCharacters(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

QuintaloeDoc* TheDocument() { return theDocument.load(); }

// A plain flag, not a counter: after two calls of BusyFlagOn a single BusyFlagOff clears it, so
// nested users would end each other's marking.
void BusyFlagOn() { busyFlag = true; }
void BusyFlagOff() { busyFlag = false; }
bool IsBusyFlagOn() { return busyFlag; }

QuintaloeDoc::QuintaloeDoc(bool loadDefaults) : QuintaloeDoc(DocumentRole::Temporary, loadDefaults) {}

QuintaloeDoc::QuintaloeDoc(DocumentRole role, bool loadDefaults)
    : role_(role), template_(this), guardsShowFile_(role == DocumentRole::Primary) {
    Trace("IN QuintaloeDoc.QuintaloeDoc");
    // The profile is read and the imaging services are started before New, which may load the
    // default template. New leaves the e-card fields alone, so the values read here survive it.
    if (role_ == DocumentRole::Primary) {
        ReadCardDetail();
        ImagingService::Start();
    }
    New(loadDefaults, 3);
    Trace("OUT QuintaloeDoc.QuintaloeDoc");
}

std::unique_ptr<QuintaloeDoc> QuintaloeDoc::CreatePrimary(bool loadDefaults) {
    // The exchange tests and claims in one step, so of two simultaneous callers just one gets
    // false and goes on to build the document.
    if (primaryExists.exchange(true)) {
        return nullptr;
    }
    std::unique_ptr<QuintaloeDoc> document(new QuintaloeDoc(DocumentRole::Primary, loadDefaults));
    theDocument = document.get();
    return document;
}

// Undoes the primary set-up in a fixed order. The pointer goes first, so that TheDocument stops
// handing out a document that is being torn down; the claim goes last, so that no new primary
// document can read the profile or start the services before this one has written and stopped
// them. A temporary document does none of this.
QuintaloeDoc::~QuintaloeDoc() {
    if (role_ == DocumentRole::Primary) {
        theDocument = nullptr;
        WriteCardDetail();
        ImagingService::Stop();
        primaryExists = false;
    }
}

void QuintaloeDoc::ReadCardDetail() {
    const Profile& profile = AppProfile();
    eCard_.yourName = profile.GetString(kCardDetail, "YourName");
    eCard_.yourEmail = profile.GetString(kCardDetail, "YourEmail");
    eCard_.recipientName = profile.GetString(kCardDetail, "RecipientName");
    eCard_.recipientEmail = profile.GetString(kCardDetail, "RecipientEmail");
    eCard_.subject = profile.GetString(kCardDetail, "Subject");
    eCard_.hServer = profile.GetString(kCardDetail, "HServer");
}

void QuintaloeDoc::WriteCardDetail() const {
    Profile& profile = AppProfile();
    profile.SetString(kCardDetail, "YourName", eCard_.yourName);
    profile.SetString(kCardDetail, "YourEmail", eCard_.yourEmail);
    profile.SetString(kCardDetail, "RecipientName", eCard_.recipientName);
    profile.SetString(kCardDetail, "RecipientEmail", eCard_.recipientEmail);
    profile.SetString(kCardDetail, "Message", eCard_.message);
    profile.SetString(kCardDetail, "Subject", eCard_.subject);
    profile.SetString(kCardDetail, "HServer", eCard_.hServer);
}

void QuintaloeDoc::SetHServer(const std::string& text) {
    eCard_.hServer = text;
    AppProfile().SetString(kCardDetail, "HServer", text);
}

// Values -------------------------------------------------------------------------------------

template <typename Value>
void QuintaloeDoc::Change(Value& field, const Value& value) {
    // An equal value returns without marking, so a page that writes back what it read does not
    // cause a new export.
    if (field != value) {
        field = value;
        SetModified();
    }
}

// The count rises on each call, even when the show is already marked, so comparing two counts
// reveals a change in between where the flags could not.
void QuintaloeDoc::SetModified() {
    ++show_.modificationCount;
    show_.needsExport = true;
    show_.modified = true;
}

bool QuintaloeDoc::IsUntitled() const { return EqualsNoCase(show_.filePath, kUntitledPath); }

void QuintaloeDoc::SetTitle(const std::string& title) { Change(show_.title, title); }

// Line ends are stripped before blanks: "\r\n My trip \r\n" becomes " My trip " and then "My
// trip". The cut comes after both, so leading blanks use up none of the 60 characters, and it
// counts UTF-8 characters, not bytes.
std::string QuintaloeDoc::GetTrimmedTitle() const {
    const std::string trimmed = TrimCharacters(TrimCharacters(show_.title, "\r\n"), " ");
    const std::string cut = FirstUtf8Characters(trimmed, kTitleCharacters);
    return cut.empty() ? "Tarveny" : cut;
}

// GetTrimmedTitle already replaces an empty title, so the fallback here is for a name that comes
// back empty from the file name conversion.
std::string QuintaloeDoc::GetTitleFileName() const {
    const std::string name = MakeValidFileName(GetTrimmedTitle(), BlankRule::Replace);
    return name.empty() ? "tarveny" : name;
}

void QuintaloeDoc::SetCardType(int32_t cardType) {
    show_.cardType = cardType;
    SetModified();
}

void QuintaloeDoc::SetMovieWidth(int32_t width) { show_.movieWidth = std::clamp(width, 2, 4000); }

void QuintaloeDoc::SetMovieHeight(int32_t height) {
    show_.movieHeight = std::clamp(height, 2, 4000);
}

// The clamped value is compared again in Change: with 999 stored, 1500 is held to 999 and does not
// mark the show.
void QuintaloeDoc::SetSecondsPerPhoto(int32_t seconds) {
    if (seconds != show_.secondsPerPhoto) {
        Change(show_.secondsPerPhoto, std::clamp(seconds, 1, 999));
    }
}

// Only the low byte is kept, so 256 becomes 0 and switches auto-advance off, while -1 becomes 255
// and switches it on.
void QuintaloeDoc::SetAutoAdvance(int32_t autoAdvance) {
    Change(show_.autoAdvance, autoAdvance & 0xFF);
}

void QuintaloeDoc::SetMusicSource(int32_t source) { Change(show_.musicSource, source); }

void QuintaloeDoc::SetCustomPreview(const Picture& picture) {
    show_.customPreview->CopyFrom(picture, FrameCopy::AllFrames);
}

// Music values and credits -------------------------------------------------------------------

void QuintaloeDoc::SetOwnMusic(std::vector<uint8_t> mp3, int32_t sampleRate, int32_t channels,
                               int32_t format, int32_t sampleCount) {
    // UserMusic is filled in member order, with channels before sampleRate, the reverse of the
    // parameters; both are int32_t, so the compiler would not notice a swap. The music source is
    // left as it is: the getters report this music only while the source is 1.
    show_.music = UserMusic{channels, sampleRate, format, sampleCount, std::move(mp3)};
    SetModified();
}

// Any source other than 1, including 0, is answered by the template. The channel and sample count
// getters choose the same way, so the three values describe the same music.
int32_t QuintaloeDoc::GetMusicSampleRate() const {
    return show_.musicSource == 1 ? show_.music.sampleRate : template_.GetMusicSampleRate();
}

int32_t QuintaloeDoc::GetMusicChannels() const {
    return show_.musicSource == 1 ? show_.music.channels : template_.GetMusicChannels();
}

int32_t QuintaloeDoc::GetMusicSampleCount() const {
    return show_.musicSource == 1 ? show_.music.sampleCount : template_.GetMusicSampleCount();
}

// The division drops the rest: 1000000 samples at 44100 Hz give 22 seconds. A rate of 0 gives 0
// instead of a division by zero.
int32_t QuintaloeDoc::GetMusicDuration() const {
    const int32_t rate = GetMusicSampleRate();
    return rate > 0 ? GetMusicSampleCount() / rate : 0;
}

// Stereo at 44100 Hz gives 4 + 1 = 5. A rate missing from the switch counts like the lowest one,
// so mono at 48000 Hz gives 0.
int32_t QuintaloeDoc::GetMusicQuality() const {
    int32_t quality = 0;
    switch (GetMusicSampleRate()) {
        case 22050:
            quality = 2;
            break;
        case 44100:
            quality = 4;
            break;
        default:
            break;
    }
    return quality + (GetMusicChannels() == 2 ? 1 : 0);
}

// The 60 stands in only when there is no music source or no samples. Music shorter than a second
// still gives 0, because GetMusicDuration rounds down.
int32_t QuintaloeDoc::GetMusicSecondsOr60() const {
    if (show_.musicSource == 0 || GetMusicSampleCount() <= 0) {
        return 60;
    }
    return GetMusicDuration();
}

// The placeholder is matched without regard to case and only hidden here; GetMusicTitle still
// returns it as stored.
std::string QuintaloeDoc::GetMusicTitleText() const {
    return EqualsNoCase(show_.musicTitle, "No music") ? std::string() : show_.musicTitle;
}

void QuintaloeDoc::SetStarring(const std::string& text) { Change(show_.starring, text); }

void QuintaloeDoc::SetDirectedBy(const std::string& text) { Change(show_.directedBy, text); }

int32_t QuintaloeDoc::GetPlaySeconds() const {
    if (show_.autoAdvance == 0 && show_.secondsPerPhoto <= 4) {
        return 5;
    }
    return show_.secondsPerPhoto;
}

// Components --------------------------------------------------------------------------------

bool QuintaloeDoc::SetComponent(const char* itemName, const std::string& file, int32_t variant,
                                std::string& fileName, ColorRef* firstColour) {
    // Both ways to fail come before anything of the show is written, so a missing decoration or an
    // unloadable file leaves the stored name, the colour and the marks as they were.
    DecorationItem* decoration = template_.FindDecorationByName(itemName);
    if (decoration == nullptr || !decoration->LoadComponent(file, variant)) {
        return false;
    }
    fileName = file;
    // A component without a first colour leaves the show's earlier colour in place.
    if (firstColour != nullptr && decoration->HasColor1()) {
        *firstColour = decoration->GetColor1();
    }
    // Marks without comparing, since the same file may have been loaded with another variant and
    // the show's component fields hold only the file name.
    SetModified();
    return true;
}

// This setter and those for credits, layout and font pass no colour target, because the show keeps
// no component colour for them. Buttons and photo frames pass theirs, so loading one can overwrite
// a colour set earlier.
bool QuintaloeDoc::SetIntroComponent(const std::string& file, int32_t variant) {
    return SetComponent("kvintro", file, variant, show_.components.intro, nullptr);
}

bool QuintaloeDoc::SetCreditComponent(const std::string& file, int32_t variant) {
    return SetComponent("kvcredit", file, variant, show_.components.credits, nullptr);
}

bool QuintaloeDoc::SetLayoutComponent(const std::string& file, int32_t variant) {
    return SetComponent("kvlayout", file, variant, show_.components.layout, nullptr);
}

bool QuintaloeDoc::SetFontComponent(const std::string& file, int32_t variant) {
    return SetComponent("kvfont", file, variant, show_.components.font, nullptr);
}

bool QuintaloeDoc::SetButtonComponent(const std::string& file, int32_t variant) {
    return SetComponent("kvbutton", file, variant, show_.components.buttons,
                        &show_.colours.button);
}

bool QuintaloeDoc::SetPhotoFrameComponent(const std::string& file, int32_t variant) {
    return SetComponent("kvpframe", file, variant, show_.components.photoFrame,
                        &show_.colours.photoFrame);
}

// The kind is looked at as it stands now, so SetBackgroundKind must come first if the component's
// colour is to be taken.
bool QuintaloeDoc::SetBackgroundComponent(const std::string& file, int32_t variant) {
    // A plain-colour background keeps its colour; the component's is for the other kinds.
    ColorRef* colour = show_.backgroundKind != 0 ? &show_.colours.backgroundComponent : nullptr;
    return SetComponent("kvbground", file, variant, show_.components.background, colour);
}

// Colours and Flash texts -------------------------------------------------------------------

void QuintaloeDoc::SetBackgroundColour(ColorRef colour) { Change(show_.colours.background, colour); }
void QuintaloeDoc::SetCaptionColour(ColorRef colour) { Change(show_.colours.caption, colour); }
void QuintaloeDoc::SetButtonColour(ColorRef colour) { Change(show_.colours.button, colour); }
void QuintaloeDoc::SetPhotoFrameColour(ColorRef colour) { Change(show_.colours.photoFrame, colour); }
void QuintaloeDoc::SetBackgroundComponentColour(ColorRef colour) {
    Change(show_.colours.backgroundComponent, colour);
}
void QuintaloeDoc::SetIntroTextColour(ColorRef colour) { Change(show_.colours.introText, colour); }
void QuintaloeDoc::SetCreditsTextColour(ColorRef colour) {
    Change(show_.colours.creditsText, colour);
}
void QuintaloeDoc::SetBackgroundKind(int32_t kind) { Change(show_.backgroundKind, kind); }

int32_t QuintaloeDoc::GetPhotoTransition(int32_t photo) const {
    // The range check must come before the cast to size_t, which would turn -1 into a huge index.
    if (photo < 0 || photo >= kPhotoPositions) {
        return kDefaultTransition;
    }
    return show_.transitions[static_cast<std::size_t>(photo)];
}

// A position outside the range is ignored silently, without marking the show.
void QuintaloeDoc::SetPhotoTransition(int32_t photo, int32_t code) {
    if (photo >= 0 && photo < kPhotoPositions) {
        Change(show_.transitions[static_cast<std::size_t>(photo)], code);
    }
}

void QuintaloeDoc::SetRandomTransitions(int32_t flag) {
    Change(show_.randomTransitions, flag & 0xFF);
}

std::string QuintaloeDoc::GetColorsText() const {
    const Colours& colours = show_.colours;
    // Only the first entry depends on the background kind: 0 takes the plain colour, other kinds
    // the component's. GetBackgroundColourText does not look at the kind and gives the plain
    // colour in either case.
    const ColorRef background =
        show_.backgroundKind == 0 ? colours.background : colours.backgroundComponent;
    std::string text;
    for (const ColorRef colour : {background, colours.caption, colours.photoFrame, colours.button,
                                  colours.introText, colours.creditsText}) {
        text += (text.empty() ? "" : ",") + MovieColorText(colour);
    }
    return text;
}

// Not const, because random codes advance the document's generator: each call with random
// transitions draws fifty new ones, for example 1000 % 210 = 160. The stored transitions stay
// untouched and apply again once the flag is cleared.
std::string QuintaloeDoc::GetTransitionText() {
    std::string text;
    for (int32_t photo = 0; photo < kPhotoPositions; ++photo) {
        const int32_t code = show_.randomTransitions != 0 ? random_.Next() % kRandomTransitions
                                                          : GetPhotoTransition(photo);
        text += (photo == 0 ? "" : ",") + std::to_string(code);
    }
    return text;
}

std::string QuintaloeDoc::GetCaptionColourText() const {
    return MovieColorText(show_.colours.caption);
}
std::string QuintaloeDoc::GetBackgroundColourText() const {
    return MovieColorText(show_.colours.background);
}
std::string QuintaloeDoc::GetBackgroundComponentColourText() const {
    return MovieColorText(show_.colours.backgroundComponent);
}
std::string QuintaloeDoc::GetPhotoFrameColourText() const {
    return MovieColorText(show_.colours.photoFrame);
}
std::string QuintaloeDoc::GetButtonColourText() const {
    return MovieColorText(show_.colours.button);
}
std::string QuintaloeDoc::GetIntroTextColourText() const {
    return MovieColorText(show_.colours.introText);
}
std::string QuintaloeDoc::GetCreditsTextColourText() const {
    return MovieColorText(show_.colours.creditsText);
}

// Names are matched in lower case, so "Title" and "TITLE" find the same value. An unknown name
// gives nullopt, while a known but empty field gives an empty string, and callers can tell the two
// apart. Asking for "transition" may draw random numbers, which is why this is not const.
std::optional<std::string> QuintaloeDoc::GetFlashVariableText(std::string_view name,
                                                              bool previewMode) {
    const std::string key = ToLowerAscii(name);
    if (key == "auto_jump") {
        // A preview gets 10 whatever the show's settings are. Otherwise the seconds per photo are
        // given, or "0" when auto-advance is off.
        if (previewMode) {
            return "10";
        }
        return show_.autoAdvance != 0 ? std::to_string(show_.secondsPerPhoto) : "0";
    }
    if (key == "num_active" || key == "num_active_photos") {
        return std::to_string(show_.photoCount);
    }
    if (key == "title") {
        return show_.title;
    }
    if (key == "directby") {
        return show_.directedBy;
    }
    if (key == "starring") {
        return show_.starring;
    }
    if (key == "musicby") {
        return show_.musicAuthor;
    }
    if (key == "stitle") {
        return GetMusicTitleText();
    }
    if (key == "movie") {
        return "1";
    }
    if (key == "ccol") {
        return GetCaptionColourText();
    }
    if (key == "bcol") {
        return GetBackgroundColourText();
    }
    if (key == "colors") {
        return GetColorsText();
    }
    if (key == "transition") {
        return GetTransitionText();
    }
    return std::nullopt;
}

// Music prepared for an export takes precedence, so a re-encoded version reaches the movie without
// replacing the show's own. Unlike the music getters, this ignores the music source and never
// turns to the template.
MovieMusic QuintaloeDoc::GetMovieMusic() const {
    const UserMusic& music = exportMusic_ ? *exportMusic_ : show_.music;
    return MovieMusic{music.sampleRate, music.channels, music.sampleCount, music.bytes};
}

// Account file -------------------------------------------------------------------------------

std::string QuintaloeDoc::ServerConfigPath() { return JoinPath(GetProgramFolder(), "config.cfg"); }

bool QuintaloeDoc::LoadServerConfig() { return serverConfig_.Load(ServerConfigPath()); }

bool QuintaloeDoc::SaveServerConfig() const { return serverConfig_.Save(ServerConfigPath()); }

bool QuintaloeDoc::ParseServerConfigReply(std::string_view reply) {
    return serverConfig_.TakeReply(reply);
}

// Seeds a generator of its own from the clock, so that choosing a server does not disturb the
// sequence of random_. The cast keeps the low 32 bits of the milliseconds, which is enough for a
// seed; two calls within the same millisecond draw the same number and differ only by the attempt.
std::optional<ServerEntry> QuintaloeDoc::PickServer(uint32_t attempt) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    MsvcRandom random(static_cast<uint32_t>(milliseconds.count()));
    return serverConfig_.PickServer(attempt, random.Next());
}

}  // namespace tarveny
