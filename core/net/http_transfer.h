#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

class InternetSession;

// One HTTP or HTTPS GET whose body the caller pulls piece by piece. The network library
// pushes the body into a queue; Read drives the transfer only while the queue is empty,
// and the library is paused when the queue is full, so memory stays small whatever the
// size of the body. Redirects to http and https addresses are followed; TLS certificates
// and host names are verified; no other scheme is ever used. One thread at a time.
class HttpTransfer {
public:
    // Sends the request and waits until the first bytes of the final response's body
    // arrived or the transfer ended (the caller's thread blocks meanwhile). Null when
    // the request could not be set up.
    static std::unique_ptr<HttpTransfer> Start(const InternetSession& session,
                                               const std::string& address);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // The final response's HTTP status code; 0 when no response came (the server could
    // not be reached, the address or its scheme was refused, verification failed).
    int32_t ResponseCode() const;

    // Fills the destination with the next bytes of the body, waiting for them, and returns
    // their count: less than its size only at the end of the body or before a failure, 0
    // once the whole body was read, nullopt when the transfer failed.
    std::optional<size_t> Read(std::span<uint8_t> destination);

private:
    struct Handles;

    HttpTransfer();
    bool Configure(const InternetSession& session, const std::string& address);
    // Runs the transfer until body bytes are queued or it ended.
    void WaitForData();
    void Pump();
    size_t Receive(const char* data, size_t length);
    size_t Queued() const { return queue_.size() - readOffset_; }
    static size_t OnBodyData(char* data, size_t size, size_t count, void* context);

    std::unique_ptr<Handles> handles_;
    std::vector<uint8_t> queue_;
    size_t readOffset_ = 0;
    bool paused_ = false;
    bool finished_ = false;
    bool succeeded_ = false;
};

}  // namespace tarveny
