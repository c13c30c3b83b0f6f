/*
 * Writes a bundled movie to a preview file, loads it into the control and removes the file, which
 * put_Movie has read in full by then.
 */
#include "flash/widget/empty_movie.h"

#include <QString>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/files/bundle_resource_file.h"
#include "core/files/program_folders.h"
#include "flash/widget/shockwave_flash.h"

namespace tarveny {

namespace {
constexpr int kEmptyMovieBundleResource = 250;
}  // namespace

bool LoadEmptyMovie(CShockwaveFlash& flash) {
    const std::string path = MakePreviewMoviePath();
    const bool written = ExtractBundleResource(kEmptyMovieBundleResource, path);
    // Runs after a failed write too, so no earlier movie stays on show.
    flash.put_Movie(QString::fromStdString(path));
    flash.put_Menu(false);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return written;
}

}  // namespace tarveny
