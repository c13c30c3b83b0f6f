// The template record (the template file format), written as version 12 and read from
// version 1 on, and the template file operations.
//
// Fields, in order: magic ("QVT"; "QUINTALOE_TEMPLATE" below version 5), version, name,
// card type (from 4), width, height, flag setting 1, integer settings 1 and 2, flag
// setting 2, float settings 1 and 2, movie size in KB, path, the four music values (from
// 10), id (from 9), active photo slot count (from 8), preview JPEG, movie, item count and
// the items. The movie is stored compressed and coded with the byte coder from version 7,
// coded with the block cipher in version 6, and plain before. Each item record ends with
// the item's base part (its name), which only version 11 left out.
#include <algorithm>
#include <chrono>
#include <string_view>

#include "core/archive/archive.h"
#include "core/coders/blowfish_coder.h"
#include "core/coders/byte_coder.h"
#include "core/coders/file_scrambler.h"
#include "core/files/file_bytes.h"
#include "platform/msvc_random.h"
#include "core/swf/swf_compression.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

constexpr int32_t kTemplateRecordVersion = kNewestTemplateVersion;
constexpr std::string_view kTemplateMagic = "QVT";
constexpr std::string_view kOldTemplateMagic = "QUINTALOE_TEMPLATE";
constexpr int32_t kTemplateVersionWithCardType = 4;
constexpr int32_t kTemplateVersionWithShortMagic = 5;
constexpr int32_t kTemplateVersionWithCipheredMovie = 6;
constexpr int32_t kTemplateVersionWithCodedMovie = 7;
constexpr int32_t kTemplateVersionWithPhotoCount = 8;
constexpr int32_t kTemplateVersionWithId = 9;
constexpr int32_t kTemplateVersionWithMusic = 10;
constexpr int32_t kPreviewJpegQuality = 95;
constexpr std::size_t kBlockCipherBlockBytes = 8;
// Template files hold a movie of at most 64 MiB (compressed) besides the preview and the
// items' own bytes.
constexpr uint64_t kMaxTemplateFileBytes = 256ull * 1024 * 1024;

// The version of a record whose magic and version go together; nothing otherwise.
std::optional<int32_t> ReadTemplateMagicAndVersion(Archive& archive) {
    const std::string magic = archive.ReadString();
    const int32_t version = archive.ReadInt32();
    if (version < 1 || version > kTemplateRecordVersion) {
        return std::nullopt;
    }
    const std::string_view expected =
        version >= kTemplateVersionWithShortMagic ? kTemplateMagic : kOldTemplateMagic;
    if (magic != expected) {
        return std::nullopt;
    }
    return version;
}

