#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/local_http_server.h"

namespace tarveny::test {

// One request that reached a protocol script, as the service understood it.
struct OnlineTestRequest {
    std::string script;  // "qv_pn", "qv_gd", ...
    std::string method;
    std::string userAgent;
    // The User-Agent unscrambled; nullopt when it is not a valid scrambled text.
    std::optional<std::string> plainText;
    // The fields after the product word, split at "!".
    std::vector<std::string> fields;
    // The form's part "file", when the request posted one.
    std::optional<std::string> fileName;
    std::string fileContentType;
    std::string fileBytes;
};

// A stand-in for the online service on 127.0.0.1: it serves the seven protocol scripts
// under /cgi-bin/, unscrambles their User-Agent, parses their form, records each request,
// and answers with scripted texts framed as the service's pages frame them; other paths
// serve scripted files. Anything not scripted gets a 404.
class FakeOnlineService {
public:
    explicit FakeOnlineService(const TlsIdentity* identity = nullptr);

    // The script ("qv_pn") answers with the text in its frame.
    void Answer(std::string_view script, const std::string& text);
    // The script answers with this response as it stands.
    void AnswerWith(std::string_view script, HttpTestResponse response);
    // The path ("/check.html") serves this response.
    void Serve(const std::string& path, HttpTestResponse response);

    // The page that frames a reply text.
    static std::string Framed(const std::string& text);

    std::vector<OnlineTestRequest> Requests() const;
    // The requests of one script.
    std::vector<OnlineTestRequest> RequestsOf(std::string_view script) const;
    // Every request that reached the server, scripts and files.
    std::vector<HttpTestRequest> RawRequests() const { return server_.Requests(); }

    uint16_t Port() const { return server_.Port(); }
    // "127.0.0.1:<port>", as a configuration names a host.
    std::string Host() const;
    std::string Url(std::string_view path) const { return server_.Url(path); }
    // Points the setting "Online"/"Server" of the application profile at this service.
    void UseInSettings() const;

private:
    HttpTestResponse Handle(const HttpTestRequest& request);

    mutable std::mutex mutex_;
    std::map<std::string, HttpTestResponse, std::less<>> answers_;
    std::map<std::string, HttpTestResponse, std::less<>> files_;
    std::vector<OnlineTestRequest> requests_;
    LocalHttpServer server_;
};

}  // namespace tarveny::test
