#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// Kilobytes (1000 bytes) free for the user on the file system of the path, measured at its
// nearest existing folder (the path need not exist yet); 0 when that cannot be asked.
int64_t FreeKilobytes(const std::string& path);

// The output dialog's verdict: the free space covers what is required.
bool IsEnoughFreeSpace(int64_t requiredKilobytes, int64_t freeKilobytes);

// The check before a video is made, with a working margin of 10,000 kilobytes. False, with
// the message to show, when the space falls short.
bool CheckFreeSpace(int64_t requiredKilobytes, int64_t freeKilobytes, std::string& message);

}  // namespace tarveny
