#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/show/template/template_fixtures.h"
#include "tests/support/test_environment.h"

// Template files, photos and music for the show document's tests, made at test time.
namespace tarveny::test {

// Writes the template of the spec, scrambled, as "<templates>/<name>.afc" ("Category/Name")
// and gives its path.
std::string InstallTemplate(const std::string& name, const TemplateMovieSpec& spec);
// A template file written to a path of one's choice.
void WriteTemplateFile(const std::string& path, const TemplateMovieSpec& spec,
                       int32_t cardType = 3);

// The spec of a theme template with `slots` 160 x 120 photo slots, a caption and five
// decorations for each ("1 0" .. "N 4") with the placement texts of decorations 0 and 1,
// the show's texts and an MP3 sound.
TemplateMovieSpec ThemeSpec(int slots);

// A JPEG file of one colour (red in the low byte) in the folder; gives its path.
std::string WriteColourJpeg(const std::string& path, int32_t width, int32_t height,
                            uint32_t color);
// True when each of red, green and blue differ by at most 40: the same colour after JPEG.
bool ColoursNear(uint32_t colour, uint32_t expected);

// An MP3 of a tone, `seconds` long, at the rate and channels given.
std::vector<uint8_t> ToneMp3(int sampleRate, int channels, double seconds);
std::string WriteToneMp3(const std::string& path, int sampleRate, int channels, double seconds);

// A component bundle (".kvc", scrambled) of one clip-art entry; gives its path.
std::string WriteComponentFile(const std::string& path, bool withColour = false,
                               uint32_t colour = 0);

// Each test its own program, documents, cache and config folders.
class DocumentTest : public EnvironmentTest {};

}  // namespace tarveny::test
