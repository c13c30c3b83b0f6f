#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

// The stored server configuration as the online session sees it: the account file kept by
// the show document. The document's adapter implements it; tests use an in-memory one.
class ServerConfigSource {
public:
    virtual ~ServerConfigSource() = default;

    // The serial number of the stored configuration; 0 when none was read.
    virtual int32_t Serial() const = 0;
    // The host of every protocol request ("m:"); may be empty.
    virtual std::string MainServer() const = 0;
    // The page read when the main server does not answer ("b:"); may be empty.
    virtual std::string CheckUrl() const = 0;
    // Takes a configuration reply; true when it carried a newer configuration (its serial
    // went up) and replaced the stored one.
    virtual bool TakeReply(std::string_view text) = 0;
    // Writes the account file; false when it could not be written.
    virtual bool Save() = 0;
    // The e-card server, the link of the last account details.
    virtual void SetHServer(const std::string& link) = 0;
};

}  // namespace tarveny
