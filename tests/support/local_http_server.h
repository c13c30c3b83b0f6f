#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tarveny::test {

struct TlsIdentity;

struct HttpTestRequest {
    std::string method;
    std::string target;  // the path and query as sent, e.g. "/files/a.jpg?x=1"
    std::vector<std::pair<std::string, std::string>> headers;
    // The body announced by Content-Length (at most 64 MiB are read).
    std::string body;

    // The value of the first header of that name (any letter case), empty when absent.
    std::string Header(std::string_view name) const;
};

struct HttpTestResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, the connection is dropped after that many bytes of the body although the
    // Content-Length announces all of it.
    std::optional<size_t> bodyBytesBeforeDrop;
    // A body of this many bytes, made of `generatedPattern` repeated, sent in place of
    // `body` without holding it in memory.
    std::optional<uint64_t> generatedBodySize;
    std::string generatedPattern = "x";
    // Sent as they stand in place of a response, for malformed answers.
    std::optional<std::string> raw;
    // Sends the body with chunked transfer coding, one chunk per element, in place of
    // `body`.
    std::optional<std::vector<std::string>> chunks;
    // Sends the response in pieces of this many bytes with the gap between them, so that
    // the client sees it arrive a little at a time.
    size_t pieceSize = 0;
    std::chrono::milliseconds pieceGap{0};
    // After sending (all or up to the drop), keeps the connection open and silent until
    // the client gives up or the server is destroyed.
    bool stallAfterSending = false;
};

// A small HTTP/1.1 server on 127.0.0.1, on a free port, serving one connection at a time
// on its own thread for as long as the object lives, over plain TCP or TLS. Every response
// carries Content-Length (or chunked coding) and closes its connection. Every wait of the
// server ends at once when the object is destroyed, whatever the client does.
class LocalHttpServer {
public:
    using Handler = std::function<HttpTestResponse(const HttpTestRequest&)>;

    // With an identity, connections speak TLS with its certificate.
    explicit LocalHttpServer(Handler handler, const TlsIdentity* identity = nullptr);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>" (https with TLS) followed by the target.
    std::string Url(std::string_view target) const;
    // The requests served so far, oldest first.
    std::vector<HttpTestRequest> Requests() const;

private:
    class Connection;

    void Serve();
    void ServeConnection(Connection& connection);

    Handler handler_;
    struct TlsContext;
    std::unique_ptr<TlsContext> tls_;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<HttpTestRequest> requests_;
    std::thread thread_;
};

// A body whose bytes differ from place to place, so a lost or repeated piece shows.
std::string PatternBody(size_t size);

}  // namespace tarveny::test
