/*
 * Splits a table of paths into file name, folder, path without extension and extension, then joins
 * paths again. The functions work on the text alone, so none of these files has to exist, and both
 * "/" and "\" separate folders.
 */
#include "core/files/path_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tarveny {
namespace {

struct PathCase {
    std::string path;
    std::string fileName;
    std::string folderPath;
    std::string withoutExtension;
    std::string extension;
};

TEST(PathNamesTest, PartsOfAPath) {
    // The extension comes back in lower case without its dot, while the other parts keep their
    // spelling: "Show.QVM" gives "qvm". Only the last dot counts, so "archive.tar.GZ" loses just
    // ".GZ". A path without a separator is returned whole as its own folder path, but "/a" gives
    // an empty one.
    const PathCase cases[] = {
        {"photo.jpg", "photo.jpg", "photo.jpg", "photo", "jpg"},
        {"C:\\a\\Show.QVM", "Show.QVM", "C:\\a", "C:\\a\\Show", "qvm"},
        {"/home/zoe/Photo.JPG", "Photo.JPG", "/home/zoe", "/home/zoe/Photo", "jpg"},
        {"mixed/folder\\name.Txt", "name.Txt", "mixed/folder", "mixed/folder\\name", "txt"},
        // A dot in a folder name is no extension.
        {"a.b\\file", "file", "a.b", "a.b\\file", ""},
        {"/home/zoe/.cache/thumbnail", "thumbnail", "/home/zoe/.cache", "/home/zoe/.cache/thumbnail", ""},
        {"/home/zoe/.config/app.conf", "app.conf", "/home/zoe/.config", "/home/zoe/.config/app", "conf"},
        // A leading dot begins a name, not an extension.
        {".hidden", ".hidden", ".hidden", ".hidden", ""},
        {"/home/zoe/.hidden", ".hidden", "/home/zoe", "/home/zoe/.hidden", ""},
        {"/home/zoe/.hidden.txt", ".hidden.txt", "/home/zoe", "/home/zoe/.hidden", "txt"},
        {"archive.tar.GZ", "archive.tar.GZ", "archive.tar.GZ", "archive.tar", "gz"},
        {"name.", "name.", "name.", "name", ""},
        {"folder/", "", "folder", "folder/", ""},
        {"/a", "a", "", "/a", ""},
        {"", "", "", "", ""},
    };
    for (const PathCase& test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(GetFileName(test.path), test.fileName);
        EXPECT_EQ(GetFolderPath(test.path), test.folderPath);
        EXPECT_EQ(RemoveExtension(test.path), test.withoutExtension);
        EXPECT_EQ(GetExtension(test.path), test.extension);
    }
}

TEST(PathNamesTest, JoinPathAddsOneSeparator) {
    EXPECT_EQ(JoinPath("/home/zoe", "Shows"), "/home/zoe/Shows");
    // The root already ends in a separator, so no second one is added.
    EXPECT_EQ(JoinPath("/", "tmp"), "/tmp");
    EXPECT_EQ(JoinPath("relative", "a/b.txt"), "relative/a/b.txt");
}

}  // namespace
}  // namespace tarveny
