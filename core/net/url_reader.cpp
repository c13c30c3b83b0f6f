/*
 * Reads a source in pieces from either a stdio file or an HTTP transfer and passes them to the
 * hooks of a derived class. SetSource settles which of the two it will be and reduces a file
 * address to a plain path; Open then creates the matching handle, and ReadNext reads through
 * whichever handle exists into one shared buffer. Outcomes of both kinds are mapped to the same
 * status values, which status_ keeps between calls.
 */
#include "core/net/url_reader.h"

#include <optional>
#include <string_view>
#include <utility>

#include "core/net/http_transfer.h"
#include "core/text/number_text.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

constexpr std::string_view kFileScheme = "file:";

bool HasFileScheme(std::string_view address) {
    return address.size() >= kFileScheme.size() &&
           EqualsNoCase(address.substr(0, kFileScheme.size()), kFileScheme);
}

// Replaces "%" and two hexadecimal digits by the byte they give; any other "%" stays.
// Nullopt when a NUL byte would come out, which would cut the path short.
std::optional<std::string> DecodePercentEscapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so in "a%2" the sign is kept as it stands.
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const auto byte = escape ? ParseHexByte(text[i + 1], text[i + 2]) : std::nullopt;
        if (!byte) {
            decoded += text[i];
            continue;
        }
        if (*byte == 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(*byte);
        // Skips the digits, so a decoded "%" is not decoded again: "%2541" gives "%41", not "A".
        i += 2;
    }
    return decoded;
}

// The local path a "file:" address names: file:///path, file://localhost/path or
// file:/path. Characters other than escapes are taken as they stand, so a path written
// into an address without escaping ("#", "?", blanks) still reads. Empty for another host
// or a relative path.
std::string LocalPathOfFileAddress(std::string_view address) {
    std::string_view rest = address.substr(kFileScheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t pathStart = rest.find('/');
        if (pathStart == std::string_view::npos) {
            return {};
        }
        const std::string_view host = rest.substr(0, pathStart);
        if (!host.empty() && !EqualsNoCase(host, "localhost")) {
            return {};
        }
        // The slash stays in front, so "//localhost/a%20b" leaves "/a%20b" and passes the
        // absolute-path test below.
        rest.remove_prefix(pathStart);
    }
    std::optional<std::string> path = DecodePercentEscapes(rest);
    if (!path || !path->starts_with('/')) {
        return {};
    }
    return std::move(*path);
}

}  // namespace

UrlReader::UrlReader() = default;

UrlReader::~UrlReader() = default;

void UrlReader::SetSource(const InternetSession* session, std::string address) {
    // An old handle left in place would be taken for the new source, since opening skips whatever
    // is already open.
    Release();
    session_ = session;
    localFile_ = HasFileScheme(address);
    address_ = localFile_ ? LocalPathOfFileAddress(address) : std::move(address);
    status_ = kStatusOk;
}

int32_t UrlReader::Open() {
    status_ = localFile_ ? OpenFile() : OpenAddress();
    if (status_ == kStatusOk) {
        // Runs on every successful Open, also when the source was already open.
        status_ = OnOpen();
    } else {
        Release();
    }
    return status_;
}

int32_t UrlReader::OpenFile() {
    if (file_ != nullptr) {
        return kStatusOk;
    }
    if (address_.empty()) {
        return kStatusCannotOpen;
    }
    file_ = OpenFileForReading(address_);
    return file_ ? kStatusOk : kStatusCannotOpen;
}

int32_t UrlReader::OpenAddress() {
    // A repeated call keeps the transfer and judges the same response again.
    if (transfer_ == nullptr) {
        if (session_ == nullptr) {
            return kStatusCannotOpen;
        }
        transfer_ = HttpTransfer::Start(*session_, address_);
        if (transfer_ == nullptr) {
            return kStatusCannotOpen;
        }
    }
    switch (transfer_->ResponseCode()) {
        case 200:
            return kStatusOk;
        case 403:
            return kStatusForbidden;
        case 0:
        case 404:
            return kStatusCannotOpen;
        default:
            return kStatusError;
    }
}

int32_t UrlReader::ReadNext() {
    const std::optional<size_t> count = ReadPiece();
    if (!count) {
        status_ = kStatusError;
    } else if (*count == 0) {
        status_ = kStatusEnd;
    } else {
        status_ = OnData(std::span<const uint8_t>(buffer_.data(), *count));
    }
    return status_;
}

std::optional<size_t> UrlReader::ReadPiece() {
    if (file_ != nullptr) {
        const size_t count = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
        // Bytes read before a failure are still delivered; the error flag stays set, so a later
        // empty read counts as a failure, not the end.
        if (count == 0 && std::ferror(file_.get())) {
            return std::nullopt;
        }
        return count;
    }
    if (transfer_ != nullptr) {
        return transfer_->Read(buffer_);
    }
    return std::nullopt;
}

void UrlReader::Close(int32_t status) {
    // The handles are gone before the hook runs; status_ keeps its value.
    Release();
    OnClose(status);
}

void UrlReader::Release() {
    file_.reset();
    transfer_.reset();
}

}  // namespace tarveny
