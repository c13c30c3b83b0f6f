#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color/color_ref.h"
#include "core/files/file_operations.h"
#include "core/music_bundle/music_bundle.h"
#include "core/net/server_entry.h"
#include "core/picture/picture.h"
#include "platform/msvc_random.h"
#include "platform/progress_callback.h"
#include "show/document/server_config.h"
#include "show/template/quintaloe_template.h"
#include "show/template/template_owner.h"

namespace tarveny {

class Archive;
class DecorationItem;
class FileLock;
class MusicSlot;
class PhotoSlot;
class PictureListItem;
class TextItem;

// The application's document or a temporary one (show list, CD page, template preview,
// template creator).
enum class DocumentRole {
    // Reads "Card Detail" at construction and writes it back at destruction, keeps the
    // imaging services started, and is TheDocument(). One at a time.
    Primary = 1,
    // No global side effects: may be made and destroyed on any thread.
    Temporary,
};

// Music result codes of LoadMusicFile and SetMusicFile.
enum class MusicLoadResult : int32_t {
    CannotOpen = 0,
    NoFrames = 1,
    UnusableRate = 2,
    NotMp3 = 3,
    Loaded = 4,
};

// How ExportMovie writes the show's movie.
struct MovieExportOptions {
    bool withPhotos = true;
    bool wantMusic = true;
    bool compress = false;
    bool makePage = false;
    bool makePicture = false;
    // Build into the document's movie field (only when it needs it), else into a buffer.
    bool useDocumentMovie = false;
    int32_t photoQuality = 4;
    // 0..5 (see GetMusicQuality); -1 keeps the music.
    int32_t musicQuality = -1;
    // The longest music in seconds; -1 keeps its length.
    int32_t maxSeconds = -1;
};

// The show document: everything one show is made of (its texts and settings, the photos in
// the template's items, the music, a custom show's colours and components, the last built
// movie and the template, held by value), and beside it the e-card fields of the profile
// section "Card Detail" and the online server configuration of the account file.
//
// Texts are UTF-8. Card types: 3 a theme show, 4 a custom show (0, 1, 2 and 5 older
// kinds). Colours are 0x00BBGGRR. Photo positions count from 0; photo n sits in photo
// slot n, its caption is the text item "caption<n+1>" and its decorations "<n+1> <0..9>".
//
// A document runs on one thread; the application's (Primary) one on the user-interface
// thread. Item pointers handed out stay valid until the template is reset or replaced.
class QuintaloeDoc final : public TemplateOwner {
public:
    static constexpr int32_t kPhotoPositions = 50;
    static constexpr int32_t kDefaultTransition = 6;
    static constexpr int32_t kShowFileVersion = 19;
    static constexpr const char* kShowFileMagic = "QV_DOC";
    static constexpr const char* kUntitledPath = "untitled";
    static constexpr const char* kDefaultTemplateName = "Default/Default";

    // A temporary document: an empty theme show (New(loadDefaults, 3)).
    explicit QuintaloeDoc(bool loadDefaults = false);
    // The application's document: nothing when one exists already.
    static std::unique_ptr<QuintaloeDoc> CreatePrimary(bool loadDefaults);
    ~QuintaloeDoc() override;
    QuintaloeDoc(const QuintaloeDoc&) = delete;
    QuintaloeDoc& operator=(const QuintaloeDoc&) = delete;

    DocumentRole GetRole() const { return role_; }

    // Values and change tracking (quintaloe_doc.cpp) ---------------------------------------
    // Setters that "mark" call SetModified only when the value changes.

