/*
 * Helpers that drive stepped network work in tests. StepUntil is the common loop, and
 * FinishRequest runs a socket's request through it. The one-second time-outs make a stalled
 * transfer fail by itself well before the loop's own limit.
 */
#include "tests/online/online_test_support.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "online/async_socket.h"
#include "online/online_options.h"

namespace tarveny::test {

InternetSessionOptions FastOnlineOptions() {
    InternetSessionOptions options = OnlineSessionOptions();
    options.connectTimeout = std::chrono::seconds(1);
    options.stallTimeout = std::chrono::seconds(1);
    options.proxy = ProxyUse::None;
    return options;
}

bool StepUntil(const std::function<bool()>& stepEnds,
               const std::function<void(std::chrono::milliseconds)>& waitForActivity) {
    // The steady clock is not moved when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (stepEnds()) {
            return true;
        }
        // The short limit brings the loop back to its deadline check even when the network stays
        // silent.
        waitForActivity(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the transfer did not end within thirty seconds";
    return false;
}

int32_t FinishRequest(AsyncSocket& socket, RequestProgress& progress) {
    int32_t result = -1;
    StepUntil(
        [&] {
            // An error ends the request, but kStepOk alone does not: progress.done tells when it
            // is complete.
            result = socket.DoRequest(progress);
            return result != AsyncSocket::kStepOk || progress.done;
        },
        [&](std::chrono::milliseconds limit) { socket.WaitForActivity(limit); });
    return result;
}

uint16_t ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks bind for a free one, and getsockname then reads which it
    // was. The socket never listens.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

}  // namespace tarveny::test
