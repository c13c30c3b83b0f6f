/*
 * Holds the movie and does the position-based work on it. The methods here reach the bytes through
 * movie_, which views either ownedMovie_ or a caller's buffer. Attaching and loading both drop the
 * earlier movie first, so a failure leaves none.
 */
#include "show/swf/swf_replacer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "core/swf/swf_compression.h"
#include "core/swf/swf_records.h"
#include "show/swf/swf_text.h"

namespace tarveny {

bool SwfReplacer::AttachMovie(std::span<uint8_t> movie) {
    DetachMovie();
    // Positions are int32_t, so a movie of 2147483647 bytes is the largest accepted.
    if (movie.size() > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    movie_ = movie;
    return true;
}

void SwfReplacer::DetachMovie() {
    ownedMovie_.clear();
    ownedMovie_.shrink_to_fit();
    movie_ = {};
}

void SwfReplacer::SetOwnedMovie(std::vector<uint8_t> movie) {
    ownedMovie_ = std::move(movie);
    // The view is taken after the move and would dangle if ownedMovie_ were later resized without
    // setting it again.
    movie_ = ownedMovie_;
}

bool SwfReplacer::LoadFile(const std::string& path) {
    DetachMovie();
    auto bytes = ReadFileBytes(path, kMaxSwfMovieBytes);
    // Only a compressed file is inflated, in the same buffer.
    if (!bytes || (IsCompressedSwf(*bytes) && !UnCompressSWF(*bytes))) {
        return false;
    }
    SetOwnedMovie(std::move(*bytes));
    return true;
}

bool SwfReplacer::SaveMovieFile(const std::string& path) const {
    return !movie_.empty() && WriteFileSafely(path, movie_);
}

std::optional<SwfReplacer::Tag> SwfReplacer::ReadTagAt(int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= movie_.size()) {
        return std::nullopt;
    }
    SwfBitReader reader(movie_, static_cast<std::size_t>(position));
    return ReadTagExtent(reader);
}

std::optional<std::size_t> SwfReplacer::FindStringEnd(int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= movie_.size()) {
        return std::nullopt;
    }
    const auto start = static_cast<std::size_t>(position);
    const auto* zero = static_cast<const uint8_t*>(
        std::memchr(movie_.data() + start, 0, movie_.size() - start));
    if (zero == nullptr) {
        return std::nullopt;
    }
    // Counted from the start of the movie, not of the string.
    return static_cast<std::size_t>(zero - movie_.data());
}

bool SwfReplacer::ReplaceStringInPlace(std::string_view text, int32_t position) {
    const auto zero = FindStringEnd(position);
    if (!zero) {
        return false;
    }
    // The length leaves out the zero byte, which stays in place: a string at 100 with its zero at
    // 110 gives 10. The copy below has no limit of its own, so the fitted text must not exceed
    // this length.
    const std::string replacement =
        FitPlaceholderText(text, *zero - static_cast<std::size_t>(position));
    std::copy(replacement.begin(), replacement.end(), movie_.begin() + position);
    return true;
}

}  // namespace tarveny