    void SetModified() override;
    bool IsModified() const { return show_.modified; }
    int32_t GetModificationCount() const { return show_.modificationCount; }
    bool NeedsExport() const { return show_.needsExport; }
    bool IsNewShow() const { return show_.newShow; }
    void SetNewShowFlag(bool newShow) { show_.newShow = newShow; }
    const std::string& GetFilePath() const { return show_.filePath; }
    bool IsUntitled() const;
    const std::string& GetTitle() const { return show_.title; }
    void SetTitle(const std::string& title);
    // Without CR, LF and blanks at the ends, at most 60 characters; "Tarveny" when empty.
    std::string GetTrimmedTitle() const;
    // The trimmed title made a valid file name without blanks; "tarveny" when empty.
    std::string GetTitleFileName() const;
    int32_t GetCardType() const override { return show_.cardType; }
    // Always marks; the template is left alone.
    void SetCardType(int32_t cardType);
    // Held to 2..4000; not marked.
    int32_t GetMovieWidth() const { return show_.movieWidth; }
    void SetMovieWidth(int32_t width);
    int32_t GetMovieHeight() const { return show_.movieHeight; }
    void SetMovieHeight(int32_t height);
    int32_t GetSecondsPerPhoto() const { return show_.secondsPerPhoto; }
    // Held to 1..999.
    void SetSecondsPerPhoto(int32_t seconds);
    bool GetAutoAdvance() const { return show_.autoAdvance != 0; }
    void SetAutoAdvance(int32_t autoAdvance);
    int32_t GetPhotoCount() const override { return show_.photoCount; }
    bool IsVeryHighQuality() const override { return show_.veryHighQuality != 0; }
    int32_t GetMusicSource() const { return show_.musicSource; }
    void SetMusicSource(int32_t source);
    const std::string& GetShowFolder() const { return show_.showFolder; }
    const std::vector<uint8_t>& GetMovie() const { return show_.movie; }
    const Picture& GetThumbnail() const { return *show_.thumbnail; }
    // A deep copy of the appearance editor's picture of a custom show.
    void SetCustomPreview(const Picture& picture);
    const Picture& GetCustomPreview() const { return *show_.customPreview; }
    // The six pictures and fifty texts of a version-12 show file; nothing else uses them.
    int32_t CountLegacyPictures() const {
        return static_cast<int32_t>(show_.legacyPictures.size());
    }
    const std::string& GetLegacyText(int32_t index) const { return show_.legacyTexts.at(index); }

    // The e-card fields (not marked).
    const std::string& GetYourName() const { return eCard_.yourName; }
    void SetYourName(std::string text) { eCard_.yourName = std::move(text); }
    const std::string& GetYourEmail() const { return eCard_.yourEmail; }
    void SetYourEmail(std::string text) { eCard_.yourEmail = std::move(text); }
    const std::string& GetRecipientName() const { return eCard_.recipientName; }
    void SetRecipientName(std::string text) { eCard_.recipientName = std::move(text); }
    const std::string& GetRecipientEmail() const { return eCard_.recipientEmail; }
    void SetRecipientEmail(std::string text) { eCard_.recipientEmail = std::move(text); }
    const std::string& GetMessage() const { return eCard_.message; }
    void SetMessage(std::string text) { eCard_.message = std::move(text); }
    const std::string& GetSubject() const { return eCard_.subject; }
    void SetSubject(std::string text) { eCard_.subject = std::move(text); }
    const std::string& GetHServer() const { return eCard_.hServer; }
    // Also written at once to the profile ("Card Detail", "HServer").
    void SetHServer(const std::string& text);

    // Music values and credits.
    void SetOwnMusic(std::vector<uint8_t> mp3, int32_t sampleRate, int32_t channels,
                     int32_t format, int32_t sampleCount);
    const std::vector<uint8_t>& GetOwnMusicBytes() const { return show_.music.bytes; }
    const std::string& GetMusicFileName() const { return show_.musicFileName; }
    int32_t GetMusicFormat() const { return show_.music.format; }
    // Of the current music: the user's for music source 1, else the template's.
    int32_t GetMusicSampleRate() const;
    int32_t GetMusicChannels() const;
    int32_t GetMusicSampleCount() const;
    // Whole seconds.
    int32_t GetMusicDuration() const;
    // 0, 2 or 4 for 11025, 22050 or 44100 Hz (0 for any other rate), + 1 for stereo.
    int32_t GetMusicQuality() const;
    int32_t GetMusicSecondsOr60() const;
    // The music title, but empty when it is "No music".
    std::string GetMusicTitleText() const;
    const std::string& GetMusicTitle() const { return show_.musicTitle; }
    const std::string& GetMusicAuthor() const { return show_.musicAuthor; }
    const std::string& GetStarring() const { return show_.starring; }
    void SetStarring(const std::string& text);
    const std::string& GetDirectedBy() const { return show_.directedBy; }
    void SetDirectedBy(const std::string& text);
    // The seconds per photo, but 5 when auto-advance is off and they are 4 or fewer.
    int32_t GetPlaySeconds() const;

