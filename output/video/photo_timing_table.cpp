/*
 * Records in which video frame each photo and sound of a show begins or ends. Reset must size the
 * table and BeginShow choose a show before OnFSCommand has any effect. From then on, the count of
 * finished photos decides which starts and finishes are still accepted and which photo a sound is
 * booked to.
 */
#include "output/video/photo_timing_table.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tarveny {
namespace {

// The leading integer of an argument, read as "%d" reads it; false when there is none.
bool ReadNumber(const std::string& text, int32_t& number) {
    // Text after the digits is ignored, so "12,5" gives 12, while "abc" gives no number.
    return std::sscanf(text.c_str(), "%d", &number) == 1;
}

}  // namespace

void PhotoTimingTable::Reset(int32_t showCount) {
    shows_.assign(static_cast<std::size_t>(std::max(showCount, 0)), ShowTimings{});
    show_ = -1;
    finishedCount_ = 0;
}

void PhotoTimingTable::BeginShow(int32_t show) {
    show_ = show;
    finishedCount_ = 0;
}

PhotoTiming& PhotoTimingTable::Entry(int32_t show, int32_t photo) {
    // The range check lives in the const overload alone. Casting its result back is allowed
    // because this object is not const here.
    return const_cast<PhotoTiming&>(std::as_const(*this).Entry(show, photo));
}

const PhotoTiming& PhotoTimingTable::Entry(int32_t show, int32_t photo) const {
    // Photo 50 is valid: each show holds 51 entries, with entry 0 set aside for the whole show.
    if (show < 0 || show >= ShowCount() || photo < 0 || photo > kMaxPhotos) {
        throw std::out_of_range("PhotoTimingTable::Entry");
    }
    return shows_[static_cast<std::size_t>(show)][static_cast<std::size_t>(photo)];
}

void PhotoTimingTable::OnFSCommand(const std::string& command, const std::string& arguments,
                                   int32_t frame) {
    int32_t photo = 0;
    if (show_ < 0 || show_ >= ShowCount() || !ReadNumber(arguments, photo) || photo < 1 ||
        photo > kMaxPhotos) {
        return;
    }
    ShowTimings& timings = shows_[static_cast<std::size_t>(show_)];
    if (command == "start") {
        // A repeated start of an unfinished photo overwrites the earlier frame, so the latest one
        // stands.
        if (photo > finishedCount_) {
            timings[static_cast<std::size_t>(photo)].StartFrame = frame;
        }
    } else if (command == "finish") {
        // A repeated finish of a photo already counted must not count the next one.
        if (photo > finishedCount_) {
            timings[static_cast<std::size_t>(photo)].FinishFrame = frame;
            ++finishedCount_;
        }
    } else if (command == "sound") {
        const int32_t sound = photo;
        // The number in a sound command names a slot, not a photo: "sound 3" after two finishes
        // goes to photo 3, index 2. After 50 finishes the playing photo would be 51, and the sound
        // is dropped.
        const int32_t playing = finishedCount_ + 1;
        if (sound <= PhotoTiming::kSoundSlots && playing <= kMaxPhotos) {
            timings[static_cast<std::size_t>(playing)].SoundFrames[static_cast<std::size_t>(sound - 1)] =
                frame;
        }
    }
}

}  // namespace tarveny
