#pragma once

#include <cstdint>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_bit_writer.h"
#include "core/swf/swf_tag_code.h"
#include "core/swf/swf_units.h"

namespace tarveny {

// The SWF format's basic records, each with a read function over SwfBitReader and a
// write function over SwfBitWriter that mirror each other. Reads follow the reader's
// contract (past the end: zero fields and PastEnd()); writes throw
// std::invalid_argument for a value the record cannot hold. Every record starts on a
// byte boundary, and writing one leaves the writer on a byte boundary.

// RECT: four signed fields sharing one bit count, written with the fewest bits.
struct SwfRect {
    Twips xMin;
    Twips xMax;
    Twips yMin;
    Twips yMax;
    friend bool operator==(const SwfRect&, const SwfRect&) = default;
};

// MATRIX. The scale pair is written only when it differs from 1.0, the rotate-skew pair
// only when it differs from 0, as readers take those values for absent pairs.
struct SwfMatrix {
    Fixed16 scaleX{Fixed16::kOne};
    Fixed16 scaleY{Fixed16::kOne};
    Fixed16 rotateSkew0;
    Fixed16 rotateSkew1;
    Twips translateX;
    Twips translateY;
    friend bool operator==(const SwfMatrix&, const SwfMatrix&) = default;
};

// CXFORM and CXFORMWITHALPHA: a colour becomes colour * multiplier + addend per channel.
// Multiply terms are written only when one differs from 1.0, add terms only when one
// differs from 0. Without alpha the alpha terms are neither read nor written.
struct SwfColorTransform {
    Fixed8 redMultiplier{Fixed8::kOne};
    Fixed8 greenMultiplier{Fixed8::kOne};
    Fixed8 blueMultiplier{Fixed8::kOne};
    Fixed8 alphaMultiplier{Fixed8::kOne};
    int16_t redAddend = 0;
    int16_t greenAddend = 0;
    int16_t blueAddend = 0;
    int16_t alphaAddend = 0;
    friend bool operator==(const SwfColorTransform&, const SwfColorTransform&) = default;
};

enum class SwfAlpha : uint8_t {
    Without = 1,  // CXFORM
    With,         // CXFORMWITHALPHA
};

struct SwfRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const SwfRgb&, const SwfRgb&) = default;
};

struct SwfRgba {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;
    friend bool operator==(const SwfRgba&, const SwfRgba&) = default;
};

// The short header holds code and length in 16 bits (code * 64 + length), for lengths
// below 63; the long one holds code * 64 + 63 and a 32-bit length. Bitmap and sound tags
// take the long one whatever their length, as some readers expect it there.
enum class SwfTagHeaderForm : uint8_t {
    Short = 1,
    Long,
};

struct SwfTagHeader {
    SwfTagCode code = SwfTagCode::End;
    uint32_t length = 0;  // of the body, in bytes
    SwfTagHeaderForm form = SwfTagHeaderForm::Short;
    friend bool operator==(const SwfTagHeader&, const SwfTagHeader&) = default;
};

// The longest body a short header can announce.
inline constexpr uint32_t kSwfShortTagMaxLength = 62;

SwfRect ReadRect(SwfBitReader& reader);
void WriteRect(SwfBitWriter& writer, const SwfRect& rect);

SwfMatrix ReadMatrix(SwfBitReader& reader);
void WriteMatrix(SwfBitWriter& writer, const SwfMatrix& matrix);

SwfColorTransform ReadColorTransform(SwfBitReader& reader, SwfAlpha alpha);
void WriteColorTransform(SwfBitWriter& writer, const SwfColorTransform& transform,
                         SwfAlpha alpha);

SwfRgb ReadRgb(SwfBitReader& reader);
void WriteRgb(SwfBitWriter& writer, SwfRgb color);
SwfRgba ReadRgba(SwfBitReader& reader);
void WriteRgba(SwfBitWriter& writer, SwfRgba color);

// Reads a header; the reader is left at the start of the body.
SwfTagHeader ReadTagHeader(SwfBitReader& reader);
// Throws for a code above 1023 or a short header with a length above 62.
void WriteTagHeader(SwfBitWriter& writer, const SwfTagHeader& header);
// The number of bytes the header takes: 2 or 6.
uint32_t TagHeaderSize(SwfTagHeaderForm form);

}  // namespace tarveny
