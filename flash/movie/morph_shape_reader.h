#pragma once

#include <cstdint>
#include <span>

#include "flash/movie/morph_shape_character.h"

namespace tarveny {

class ParseBudget;

enum class MorphShapeTagVersion : uint8_t {
    MorphShape1 = 1,  // DefineMorphShape
    MorphShape2,      // DefineMorphShape2: edge bounds, and line styles with caps, joins and fills
};

// Reads a morph shape tag's body after the character id: the bounds of both forms, the
// paired style arrays, then the start edges and the end edges. Edges pair up in order; a
// start edge without an end edge keeps its start form. Damaged data throws
// MovieFormatError. With a budget, the styles and edges are counted against it as they are
// read.
class MorphShapeReader {
public:
    static MorphShapeCharacter Read(std::span<const uint8_t> body, MorphShapeTagVersion version,
                                    ParseBudget* budget = nullptr);
};

}  // namespace tarveny