    // Components, colours and Flash texts.
    bool SetIntroComponent(const std::string& file, int32_t variant);
    bool SetCreditComponent(const std::string& file, int32_t variant);
    bool SetLayoutComponent(const std::string& file, int32_t variant);
    bool SetFontComponent(const std::string& file, int32_t variant);
    bool SetButtonComponent(const std::string& file, int32_t variant);
    bool SetPhotoFrameComponent(const std::string& file, int32_t variant);
    bool SetBackgroundComponent(const std::string& file, int32_t variant);
    const std::string& GetIntroComponent() const { return show_.components.intro; }
    const std::string& GetCreditComponent() const { return show_.components.credits; }
    const std::string& GetButtonComponent() const { return show_.components.buttons; }
    const std::string& GetPhotoFrameComponent() const { return show_.components.photoFrame; }
    const std::string& GetLayoutComponent() const { return show_.components.layout; }
    const std::string& GetBackgroundComponent() const { return show_.components.background; }
    const std::string& GetFontComponent() const { return show_.components.font; }
    bool HasBackgroundComponent() const { return template_.HasBackgroundComponent(); }
    bool HasPhotoFrameComponent() const { return template_.HasPhotoFrameComponent(); }
    bool HasButtonComponent() const { return template_.HasButtonComponent(); }

    ColorRef GetBackgroundColour() const { return show_.colours.background; }
    void SetBackgroundColour(ColorRef colour);
    ColorRef GetCaptionColour() const { return show_.colours.caption; }
    void SetCaptionColour(ColorRef colour);
    ColorRef GetButtonColour() const { return show_.colours.button; }
    void SetButtonColour(ColorRef colour);
    ColorRef GetPhotoFrameColour() const { return show_.colours.photoFrame; }
    void SetPhotoFrameColour(ColorRef colour);
    ColorRef GetBackgroundComponentColour() const { return show_.colours.backgroundComponent; }
    void SetBackgroundComponentColour(ColorRef colour);
    ColorRef GetIntroTextColour() const { return show_.colours.introText; }
    void SetIntroTextColour(ColorRef colour);
    ColorRef GetCreditsTextColour() const { return show_.colours.creditsText; }
    void SetCreditsTextColour(ColorRef colour);
    int32_t GetBackgroundKind() const override { return show_.backgroundKind; }
    void SetBackgroundKind(int32_t kind);
    // 6 for a position outside 0..49.
    int32_t GetPhotoTransition(int32_t photo) const override;
    void SetPhotoTransition(int32_t photo, int32_t code);
    bool IsRandomTransitions() const { return show_.randomTransitions != 0; }
    void SetRandomTransitions(int32_t flag);
    // Six colour texts joined by ",": background (or background component), caption,
    // photo frame, button, intro text, credits text.
    std::string GetColorsText() const;
    // Fifty transition codes joined by ","; random ones (0..209) when asked for.
    std::string GetTransitionText();
    std::string GetCaptionColourText() const;
    std::string GetBackgroundColourText() const;
    std::string GetBackgroundComponentColourText() const;
    std::string GetPhotoFrameColourText() const;
    std::string GetButtonColourText() const;
    std::string GetIntroTextColourText() const;
    std::string GetCreditsTextColourText() const;
    // The document's own random numbers ("Transition", the web page's cache breaker).
    MsvcRandom& GetRandom() { return random_; }

    // What the movie building asks of the show (TemplateOwner).
    std::optional<std::string> GetFlashVariableText(std::string_view name,
                                                    bool previewMode) override;
    MovieMusic GetMovieMusic() const override;

