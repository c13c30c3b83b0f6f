// The runner at the start of a self-running show: a static program that needs nothing of
// the system but the C library's kernel interface. It unpacks the viewer bundle it carries
// once into the user's cache and starts the viewer on its own file, passing its arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/path_names.h"
#include "core/files/stdio_file.h"
#include "viewer/runner/viewer_bundle.h"

namespace {

int Fail(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "tarveny-runner: %s: %s\n", program.c_str(), reason.c_str());
    return 2;
}

std::string RunnerCacheRoot() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return tarveny::JoinPath(cache, "tarveny-runner");
    }
    const char* home = std::getenv("HOME");
    return tarveny::JoinPath(tarveny::JoinPath(home != nullptr ? home : "/tmp", ".cache"),
                             "tarveny-runner");
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code failure;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", failure).string();
    if (failure) {
        return Fail(argv[0], "cannot find its own file");
    }
    const tarveny::StdioFile file = tarveny::OpenFileForReading(program);
    const std::optional<uint64_t> size = file ? tarveny::StdioFileSize(file.get()) : std::nullopt;
    if (!size) {
        return Fail(program, "cannot read its own file");
    }
    std::string error;
    const std::optional<tarveny::ViewerBundle> bundle =
        tarveny::ViewerBundle::Find(file.get(), *size, error);
    const std::string folder = bundle ? bundle->UnpackInto(RunnerCacheRoot(), error) : "";
    if (folder.empty()) {
        return Fail(program, error);
    }
    setenv("LD_LIBRARY_PATH", folder.c_str(), 1);
    setenv("QT_QPA_PLATFORM_PLUGIN_PATH", folder.c_str(), 1);
    const std::string viewer = tarveny::JoinPath(folder, "tarveny-viewer");
    std::vector<char*> arguments{const_cast<char*>(viewer.c_str()), const_cast<char*>(program.c_str())};
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(argv[index]);
    }
    arguments.push_back(nullptr);
    execv(viewer.c_str(), arguments.data());
    return Fail(program, "cannot start " + viewer);
}
