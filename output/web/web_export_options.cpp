/*
 * Starts from the options derived for a compressed show, then turns on the page and picture
 * whatever those held.
 */
#include "output/web/web_export_options.h"

#include "output/settings/compressed_export_options.h"

namespace tarveny {

MovieExportOptions WebExportOptions(const CompressionSettings& values) {
    MovieExportOptions options = CompressedExportOptions(values);
    options.makePage = true;
    options.makePicture = true;
    return options;
}

}  // namespace tarveny
