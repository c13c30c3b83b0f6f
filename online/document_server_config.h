#pragma once

#include <string>
#include <string_view>

#include "online/server_config_source.h"

namespace tarveny {

class QuintaloeDoc;

// The online session's view of the account file that the show document keeps: serial,
// servers and replies go to the document's server configuration, "config.cfg" in the
// program folder. The document must outlive the adapter.
class DocumentServerConfig final : public ServerConfigSource {
public:
    explicit DocumentServerConfig(QuintaloeDoc& document) : document_(document) {}

    int32_t Serial() const override;
    std::string MainServer() const override;
    std::string CheckUrl() const override;
    bool TakeReply(std::string_view text) override;
    bool Save() override;
    void SetHServer(const std::string& link) override;

private:
    QuintaloeDoc& document_;
};

}  // namespace tarveny
