#pragma once

#include <string>

#include "tests/support/local_http_server.h"

namespace tarveny::test {

// A handler that serves the files of a folder as a web server would: GET of
// "/<path>" gives the file below the folder with its content type (".wasm" as
// application/wasm, as browsers require of WebAssembly); the query is ignored. A path that
// leaves the folder is refused (403), a missing file is 404 and another method 405.
LocalHttpServer::Handler ServeFolder(std::string folder);

}  // namespace tarveny::test
