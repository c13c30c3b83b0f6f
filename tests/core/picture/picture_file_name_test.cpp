/*
 * Runs IsPictureFileName over a table of paths: the extension of the last path component decides,
 * in upper or lower case, so photos.jpg/readme is no picture, and neither is a name made of an
 * extension alone, such as /home/u/.png.
 */
#include "core/picture/picture_file_name.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct FileNameCase {
    const char* path;
    bool isPicture;
};

// GoogleTest finds this overload through the argument's namespace and names a failing case by its
// path instead of dumping the struct's bytes.
void PrintTo(const FileNameCase& c, std::ostream* out) {
    *out << '"' << c.path << '"';
}

class PictureFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(PictureFileNameTest, LooksAtTheLastComponentsExtension) {
    EXPECT_EQ(IsPictureFileName(GetParam().path), GetParam().isPicture) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PictureFileNameTest,
    ::testing::Values(FileNameCase{"a.jpg", true}, FileNameCase{"A.JPEG", true},
                      FileNameCase{"x/y.Jif", true}, FileNameCase{"p.bmp", true},
                      FileNameCase{"p.gif", true}, FileNameCase{"p.PNG", true},
                      FileNameCase{"p.tif", true}, FileNameCase{"p.tiff", true},
                      FileNameCase{"p.jpe", false}, FileNameCase{"p.txt", false},
                      FileNameCase{"jpg", false}, FileNameCase{"", false},
                      FileNameCase{"photos.jpg/readme", false}, FileNameCase{"/home/u/.png", false},
                      FileNameCase{"/home/u/.x/a.Png", true}, FileNameCase{"p.png.txt", false}));

}  // namespace
}  // namespace tarveny
