/*
 * Turns a code address into a place in its module file in two steps: the text of /proc/self/maps
 * gives the mapped file and the position in it, and that file's ELF section headers give the
 * section around the position. A ProcessMaps finds nothing until it is loaded, and it keeps
 * pointing into the caller's buffer. The result object doubles as a cache of one section, so
 * passing the same one for address after address saves reopening the module.
 */
#include "platform/module_sections.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace tarveny {
namespace {

// A section table larger than this is not believed.
constexpr uint32_t kMaxSections = 65535;

// Reads exactly `size` bytes at the position; false otherwise.
bool ReadAt(int descriptor, uint64_t position, void* data, std::size_t size) {
    if (lseek(descriptor, static_cast<off_t>(position), SEEK_SET) < 0) {
        return false;
    }
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    // read may return fewer bytes than asked, so it is repeated until all are in. The end of the
    // file (0) and an error (-1) both fail and leave data partly filled.
    while (done < size) {
        const ssize_t count = read(descriptor, bytes + done, size - done);
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Parses a hexadecimal number at text, moving text past it.
uint64_t ParseHex(const char*& text, const char* end) {
    uint64_t value = 0;
    for (; text < end; ++text) {
        const char c = *text;
        // Only lower-case letters count as digits, and any other character ends the number. "1f-"
        // gives 1, then 1 * 16 + 15 = 31, and leaves text at the '-'.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return value;
}

// Moves text over the rest of the current field and the blanks behind it. When text already stands
// on a blank, as after ParseHex, only the blanks are skipped.
void SkipField(const char*& text, const char* end) {
    while (text < end && *text != ' ') {
        ++text;
    }
    while (text < end && *text == ' ') {
        ++text;
    }
}

// "start-end perms offset dev inode   path"
bool ParseMapping(const char* line, const char* end, MemoryMapping& mapping) {
    const char* text = line;
    mapping.start = ParseHex(text, end);
    // The address range is the one part a line must have. Later fields that are missing read as
    // zero or empty.
    if (text >= end || *text != '-') {
        return false;
    }
    ++text;
    mapping.end = ParseHex(text, end);
    SkipField(text, end);  // to the permissions
    // The permissions look like "r-xp", so the third letter tells whether code may run. The length
    // test keeps text[2] inside the line.
    mapping.executable = end - text > 2 && text[2] == 'x';
    SkipField(text, end);  // to the offset
    mapping.fileOffset = ParseHex(text, end);
    SkipField(text, end);  // to the device
    SkipField(text, end);  // to the inode
    SkipField(text, end);  // to the path
    // All that is left is the path, blanks included; a mapping without one leaves text at end and
    // the length 0.
    mapping.path = text;
    mapping.pathLength = static_cast<std::size_t>(end - text);
    return true;
}

// The 1-based section of the module holding the file offset, and the offset inside it.
bool FindSection(const char* path, uint64_t fileOffset, ModuleSection& where, uint64_t& sectionSize) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    Elf64_Ehdr header;
    bool found = false;
    // The entry size must match because the table is walked in steps of Elf64_Shdr.
    if (ReadAt(descriptor, 0, &header, sizeof header) && header.e_ident[EI_MAG0] == ELFMAG0 &&
        header.e_ident[EI_MAG1] == ELFMAG1 && header.e_ident[EI_MAG2] == ELFMAG2 &&
        header.e_ident[EI_MAG3] == ELFMAG3 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
        header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shnum <= kMaxSections) {
        // Entry 0 of an ELF section table is reserved, so the search starts at 1. One header at a
        // time is read into a local, so a long table costs no memory.
        for (uint32_t index = 1; index < header.e_shnum && !found; ++index) {
            Elf64_Shdr section;
            if (!ReadAt(descriptor, header.e_shoff + uint64_t{index} * sizeof section, &section, sizeof section)) {
                break;
            }
            // A SHT_NOBITS section such as .bss takes no bytes in the file, so its range could
            // match by mistake. Comparing the difference avoids the sum of sh_offset and sh_size,
            // which a damaged header could make overflow. With sh_offset 0x1000 and sh_size 0x200,
            // file offset 0x1010 lies 0x10 inside.
            if (section.sh_type != SHT_NOBITS && section.sh_size > 0 && fileOffset >= section.sh_offset &&
                fileOffset - section.sh_offset < section.sh_size) {
                where.section = index;
                where.offset = fileOffset - section.sh_offset;
                found = true;
                sectionSize = section.sh_size;
            }
        }
    }
    close(descriptor);
    return found;
}

}  // namespace

bool ProcessMaps::Load(char* buffer, std::size_t capacity) {
    const int descriptor = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || capacity == 0) {
        return false;
    }
    std::size_t size = 0;
    for (;;) {
        // One read may deliver only part of the maps, so reading goes on until nothing more comes
        // or the buffer is full.
        const ssize_t count = read(descriptor, buffer + size, capacity - size);
        if (count <= 0) {
            break;
        }
        size += static_cast<std::size_t>(count);
        if (size == capacity) {
            break;
        }
    }
    close(descriptor);
    // Only the pointer is kept: the buffer must stay alive and unchanged while Find or a mapping
    // it returned is in use.
    text_ = buffer;
    size_ = size;
    return size > 0;
}

bool ProcessMaps::Find(uintptr_t address, MemoryMapping& mapping) const {
    const char* end = text_ + size_;
    for (const char* line = text_; line < end;) {
        const char* lineEnd = line;
        while (lineEnd < end && *lineEnd != '\n') {
            ++lineEnd;
        }
        MemoryMapping candidate;
        // The end address is exclusive. A line that does not parse is passed over, and mapping is
        // written only on a match.
        if (ParseMapping(line, lineEnd, candidate) && address >= candidate.start && address < candidate.end) {
            mapping = candidate;
            return true;
        }
        line = lineEnd + 1;
    }
    return false;
}

bool FindModuleSection(const ProcessMaps& maps, uintptr_t address, ModuleSection& where) {
    // Section 0 means nothing is remembered. On a hit only the offset changes, as module and
    // section still hold.
    if (where.section != 0 && address >= where.sectionBegin && address < where.sectionEnd) {
        where.offset = address - where.sectionBegin;
        return true;
    }
    where.sectionBegin = where.sectionEnd = 0;
    where.module[0] = '\0';
    where.section = 0;
    where.offset = 0;
    MemoryMapping mapping;
    // Anonymous memory has no path, and names such as [vdso] or [stack] do not begin with '/', so
    // neither can be opened as a file. A path of up to 4095 characters fits with its closing zero.
    if (!maps.Find(address, mapping) || mapping.pathLength == 0 || mapping.path[0] != '/' ||
        mapping.pathLength >= ModuleSection::kPathCapacity) {
        return false;
    }
    for (std::size_t i = 0; i < mapping.pathLength; ++i) {
        where.module[i] = mapping.path[i];
    }
    where.module[mapping.pathLength] = '\0';
    uint64_t sectionSize = 0;
    // The mapping's file offset turns the address into a position in the file: with start 0x7000,
    // file offset 0x2000 and address 0x7123 it is 0x2123. On failure the module path stays filled
    // in while section remains 0.
    if (!FindSection(where.module, address - mapping.start + mapping.fileOffset, where, sectionSize)) {
        return false;
    }
    // Kept for the next address only while the section lies inside this mapping: another
    // mapping may map the rest of the file elsewhere.
    where.sectionBegin = address - where.offset;
    where.sectionEnd = where.sectionBegin >= mapping.start
                           ? std::min<uintptr_t>(where.sectionBegin + sectionSize, mapping.end)
                           : where.sectionBegin;
    // For a section that begins before the mapping the range is empty, so the next address goes
    // through the full search again.
    return true;
}

}  // namespace tarveny
