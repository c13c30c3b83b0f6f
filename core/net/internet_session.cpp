#include "core/net/internet_session.h"

#include <curl/curl.h>

#include <utility>

namespace tarveny {
namespace {

// curl_global_init must run once before any other libcurl call; a function-local
// static makes that safe when the first sessions are made on several threads.
bool InitialiseNetworkLibrary() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

}  // namespace

InternetSession::InternetSession(InternetSessionOptions options)
    : options_(std::move(options)), ready_(InitialiseNetworkLibrary()) {}

}  // namespace tarveny
