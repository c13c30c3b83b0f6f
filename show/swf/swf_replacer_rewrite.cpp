// Rewriting: the movie is copied front to back into the output buffer, each record's
// place replaced on the way. A read position marks how far the movie has been consumed;
// the unchanged stretches between records are copied as whole blocks.
//
// First every record is located in the tag tree. A replaced tag inside sprites changes
// their lengths too: when the copy reaches such a sprite, its header is written in the
// long form with a length to be filled in, and when the copy has passed the sprite's end,
// the length of what was written for it is patched in (as FinishOutput does for the file).
#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "core/files/safe_file_writer.h"
#include "core/swf/swf_bit_writer.h"
#include "core/swf/swf_compression.h"
#include "core/swf/swf_records.h"
#include "core/swf/swf_sound_format.h"
#include "show/swf/swf_movie_header.h"
#include "show/swf/swf_replacer.h"
#include "show/swf/swf_tag_layout.h"
#include "show/swf/swf_text.h"

namespace tarveny {
namespace {

// Most shows need no growth of the output beyond this.
constexpr std::size_t kMinimumOutputReserve = 10'000'000;
// Room for the new tag headers and fields a record may add, and for the rest.
constexpr std::size_t kOutputSlackPerRecord = 32;
constexpr std::size_t kOutputSlack = 1000;

constexpr std::size_t kFileLengthOffset = 4;
// A long tag header: the code and 0x3F in 16 bits, then the 32-bit length.
constexpr std::size_t kLongHeaderLengthOffset = 2;

// A rewritten picture tag keeps the layout of the show movies: the id, an empty JPEG
// table block (EOI, SOI), the JPEG, and one more EOI.
constexpr std::array<uint8_t, 4> kEmptyTableBlock = {0xFF, 0xD9, 0xFF, 0xD8};
constexpr std::array<uint8_t, 2> kEndOfImage = {0xFF, 0xD9};
constexpr std::size_t kPictureExtraBytes =
    kSwfIdBytes + kEmptyTableBlock.size() + kEndOfImage.size();
// The most a replaced tag writes before its new bytes: a long header (6 bytes) and the
// sound's id and fields, the longest of the prefixes.
constexpr std::size_t kLongPrefixBytes = 6 + kSwfSoundPrefixBytes;

const std::string kProgressText = "Saving show...";

std::size_t OutputReserve(std::size_t movieSize, std::span<const SwfReplaceRecord> records) {
    std::size_t size = movieSize + kOutputSlack;
    for (const auto& record : records) {
        size += record.data.size() + record.spriteBody.size() + kOutputSlackPerRecord;
    }
    return std::max(size, kMinimumOutputReserve);
}

// The body length of the tag that replaces a record's tag.
uint64_t ReplacedBodyLength(const SwfReplaceRecord& record) {
    switch (record.type) {
        case SwfRecordType::Picture:
            return uint64_t{record.data.size()} + kPictureExtraBytes;
        case SwfRecordType::Sound:
            return uint64_t{record.data.size()} + kSwfSoundPrefixBytes;
        default:
            return uint64_t{record.spriteBody.size()} + kSwfIdBytes;
    }
}

// The bytes of the old tag's body that the new tag copies.
std::size_t CopiedBodyBytes(SwfRecordType type) {
    return type == SwfRecordType::Sound ? kSwfSoundPrefixBytes : kSwfIdBytes;
}

}  // namespace

void SwfReplacer::BeginOutput(std::size_t reserveBytes) {
    output_.clear();
    output_.reserve(reserveBytes);
}

void SwfReplacer::Write(std::span<const uint8_t> bytes) {
    output_.insert(output_.end(), bytes.begin(), bytes.end());
}

bool SwfReplacer::CopyBytesAtOffset(std::span<const uint8_t> bytes, std::size_t offset) {
    if (offset > output_.size() || bytes.size() > output_.size() - offset) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), output_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool SwfReplacer::FinishOutput(const std::string& outputPath, std::vector<uint8_t>* outputBuffer) {
    if (output_.size() > UINT32_MAX) {
        output_ = {};
        return false;  // the file-length field cannot hold it
    }
    SwfBitWriter length;
    length.WriteU32(static_cast<uint32_t>(output_.size()));
    CopyBytesAtOffset(length.Bytes(), kFileLengthOffset);
    std::vector<uint8_t> output = std::exchange(output_, {});
    if (outputBuffer == nullptr) {
        return WriteFileSafely(outputPath, output);
    }
    const bool outputIsAttachedMovie =
        ownedMovie_.empty() && !movie_.empty() && outputBuffer->data() == movie_.data();
    *outputBuffer = std::move(output);
    if (outputIsAttachedMovie) {
        movie_ = *outputBuffer;
    }
    return true;
}

bool SwfReplacer::ReplaceJpeg(std::span<const SwfReplaceRecord> records,
                              const std::string& outputPath, std::vector<uint8_t>* outputBuffer,
                              const SwfRewriteOptions& options) {
    const auto frameCount = FindFrameCount();
    if (!IsPlainSwf(movie_) || !frameCount) {
        return false;
    }
    const std::vector<std::optional<SwfTagLocator::Place>> places =
        LocateRecords(records, *frameCount + 2);
    BeginOutput(OutputReserve(movie_.size(), records));
    std::size_t readPosition = 0;
    if (!options.keepFrameRate && options.frameRate != kKeepFrameRate) {
        ApplyFrameRate(options.frameRate, readPosition);
    }
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (options.progress) {
            options.progress(static_cast<float>(k) / static_cast<float>(records.size()),
                             kProgressText);
        }
        const SwfReplaceRecord& record = records[k];
        switch (record.type) {
            case SwfRecordType::Text:
                if (options.withTexts) {
                    ApplyText(record, places[k], readPosition);
                }
                break;
            case SwfRecordType::Picture:
            case SwfRecordType::Sound:
            case SwfRecordType::Sprite:
                ApplyTag(record, places[k], readPosition);
                break;
            default:
                break;
        }
    }
    CopyMovieUpTo(readPosition, movie_.size());
    return FinishOutput(outputPath, outputBuffer);
}

