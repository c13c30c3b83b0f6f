#pragma once

#include <vector>

#include "content/movies/template_movie.h"
#include "content/sound/music_synth.h"

namespace tarveny {

// A template of the library with the music its slot carries.
struct TemplateEntry {
    TemplateDesign design;
    SongStyle music;
};

// The theme templates of the Templates folder: Elegant\Flip_Album, Elegant\Stars_Highlight,
// Events\Birthday (the defaults a new show looks for, in that order), Events\Wedding_Hearts
// and Travel\Summer_Holiday.
std::vector<TemplateEntry> ThemeTemplates();
// "Default\Default", the fallback theme template (CDTools\init.dat).
TemplateEntry DefaultTemplate();
// The custom base template (CDTools\custom.afc): its parts marked as components, holding
// the default components of a new custom show.
TemplateEntry CustomBaseTemplate();

}  // namespace tarveny
