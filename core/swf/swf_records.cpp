/*
 * Reads and writes the bit-packed records (RECT, MATRIX, CXFORM), the colours and the tag headers.
 * The bit-packed ones share a pattern: align to a byte, store a bit count, store signed values of
 * that width, align again. A writer takes the count from the widest value of a group and passes it
 * through CheckedBitCount before storing it, since a count too large for its field would make the
 * reader misread all that follows. Field order in each reader and its writer must change together.
 */
#include "core/swf/swf_records.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tarveny {
namespace {

// The bit-count fields of RECT and MATRIX are 5 bits wide, of CXFORM 4 bits.
constexpr unsigned kRectCountBits = 5;
constexpr unsigned kMatrixCountBits = 5;
constexpr unsigned kColorTransformCountBits = 4;

// A count field of n bits holds up to 2^n - 1: with 5 bits, 31 passes and 32 throws. The record
// name serves only the message.
unsigned CheckedBitCount(unsigned count, unsigned countBits, const char* record) {
    if (count >= (1u << countBits)) {
        throw std::invalid_argument(std::string(record) + ": a value needs " +
                                    std::to_string(count) + " bits, more than the record holds");
    }
    return count;
}

// Both values share one count, so the wider one sets the width of both.
void WriteFixedPair(SwfBitWriter& writer, Fixed16 first, Fixed16 second) {
    const unsigned count =
        CheckedBitCount(SignedBitCount({first.raw, second.raw}), kMatrixCountBits, "MATRIX");
    writer.WriteUnsignedBits(kMatrixCountBits, count);
    writer.WriteFixedBits(count, first);
    writer.WriteFixedBits(count, second);
}

}  // namespace

// The order is both x values, then both y values, not corner by corner. A count of 15 makes 5 + 4
// * 15 = 65 bits, which take 9 bytes once aligned.
SwfRect ReadRect(SwfBitReader& reader) {
    reader.ResetBits();
    const unsigned count = reader.ReadUnsignedBits(kRectCountBits);
    SwfRect rect;
    rect.xMin.value = reader.ReadSignedBits(count);
    rect.xMax.value = reader.ReadSignedBits(count);
    rect.yMin.value = reader.ReadSignedBits(count);
    rect.yMax.value = reader.ReadSignedBits(count);
    reader.ResetBits();
    return rect;
}

void WriteRect(SwfBitWriter& writer, const SwfRect& rect) {
    writer.FlushBits();
    // A throw here comes before any bit of this RECT is written.
    const unsigned count = CheckedBitCount(
        SignedBitCount({rect.xMin.value, rect.xMax.value, rect.yMin.value, rect.yMax.value}),
        kRectCountBits, "RECT");
    writer.WriteUnsignedBits(kRectCountBits, count);
    writer.WriteSignedBits(count, rect.xMin.value);
    writer.WriteSignedBits(count, rect.xMax.value);
    writer.WriteSignedBits(count, rect.yMin.value);
    writer.WriteSignedBits(count, rect.yMax.value);
    writer.FlushBits();
}

SwfMatrix ReadMatrix(SwfBitReader& reader) {
    reader.ResetBits();
    SwfMatrix matrix;
    // An absent pair keeps the defaults of SwfMatrix: 1.0 for scale, 0 for rotate-skew. Each pair
    // that is present brings its own count.
    if (reader.ReadFlag()) {
        const unsigned count = reader.ReadUnsignedBits(kMatrixCountBits);
        matrix.scaleX = reader.ReadFixedBits(count);
        matrix.scaleY = reader.ReadFixedBits(count);
    }
    if (reader.ReadFlag()) {
        const unsigned count = reader.ReadUnsignedBits(kMatrixCountBits);
        matrix.rotateSkew0 = reader.ReadFixedBits(count);
        matrix.rotateSkew1 = reader.ReadFixedBits(count);
    }
    // The translation has no flag: its count is always there, even for a matrix that moves
    // nothing.
    const unsigned count = reader.ReadUnsignedBits(kMatrixCountBits);
    matrix.translateX.value = reader.ReadSignedBits(count);
    matrix.translateY.value = reader.ReadSignedBits(count);
    reader.ResetBits();
    return matrix;
}

