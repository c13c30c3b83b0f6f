#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/package/package_format.h"

namespace tarveny {

// The viewer bundle that a self-running program carries between the runner and the show's
// payload: a payload archive of kind 3 (the viewer, its libraries and Qt's platform plugins,
// all in one folder), deflated whole, followed by its own trailer.
class ViewerBundle {
public:
    // Finds the bundle in front of the payload of the program file of the given size.
    // Nothing, with the reason in error, when the file is no complete self-running program.
    static std::optional<ViewerBundle> Find(std::FILE* program, uint64_t size, std::string& error);

    // The folder of the unpacked bundle: cacheRoot/<bundle hash>. Unpacked only when missing,
    // into a sibling folder renamed when complete, so that concurrent first starts each see
    // a whole folder. Empty, with the reason in error, on failure.
    std::string UnpackInto(const std::string& cacheRoot, std::string& error) const;

    // The unpacked size is limited: a damaged length cannot make the runner take all memory.
    static constexpr uint64_t kMaxUnpackedBytes = 2ull << 30;

private:
    ViewerBundle(std::FILE* program, PackageBlock block) : program_(program), block_(block) {}

    static bool UnpackPayload(std::span<const uint8_t> deflated, const std::string& folder,
                              std::string& error);

    std::FILE* program_;
    PackageBlock block_;
};

}  // namespace tarveny
