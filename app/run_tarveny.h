#pragma once

namespace tarveny {

// The program: prepares the application (or takes the one the caller made), seeds the
// program folder, reads the command line, runs the main window until it closes and tears
// down. Returns the process's exit code.
int RunTarveny(int argc, char** argv);

}  // namespace tarveny