    // Template items (forwarded to the template).
    QuintaloeTemplate& GetTemplate() { return template_; }
    const QuintaloeTemplate& GetTemplate() const { return template_; }
    PhotoSlot* FirstPhotoSlot() { return template_.FirstPhotoSlot(); }
    PhotoSlot* NextPhotoSlot() { return template_.NextPhotoSlot(); }
    int32_t CountPhotoSlots() const { return template_.CountPhotoSlots(); }
    PhotoSlot* GetPhotoSlot(int32_t index) const { return template_.GetPhotoSlot(index); }
    int32_t IndexOfPhotoSlot(const PhotoSlot* slot) const {
        return template_.IndexOfPhotoSlot(slot);
    }
    PhotoSlot* FindPhotoSlotByPhotoFile(const std::string& path) const {
        return template_.FindPhotoSlotByPhotoFile(path);
    }
    TextItem* FirstTextItem() { return template_.FirstTextItem(); }
    TextItem* NextTextItem() { return template_.NextTextItem(); }
    int32_t CountTextItems() const { return template_.CountTextItems(); }
    TextItem* GetTextItem(int32_t index) const { return template_.GetTextItem(index); }
    TextItem* FindTextItem(const std::string& name) const { return template_.FindTextItem(name); }
    // The caption of photo i (from 0): the text item named "caption" and i + 1, without case.
    TextItem* FindCaptionItem(int32_t photo) const;
    PictureListItem* FirstPictureList() { return template_.FirstPictureList(); }
    PictureListItem* NextPictureList() { return template_.NextPictureList(); }
    int32_t CountPictureLists() const { return template_.CountPictureLists(); }
    PictureListItem* GetPictureList(int32_t index) const { return template_.GetPictureList(index); }
    DecorationItem* FirstDecoration() { return template_.FirstDecoration(); }
    DecorationItem* NextDecoration() { return template_.NextDecoration(); }
    int32_t CountDecorations() const { return template_.CountDecorations(); }
    DecorationItem* GetDecoration(int32_t index) const { return template_.GetDecoration(index); }
    DecorationItem* FindDecorationByName(const std::string& name) const {
        return template_.FindDecorationByName(name);
    }

    // Life cycle and template (quintaloe_doc_lifecycle.cpp) --------------------------------

    // Resets the show for a card type (the e-card, account, component names, user music,
    // show folder and new-show flag stay); with loadDefaults the default template of the
    // card type is loaded, and a custom show gets its default components and no music.
    void New(bool loadDefaults, int32_t cardType);
    void CreateNew(const std::string& showFolder, int32_t cardType, bool veryHighQuality);
    void ChangeCardType(int32_t cardType, bool force, bool setDefaults);
    bool EnsureTemplateMatchesCardType();
    // True when the template file was read and applied, keeping the user's content for
    // card types 3 and 4. Names are "Category\Name".
    bool LoadNewTemplate(const std::string& name);
    bool ApplyTemplateFile(const std::string& path);
    bool ApplyTemplate(const QuintaloeTemplate& other);
    std::string GetDefaultTemplateName() const;
    std::string TemplatePathFromName(const std::string& name) const;
    // "Elegant\" for "Elegant\Flip_Album".
    std::string GetTemplateCategory() const;
    std::string GetCurrentTemplateCategoryPath() const;
    const std::string& GetTemplateName() const { return show_.templateName; }
    std::string GetTemplateFilePath() const { return TemplatePathFromName(show_.templateName); }
    const std::string& GetTemplateTitle() const { return template_.GetName(); }
    const std::string& GetTemplateId() const { return template_.GetTemplateId(); }
    int32_t GetTemplateCardType() const { return template_.GetCardType(); }
    // Category + the template's own name, every "\" as " - ".
    std::string GetTemplateDisplayName() const;
    static bool IsRemovableTemplate(const std::string& name);
    bool ResetTemplate();
    int32_t GetMovieFrameRate() const { return template_.GetMovieFrameRate(); }

    // Show file (quintaloe_doc_file.cpp) ----------------------------------------------------

