#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// A song of the music menu: the song file, its size in bytes, and for a category song its
// remote name on the maker's server (category folder, "/", file title, ".jpg"); empty for
// a recent song.
struct CMusicMenuItem {
    std::string name;
    std::string path;
    int64_t size = 0;
};

}  // namespace tarveny
