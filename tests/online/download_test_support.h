#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/clip_bundle/clip_bundle.h"
#include "core/music_bundle/music_bundle.h"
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

// Content files as a download site serves them: plain records that their readers accept.
std::vector<uint8_t> TestTemplateFileBytes();
// A clip-art bundle of one clip in "Farm Animals".
ClipBundle TestClipBundle(const std::string& title);
std::vector<uint8_t> ClipBundleBytes(const ClipBundle& bundle);
// A music bundle of a few MP3 bytes by "Anna" in "Jazz".
MusicBundle TestMusicBundle(const std::string& title);
std::vector<uint8_t> MusicBundleBytes(const MusicBundle& bundle);
// The bytes as a response body.
std::string BytesAsText(const std::vector<uint8_t>& bytes);

}  // namespace tarveny::test
