/*
 * Compares the start of the file with fixed byte signatures and returns the type of the first
 * match. The signatures all differ in their first byte, so at most one type can match and the
 * order of the tests does not affect the result.
 */
#include "core/codecs/image_file_type.h"

#include <algorithm>
#include <array>

namespace tarveny {
namespace {

// The length test comes first because std::equal would otherwise read past the end of a short or
// empty file.
bool StartsWith(std::span<const uint8_t> file, std::span<const uint8_t> signature) {
    return file.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), file.begin());
}

}  // namespace

std::optional<ImageFileType> RecogniseImageFileType(std::span<const uint8_t> file) {
    static constexpr std::array<uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
    static constexpr std::array<uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The common start of "GIF87a" and "GIF89a".
    static constexpr std::array<uint8_t, 4> kGif{'G', 'I', 'F', '8'};
    static constexpr std::array<uint8_t, 4> kTiffIntel{'I', 'I', 42, 0};
    static constexpr std::array<uint8_t, 4> kTiffMotorola{'M', 'M', 0, 42};
    static constexpr std::array<uint8_t, 2> kBmp{'B', 'M'};
    if (StartsWith(file, kJpeg)) {
        return ImageFileType::Jpeg;
    }
    if (StartsWith(file, kPng)) {
        return ImageFileType::Png;
    }
    if (StartsWith(file, kGif)) {
        return ImageFileType::Gif;
    }
    if (StartsWith(file, kTiffIntel) || StartsWith(file, kTiffMotorola)) {
        return ImageFileType::Tiff;
    }
    if (StartsWith(file, kBmp)) {
        return ImageFileType::Bmp;
    }
    return std::nullopt;
}

}  // namespace tarveny
