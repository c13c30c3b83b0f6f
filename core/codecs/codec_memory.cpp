/*
 * Grows a byte vector and turns the two exceptions a failed growth throws, std::bad_alloc and
 * std::length_error (a size past max_size), into false; the vector then still holds its former
 * bytes.
 */
#include "core/codecs/codec_memory.h"

#include <new>
#include <stdexcept>

namespace tarveny {

bool TryResize(std::vector<uint8_t>& bytes, std::size_t size) noexcept {
    try {
        bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

bool TryAppend(std::vector<uint8_t>& bytes, const uint8_t* data, std::size_t count) noexcept {
    try {
        bytes.insert(bytes.end(), data, data + count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace tarveny