    // Saves to the file path; an untitled show gets a unique path in its show folder named
    // after the first 20 characters of its title, taken at once (an empty file) so that two
    // shows saved at the same moment never share it. A failed save of an untitled show
    // leaves it untitled and removes the empty file.
    bool Save(const ProgressCallback& progress, const std::string& label);
    // Rebuilds the movie when the show changed and writes the show file through a
    // temporary file. A failed or cancelled rebuild writes the show with no movie (the
    // old one would show the old photos; Load takes an empty movie as "build before use")
    // and keeps needs-export set. A failed write keeps the old file, the file path and the
    // modified flag. True when the file was written.
    //
    // A document that guards its file (GuardsShowFile) writes its own file only while it
    // holds the file's lock: a read-only show is written as a new show beside it (a unique
    // name). When the file changed on disc since it was read or written here, the user is
    // asked (the prompt service) whether to replace it; No writes a new show beside it.
    bool Save2(const std::string& path, const ProgressCallback& progress,
               const std::string& label);
    // Reads a show file of version 1 to 19. On any failure the open show stays exactly as
    // it was; on success the file path becomes path (which may be GetFilePath() itself). A
    // document that guards its file then locks it; when another document or copy of the
    // program holds it, the show is read-only (IsReadOnly).
    bool Load(const std::string& path);
    // Whether this document locks the files it loads and saves and checks them for changes
    // by others before writing: the application's document does from its construction;
    // temporary ones (show lists, videos, previews) do not, so that reading a show never
    // keeps the user from editing it.
    void SetGuardsShowFile(bool guards);
    bool GuardsShowFile() const { return guardsShowFile_; }
    // The show's file is open in another document or another copy of the program; saving
    // writes a new show beside it.
    bool IsReadOnly() const { return readOnly_; }
    bool Reload() { return Load(show_.filePath); }
    // Load, then the show becomes a custom one on the custom base template; false, the
    // open show unchanged, when the file cannot be read.
    bool LoadAndMakeCustom(const std::string& path);
    // Reads only the head of a show file into this (temporary) document; the photo count
    // goes to GetHeaderPhotoCount.
    bool ReadHeader(const std::string& path);
    int32_t GetHeaderPhotoCount() const { return headerPhotoCount_; }
    // Writes the movie stored in this document's show file, decoded, to the target. False,
    // nothing written, when the file holds no movie.
    bool ExtractMovie(const std::string& targetPath) const;
    // Writes the show-file body, or reads one into this document; false for a wrong magic
    // or an unknown version. A damaged record throws ArchiveError.
    bool Serialize(Archive& archive, bool withUserContent);

    // Output (quintaloe_doc_output.cpp) -----------------------------------------------------

    bool ExportSwfFile(const std::string& path, float frameRate, const ProgressCallback& progress,
                       bool wantMusic);
    bool ExportPreviewSwfFile(const std::string& path, int32_t photo, bool captionPlaceholder);
    bool ExportSnapshotSwfFile(const std::string& path, int32_t photo);
    // The show's movie, with music re-encoded for the exported movie only; true when the
    // movie file and the page and picture asked for were written.
    bool ExportMovie(const std::string& path, const MovieExportOptions& options,
                     const ProgressCallback& progress);
    bool WriteExportedAnim(const std::string& path);
    bool WriteExportedAnimFromSwf(const std::string& swfPath, const std::string& path);
    // The show thumbnail, width x height.
    bool MakeThumbnail(Picture& picture, int32_t width, int32_t height);

    // Music (quintaloe_doc_music.cpp) -------------------------------------------------------

    // Takes an MP3 file or a music bundle (".ac3" scrambled, ".ap3" plain) as the user
    // music; a bundle also gives its title and author. The music changes only on Loaded.
    MusicLoadResult LoadMusicFile(const std::string& path, const ProgressCallback& progress,
                                  bool updateTexts);
    // LoadMusicFile, re-encoding music at an unusable rate as stereo 44100 Hz.
    MusicLoadResult SetMusicFile(const std::string& path, const ProgressCallback& progress,
                                 bool updateTexts);
    // SetMusicFile in two halves: the reading, which touches no show and so may run on a
    // worker while the show is shown, then the taking into the show (only on Loaded).
    struct PreparedMusic;
    static std::shared_ptr<PreparedMusic> PrepareMusicFile(const std::string& path,
                                                           const ProgressCallback& progress);
    MusicLoadResult TakePreparedMusic(const std::shared_ptr<PreparedMusic>& prepared,
                                      const std::string& path, bool updateTexts);
    // Writes the current music as an MP3 file; false without music.
    bool WriteMusicFile(const std::string& path) const;

