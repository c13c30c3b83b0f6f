#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tarveny {

enum class ProxyUse {
    System = 1,  // the proxy of the environment (http_proxy, https_proxy, no_proxy)
    None,        // always connect directly
};

struct InternetSessionOptions {
    // Sent as the User-Agent header; none when empty. A request may name its own.
    std::string userAgent;
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
    // A transfer that moves nothing for this long fails instead of hanging. Counted on the
    // network library's monotonic clock, so an idle wait does count.
    std::chrono::seconds stallTimeout{60};
    // The longest a whole request may take however steadily its bytes come: this floor,
    // or the request's size (announced body, upload, expected size) at the lowest rate
    // below when that is longer. A zero floor sets no overall limit.
    std::chrono::milliseconds deadlineFloor{0};
    // Bytes a second a long transfer must at least average; 0 leaves the floor alone.
    int64_t deadlineMinimumRate = 0;
    int32_t maxRedirects = 10;
    ProxyUse proxy = ProxyUse::System;
    // The certificate authorities that TLS peers are checked against: a PEM file, or empty
    // for the system's store. Tests name their own authority here.
    std::string caFile;
};

// The settings shared by the requests of one user of the network: what the program
// calls an internet handle. Requests only read it, so it may be shared between threads;
// it must outlive every reader given it. The network library is set up process-wide
// the first time a session is made.
class InternetSession {
public:
    explicit InternetSession(InternetSessionOptions options = {});

    const InternetSessionOptions& Options() const { return options_; }
    // False when the network library could not be set up; every request then fails.
    bool IsReady() const { return ready_; }

private:
    InternetSessionOptions options_;
    bool ready_;
};

}  // namespace tarveny
