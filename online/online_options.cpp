#include "online/online_options.h"

namespace tarveny {

namespace {

// A line slower than this on average is taken for a server that holds the request open.
constexpr int64_t kOnlineMinimumBytesPerSecond = 4 * 1024;

}  // namespace

InternetSessionOptions OnlineSessionOptions() {
    InternetSessionOptions options;
    options.connectTimeout = std::chrono::seconds(30);
    options.stallTimeout = std::chrono::seconds(30);
    options.deadlineFloor = std::chrono::minutes(2);
    options.deadlineMinimumRate = kOnlineMinimumBytesPerSecond;
    return options;
}

InternetSessionOptions DownloadSessionOptions() {
    InternetSessionOptions options = OnlineSessionOptions();
    options.deadlineFloor = std::chrono::minutes(5);
    return options;
}

}  // namespace tarveny
