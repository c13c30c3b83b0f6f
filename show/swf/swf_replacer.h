#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_tag_code.h"
#include "platform/progress_callback.h"
#include "show/swf/swf_replace_record.h"
#include "show/swf/swf_tag_locator.h"
#include "show/swf/swf_tag_record.h"

namespace tarveny {

// What a scan looks for and keeps.
struct SwfScanOptions {
    bool texts = false;             // "**kvtext(" and "**kvvar(" placeholders
    bool keepPictureBytes = false;  // copy the JPEG data of pictures (else decode it)
    bool pictures = false;          // DefineBitsJpeg2 tags
    bool sounds = false;            // MP3 DefineSound tags
    bool sprites = false;           // name and report DefineSprite tags (else walk into them)
    bool spriteBodies = false;      // copy the bodies of reported sprites
    bool bodyOnly = false;          // the movie is a sprite body: frame count, then tags
    bool firstSoundOnly = false;    // no sound once this replacer has reported an MP3 sound
};

// What a single-tag picture scan makes of the JPEG data: the decoded picture, or a copy
// of its bytes.
enum class SwfPictureData : uint8_t {
    Decoded = 1,
    Bytes,
};

inline constexpr float kKeepFrameRate = -1.0f;

struct SwfRewriteOptions {
    bool withTexts = false;            // apply text records; without, they change nothing
    float frameRate = kKeepFrameRate;  // its integer part replaces the movie's
    bool keepFrameRate = false;        // keep the movie's frame rate whatever frameRate says
    // Called before each record with the fraction done and "Saving show...". A rewrite
    // cannot be cancelled: the answer is ignored.
    ProgressCallback progress = nullptr;
};

// Reads and rewrites plain ("FWS") movies held in memory:
// - scanning reports the places a show can change (placeholders, pictures, MP3 sounds,
//   sprites named by marker texts) as SwfTagRecords;
// - rewriting copies the movie with a position-sorted list of SwfReplaceRecords applied;
// - renumbering shifts the character ids of a sprite body in place, so that a component
//   movie can go into a template without clashing with the template's ids.
//
// The movie bytes are either owned (LoadFile) or attached from a caller's buffer, which
// must outlive the attachment. Renumbering and ReplaceStringInPlace write into the movie;
// everything else only reads it. Movies come from outside: nothing outside the movie and
// the buffers is ever read or written, and a damaged movie gives the records found before
// the damage.
//
// The sprite-naming state and the "MP3 sound reported" flag belong to the replacer and
// carry over from one scan to the next. A replacer lives for one operation on one thread.
class SwfReplacer {
public:
    SwfReplacer() = default;
    SwfReplacer(const SwfReplacer&) = delete;
    SwfReplacer& operator=(const SwfReplacer&) = delete;

    // Uses the caller's bytes as the movie without taking ownership; the caller keeps them
    // alive until DetachMovie or another movie. False for a movie of 2 GiB or more, whose
    // offsets do not fit the records.
    bool AttachMovie(std::span<uint8_t> movie);
    // Forgets the movie (an owned one is freed).
    void DetachMovie();
    std::span<const uint8_t> GetMovieData() const { return movie_; }
    // The text of the last refused movie: empty, or the text for a compressed movie.
    const std::string& GetErrorText() const { return errorText_; }

    // Reads a movie file and makes it the owned movie, inflating a compressed one. False,
    // holding no movie, when the file cannot be read, is larger than kMaxSwfMovieBytes or
    // cannot be inflated within that limit. Any other content is taken as it is.
    bool LoadFile(const std::string& path);
    // Writes the movie bytes to a file, replacing it only when all was written. False
    // without a movie or when the file cannot be written.
    bool SaveMovieFile(const std::string& path) const;

    // Walks the whole movie and appends what the options ask for, in movie order. False
    // for a movie that is not "FWS" (a compressed one sets the error text); true for any
    // plain movie, a damaged one giving the records found before the damage.
    bool ScanTags(std::vector<SwfTagRecord>& records, const SwfScanOptions& options);
    // Reads the single tag at a position: appends a sprite record (name from the sprite's
    // own markers, body kept) when it is a DefineSprite wholly inside the movie; else false.
    // The naming state is not touched.
    bool ScanSpriteAt(std::vector<SwfTagRecord>& records, int32_t tagPosition);
    // Reads the single tag at a position: appends a picture record when it is a
    // DefineBitsJpeg2 wholly inside the movie with JPEG data; else false.
    bool ScanJpegAt(std::vector<SwfTagRecord>& records, int32_t tagPosition, SwfPictureData data);
    // The first "**kvtext(" placeholder of the whole movie, as a text record without a tag
    // position; nothing when there is none with a zero byte after it.
    std::optional<SwfTagRecord> FindTextMarker() const;
    // Appends one sprite record (position 0, no name, id 0) whose body is the whole movie
    // from its frame count on. False for a movie that is not "FWS" (a compressed one sets
    // the error text) or is too short to hold its header.
    bool ReadMovieAsSprite(std::vector<SwfTagRecord>& records);

    // Writes the movie with the records applied, into *outputBuffer when one is given
    // (which may be the attached movie itself: the attachment then follows the new bytes),
    // else into the file at outputPath. The records must be sorted by position; one that
    // lies before the end of an earlier replacement is skipped, and so is a tag record
    // where no tag starts that lies whole inside its container (the movie or a sprite; a
    // position in the file header is none), and a text that does not lie in the body of
    // one tag. A tag replaced inside sprites gets them new lengths: their headers are then
    // written in the long form. The output's file-length field holds its length. False
    // for a movie that is not "FWS" or is shorter than its header, and when the output
    // cannot be written.
    bool ReplaceJpeg(std::span<const SwfReplaceRecord> records, const std::string& outputPath,
                     std::vector<uint8_t>* outputBuffer, const SwfRewriteOptions& options);