std::vector<std::optional<SwfTagLocator::Place>> SwfReplacer::LocateRecords(
    std::span<const SwfReplaceRecord> records, std::size_t firstTag) {
    SwfTagLocator locator(movie_, firstTag, kMaxSpriteDepth);
    std::vector<std::optional<SwfTagLocator::Place>> places;
    places.reserve(records.size());
    spritesToOpen_.clear();
    nextSpriteToOpen_ = 0;
    openSprites_.clear();
    for (const SwfReplaceRecord& record : records) {
        places.push_back(record.position < 0
                             ? std::nullopt
                             : locator.Find(static_cast<std::size_t>(record.position)));
        if (!places.back() || record.type == SwfRecordType::Text) {
            continue;
        }
        // The records come by position, so new sprites come after those already listed.
        for (const Tag& sprite : places.back()->sprites) {
            if (spritesToOpen_.empty() || sprite.start > spritesToOpen_.back().start) {
                spritesToOpen_.push_back(sprite);
            }
        }
    }
    return places;
}

void SwfReplacer::CopyMovieUpTo(std::size_t& readPosition, std::size_t end) {
    for (;;) {
        // A sprite replaced as a whole, or one whose record was skipped, is not opened.
        while (nextSpriteToOpen_ < spritesToOpen_.size() &&
               spritesToOpen_[nextSpriteToOpen_].start < readPosition) {
            ++nextSpriteToOpen_;
        }
        const bool opens = nextSpriteToOpen_ < spritesToOpen_.size() &&
                           spritesToOpen_[nextSpriteToOpen_].start < end;
        const bool closes =
            !openSprites_.empty() && openSprites_.back().tag.end <= end &&
            (!opens || openSprites_.back().tag.end <= spritesToOpen_[nextSpriteToOpen_].start);
        if (closes) {
            CloseSprite(readPosition);
        } else if (opens) {
            OpenSprite(spritesToOpen_[nextSpriteToOpen_++], readPosition);
        } else {
            break;
        }
    }
    CopyBytes(readPosition, end);
}

void SwfReplacer::CopyBytes(std::size_t& readPosition, std::size_t end) {
    Write(std::span<const uint8_t>(movie_).subspan(readPosition, end - readPosition));
    readPosition = end;
}

void SwfReplacer::OpenSprite(const Tag& sprite, std::size_t& readPosition) {
    CopyBytes(readPosition, sprite.start);
    SwfBitWriter header;
    WriteTagHeader(header, SwfTagHeader{SwfTagCode::DefineSprite, 0, SwfTagHeaderForm::Long});
    openSprites_.push_back(OpenedSprite{sprite, output_.size()});
    Write(header.Bytes());
    readPosition = sprite.bodyStart;
}

