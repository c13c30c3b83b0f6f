#pragma once

#include "core/package/compression_settings.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {

// The options of a web export (a page, an upload): the compressed show's options with the
// page and thumbnail.
MovieExportOptions WebExportOptions(const CompressionSettings& values);

// The compression tip the web export and the upload show once.
inline constexpr const char* kWebCompressionTip =
    "In order to reduce the size of your show, by default Tarveny will compress your show "
    "photos, truncates and compress your MP3 music\nSmaller show will use less of your online "
    "space and load faster when viewed!\n\nTo modify this behavior, close this dialog and "
    "click settings button.";

}  // namespace tarveny
