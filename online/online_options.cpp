#include "online/online_options.h"

namespace tarveny {

InternetSessionOptions OnlineSessionOptions() {
    InternetSessionOptions options;
    options.connectTimeout = std::chrono::seconds(30);
    options.stallTimeout = std::chrono::seconds(30);
    return options;
}

}  // namespace tarveny
