// The show file (".qvm"): one archive, written as version 19 and read for versions 1 to
// 19. Fields in order (the version from which each is stored):
//   magic "QV_DOC", version, title, photo count (3), thumbnail, template name ("\"),
//   reserved A B C, music source, music file name, card type, movie width and height,
//   reserved D, the five e-card texts (1 only), auto-advance and seconds per photo (5),
//   user music rate, channels, format and samples (7), user music (7), starring, directed
//   by, music title and author (9), the movie (4: plain, 6: block cipher, 8: byte coder),
//   five component names and the button set (12), six legacy pictures and fifty texts (12
//   only), caption and background colour (13), five further colours (15), background kind
//   (13), font component (16), modification counter (17), very-high-quality flag (19),
//   custom preview (14), fifty transitions (13), random-transitions flag (18), and the
//   template record with the user's content.
// A value an older file lacks keeps what a new show has.

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/archive/archive.h"
#include "core/coders/blowfish_coder.h"
#include "core/coders/byte_coder.h"
#include "core/files/file_bytes.h"
#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "core/text/file_names.h"
#include "core/text/utf8.h"
#include "platform/file_lock.h"
#include "platform/prompt_service.h"
#include "platform/trace.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/template_names.h"

namespace tarveny {
namespace {

// Show files hold photos and a movie; anything larger is not one of ours.
constexpr uint64_t kMaxShowFileBytes = 1024ull * 1024 * 1024;
// Save builds the file name from at most this many characters of the title, so a title of 35
// characters gives a name made from its first 20.
constexpr std::size_t kFileNameCharacters = 20;

std::optional<Archive> OpenShowFile(const std::string& path) {
    auto bytes = ReadFileBytes(path, kMaxShowFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return Archive::ForLoading(std::move(*bytes));
}

// The magic and version of a show file being read; nothing for another magic or a
// version this program does not know.
std::optional<int32_t> ReadDocMagicAndVersion(Archive& archive) {
    // The magic has to be read before the version. After both, the archive stands at the title,
    // which is where TransferHead takes over.
    if (archive.ReadString() != QuintaloeDoc::kShowFileMagic) {
        return std::nullopt;
    }
    const int32_t version = archive.ReadInt32();
    // Versions 0 and 20 are both refused here. The Transfer methods pick a layout by comparing the
    // version and do no range check of their own.
    if (version < 1 || version > QuintaloeDoc::kShowFileVersion) {
        return std::nullopt;
    }
    return version;
}

// Turns a failed picture into an exception, because the fields after it could no longer be read
// from the right place. Load, ReadHeader and ExtractMovie catch it and report failure.
void TransferPicture(Archive& archive, Picture& picture) {
    if (!picture.Serialize(archive)) {
        throw ArchiveError("picture record");
    }
}

}  // namespace

// Fields 3 to 22.
void QuintaloeDoc::TransferHead(Archive& archive, int32_t version, ECardFields& eCard) {
    // The same Transfer calls write and read, so their order is the file format. Moving one would
    // make existing shows unreadable.
    archive.Transfer(show_.title);
    if (version >= 3) {
        archive.Transfer(show_.photoCount);
    } else {
        // ReadHeader runs this on a document already in use, so a field the file lacks is reset
        // here and does not keep the value of an earlier read.
        show_.photoCount = 0;
    }
    if (archive.IsStoring()) {
        TransferPicture(archive, *show_.thumbnail);
        archive.WriteString(TemplateNameForFile(show_.templateName));
    } else {
        TransferPicture(archive, *show_.thumbnail);
        show_.templateName = TemplateNameFromFile(archive.ReadString());
    }
    archive.Transfer(show_.reserved[0]);
    archive.Transfer(show_.reserved[1]);
    archive.Transfer(show_.reserved[2]);
    archive.Transfer(show_.musicSource);
    archive.Transfer(show_.musicFileName);
    archive.Transfer(show_.cardType);
    archive.Transfer(show_.movieWidth);
    archive.Transfer(show_.movieHeight);
    archive.Transfer(show_.reserved[3]);
    // These texts must be read even for a caller that has no use for them, or the next read would
    // start inside them. Saving never gets here.
    if (archive.IsLoading() && version < 2) {
        for (std::string* text : {&eCard.yourName, &eCard.yourEmail, &eCard.recipientName,
                                  &eCard.recipientEmail, &eCard.message}) {
            *text = archive.ReadString();
        }
    }
    if (version >= 5) {
        archive.Transfer(show_.autoAdvance);
        archive.Transfer(show_.secondsPerPhoto);
    } else {
        show_.autoAdvance = 0;
        show_.secondsPerPhoto = 0;
    }
    // Only the description of the music belongs to the head. The samples follow in
    // TransferMusicAndCredits, so ReadHeader can stop before them.
    if (version >= 7) {
        archive.Transfer(show_.music.sampleRate);
        archive.Transfer(show_.music.channels);
        archive.Transfer(show_.music.format);
        archive.Transfer(show_.music.sampleCount);
    }
}

// Fields 23 to 27.
void QuintaloeDoc::TransferMusicAndCredits(Archive& archive, int32_t version) {
    if (version >= 7) {
        archive.Transfer(show_.music.bytes);
    }
    if (version >= 9) {
        archive.Transfer(show_.starring);
        archive.Transfer(show_.directedBy);
        archive.Transfer(show_.musicTitle);
        archive.Transfer(show_.musicAuthor);
    }
}

// Field 28. A movie that does not decode is dropped: the show keeps everything else and
// builds its movie again.
void QuintaloeDoc::TransferMovie(Archive& archive, int32_t version) {
    if (archive.IsStoring()) {
        archive.WriteByteArray(EncodeBytes(show_.movie));
        return;
    }
    // Nothing is read for versions 1 to 3. The empty movie makes Load set needsExport, so the next
    // save builds one.
    if (version < 4) {
        show_.movie.clear();
        return;
    }
    // The stored bytes are taken off the archive before the way of decoding is chosen, so the
    // component names are still found when decoding fails. Version 5 is used as it stands, version
    // 7 is decrypted and version 8 goes through DecodeBytes.
    std::vector<uint8_t> stored = archive.ReadByteArray();
    if (version < 6) {
        show_.movie = std::move(stored);
    } else if (version < 8) {
        show_.movie = DecryptBytes(stored).value_or(std::vector<uint8_t>());
    } else {
        show_.movie = DecodeBytes(stored);
    }
}

// Fields 29 to 50.
void QuintaloeDoc::TransferComponentsAndColours(Archive& archive, int32_t version) {
    // For version 11 and older the template record follows the movie directly, so nothing may be
    // read here.
    if (version < 12) {
        return;
    }
    Components& components = show_.components;
    for (std::string* name : {&components.intro, &components.credits, &components.photoFrame,
                              &components.background, &components.layout, &components.buttons}) {
        archive.Transfer(*name);
    }
    // Version 12 has a layout of its own that ends after the texts. The early return keeps the
    // colours and all later fields from being read out of the template record.
    if (version == 12) {
        show_.legacyPictures.clear();
        for (int i = 0; i < 6; ++i) {
            // The list owns the picture before it is read, so nothing leaks if TransferPicture
            // throws.
            TransferPicture(archive, *show_.legacyPictures.emplace_back(std::make_unique<Picture>()));
        }
        for (std::string& text : show_.legacyTexts) {
            archive.Transfer(text);
        }
        show_.customPreview->Clear();
        return;
    }
    Colours& colours = show_.colours;
    archive.Transfer(colours.caption);
    archive.Transfer(colours.background);
    if (version >= 15) {
        for (ColorRef* colour : {&colours.backgroundComponent, &colours.photoFrame, &colours.button,
                                 &colours.introText, &colours.creditsText}) {
            archive.Transfer(*colour);
        }
    } else {
        // Keeps the two colours just read and puts the other five back to the defaults of Colours.
        // The initializers have to stand in the order in which Colours declares its members.
        colours = Colours{.background = colours.background, .caption = colours.caption};
    }
    archive.Transfer(show_.backgroundKind);
    if (version >= 16) {
        archive.Transfer(components.font);
    } else {
        components.font.clear();
    }
    if (version >= 17) {
        archive.Transfer(show_.modificationCount);
    }
    // Fields do not stand in the order of their versions: this flag came with 19, yet lies before
    // the preview of 14 and the transitions of 13. A new field must keep the place it is given
    // here.
    if (version >= 19) {
        archive.Transfer(show_.veryHighQuality);
    } else {
        show_.veryHighQuality = 0;
    }
    if (version >= 14) {
        TransferPicture(archive, *show_.customPreview);
    } else {
        show_.customPreview->Clear();
    }
    // The file holds no count for these, so the number of elements is part of the format. Changing
    // it would shift the random-transitions flag and the template record.
    for (int32_t& transition : show_.transitions) {
        archive.Transfer(transition);
    }
    if (version >= 18) {
        archive.Transfer(show_.randomTransitions);
    } else {
        show_.randomTransitions = 0;
    }
}

// Handles both directions, with the archive's mode deciding which. A wrong magic or version gives
// false, while a damaged field can throw, so callers must deal with both. Loading overwrites the
// fields one by one, which is why Load calls it on a separate document.
bool QuintaloeDoc::Serialize(Archive& archive, bool withUserContent) {
    Trace("IN QuintaloeDoc.Serialize");
    int32_t version = kShowFileVersion;
    if (archive.IsStoring()) {
        Trace("Saving");
        // Must come before TransferHead, which writes the thumbnail into the file.
        MakeThumbnail(*show_.thumbnail, 100, 75);
        archive.WriteString(kShowFileMagic);
        archive.WriteInt32(version);
    } else {
        const auto read = ReadDocMagicAndVersion(archive);
        if (!read) {
            Trace("OUT QuintaloeDoc.Serialize");
            return false;
        }
        version = *read;
        // TakeShowFrom looks at this later to decide whether the file brought e-card texts.
        readVersion_ = version;
    }
    TransferHead(archive, version, eCard_);
    TransferMusicAndCredits(archive, version);
    TransferMovie(archive, version);
    TransferComponentsAndColours(archive, version);
    Trace("Mark 1");
    const bool result = template_.Serialize(archive, withUserContent, false);
    Trace("OUT QuintaloeDoc.Serialize");
    return result;
}

// Finds a file name for an untitled show and leaves the writing to Save2. Every return has to pass
// BusyFlagOff to match the call at the start.
bool QuintaloeDoc::Save(const ProgressCallback& progress, const std::string& label) {
    Trace("IN QuintaloeDoc.Save");
    BusyFlagOn();
    show_.newShow = false;
    std::string claimed;
    if (IsUntitled()) {
        const std::string folder = show_.showFolder.empty()
                                       ? GetShowsFolder()
                                       : JoinPath(GetShowsFolder(), show_.showFolder);
        CreateFolderPath(folder);
        std::string name = MakeValidFileName(FirstUtf8Characters(show_.title, kFileNameCharacters),
                                             BlankRule::Replace);
        // An empty title leaves no name to build on, and the file would be called just ".qvm".
        if (name.empty()) {
            name = "tarveny";
        }
        claimed = ClaimUniqueFileName(JoinPath(folder, name + ".qvm"));
        if (claimed.empty()) {
            BusyFlagOff();
            Trace("OUT QuintaloeDoc.Save");
            return false;
        }
        show_.filePath = claimed;
    }
    const bool saved = Save2(show_.filePath, progress, label);
    // Only a name claimed in this call is given up again, and the show goes back to being untitled
    // so that the next save claims a new one. A show that already had a file keeps its path.
    if (!saved && !claimed.empty()) {
        std::error_code ignored;
        std::filesystem::remove(claimed, ignored);
        show_.filePath = kUntitledPath;
    }
    BusyFlagOff();
    Trace("OUT QuintaloeDoc.Save");
    return saved;
}

// Returns the path itself, a newly claimed name beside it, or an empty string if no name could be
// claimed. Only the show's own file is checked; saving to another path goes straight through.
std::string QuintaloeDoc::ChooseSaveTarget(const std::string& path) {
    if (!guardsShowFile_ || path != show_.filePath) {
        return path;
    }
    if (readOnly_) {
        return ClaimUniqueFileName(path);
    }
    const std::optional<FileStamp> now = ReadFileStamp(path);
    // Without both stamps there is nothing to compare, for instance when the file has since been
    // deleted, so the path is used without a question.
    if (!fileStamp_ || !now || now == fileStamp_) {
        return path;
    }
    const PromptAnswer answer = Prompt(
        {PromptKind::Question,
         "This show was changed by another program since it was opened here.\n\nReplace "
         "that version with yours? No keeps it and saves yours as a new show beside it.",
         PromptButtons::YesNo});
    return answer == PromptAnswer::Yes ? path : ClaimUniqueFileName(path);
}

// Settles the target, locks it, builds the movie if needed and then writes. The path, the modified
// mark, the stamp and the held lock change only after a successful write, so a failed save leaves
// the document tied to its former file.
bool QuintaloeDoc::Save2(const std::string& path, const ProgressCallback& progress,
                         const std::string& label) {
    Trace("IN QuintaloeDoc.Save2");
    show_.newShow = false;
    const std::string target = ChooseSaveTarget(path);
    // A differing target was claimed by ChooseSaveTarget, so the failure paths below have to
    // remove it again.
    const bool newName = target != path;
    if (target.empty()) {
        Trace("OUT QuintaloeDoc.Save2");
        return false;
    }
    std::unique_ptr<FileLock> targetLock;
    // The new lock waits in a local variable while lock_ goes on guarding the former file. Only
    // HeldElsewhere stops the save; with Failed it goes on without a lock.
    if (guardsShowFile_ && (lock_ == nullptr || lock_->Path() != target)) {
        FileLock::Result result = FileLock::Result::Failed;
        targetLock = FileLock::Acquire(target, result);
        if (result == FileLock::Result::HeldElsewhere) {
            if (newName) {
                std::error_code ignored;
                std::filesystem::remove(target, ignored);
            }
            Trace("OUT QuintaloeDoc.Save2");
            return false;
        }
    }
    if (show_.needsExport) {
        MovieBuildOptions options;
        options.withMusic = show_.musicSource == 1 && !show_.music.bytes.empty();
        options.label = label;
        // A failed export does not stop the save. The show is written with an empty movie, and
        // needsExport stays set so that the next save tries again.
        if (template_.ExportSWFToMem(show_.movie, options, progress)) {
            show_.needsExport = false;
        } else {
            // The movie of the show before its changes is never kept as this show's.
            show_.movie.clear();
        }
    }
    Trace("Mark 1");
    RemoveAbandonedTemporaryFiles(GetFolderPath(target));
    bool written = false;
    try {
        // The whole show is put together in memory first, so the target is not written to if
        // Serialize fails or throws.
        Archive archive = Archive::ForStoring();
        written = Serialize(archive, true) && archive.WriteToFile(target);
    } catch (const std::exception&) {
        written = false;
    }
    if (written) {
        show_.filePath = target;
        show_.modified = false;
        // Read again after writing, or the next save would take this one for a change by another
        // program.
        fileStamp_ = ReadFileStamp(target);
        if (guardsShowFile_ && (lock_ == nullptr || lock_->Path() != target)) {
            lock_ = std::move(targetLock);
            readOnly_ = false;
        }
    } else if (newName) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
    }
    Trace("OUT QuintaloeDoc.Save2");
    return written;
}

bool QuintaloeDoc::Load(const std::string& path) {
    Trace("IN QuintaloeDoc.Load");
    // Taken before the read: a change made while reading shows at the next save.
    const std::optional<FileStamp> stamp = ReadFileStamp(path);
    auto archive = OpenShowFile(path);
    if (!archive) {
        Trace("OUT QuintaloeDoc.Load");
        return false;
    }
    // Reading into a separate document leaves the current show untouched when the file turns out
    // to be unreadable halfway.
    QuintaloeDoc reader;
    bool read = false;
    // A damaged length can ask for more memory than there is, so the two allocation errors count
    // as an unreadable file too.
    try {
        read = reader.Serialize(*archive, true);
    } catch (const ArchiveError&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (read) {
        Trace("Mark 1");
        // Replaces show_ as a whole, so the path and the marks below must be set after it.
        TakeShowFrom(reader);
        show_.filePath = path;
        show_.newShow = false;
        show_.needsExport = show_.movie.empty();
        show_.modified = false;
        fileStamp_ = stamp;
        LockShowFile(path);
    }
    Trace("OUT QuintaloeDoc.Load");
    return read;
}

// Switching the guard on takes no lock by itself; the next Load or Save2 does. Switching it off
// gives up the lock at once.
void QuintaloeDoc::SetGuardsShowFile(bool guards) {
    guardsShowFile_ = guards;
    if (!guards) {
        lock_.reset();
        readOnly_ = false;
    }
}

void QuintaloeDoc::LockShowFile(const std::string& path) {
    if (!guardsShowFile_ || (lock_ != nullptr && lock_->Path() == path)) {
        return;
    }
    lock_.reset();
    FileLock::Result result = FileLock::Result::Failed;
    lock_ = FileLock::Acquire(path, result);
    // A show held elsewhere still opens, but ChooseSaveTarget then sends its saves to a new name.
    readOnly_ = result == FileLock::Result::HeldElsewhere;
}

void QuintaloeDoc::TakeShowFrom(QuintaloeDoc& other) {
    // The show folder belongs to this document and not to the file. Handing it to the other show
    // first lets it come back with the move on the next line.
    other.show_.showFolder = std::move(show_.showFolder);
    show_ = std::move(other.show_);
    template_ = std::move(other.template_);
    // Only a version 1 file carries e-card texts, so for later ones the current texts stay. The
    // subject and hServer are in no version of the file and are kept in either case.
    if (other.readVersion_ < 2) {
        const std::string subject = eCard_.subject;
        const std::string hServer = eCard_.hServer;
        eCard_ = other.eCard_;
        eCard_.subject = subject;
        eCard_.hServer = hServer;
    }
}

bool QuintaloeDoc::LoadAndMakeCustom(const std::string& path) {
    if (!Load(path)) {
        return false;
    }
    ChangeCardType(4, true, false);
    return true;
}

// Unlike Load, this fills the document's own head fields directly and leaves the movie, the
// components and the template alone.
bool QuintaloeDoc::ReadHeader(const std::string& path) {
    try {
        auto archive = OpenShowFile(path);
        if (!archive) {
            return false;
        }
        const auto version = ReadDocMagicAndVersion(*archive);
        if (!version) {
            return false;
        }
        // The photo count of the open show must survive the read. With 12 photos here and 30 in
        // the file, headerPhotoCount_ becomes 30 and show_.photoCount is 12 again.
        const int32_t photoCount = show_.photoCount;
        TransferHead(*archive, *version, eCard_);
        headerPhotoCount_ = show_.photoCount;
        show_.photoCount = photoCount;
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

// Takes the movie from the saved file and not from memory, so changes not yet saved are missing
// from it.
bool QuintaloeDoc::ExtractMovie(const std::string& targetPath) const {
    auto archive = OpenShowFile(show_.filePath);
    if (!archive) {
        return false;
    }
    QuintaloeDoc reader;
    try {
        const auto version = ReadDocMagicAndVersion(*archive);
        if (!version) {
            return false;
        }
        // The archive can only be read forwards, so the head and the music are read into the
        // temporary document just to reach the movie.
        reader.TransferHead(*archive, *version, reader.eCard_);
        reader.TransferMusicAndCredits(*archive, *version);
        reader.TransferMovie(*archive, *version);
    } catch (const ArchiveError&) {
        return false;
    }
    // A file without a movie, or with one that did not decode, gives false and nothing is written
    // to the target.
    return !reader.show_.movie.empty() && WriteFileSafely(targetPath, reader.show_.movie);
}

}  // namespace tarveny
