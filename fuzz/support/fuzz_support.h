#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarveny::fuzz {

using Seeds = std::vector<std::vector<uint8_t>>;

// Called from LLVMFuzzerInitialize. Makes a fresh in-memory profile the application profile,
// so a target runs with the built-in keys and never touches the user's settings. When the
// environment variable TARVENY_FUZZ_SEED_DIR names a folder, writes the target's seeds
// (made by the project's own writers) there as seed-<n> and ends the process.
void InitializeTarget(const std::function<Seeds()>& makeSeeds);

// A folder of this process's own for targets that read files, removed at exit.
const std::string& ScratchFolder();

// Writes bytes to a file in the scratch folder and returns its path; ends the process when
// that fails, since the target could then test nothing.
std::string WriteScratchFile(const char* name, std::span<const uint8_t> bytes);

// Ends the run as a finding when a property of the code under test does not hold.
void Require(bool condition, const char* what);

}  // namespace tarveny::fuzz
