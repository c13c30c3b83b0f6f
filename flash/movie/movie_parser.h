#pragma once

#include <cstdint>
#include <span>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_tag_code.h"
#include "flash/movie/movie_budget.h"
#include "flash/movie/movie_model.h"

namespace tarveny {

// The walk over a plain movie's tags that fills MovieContents. Each tag is read on its
// own: a damaged tag is counted and skipped, a tag that passes its container's end ends
// that container's walk. What the walk builds is counted against the budget as it is
// built; past it, Read throws MovieBudgetExceeded, and nothing else.
class MovieParser {
public:
    MovieParser(std::span<const uint8_t> movie, MovieContents& contents,
                DiagnosticCounter& diagnostics, ParseBudget& budget);

    // Reads the header and every tag; false when the header itself is cut short.
    bool Read();

private:
    void ReadTimeline(SwfBitReader& reader, Timeline& timeline, int nesting);
    void ReadTag(SwfTagCode code, std::span<const uint8_t> body, Timeline& timeline,
                 TimelineFrame& frame, int nesting);
    bool ReadDefinition(SwfTagCode code, std::span<const uint8_t> body, int nesting);
    bool ReadFrameTag(SwfTagCode code, std::span<const uint8_t> body, TimelineFrame& frame);
    bool ReadControlTag(SwfTagCode code, std::span<const uint8_t> body, bool inSprite);
    void ReadSprite(uint16_t id, std::span<const uint8_t> body, int nesting);
    void ReadFontInfo(std::span<const uint8_t> body, bool withLanguage);
    void ReadButtonExtra(SwfTagCode code, std::span<const uint8_t> body);
    void ReadExports(std::span<const uint8_t> body);
    void Define(uint16_t id, Character character);
    void AddFrame(Timeline& timeline, TimelineFrame frame);
    void AddCommand(TimelineFrame& frame, DisplayCommand command);
    // The character an extension tag (font info, button colour or sound) adds to; throws
    // MovieFormatError when there is none of that kind.
    template <typename Kind>
    Kind& DefinedCharacter(uint16_t id, const char* tag);

    std::span<const uint8_t> movie_;
    MovieContents& contents_;
    DiagnosticCounter& diagnostics_;
    ParseBudget& budget_;
    std::span<const uint8_t> jpegTables_;
};

}  // namespace tarveny
