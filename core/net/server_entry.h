#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// One entry of the online server list: a host and its weight in the choice of a server.
struct ServerEntry {
    std::string host;
    int32_t weight = 1;

    bool operator==(const ServerEntry&) const = default;
};

}  // namespace tarveny
