#pragma once

#include <string>
#include <vector>

namespace tarveny {

// Writes the shipped content library into a folder laid out as the program folder is:
// Accessories, ClipArt, Music, FaceLibrary, Library/Textures and CDTools. Bundles and songs
// go through the program's own writers (ClipBundle::Save, MusicBundle::Save,
// MusicDescriptor::Save); everything is made from fixed seeds, so two runs write the same
// bytes. Each step gives false, with the reason in Errors(), when a file cannot be
// written; the steps after it still run.
class ContentLibraryWriter {
public:
    explicit ContentLibraryWriter(std::string root);

    bool WriteAccessories();
    bool WriteClipArt();
    bool WriteMusic();
    bool WriteFaceLibrary();
    bool WriteTextures();
    // "no music.dat" and startup.swf.
    bool WriteCdTools();
    // Empties the folders above that the generator owns, then writes them all.
    bool WriteAll();

    // The template movies, as their designers' sources: <folder>/<category>/<name>.swf,
    // the default theme as Default/Default.swf and the custom base as Custom/Custom.swf.
    // The folder is emptied first.
    bool WriteTemplateMovies(const std::string& folder);
    // The generated "BUNDLE" resources as <folder>/<id>.
    bool WriteBundleResources(const std::string& folder);

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    bool Check(bool written, const std::string& path);
    bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    std::string PathOf(const std::string& relative) const;

    std::string root_;
    std::vector<std::string> errors_;
};

}  // namespace tarveny
