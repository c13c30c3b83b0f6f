#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarveny {

// File and folder operations on the disc. Paths are texts; failures are reported by the
// result (false, 0, an empty text) and never shown to the user.

// The path exists and is not a folder (resp. is a folder). Symbolic links are followed.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The path itself when no entry (file, folder or link) exists there; otherwise the first
// free name made of the path without its extension, a four-digit counter from 0000 and the
// extension in lower case ("Show.QVM" with Show.QVM and Show0000.qvm taken gives
// "Show0001.qvm"). A path without an extension gets no trailing ".".
std::string MakeUniqueFileName(const std::string& path);

// The name MakeUniqueFileName would give, taken at once by creating an empty file there
// exclusively, so that two processes choosing at the same moment never get the same name.
// The caller writes the file (replacing the empty one) or removes it. Empty when no name
// could be taken (a folder that is missing or cannot be written to).
std::string ClaimUniqueFileName(const std::string& path);

// What tells one version of a file from another: the file it is on the disc, its size and
// the time of its last change. A save through a temporary file gives a new file.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file the path names (links followed); nothing when it does not exist.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

// Makes the folder the process's current folder; true on success.
bool ChangeFolder(const std::string& folder);

// The size in bytes of a regular file that can be opened for reading; 0 otherwise. 64-bit:
// disc-size estimates must stay right for video files over 4 GiB.
uint64_t GetFileLength(const std::string& path);

// The creation time of a regular file that can be opened for reading, in 100-nanosecond
// units since 1601-01-01 (the Windows file time); the birth time where the file system
// keeps one, else the time of the last change of its content. 0 when it cannot be opened.
uint64_t GetFileCreationTime(const std::string& path);

// The total GetFileLength of every regular file in the folder and its subfolders; 0 when
// the folder does not exist. Symbolic links are not counted, to files or to folders, so a
// link can neither loop nor count another folder's files.
uint64_t GetFolderSize(const std::string& folder);

// The number of entries directly in the folder that are not folders; 0 when it does not
// exist.
int CountFilesInFolder(const std::string& folder);

// Deletes everything inside the folder (files, and subfolders with their content); the
// folder itself stays. A symbolic link inside is removed as a link: what it points to is
// never touched. Entries that cannot be deleted are left. Refused (false, nothing touched):
// a text shorter than 4 characters, and "/", the home folder, the documents folder and any
// folder that holds one of them. Otherwise true when the folder exists and could be listed.
bool EmptyFolder(const std::string& folder);

// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolderPath(const std::string& path);

}  // namespace tarveny