// Stored paths separate folders with "\"; inside the program they use "/".
std::string PathFromRecord(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string PathForRecord(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::unique_ptr<TemplateItem> MakeTemplateItem(int32_t kind, QuintaloeTemplate* owner,
                                               std::size_t offset) {
    switch (static_cast<TemplateItemKind>(kind)) {
        case TemplateItemKind::PhotoSlot:
            return std::make_unique<PhotoSlot>(owner);
        case TemplateItemKind::Text:
            return std::make_unique<TextItem>(owner);
        case TemplateItemKind::PictureList:
            return std::make_unique<PictureListItem>(owner);
        case TemplateItemKind::MusicSlot:
            return std::make_unique<MusicSlot>(owner);
        case TemplateItemKind::Decoration:
            return std::make_unique<DecorationItem>(owner);
    }
    throw ArchiveError("template: unknown item kind " + std::to_string(kind) + " at offset " +
                       std::to_string(offset));
}

// The movie of a version-6 record; the cipher takes only whole blocks.
std::vector<uint8_t> DecipheredMovie(const std::vector<uint8_t>& stored, std::size_t offset) {
    if (!stored.empty() && stored.size() % kBlockCipherBlockBytes == 0) {
        if (auto movie = DecryptBytes(stored)) {
            return std::move(*movie);
        }
    }
    throw ArchiveError("template: the movie before offset " + std::to_string(offset) +
                       " cannot be deciphered");
}

uint32_t ClockSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

bool QuintaloeTemplate::Serialize(Archive& archive, bool withUserContent, bool templateOnly) {
    if (archive.IsStoring()) {
        WriteRecord(archive, withUserContent, templateOnly);
        return true;
    }
    return ReadRecord(archive, withUserContent, templateOnly);
}

// Four draws of the C run time's generator, written last drawn first.
std::string QuintaloeTemplate::NewTemplateId() const {
    MsvcRandom random(idSeed_.value_or(ClockSeed()));
    std::string draws[4];
    for (std::string& draw : draws) {
        draw = std::to_string(random.Next());
    }
    return draws[3] + draws[2] + draws[1] + draws[0];
}

void QuintaloeTemplate::WriteRecord(Archive& archive, bool withUserContent, bool templateOnly) {
    archive.WriteString(kTemplateMagic);
    archive.WriteInt32(kTemplateRecordVersion);
    archive.WriteString(name_);
    archive.WriteInt32(cardType_);
    archive.WriteInt32(width_);
    archive.WriteInt32(height_);
    archive.WriteInt32(flagSetting1_);
    archive.WriteInt32(intSetting1_);
    archive.WriteInt32(intSetting2_);
    archive.WriteInt32(flagSetting2_);
    archive.WriteFloat(floatSetting1_);
    archive.WriteFloat(floatSetting2_);
    archive.WriteInt32(movieSizeKB_);
    archive.WriteString(PathForRecord(path_));
    archive.WriteInt32(musicChannels_);
    archive.WriteInt32(musicSampleCount_);
    archive.WriteInt32(musicSampleRate_);
    archive.WriteInt32(musicAudioLength_);
    if (templateOnly) {
        id_ = NewTemplateId();
    }
    archive.WriteString(id_);
    archive.WriteInt32(CountActivePhotoSlots());
    archive.WriteByteArray(preview_.EncodeJpeg(kPreviewJpegQuality));
    // A movie that cannot be compressed is stored as it is.
    std::vector<uint8_t> movie = movie_;
    CompressSWF(movie);
    archive.WriteByteArray(EncodeBytes(movie));
    archive.WriteInt32(CountActiveItems());
    for (const auto& item : items_) {
        if (item->IsActive()) {
            item->Serialize(archive, withUserContent, templateOnly, kTemplateRecordVersion);
        }
    }
}

// Fields 3 to 21. The music values are read from version 10 on and otherwise left as they
// are; returns the stored count of active photo slots (1 before version 8).
int32_t QuintaloeTemplate::ReadHeaderFields(Archive& archive, int32_t version) {
    name_ = archive.ReadString();
    cardType_ = version >= kTemplateVersionWithCardType ? archive.ReadInt32() : 0;
    width_ = archive.ReadInt32();
    height_ = archive.ReadInt32();
    flagSetting1_ = archive.ReadInt32();
    intSetting1_ = archive.ReadInt32();
    intSetting2_ = archive.ReadInt32();
    flagSetting2_ = archive.ReadInt32();
    floatSetting1_ = archive.ReadFloat();
    floatSetting2_ = archive.ReadFloat();
    movieSizeKB_ = archive.ReadInt32();
    path_ = PathFromRecord(archive.ReadString());
    if (version >= kTemplateVersionWithMusic) {
        musicChannels_ = archive.ReadInt32();
        musicSampleCount_ = archive.ReadInt32();
        musicSampleRate_ = archive.ReadInt32();
        musicAudioLength_ = archive.ReadInt32();
    }
    id_ = version >= kTemplateVersionWithId ? archive.ReadString() : "0";
    const int32_t photoCount = version >= kTemplateVersionWithPhotoCount ? archive.ReadInt32() : 1;
    const std::vector<uint8_t> preview = archive.ReadByteArray();
    if (preview.empty() || !preview_.LoadJpegFromMemory(preview)) {
        preview_.Clear();
    }
    return photoCount;
}

bool QuintaloeTemplate::ReadRecord(Archive& archive, bool withUserContent, bool templateOnly) {
    Reset();
    const std::optional<int32_t> version = ReadTemplateMagicAndVersion(archive);
    if (!version) {
        return false;
    }
    musicChannels_ = 0;
    musicSampleCount_ = 0;
    musicSampleRate_ = 0;
    musicAudioLength_ = 0;
    ReadHeaderFields(archive, *version);
    ReadMovie(archive, *version);
    ReadItems(archive, withUserContent, templateOnly, *version);
    return true;
}

void QuintaloeTemplate::ReadMovie(Archive& archive, int32_t version) {
    std::vector<uint8_t> stored = archive.ReadByteArray();
    if (version >= kTemplateVersionWithCodedMovie) {
        movie_ = DecodeBytes(stored);
    } else if (version == kTemplateVersionWithCipheredMovie) {
        movie_ = DecipheredMovie(stored, archive.Offset());
    } else {
        movie_ = std::move(stored);
    }
    if (IsCompressedSwf(movie_) && !UnCompressSWF(movie_)) {
        throw ArchiveError("template: the movie before offset " +
                           std::to_string(archive.Offset()) + " cannot be inflated");
    }
}

void QuintaloeTemplate::ReadItems(Archive& archive, bool withUserContent, bool templateOnly,
                                  int32_t version) {
    const int32_t count = archive.ReadInt32();
    if (count < 0) {
        throw ArchiveError("template: negative item count at offset " +
                           std::to_string(archive.Offset()));
    }
    // Every item takes bytes of its own, so a count larger than the record ends in an
    // ArchiveError before memory runs out.
    for (int32_t index = 0; index < count; ++index) {
        const std::size_t offset = archive.Offset();
        auto item = MakeTemplateItem(archive.ReadInt32(), this, offset);
        item->Serialize(archive, withUserContent, templateOnly, version);
        AddItem(std::move(item));
    }
}

bool QuintaloeTemplate::LoadFromFile(const std::string& path) {
    const auto scrambled = ReadFileBytes(path, kMaxTemplateFileBytes);
    auto plain = scrambled ? UnscrambleBytes(*scrambled) : std::nullopt;
    if (plain) {
        Archive archive = Archive::ForLoading(std::move(*plain));
        try {
            if (Serialize(archive, true, true)) {
                return true;
            }
        } catch (const ArchiveError&) {
        }
    }
    Reset();
    return false;
}

bool QuintaloeTemplate::SaveToFile(const std::string& path) {
    Archive archive = Archive::ForStoring();
    Serialize(archive, true, true);
    return archive.WriteToFile(path);
}

bool QuintaloeTemplate::ReadHeader(std::span<const uint8_t> record) {
    try {
        Archive archive = Archive::ForLoadingView(record);
        const std::optional<int32_t> version = ReadTemplateMagicAndVersion(archive);
        if (!version) {
            return false;
        }
        headerPhotoCount_ = ReadHeaderFields(archive, *version);
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

bool QuintaloeTemplate::ReadHeaderFromFile(const std::string& path) {
    const auto bytes = ReadFileBytes(path, kMaxTemplateFileBytes);
    if (!bytes) {
        return false;
    }
    const auto unscrambled = UnscrambleBytes(*bytes);
    return ReadHeader(unscrambled ? *unscrambled : *bytes);
}

}  // namespace tarveny