    // Photos and decorations (quintaloe_doc_photos.cpp) ------------------------------------

    bool AddPhoto(const std::string& file, bool setColour, ColorRef colour);
    // For photos that keep their place but move: oldIndexes[k] moves down by shifts[k].
    bool RemovePhotos(int32_t removed, const std::vector<int32_t>& oldIndexes,
                      const std::vector<int32_t>& shifts);
    bool RemovePhoto(int32_t photo);
    bool SwapPhotos(int32_t first, int32_t second);
    // Into the photo's first free decoration; out (when given) receives it.
    bool AddDecoration(int32_t photo, const std::string& file, int32_t variant, float x, float y,
                       DecorationItem** out);
    bool RemoveDecoration(int32_t photo, int32_t number);
    int32_t CountPhotoDecorations(int32_t photo) const;

    // Account file (quintaloe_doc.cpp) ------------------------------------------------------

    // "config.cfg" in the program folder.
    static std::string ServerConfigPath();
    bool LoadServerConfig();
    bool SaveServerConfig() const;
    // True when the reply carried a newer configuration, which then replaced the stored one.
    bool ParseServerConfigReply(std::string_view reply);
    int32_t GetServerConfigSerial() const { return serverConfig_.GetSerial(); }
    std::string GetMainServer() const { return serverConfig_.GetMainServer(); }
    std::string GetCheckUrl() const { return serverConfig_.GetCheckUrl(); }
    std::string GetDownloadBaseUrl() const { return serverConfig_.GetDownloadBaseUrl(); }
    std::optional<ServerEntry> GetServerEntry(std::size_t index) const {
        return serverConfig_.GetServerEntry(index);
    }
    std::optional<ServerEntry> PickServer(uint32_t attempt);

private:
    struct Colours {
        ColorRef background = 0xFFFFFF;
        ColorRef caption = 0;
        ColorRef photoFrame = 0;
        ColorRef button = 0xFFFFFF;
        ColorRef backgroundComponent = 0xFFFFFF;
        ColorRef creditsText = 0;
        ColorRef introText = 0;
    };
    struct Components {
        std::string intro;
        std::string credits;
        std::string photoFrame;
        std::string background;
        std::string layout;
        std::string buttons;
        std::string font;
    };
    struct UserMusic {
        int32_t channels = 0;
        int32_t sampleRate = 0;
        int32_t format = 0;
        int32_t sampleCount = 0;
        std::vector<uint8_t> bytes;
    };
    // Everything of one show: what Load moves in from the document that read the file.
    struct Show {
        int32_t randomTransitions = 0;
        bool newShow = false;
        std::unique_ptr<Picture> thumbnail = std::make_unique<Picture>();
        std::unique_ptr<Picture> customPreview = std::make_unique<Picture>();
        int32_t modificationCount = 0;
        std::vector<std::unique_ptr<Picture>> legacyPictures;  // version-12 files only
        std::array<std::string, kPhotoPositions> legacyTexts;
        Components components;
        std::string title;
        std::string filePath;
        std::string templateName;
        std::string musicFileName;
        std::string showFolder;
        std::array<int32_t, 4> reserved{1, 0, 1, 1};  // A, B, C, D
        int32_t musicSource = 0;
        int32_t cardType = 3;
        int32_t movieWidth = 732;
        int32_t movieHeight = 549;
        std::vector<uint8_t> movie;
        int32_t photoCount = 0;
        int32_t autoAdvance = 1;
        int32_t secondsPerPhoto = 5;
        UserMusic music;
        std::string directedBy;
        std::string starring;
        std::string musicAuthor;
        std::string musicTitle;
        Colours colours;
        int32_t veryHighQuality = 0;
        std::array<int32_t, kPhotoPositions> transitions{};
        int32_t backgroundKind = 0;
        bool needsExport = false;
        bool modified = false;
    };
    struct ECardFields {
        std::string yourName;
        std::string yourEmail;
        std::string recipientName;
        std::string recipientEmail;
        std::string message;
        std::string subject;
        std::string hServer;
    };

