// tarveny_contentgen: writes the shipped content library.
//
//   tarveny_contentgen --content <folder> [--template-movies <folder>] [--bundles <folder>]
//
// --content receives the library laid out as the program folder; --template-movies keeps
// the template movies, the designers' sources of its templates; --bundles receives the
// generated "BUNDLE" resources.
// The exit status is 0 when everything was written.
#include <cstdio>
#include <map>
#include <string>

#include "content/library/content_library_writer.h"

namespace {

std::map<std::string, std::string> ParseArguments(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::string> options = ParseArguments(argc, argv);
    const auto content = options.find("--content");
    if (content == options.end() || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: tarveny_contentgen --content <folder> [--template-movies <folder>] "
                     "[--bundles <folder>]\n");
        return 2;
    }
    tarveny::ContentLibraryWriter writer(content->second);
    const auto movies = options.find("--template-movies");
    bool complete = writer.WriteAll(movies == options.end() ? std::string() : movies->second);
    if (const auto bundles = options.find("--bundles"); bundles != options.end()) {
        complete = writer.WriteBundleResources(bundles->second) && complete;
    }
    for (const std::string& error : writer.Errors()) {
        std::fprintf(stderr, "tarveny_contentgen: %s\n", error.c_str());
    }
    return complete ? 0 : 1;
}
