#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// The CD page's figures: what a show takes of a disc, what a disc holds, and the texts
// made from them.

// A show written to a data disc, in kilobytes: its file length / 1000 + 1.
int64_t DataShowKilobytes(uint64_t fileBytes);
// What the disc holds: 4,500,000 kilobytes for a DVD (VideoType 2), 550,000 otherwise.
int64_t DiscCapacityKilobytes(int32_t videoType);
// Used × 100 / capacity, at least 1 (and more than 100 past the capacity).
int32_t DiscUsagePercent(int64_t usedKilobytes, int64_t capacityKilobytes);
// "Current CD space used : 12%", with "DVD" for VideoType 2 and "movie" for 3 (AVI).
std::string DiscUsageText(int32_t videoType, int32_t percent);
// The video's name: the title's first eight characters as a file name, blanks and other
// unsafe characters "_".
std::string VideoNameOfDiscTitle(const std::string& title);
// The staged exported animation of the n-th prepared show: "alb_0000.eam", ...
std::string DataDiscShowName(int32_t index);

}  // namespace tarveny
