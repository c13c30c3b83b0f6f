// Encodes a PNG file drawn at build time as a JPEG file, with the program's own encoder,
// for the "BUNDLE" resources that the program reads as JPEG bytes.
#include <cstdio>
#include <fstream>
#include <vector>

#include "core/picture/picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarveny_png_to_jpeg <input.png> <output>\n");
        return 2;
    }
    tarveny::Picture picture;
    if (!picture.LoadFile(argv[1])) {
        std::fprintf(stderr, "tarveny_png_to_jpeg: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> jpeg = picture.EncodeJpeg(90);
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    if (jpeg.empty() || !output) {
        std::fprintf(stderr, "tarveny_png_to_jpeg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
