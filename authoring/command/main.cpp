// tarveny-authoring: the content authors' batch commands (see authoring_command.h).
#include <iostream>
#include <string>
#include <vector>

#include "authoring/command/authoring_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tarveny::RunAuthoringCommand(arguments, std::cout, std::cerr);
}
