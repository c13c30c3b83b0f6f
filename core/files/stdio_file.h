#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace tarveny {

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// A C stream, closed when the pointer dies.
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// Opens a file with fopen's mode; nullptr on failure. Files from outside are opened for
// reading with OpenFileForReading instead.
StdioFile OpenStdioFile(const std::string& path, const char* mode);

// Opens a file for reading ("rb") when it is a regular file; nullptr otherwise. Every reader
// of outside files opens them through here: a FIFO (a photo folder may hold one named
// "photo.jpg") would block a plain open until some writer came, and a folder or a device
// could be read for ever. Refused at once, without waiting.
StdioFile OpenFileForReading(const std::string& path);

// The file's size in bytes, leaving its position where it was; nullopt when unknown.
std::optional<uint64_t> StdioFileSize(std::FILE* file);

// Moves to an absolute position (64-bit); false on failure.
bool SeekStdioFile(std::FILE* file, uint64_t position);

// Writes every byte; false when any could not be written.
bool WriteAll(std::FILE* file, const void* data, size_t size);

// Closes the stream and tells whether the last buffered bytes reached the file.
bool CloseStdioFile(StdioFile& file);

// The next four bytes of a file in big- or little-endian order; nullopt at the end.
std::optional<uint32_t> ReadBigEndian32FromFile(std::FILE* file);
std::optional<uint32_t> ReadLittleEndian32FromFile(std::FILE* file);

}  // namespace tarveny
