#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tarveny::test {

struct HttpTestRequest {
    std::string method;
    std::string target;  // the path and query as sent, e.g. "/files/a.jpg?x=1"
    std::vector<std::pair<std::string, std::string>> headers;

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
};

// A small HTTP/1.1 server on 127.0.0.1, on a free port, serving one connection at a
// time on its own thread for as long as the object lives. Every response carries
// Content-Length and closes its connection.
class LocalHttpServer {
public:
    using Handler = std::function<HttpTestResponse(const HttpTestRequest&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the target.
    std::string Url(std::string_view target) const;
    // The requests served so far, oldest first.
    std::vector<HttpTestRequest> Requests() const;

private:
    void Serve();
    void ServeConnection(int connection);

    Handler handler_;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<HttpTestRequest> requests_;
    std::thread thread_;
};

}  // namespace tarveny::test
