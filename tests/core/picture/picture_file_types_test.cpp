/*
 * Pins the type codes, the extension lookup and the filter texts that the picture code gives to
 * its callers, comparing each with a literal value.
 */
#include "core/picture/picture_file_types.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// An unknown, missing or differently cased extension falls back to code 1, which is also the code
// of bmp: a.jpg gives 2 but a.JPG gives 1. In dir.png/a the dot belongs to the directory, so that
// path gives 1 too.
TEST(PictureFileTypesTest, TypeCodesCompareTheExtensionWithCase) {
    struct Case {
        const char* path;
        int32_t code;
    };
    for (const Case& c :
         {Case{"a.bmp", 1}, Case{"a.jpg", 2}, Case{"a.jif", 2}, Case{"a.jpeg", 2}, Case{"a.gif", 3},
          Case{"a.png", 4}, Case{"a.tif", 5}, Case{"a.tiff", 5}, Case{"a.pcx", 6}, Case{"a.tga", 7},
          Case{"a.ico", 8}, Case{"a.JPG", 1}, Case{"a.xyz", 1}, Case{"a", 1}, Case{"dir.png/a", 1},
          Case{"/x/y.z/a.gif", 3}}) {
        EXPECT_EQ(GetPictureTypeCode(c.path), c.code) << c.path;
    }
}

// A dot that starts the name begins no extension, so .hidden gives an empty text.
TEST(PictureFileTypesTest, ExtensionsKeepTheirCase) {
    EXPECT_EQ(GetExtensionAsWritten("/a/b.JPeg"), "JPeg");
    EXPECT_EQ(GetExtensionAsWritten("/a.b/c"), "");
    EXPECT_EQ(GetExtensionAsWritten(".hidden"), "");
}

// A filter is a run of label|patterns| pairs. The adjacent literals join with nothing between
// them, so a space at the end of a piece is part of the expected text.
TEST(PictureFileTypesTest, FiltersAreTheProgramsOwnTexts) {
    EXPECT_EQ(GetPictureFileFilter(),
              "All Picture Files (*.bmp; *.jpg; *.jif; *.jpeg; *.gif; *.png; *.tif; *.tiff)|"
              "*.bmp; *.jpg; *.jif; *.jpeg; *.gif; *.png; *.tif; *.tiff|Bitmap Files "
              "(*.bmp)|*.bmp|JPEG File Interchange Format (*.jpg; *.jif; *.jpeg)|*.jpg; *.jif; "
              "*.jpeg|Graphic Interchange Format (*.gif)|*.gif|Portable Network Graphic "
              "(*.png)|*.png|Tagged Image File Format (*.tif; *.tiff)|*.tif; *.tiff|");
    EXPECT_EQ(GetPictureSaveFilter(),
              "Bitmap Files (*.bmp)|*.bmp|JPEG File Interchange Format (*.jpg; *.jif; "
              "*.jpeg)|*.jpg; *.jif; *.jpeg|Graphic Interchange Format (*.gif)|*.gif|Portable "
              "Network Graphic (*.png)|*.png|Tagged Image File Format (*.tif; *.tiff)|*.tif; "
              "*.tiff|PCX Format (*.pcx)|*.pcx|Targa Format (*.tga)|*.tga|Icon File Format "
              "(*.ico)|*.ico|Wireless Bitmap Files (*.wbmp)|*.wbmp|JPEG2000 File Format "
              "(*.jp2)|*.jp2|");
    EXPECT_EQ(GetVideoFileFilter(),
              "All Video Files (*.avi; *.dat; *.mpg)|*.avi; *.dat; *.mpg|AVI Files "
              "(*.avi)|*.avi|Video CD Files (*.dat)|*.dat|MPEG Files (*.mpg)|*.mpg|");
}

}  // namespace
}  // namespace tarveny
