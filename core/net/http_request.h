#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

enum class RedirectPolicy {
    // Follow up to the session's maximum, to http and https addresses only.
    Follow = 1,
    // Hand back the redirect response itself.
    Refuse,
};

// One file sent as a standard multipart/form-data body.
struct HttpFormFile {
    std::string fieldName;
    std::string fileName;
    // Sent as application/octet-stream. Not copied: it must outlive the transfer.
    std::span<const uint8_t> data;
};

// What an HttpTransfer asks for: a GET, or a POST of one file as a form.
// True for an absolute http or https address with a host, as the network library reads it.
bool IsHttpAddress(const std::string& address);

struct HttpRequest {
    // An http or https address; any other scheme is refused.
    std::string address;
    // Replaces the session's User-Agent when not empty.
    std::string userAgent;
    // Further header lines, "Name: value" each.
    std::vector<std::string> headers;
    std::optional<HttpFormFile> formFile;
    RedirectPolicy redirects = RedirectPolicy::Follow;
    // The body's size when the caller knows it beforehand (a catalogue's size), for the
    // overall time limit of a server that announces none; 0 when unknown.
    int64_t expectedBytes = 0;
    // The most body bytes the caller takes; a larger announcement does not lengthen the
    // time limit. 0: any.
    int64_t largestBytes = 0;
};

}  // namespace tarveny
