#pragma once

#include "core/package/compression_settings.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {

// The options of a web export (a page, an upload): the compressed movie built afresh with
// the page and thumbnail; the music shortened only when it is compressed and trimming is
// on, and left as it is (quality 5) when it is not compressed.
MovieExportOptions WebExportOptions(const CompressionSettings& values);

// The compression tip the web export and the upload show once.
inline constexpr const char* kWebCompressionTip =
    "In order to reduce the size of your show, by default Tarveny will compress your show "
    "photos, truncates and compress your MP3 music\nSmaller show will use less of your online "
    "space and load faster when viewed!\n\nTo modify this behavior, close this dialog and "
    "click settings button.";

}  // namespace tarveny
