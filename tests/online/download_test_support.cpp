/*
 * Supplies the download tests with a scripted server and with valid content bytes. The byte
 * builders store records through an Archive, the same way the real classes write themselves, so
 * tests can cut or swap the result to make damaged input.
 */
#include "tests/online/download_test_support.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "show/template/quintaloe_template.h"

namespace tarveny::test {

// The handler uses mutex_ and responses_, so both must stay declared before server_: they are then
// built before it and destroyed after it. The lock lets a test change responses while requests are
// answered.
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

// A second call for the same path replaces the response, which lets a test serve new content at an
// old address.
void ScriptedHttpServer::Serve(const std::string& path, HttpTestResponse response) {
    std::lock_guard lock(mutex_);
    responses_.insert_or_assign(path, std::move(response));
}

std::vector<uint8_t> TestTemplateFileBytes() {
    QuintaloeTemplate record;
    Archive archive = Archive::ForStoring();
    record.Serialize(archive, true, true);
    return archive.TakeStoredBytes();
}

ClipBundle TestClipBundle(const std::string& title) {
    ClipBundle bundle;
    bundle.header.title = title;
    bundle.header.group = "Farm Animals";
    ClipEntry entry;
    entry.thumbnail = {1, 2, 3};
    entry.movie = {'F', 'W', 'S', 9};
    bundle.entries.push_back(entry);
    return bundle;
}

std::vector<uint8_t> ClipBundleBytes(const ClipBundle& bundle) {
    Archive archive = Archive::ForStoring();
    EXPECT_TRUE(bundle.Write(archive));
    return archive.TakeStoredBytes();
}

MusicBundle TestMusicBundle(const std::string& title) {
    MusicBundle bundle;
    bundle.title = title;
    bundle.author = "Anna";
    bundle.group = "Jazz";
    bundle.music = {0xFF, 0xFB, 0x90, 0x00};
    return bundle;
}

std::vector<uint8_t> MusicBundleBytes(const MusicBundle& bundle) {
    Archive archive = Archive::ForStoring();
    bundle.Write(archive);
    return archive.TakeStoredBytes();
}

// Built from the range, so zero bytes inside the content are kept.
std::string BytesAsText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace tarveny::test
