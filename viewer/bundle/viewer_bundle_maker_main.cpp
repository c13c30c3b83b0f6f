// Build step: writes "tarveny-viewer.run" from the runner and the gathered viewer bundle.
#include <cstdio>

#include "viewer/bundle/self_running_viewer.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s RUNNER BUNDLE_FOLDER OUTPUT WORK_FOLDER\n", argv[0]);
        return 2;
    }
    if (!tarveny::WriteSelfRunningViewer(argv[1], argv[2], argv[3], argv[4])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
