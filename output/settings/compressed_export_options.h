#pragma once

#include "core/package/compression_settings.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {

// The export options of a compressed show (web pages, programs, screen savers): the movie
// built afresh and packed, the photos at the chosen quality, the music shortened only when
// it is compressed and trimming is on, and left as it is (quality 5) when not compressed.
MovieExportOptions CompressedExportOptions(const CompressionSettings& values);

}  // namespace tarveny
