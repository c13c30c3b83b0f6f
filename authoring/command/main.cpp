// tarveny-authoring: the content authors' tools. A batch command runs without a window
// (see authoring_command.h); without one the template creator opens, and "maker" or
// "clip-packer" opens that tool.
#include "authoring/dialogs/authoring_tools.h"

int main(int argc, char** argv) {
    return tarveny::RunAuthoringProgram(argc, argv);
}
