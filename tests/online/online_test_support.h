#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "core/net/internet_session.h"

namespace tarveny {
class AsyncSocket;
struct RequestProgress;
}  // namespace tarveny

namespace tarveny::test {

// The online clients' settings with one-second time-outs, so a stall ends a test quickly.
InternetSessionOptions FastOnlineOptions();

// Calls the step until it reports an end (true), waiting for network activity in between;
// fails the test and returns false when the transfer is still going after thirty seconds, so a
// hang can never stop the suite.
bool StepUntil(const std::function<bool()>& stepEnds,
               const std::function<void(std::chrono::milliseconds)>& waitForActivity);

// Runs a started request to its end; returns DoRequest's last result.
int32_t FinishRequest(AsyncSocket& socket, RequestProgress& progress);

// A port on 127.0.0.1 on which nothing listens.
uint16_t ClosedPort();

}  // namespace tarveny::test
