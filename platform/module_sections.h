#pragma once

#include <cstddef>
#include <cstdint>

namespace tarveny {

// Where a code address lies: its module file, the 1-based number of the ELF section that
// holds it and the offset inside that section. Found without allocating (open, read, lseek
// and close only), so a signal handler may ask.

// One mapping of /proc/self/maps; path points into the loaded text (not zero-terminated).
struct MemoryMapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    uint64_t fileOffset = 0;
    const char* path = nullptr;
    std::size_t pathLength = 0;
    bool executable = false;
};

// The process's memory mappings, read into a buffer the caller owns.
class ProcessMaps {
  public:
    // Reads /proc/self/maps into the buffer (what does not fit is left out); false when it
    // cannot be read.
    bool Load(char* buffer, std::size_t capacity);
    // The mapping holding the address; false when none does.
    bool Find(uintptr_t address, MemoryMapping& mapping) const;

  private:
    const char* text_ = nullptr;
    std::size_t size_ = 0;
};

struct ModuleSection {
    static constexpr std::size_t kPathCapacity = 4096;
    char module[kPathCapacity] = {};
    uint32_t section = 0;
    uint64_t offset = 0;
    // The section's addresses, so that the next address in the same section (a call stack
    // has many) is found without reading the module again.
    uintptr_t sectionBegin = 0;
    uintptr_t sectionEnd = 0;
};

// Fills `where` for the address: the module from the maps, the section from the module's
// ELF64 section headers (read bounded). False, with section and offset 0 (and the module
// empty when none maps the address), when it cannot be told.
bool FindModuleSection(const ProcessMaps& maps, uintptr_t address, ModuleSection& where);

}  // namespace tarveny
