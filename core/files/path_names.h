#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// Parts of a path, by text alone. "\" and "/" both separate folders (names stored in files
// use "\"); nothing here touches the disc.

// The folder and the name joined by "/" (the root folder "/" gets no second one).
std::string JoinPath(std::string_view folder, std::string_view name);

// The text after the last separator; the whole text when there is none.
std::string GetFileName(std::string_view path);

// The text before the last separator, without it; the whole text when there is none.
std::string GetFolderPath(std::string_view path);

// The path without the extension of its last part: the text before the last "." of the
// file name. Unchanged when the name has no "." or begins with its only one (".hidden");
// a "." in a folder name never counts.
std::string RemoveExtension(std::string_view path);

// The extension of the last part (the text after its last "."), in lower case; empty when
// the name has no "." or begins with its only one.
std::string GetExtension(std::string_view path);

}  // namespace tarveny