void WriteMatrix(SwfBitWriter& writer, const SwfMatrix& matrix) {
    writer.FlushBits();
    // One value that differs is enough to write both, as the flag covers the pair.
    const bool hasScale =
        matrix.scaleX.raw != Fixed16::kOne || matrix.scaleY.raw != Fixed16::kOne;
    writer.WriteFlag(hasScale);
    if (hasScale) {
        WriteFixedPair(writer, matrix.scaleX, matrix.scaleY);
    }
    const bool hasRotate = matrix.rotateSkew0.raw != 0 || matrix.rotateSkew1.raw != 0;
    writer.WriteFlag(hasRotate);
    if (hasRotate) {
        WriteFixedPair(writer, matrix.rotateSkew0, matrix.rotateSkew1);
    }
    // This check runs after the flags and pairs are written. When it throws, the writer holds part
    // of a MATRIX, so its output must not be used as a complete record.
    const unsigned count =
        CheckedBitCount(SignedBitCount({matrix.translateX.value, matrix.translateY.value}),
                        kMatrixCountBits, "MATRIX");
    writer.WriteUnsignedBits(kMatrixCountBits, count);
    writer.WriteSignedBits(count, matrix.translateX.value);
    writer.WriteSignedBits(count, matrix.translateY.value);
    writer.FlushBits();
}

SwfColorTransform ReadColorTransform(SwfBitReader& reader, SwfAlpha alpha) {
    reader.ResetBits();
    const bool withAlpha = alpha == SwfAlpha::With;
    // The add flag comes before the multiply flag, yet the multiply terms come before the add
    // terms.
    const bool hasAdd = reader.ReadFlag();
    const bool hasMultiply = reader.ReadFlag();
    const unsigned count = reader.ReadUnsignedBits(kColorTransformCountBits);
    // The 4-bit count is at most 15, so each field fits int16_t without loss.
    const auto field = [&] { return static_cast<int16_t>(reader.ReadSignedBits(count)); };
    SwfColorTransform transform;
    if (hasMultiply) {
        transform.redMultiplier.raw = field();
        transform.greenMultiplier.raw = field();
        transform.blueMultiplier.raw = field();
        if (withAlpha) {
            transform.alphaMultiplier.raw = field();
        }
    }
    if (hasAdd) {
        transform.redAddend = field();
        transform.greenAddend = field();
        transform.blueAddend = field();
        if (withAlpha) {
            transform.alphaAddend = field();
        }
    }
    reader.ResetBits();
    return transform;
}

void WriteColorTransform(SwfBitWriter& writer, const SwfColorTransform& transform,
                         SwfAlpha alpha) {
    const bool withAlpha = alpha == SwfAlpha::With;
    // Alpha terms are refused rather than silently dropped. Past this check, a transform without
    // alpha has neutral alpha terms, so they cannot switch on hasMultiply or hasAdd below.
    if (!withAlpha && (transform.alphaMultiplier.raw != Fixed8::kOne || transform.alphaAddend != 0)) {
        throw std::invalid_argument("CXFORM: alpha terms need the form with alpha");
    }
    const bool hasMultiply = transform.redMultiplier.raw != Fixed8::kOne ||
                             transform.greenMultiplier.raw != Fixed8::kOne ||
                             transform.blueMultiplier.raw != Fixed8::kOne ||
                             transform.alphaMultiplier.raw != Fixed8::kOne;
    const bool hasAdd = transform.redAddend != 0 || transform.greenAddend != 0 ||
                        transform.blueAddend != 0 || transform.alphaAddend != 0;
    // One count serves both groups, and a group that is not written does not widen it. If the
    // multiply terms need 10 bits and the add terms 4, all take 10. An identity transform keeps 0
    // and takes 6 bits, padded to one byte.
    unsigned count = 0;
    if (hasMultiply) {
        count = std::max(count, SignedBitCount({transform.redMultiplier.raw,
                                                transform.greenMultiplier.raw,
                                                transform.blueMultiplier.raw,
                                                transform.alphaMultiplier.raw}));
    }
    if (hasAdd) {
        count = std::max(count, SignedBitCount({transform.redAddend, transform.greenAddend,
                                                transform.blueAddend, transform.alphaAddend}));
    }
    // An addend from -16384 to 16383 fits the 15 bits allowed; 16384 needs 16 and throws. The
    // writer is still untouched at this point.
    CheckedBitCount(count, kColorTransformCountBits, "CXFORM");
    writer.FlushBits();
    writer.WriteFlag(hasAdd);
    writer.WriteFlag(hasMultiply);
    writer.WriteUnsignedBits(kColorTransformCountBits, count);
    const auto writeTerms = [&](int32_t red, int32_t green, int32_t blue, int32_t alphaTerm) {
        writer.WriteSignedBits(count, red);
        writer.WriteSignedBits(count, green);
        writer.WriteSignedBits(count, blue);
        if (withAlpha) {
            writer.WriteSignedBits(count, alphaTerm);
        }
    };
    if (hasMultiply) {
        writeTerms(transform.redMultiplier.raw, transform.greenMultiplier.raw,
                   transform.blueMultiplier.raw, transform.alphaMultiplier.raw);
    }
    if (hasAdd) {
        writeTerms(transform.redAddend, transform.greenAddend, transform.blueAddend,
                   transform.alphaAddend);
    }
    writer.FlushBits();
}

