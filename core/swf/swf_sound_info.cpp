/*
 * Converts a sound's play settings between SwfSoundInfo and bytes. A byte of flags comes first and
 * tells which optional fields follow. The fields stand in the reverse order of their flags, from
 * in point to envelope, so reader and writer must keep both orders alike.
 */
#include "core/swf/swf_sound_info.h"

#include <algorithm>

namespace tarveny {
namespace {

constexpr std::size_t kMaxEnvelopePoints = 255;

}  // namespace

SwfSoundInfo ReadSwfSoundInfo(SwfBitReader& reader) {
    SwfSoundInfo info;
    // These two bits are read only to reach the flags; the writer sets them to 0.
    reader.ReadUnsignedBits(2);
    info.syncStop = reader.ReadFlag();
    info.syncNoMultiple = reader.ReadFlag();
    const bool hasEnvelope = reader.ReadFlag();
    const bool hasLoops = reader.ReadFlag();
    const bool hasOutPoint = reader.ReadFlag();
    const bool hasInPoint = reader.ReadFlag();
    if (hasInPoint) {
        info.inPoint = reader.ReadU32();
    }
    if (hasOutPoint) {
        info.outPoint = reader.ReadU32();
    }
    if (hasLoops) {
        info.loopCount = reader.ReadU16();
    }
    if (hasEnvelope) {
        const uint8_t points = reader.ReadU8();
        // A count larger than the data holds ends at the first read past the end.
        for (uint8_t index = 0; index < points && !reader.PastEnd(); ++index) {
            SwfSoundEnvelopePoint point;
            point.position44 = reader.ReadU32();
            point.leftLevel = reader.ReadU16();
            point.rightLevel = reader.ReadU16();
            // A point cut off by the end has zero fields in it, so it is dropped.
            if (!reader.PastEnd()) {
                info.envelope.push_back(point);
            }
        }
    }
    return info;
}

void WriteSwfSoundInfo(SwfBitWriter& writer, const SwfSoundInfo& info) {
    // The count is stored in one byte: of 300 points, the first 255 are written.
    const std::size_t points = std::min(info.envelope.size(), kMaxEnvelopePoints);
    writer.WriteUnsignedBits(2, 0);
    writer.WriteFlag(info.syncStop);
    writer.WriteFlag(info.syncNoMultiple);
    // An empty envelope clears the flag, and then no count byte is written.
    writer.WriteFlag(points > 0);
    writer.WriteFlag(info.loopCount.has_value());
    writer.WriteFlag(info.outPoint.has_value());
    writer.WriteFlag(info.inPoint.has_value());
    if (info.inPoint) {
        writer.WriteU32(*info.inPoint);
    }
    if (info.outPoint) {
        writer.WriteU32(*info.outPoint);
    }
    if (info.loopCount) {
        writer.WriteU16(*info.loopCount);
    }
    if (points > 0) {
        writer.WriteU8(static_cast<uint8_t>(points));
        for (std::size_t index = 0; index < points; ++index) {
            writer.WriteU32(info.envelope[index].position44);
            writer.WriteU16(info.envelope[index].leftLevel);
            writer.WriteU16(info.envelope[index].rightLevel);
        }
    }
}

}  // namespace tarveny
