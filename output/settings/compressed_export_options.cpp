/*
 * Turns the user's compression values into the options for a movie export and keeps no state.
 */
#include "output/settings/compressed_export_options.h"

namespace tarveny {

MovieExportOptions CompressedExportOptions(const CompressionSettings& values) {
    MovieExportOptions options;
    options.withPhotos = true;
    options.wantMusic = true;
    options.compress = true;
    options.useDocumentMovie = false;
    options.photoQuality = values.photoQuality;
    // Trimming depends on compressMusic: a trimSeconds of 30 with compressMusic off still gives
    // -1.
    options.maxSeconds = values.trimMusic && values.compressMusic ? values.trimSeconds : -1;
    options.musicQuality = values.compressMusic ? values.musicQuality : 5;
    return options;
}

}  // namespace tarveny
