/*
 * Joins a tables stream and an image stream into one JPEG, and splits a JPEG into those two.
 * Joining writes the SOI itself, runs one JpegPartCopier over each part into the same vector and
 * then writes the EOI, which is why the copier drops such markers between segments. Splitting
 * sorts the segments by marker up to the first scan. It gives nothing for damaged segments,
 * whereas joining copies what is left of them.
 */
#include "core/swf/swf_jpeg_stream.h"

#include <algorithm>
#include <cstddef>

namespace tarveny {
namespace {

constexpr uint8_t kJpegMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
constexpr uint8_t kTemporary = 0x01;
constexpr uint8_t kDefineQuantisationTables = 0xDB;
constexpr uint8_t kDefineHuffmanTables = 0xC4;

// Markers that stand alone, without a length and a segment.
bool IsStandaloneMarker(uint8_t marker) {
    // SOI and EOI have no length either, but Copy handles them before it asks here.
    return marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart);
}

// Copies the segments and scans of one part after the SOI already written, dropping its
// SOI and EOI markers.
class JpegPartCopier {
public:
    JpegPartCopier(std::span<const uint8_t> part, std::vector<uint8_t>& out)
        : part_(part), out_(out) {}

    void Copy() {
        if (part_.size() >= kSwfEmptyJpegTables.size() &&
            std::equal(kSwfEmptyJpegTables.begin(), kSwfEmptyJpegTables.end(), part_.begin())) {
            position_ = kSwfEmptyJpegTables.size();
        }
        while (position_ + 1 < part_.size()) {
            // In FF FF DB the first FF is skipped as fill and the second begins the marker.
            if (part_[position_] != kJpegMarkerPrefix || part_[position_ + 1] == kJpegMarkerPrefix) {
                ++position_;  // padding between segments, or fill bytes before a marker
                continue;
            }
            const uint8_t marker = part_[position_ + 1];
            if (marker == kStartOfImage || marker == kEndOfImage) {
                position_ += 2;
            } else if (IsStandaloneMarker(marker)) {
                CopyBytes(2);
            } else if (!CopySegment()) {
                return;
            } else if (marker == kStartOfScan) {
                // CopySegment has already copied the scan header, so position_ stands at the first
                // data byte. That data has no length field and must be searched for its end.
                CopyEntropyCodedData();
            }
        }
    }

private:
    void CopyBytes(std::size_t count) {
        // position_ never passes the end of the part, so the subtraction cannot wrap.
        count = std::min(count, part_.size() - position_);
        out_.insert(out_.end(), part_.begin() + static_cast<std::ptrdiff_t>(position_),
                    part_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
    }

    // The marker, its 16-bit big-endian length (which counts itself) and the segment.
    // A length that runs past the part copies the rest and ends the part.
    bool CopySegment() {
        if (part_.size() - position_ < 4) {
            CopyBytes(part_.size() - position_);
            return false;
        }
        const std::size_t length = std::size_t{part_[position_ + 2]} << 8 | part_[position_ + 3];
        // The length leaves out the two marker bytes: with 10 bytes left, 8 is the largest that
        // fits. Below 2 it would not even cover its own field, and the next marker search would
        // begin at or inside that field.
        if (length < 2 || length > part_.size() - position_ - 2) {
            CopyBytes(part_.size() - position_);
            return false;
        }
        CopyBytes(2 + length);
        return true;
    }

    // A scan's data runs to the next marker; FF 00 (a stuffed byte) and restart markers
    // belong to it.
    void CopyEntropyCodedData() {
        const std::size_t start = position_;
        while (position_ + 1 < part_.size()) {
            const uint8_t next = part_[position_ + 1];
            // FF FF stops the scan too; Copy then skips the fill byte.
            if (part_[position_] == kJpegMarkerPrefix && next != 0 &&
                !(next >= kFirstRestart && next <= kLastRestart)) {
                break;
            }
            ++position_;
        }
        // The loop looks at pairs and so stops before the last byte. Without this step, a scan cut
        // off before its closing marker would lose that byte.
        if (position_ + 1 >= part_.size()) {
            position_ = part_.size();
        }
        out_.insert(out_.end(), part_.begin() + static_cast<std::ptrdiff_t>(start),
                    part_.begin() + static_cast<std::ptrdiff_t>(position_));
    }

    std::span<const uint8_t> part_;
    std::vector<uint8_t>& out_;
    std::size_t position_ = 0;
};

}  // namespace

bool StartsWithJfif(std::span<const uint8_t> bytes) {
    return bytes.size() >= kJfifStart.size() &&
           std::equal(kJfifStart.begin(), kJfifStart.end(), bytes.begin());
}

std::vector<uint8_t> MakePlainJpegStream(std::span<const uint8_t> tables,
                                         std::span<const uint8_t> image) {
    std::vector<uint8_t> stream;
    // The copier never writes more than it reads, so the parts plus 4 bytes for SOI and EOI are
    // enough without regrowing.
    stream.reserve(tables.size() + image.size() + 4);
    stream.insert(stream.end(), {kJpegMarkerPrefix, kStartOfImage});
    // The tables go first because a decoder needs them before the scan that uses them.
    JpegPartCopier(tables, stream).Copy();
    JpegPartCopier(image, stream).Copy();
    stream.insert(stream.end(), {kJpegMarkerPrefix, kEndOfImage});
    return stream;
}

std::optional<SwfJpegParts> SplitJpegTables(std::span<const uint8_t> jpeg) {
    if (jpeg.size() < 2 || jpeg[0] != kJpegMarkerPrefix || jpeg[1] != kStartOfImage) {
        return std::nullopt;
    }
    SwfJpegParts parts{{kJpegMarkerPrefix, kStartOfImage}, {kJpegMarkerPrefix, kStartOfImage}};
    std::size_t position = 2;
    // Segments must stand back to back: a byte other than FF in a marker's place ends the walk,
    // and the result is nothing.
    while (jpeg.size() - position >= 4 && jpeg[position] == kJpegMarkerPrefix) {
        const uint8_t marker = jpeg[position + 1];
        if (marker == kStartOfScan) {
            // From the first scan on, the rest goes to the image unparsed, with any later tables,
            // scans and the file's own EOI.
            parts.tables.insert(parts.tables.end(), {kJpegMarkerPrefix, kEndOfImage});
            parts.image.insert(parts.image.end(),
                               jpeg.begin() + static_cast<std::ptrdiff_t>(position), jpeg.end());
            return parts;
        }
        const std::size_t length = std::size_t{jpeg[position + 2]} << 8 | jpeg[position + 3];
        if (length < 2 || length > jpeg.size() - position - 2) {
            return std::nullopt;
        }
        std::vector<uint8_t>& part =
            marker == kDefineQuantisationTables || marker == kDefineHuffmanTables ? parts.tables
                                                                                  : parts.image;
        part.insert(part.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(position),
                    jpeg.begin() + static_cast<std::ptrdiff_t>(position + 2 + length));
        position += 2 + length;
    }
    return std::nullopt;
}

}  // namespace tarveny
