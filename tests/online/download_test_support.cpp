#include "tests/online/download_test_support.h"

namespace tarveny::test {

ScriptedHttpServer::ScriptedHttpServer()
    : server_([this](const HttpTestRequest& request) {
          std::lock_guard lock(mutex_);
          const auto found = responses_.find(request.target);
          if (found != responses_.end()) {
              return found->second;
          }
          HttpTestResponse missing;
          missing.status = 404;
          return missing;
      }) {}

void ScriptedHttpServer::Serve(const std::string& path, HttpTestResponse response) {
    std::lock_guard lock(mutex_);
    responses_.insert_or_assign(path, std::move(response));
}

}  // namespace tarveny::test
