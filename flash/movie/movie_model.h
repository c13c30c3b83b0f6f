#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/swf/swf_records.h"
#include "flash/movie/character.h"
#include "flash/movie/movie_diagnostics.h"
#include "flash/movie/timeline.h"

namespace tarveny {

// What the parse of a movie yields.
struct MovieContents {
    uint8_t version = 0;
    SwfRect stage;            // twips
    double frameRate = 0;     // frames a second, as stored (may be 0)
    std::optional<SwfRgb> backgroundColor;
    bool actionScript3 = false;  // FileAttributes of a version 9 movie asks for AS3
    std::unordered_map<uint16_t, Character> characters;
    Timeline root;
    std::map<std::string, uint16_t, std::less<>> exports;  // lower-case names
};

// A movie parsed in full: header, background, the one character dictionary (sprite
// bodies included) and the root timeline. The model owns the movie's bytes once, and its
// characters view into them; it is shared read-only by the players and renderers that
// use it, from any thread. Bitmaps decode on first use, within the movie's budget.
class MovieModel {
public:
    // Parses a plain ("FWS") or compressed ("CWS", inflated up to kMaxSwfMovieBytes)
    // movie. Nothing when the bytes are not a movie, or when the movie and what parsing
    // builds of it need more than kMovieByteBudget (or more memory than there is), with
    // the reason in `failure` when given; a movie with damaged tags parses as far as it
    // can and counts what it skipped in Diagnostics().
    static std::shared_ptr<const MovieModel> Parse(std::vector<uint8_t> bytes,
                                                   std::string* failure = nullptr);

    MovieModel(const MovieModel&) = delete;
    MovieModel& operator=(const MovieModel&) = delete;

    uint8_t Version() const { return contents_.version; }
    const SwfRect& Stage() const { return contents_.stage; }
    double FrameRate() const { return contents_.frameRate; }
    std::optional<SwfRgb> BackgroundColor() const { return contents_.backgroundColor; }
    bool DeclaresActionScript3() const { return contents_.actionScript3; }
    const Timeline& RootTimeline() const { return contents_.root; }
    std::size_t CharacterCount() const { return contents_.characters.size(); }
    // The movie's bytes as parsed (after inflating a compressed one).
    std::size_t ByteCount() const { return bytes_.size(); }
    // Those bytes and what parsing built of them, as counted against kMovieByteBudget.
    int64_t ParsedBytes() const { return parsedBytes_; }

    // The character of an id when it is of the kind asked for.
    template <typename Kind>
    const Kind* Find(uint16_t id) const {
        const auto found = contents_.characters.find(id);
        if (found == contents_.characters.end()) {
            return nullptr;
        }
        const auto* pointer = std::get_if<std::unique_ptr<Kind>>(&found->second);
        return pointer ? pointer->get() : nullptr;
    }

    // The id ExportAssets gave a name, compared without case.
    std::optional<uint16_t> ExportedId(std::string_view name) const;

    // The pixels of a bitmap character, decoded at the first call (see BitmapCharacter).
    const DecodedBitmap* BitmapPixels(uint16_t id) const;
    // The decoded-bitmap budget of the movie, which copies made for drawing share.
    BitmapMemoryBudget& BitmapBudget() const { return bitmapBudget_; }

    DiagnosticCounter& Counter() const { return diagnostics_; }
    MovieDiagnostics Diagnostics() const { return diagnostics_.Snapshot(); }

private:
    MovieModel() = default;

    std::vector<uint8_t> bytes_;
    int64_t parsedBytes_ = 0;
    MovieContents contents_;
    mutable DiagnosticCounter diagnostics_;
    mutable BitmapMemoryBudget bitmapBudget_;
};

}  // namespace tarveny
