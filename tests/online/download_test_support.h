#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/local_http_server.h"

namespace tarveny::test {

// A local HTTP server that answers each path with a scripted response (404 otherwise).
class ScriptedHttpServer {
public:
    ScriptedHttpServer();

    void Serve(const std::string& path, HttpTestResponse response);
    std::string Url(const std::string& path) const { return server_.Url(path); }
    size_t RequestCount() const { return server_.Requests().size(); }

private:
    mutable std::mutex mutex_;
    std::map<std::string, HttpTestResponse> responses_;
    LocalHttpServer server_;
};

}  // namespace tarveny::test