    QuintaloeDoc(DocumentRole role, bool loadDefaults);
    void ReadCardDetail();
    void WriteCardDetail() const;
    // Stores the value and marks the show when it differs.
    template <typename Value>
    void Change(Value& field, const Value& value);
    // Loads a component into its decoration, keeps the file name and, when asked for and
    // offered, takes the component's first colour. False when it cannot be loaded.
    bool SetComponent(const char* itemName, const std::string& file, int32_t variant,
                      std::string& fileName, ColorRef* firstColour);
    void LoadCustomShowDefaults();

    // Show file parts (quintaloe_doc_file.cpp).
    void TransferHead(Archive& archive, int32_t version, ECardFields& eCard);
    void TransferMusicAndCredits(Archive& archive, int32_t version);
    void TransferMovie(Archive& archive, int32_t version);
    void TransferComponentsAndColours(Archive& archive, int32_t version);
    // Moves the show read by another document into this one.
    void TakeShowFrom(QuintaloeDoc& other);
    // Takes the lock of the file just read or written (a guarding document only); the
    // show is read-only when another holder has it.
    void LockShowFile(const std::string& path);
    // Where Save2 writes a guarded show asked for `path`: the path, or a new name beside it
    // (taken as an empty file) for a read-only show or one that changed on disc when the
    // user keeps the other version. Empty when no file can be written.
    std::string ChooseSaveTarget(const std::string& path);

    // Photo operations' parts (quintaloe_doc_photos.cpp).
    DecorationItem* DecorationOf(int32_t photo, int32_t number) const;
    // Clears the photos, captions, decorations and transitions from position `from` on.
    void ClearPhotosFrom(int32_t from);

    // Music parts (quintaloe_doc_music.cpp). MeasureMp3 fills music from an MP3 file's
    // bytes (its whole frames from the first on) and changes nothing of the show;
    // CommitMusic makes it the show's music, with the texts of a bundle or a file name.
    static MusicLoadResult MeasureMp3(std::span<const uint8_t> file,
                                      const ProgressCallback& progress, UserMusic& music);
    void CommitMusic(UserMusic music, const std::string& path,
                     const std::optional<MusicBundle>& bundle, bool updateTexts);
    // Output parts (quintaloe_doc_output.cpp). The music of an export re-encoded to its
    // quality and length into exportMusic_: true when it was, false when it stays as it is,
    // nothing when the progress callback cancelled.
    std::optional<bool> ReencodeMusicForExport(const MovieExportOptions& options,
                                               const ProgressCallback& progress);
    bool WriteExportedAnimMovie(const std::string& path, std::span<const uint8_t> movie);

    // The current music's MP3 bytes: the user's, or the template movie's first MP3 sound.
    std::vector<uint8_t> CurrentMusicBytes() const;

    DocumentRole role_;
    Show show_;
    QuintaloeTemplate template_;
    ECardFields eCard_;
    ServerConfig serverConfig_;
    int32_t headerPhotoCount_ = 0;
    int32_t readVersion_ = kShowFileVersion;  // of the last show file read
    MsvcRandom random_;
    // The music an export puts into its movie instead of the show's (re-encoded music).
    std::optional<UserMusic> exportMusic_;
    bool guardsShowFile_ = false;
    bool readOnly_ = false;
    // The lock of the show's file while this document holds it.
    std::unique_ptr<FileLock> lock_;
    // The show file as this document last read or wrote it.
    std::optional<FileStamp> fileStamp_;
};

// The application's document; nullptr while there is none.
QuintaloeDoc* TheDocument();

// A process-wide busy marker that Save and the editing pages set around their work.
void BusyFlagOn();
void BusyFlagOff();
bool IsBusyFlagOn();

// Re-encodes an MP3 file as stereo 44100 Hz; true when the target was written.
bool ReencodeMp3(const std::string& sourcePath, const std::string& targetPath,
                 const ProgressCallback& progress);

}  // namespace tarveny