SwfRgb ReadRgb(SwfBitReader& reader) {
    SwfRgb color;
    color.red = reader.ReadU8();
    color.green = reader.ReadU8();
    color.blue = reader.ReadU8();
    return color;
}

void WriteRgb(SwfBitWriter& writer, SwfRgb color) {
    writer.WriteU8(color.red);
    writer.WriteU8(color.green);
    writer.WriteU8(color.blue);
}

SwfRgba ReadRgba(SwfBitReader& reader) {
    // The colour bytes must be consumed before alpha, which is the fourth byte.
    const SwfRgb color = ReadRgb(reader);
    return SwfRgba{color.red, color.green, color.blue, reader.ReadU8()};
}

void WriteRgba(SwfBitWriter& writer, SwfRgba color) {
    WriteRgb(writer, SwfRgb{color.red, color.green, color.blue});
    writer.WriteU8(color.alpha);
}

SwfTagHeader ReadTagHeader(SwfBitReader& reader) {
    const uint16_t value = reader.ReadU16();
    SwfTagHeader header;
    // The upper 10 bits are the code, the lower 6 the length: 0x0083 gives code 2 and length 3.
    header.code = static_cast<SwfTagCode>(value >> 6);
    header.length = value & 0x3F;
    // 63 is no length but the mark of a long header. The form is kept because a long header may
    // carry a small length, and writing it back then gives the same bytes.
    if (header.length == 0x3F) {
        header.form = SwfTagHeaderForm::Long;
        header.length = reader.ReadU32();
    }
    return header;
}

void WriteTagHeader(SwfBitWriter& writer, const SwfTagHeader& header) {
    const auto code = static_cast<uint16_t>(header.code);
    // The code has 10 bits in the header; a larger one would lose its top bits in the shift and
    // cast.
    if (code > kSwfMaxTagCode) {
        throw std::invalid_argument("tag header: the code " + std::to_string(code) +
                                    " is above " + std::to_string(kSwfMaxTagCode));
    }
    if (header.form == SwfTagHeaderForm::Short) {
        // A length of 63 in the short form would be read back as the mark of a long header.
        if (header.length > kSwfShortTagMaxLength) {
            throw std::invalid_argument("tag header: a body of " + std::to_string(header.length) +
                                        " bytes needs the long header");
        }
        writer.WriteU16(static_cast<uint16_t>(code << 6 | header.length));
        return;
    }
    // The long form is written as asked, even for a length that the short one could hold.
    writer.WriteU16(static_cast<uint16_t>(code << 6 | 0x3F));
    writer.WriteU32(header.length);
}

uint32_t TagHeaderSize(SwfTagHeaderForm form) {
    return form == SwfTagHeaderForm::Short ? 2 : 6;
}

}  // namespace tarveny
