// Writes the tests' bitmap resource (test_bitmap.h) as a PNG file with the project's own
// encoder: make_test_bitmap <output.png>
#include <cstdio>
#include <vector>

#include "core/codecs/png_codec.h"
#include "core/files/safe_file_writer.h"
#include "tests/support/test_bitmap.h"

int main(int argc, char** argv) {
    using namespace tarveny;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_bitmap <output.png>\n");
        return 2;
    }
    std::vector<uint8_t> rgb;
    for (const Rgb& color : test::kTestBitmapPixels) {
        rgb.insert(rgb.end(), {color.red, color.green, color.blue});
    }
    const std::vector<uint8_t> png =
        PngCodec::EncodeRgb(rgb, test::kTestBitmapWidth, test::kTestBitmapHeight);
    if (png.empty() || !WriteFileSafely(argv[1], png)) {
        std::fprintf(stderr, "make_test_bitmap: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