    // The output buffer of a rewrite: reserved once, appended to, and handed over (by move
    // into *outputBuffer, or written to a file) by FinishOutput, which also writes the
    // output's length into its bytes 4-7.
    void BeginOutput(std::size_t reserveBytes);
    void Write(std::span<const uint8_t> bytes);
    bool FinishOutput(const std::string& outputPath, std::vector<uint8_t>* outputBuffer);
    // Overwrites output bytes written earlier; false when they are not all inside it.
    bool CopyBytesAtOffset(std::span<const uint8_t> bytes, std::size_t offset);

    // Overwrites the zero-terminated string at a position of the movie, in place: the text
    // is cut as Utf8Limited cuts it and padded with blanks to the string's length. False
    // when the position is outside the movie or no zero byte follows it.
    bool ReplaceStringInPlace(std::string_view text, int32_t position);

    // Adds offset to every character id of the movie, which must be a sprite body (frame
    // count, then tags, as ReadMovieAsSprite gives it), in place. maxId receives the
    // largest id written (offset when there is none). False when an id passes 65535 (it is
    // still written, wrapped) or the body is damaged; the ids before the damage are
    // renumbered.
    bool RenumberIds(int32_t offset, int32_t& maxId);

private:
  using Tag = SwfTagExtent;
  struct WalkOptions {
      SwfScanOptions scan;
      bool namingOff = false;
    };
    // What a "**kvstart" or "**kvstartb" marker found by NameFromMarkers does besides
    // naming its sprite.
    enum class MarkerEffect : uint8_t {
        NameOnly = 1,
        StartCounting,
    };
    class IdRenumberer;

    // Sprites nest no deeper than this in a walk; deeper ones are not entered.
    static constexpr int kMaxSpriteDepth = 32;

    void SetOwnedMovie(std::vector<uint8_t> movie);
    // True for a plain movie; a compressed one sets the error text.
    bool CheckSignature();
    // The position of the frame count of a plain movie whose header is whole.
    std::optional<std::size_t> FindFrameCount() const;

    void WalkTags(std::vector<SwfTagRecord>& records, SwfBitReader& reader,
                  const WalkOptions& options, int depth);
    void FindPlaceholders(std::vector<SwfTagRecord>& records, const Tag& tag) const;
    void ScanSound(std::vector<SwfTagRecord>& records, const Tag& tag);
    void ScanSprite(std::vector<SwfTagRecord>& records, const Tag& tag, const WalkOptions& options,
                    int depth);
    void EnterSprite(std::vector<SwfTagRecord>& records, const Tag& tag, int depth);
    std::optional<std::string> CountSprite();
    std::optional<std::string> NameFromMarkers(const Tag& tag, MarkerEffect effect);
    std::optional<SwfTagRecord> MakePictureRecord(const Tag& tag, bool keepBytes) const;
    std::optional<SwfTagRecord> MakeSpriteRecord(const Tag& tag, std::string name,
                                                 bool keepBody) const;
    std::optional<Tag> ReadTagAt(int32_t position) const;
    // The position of the zero byte that ends the string at a position of the movie.
    std::optional<std::size_t> FindStringEnd(int32_t position) const;

    // Where each record's place lies in the tag tree (nothing for a record outside it),
    // and the sprites around the tags to be replaced, which the rewrite opens and closes.
    std::vector<std::optional<SwfTagLocator::Place>> LocateRecords(
        std::span<const SwfReplaceRecord> records, std::size_t firstTag);
    // Copies the movie up to `end`, opening and closing the sprites it passes.
    void CopyMovieUpTo(std::size_t& readPosition, std::size_t end);
    void CopyBytes(std::size_t& readPosition, std::size_t end);
    void OpenSprite(const Tag& sprite, std::size_t& readPosition);
    void CloseSprite(std::size_t& readPosition);
    void ApplyFrameRate(float frameRate, std::size_t& readPosition);
    static bool TextFitsItsTag(const SwfTagLocator::Place& place, std::size_t position,
                               std::size_t zero);
    void ApplyText(const SwfReplaceRecord& record, const std::optional<SwfTagLocator::Place>& place,
                   std::size_t& readPosition);
    void ApplyTag(const SwfReplaceRecord& record, const std::optional<SwfTagLocator::Place>& place,
                  std::size_t& readPosition);
    void WriteReplacedTag(const SwfReplaceRecord& record, const Tag& tag);

    std::vector<uint8_t> ownedMovie_;
    std::span<uint8_t> movie_;
    std::vector<uint8_t> output_;
    std::string errorText_;

    // The rewrite's sprites whose inner tags change: their headers are written in the long
    // form, and each length is patched once the sprite's end is copied.
    struct OpenedSprite {
        Tag tag;
        std::size_t headerOffset = 0;  // in the output
    };
    std::vector<Tag> spritesToOpen_;  // by position
    std::size_t nextSpriteToOpen_ = 0;
    std::vector<OpenedSprite> openSprites_;  // innermost last

    // Sprite naming: after a "**kvstart" sprite the following sprites are counted as
    // group and counter 1 1..1 4, 2 0..2 4 up to 50 4; after "**kvstartb" as 1 6..1 9,
    // 2 5..2 9 up to 50 9.
    int spriteCounter_ = 0;
    int spriteGroup_ = 0;
    bool countingAfterStart_ = false;
    bool countingAfterSecondStart_ = false;
    bool mp3Reported_ = false;
};

}  // namespace tarveny
