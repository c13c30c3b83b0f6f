/*
 * Builds one executable file by joining the runner, a compressed archive of the bundle folder and
 * a trailer. The archive is first packed to a file in the work folder, then read back and deflated
 * in memory. Because the trailer comes last and holds the compressed length, the bundle can be
 * found by counting back from the end of the file.
 */
#include "viewer/bundle/self_running_viewer.h"

#include <array>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "core/bytes/byte_order.h"
#include "core/coders/zlib_stream.h"
#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"

namespace tarveny {

bool WriteSelfRunningViewer(const std::string& runnerPath, const std::string& bundleFolder,
                            const std::string& outputPath, const std::string& workFolder) {
    const std::string payloadPath = JoinPath(workFolder, "viewer-bundle.dat");
    ShowOutputSettings noBranding;
    noBranding.SetHaveLogo(false);
    noBranding.SetLogo(Picture());
    MoviePackager packager;
    if (!packager.PackFolder(bundleFolder, payloadPath, kViewerBundleKind, "", "", noBranding)) {
        return false;
    }
    const std::optional<std::vector<uint8_t>> payload = ReadFileBytes(payloadPath);
    // The payload is in memory by now, and a file that cannot be removed does not fail the call.
    std::error_code ignored;
    std::filesystem::remove(payloadPath, ignored);
    const std::optional<std::vector<uint8_t>> runner = ReadFileBytes(runnerPath);
    const std::optional<std::vector<uint8_t>> bundle =
        payload ? DeflateStream(*payload) : std::nullopt;
    // The trailer stores the length in 32 bits, so a larger bundle could not be described.
    if (!runner || !bundle || bundle->size() > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    std::array<uint8_t, kPackageTrailerBytes> trailer{};
    PutLittleEndian32(trailer.data(), static_cast<uint32_t>(bundle->size()));
    PutLittleEndian32(trailer.data() + 4, kViewerBundleMarker);
    SafeFileWriter output(outputPath);
    if (!output.Write(*runner) || !output.Write(*bundle) || !output.Write(trailer) ||
        !output.Commit()) {
        return false;
    }
    namespace fs = std::filesystem;
    // Runs after Commit, on the finished file. The call resets the error code, so an earlier
    // failed removal does not count, but a failure here returns false with the file already
    // written.
    fs::permissions(outputPath,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ignored);
    return !ignored;
}

}  // namespace tarveny
