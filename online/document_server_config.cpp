/*
 * Forwards each call to the document and keeps no copy of the serial, the servers or the link, so
 * an answer is whatever the document holds when asked.
 */
#include "online/document_server_config.h"

#include "show/document/quintaloe_doc.h"

namespace tarveny {

int32_t DocumentServerConfig::Serial() const { return document_.GetServerConfigSerial(); }

std::string DocumentServerConfig::MainServer() const { return document_.GetMainServer(); }

std::string DocumentServerConfig::CheckUrl() const { return document_.GetCheckUrl(); }

bool DocumentServerConfig::TakeReply(std::string_view text) {
    return document_.ParseServerConfigReply(text);
}

bool DocumentServerConfig::Save() { return document_.SaveServerConfig(); }

void DocumentServerConfig::SetHServer(const std::string& link) { document_.SetHServer(link); }

}  // namespace tarveny