void SwfReplacer::CloseSprite(std::size_t& readPosition) {
    const OpenedSprite sprite = openSprites_.back();
    openSprites_.pop_back();
    CopyBytes(readPosition, sprite.tag.end);
    // A body past 4 GiB would make the whole output too long, which FinishOutput refuses.
    const std::size_t bodyStart = sprite.headerOffset + TagHeaderSize(SwfTagHeaderForm::Long);
    SwfBitWriter length;
    length.WriteU32(static_cast<uint32_t>(output_.size() - bodyStart));
    CopyBytesAtOffset(length.Bytes(), sprite.headerOffset + kLongHeaderLengthOffset);
}

// Only the integer byte of the 8.8 field changes; the fraction byte stays.
void SwfReplacer::ApplyFrameRate(float frameRate, std::size_t& readPosition) {
    const auto offset = FindFrameRateOffset(movie_);
    const auto integer = FrameRateIntegerByte(frameRate);
    if (!offset || !integer) {
        return;
    }
    CopyMovieUpTo(readPosition, *offset + 1);
    Write(std::span<const uint8_t>(&*integer, 1));
    readPosition = *offset + 2;
}

// A text must lie in the body of a tag that holds no tags, its zero byte too: a record in
// the file header, or one whose string runs into another tag, would damage the movie.
bool SwfReplacer::TextFitsItsTag(const SwfTagLocator::Place& place, std::size_t position,
                                 std::size_t zero) {
    return place.tag.code != SwfTagCode::DefineSprite && position >= place.tag.bodyStart &&
           zero < place.tag.end;
}

void SwfReplacer::ApplyText(const SwfReplaceRecord& record,
                            const std::optional<SwfTagLocator::Place>& place,
                            std::size_t& readPosition) {
    const auto zero = FindStringEnd(record.position);
    const auto position = static_cast<std::size_t>(record.position);
    if (!zero || !place || position < readPosition || !TextFitsItsTag(*place, position, *zero)) {
        return;
    }
    CopyMovieUpTo(readPosition, position);
    std::string text = FitPlaceholderText(record.text, *zero - position);
    text.push_back('\0');
    Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    readPosition = *zero + 1;
}

void SwfReplacer::ApplyTag(const SwfReplaceRecord& record,
                           const std::optional<SwfTagLocator::Place>& place,
                           std::size_t& readPosition) {
    // Only a tag that starts at the record's position, and lies whole in its container.
    if (!place || place->tag.start != static_cast<std::size_t>(record.position) ||
        place->tag.start < readPosition) {
        return;
    }
    const Tag& tag = place->tag;
    const bool dropsTag = record.type == SwfRecordType::Picture &&
                          (tag.code != SwfTagCode::DefineBitsJpeg2 || record.data.empty());
    if (!dropsTag && (tag.BodyLength() < CopiedBodyBytes(record.type) ||
                      ReplacedBodyLength(record) > UINT32_MAX)) {
        return;
    }
    CopyMovieUpTo(readPosition, tag.start);
    readPosition = tag.end;
    if (!dropsTag) {
        WriteReplacedTag(record, tag);
    }
}

// Every replaced tag gets the long header, whatever form the old tag had.
void SwfReplacer::WriteReplacedTag(const SwfReplaceRecord& record, const Tag& tag) {
    SwfBitReader old(movie_.first(tag.end), tag.bodyStart);
    const uint16_t id = old.ReadU16();
    SwfBitWriter prefix;
    prefix.Reserve(kLongPrefixBytes);
    WriteTagHeader(prefix, SwfTagHeader{tag.code, static_cast<uint32_t>(ReplacedBodyLength(record)),
                                        SwfTagHeaderForm::Long});
    prefix.WriteU16(id);
    switch (record.type) {
        case SwfRecordType::Picture:
            prefix.WriteBytes(kEmptyTableBlock);
            Write(prefix.Bytes());
            Write(record.data);
            Write(kEndOfImage);
            break;
        case SwfRecordType::Sound: {
            old.ReadU8();   // flags
            old.ReadU32();  // sample count
            const uint16_t seekSamples = old.ReadU16();
            prefix.WriteU8(Mp3SoundFlags(record.soundFormat));
            prefix.WriteU32(record.sampleCount);
            prefix.WriteU16(seekSamples);
            Write(prefix.Bytes());
            Write(record.data);
            break;
        }
        default:
            Write(prefix.Bytes());
            Write(record.spriteBody);
            break;
    }
}

}  // namespace tarveny
