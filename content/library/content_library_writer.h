#pragma once

#include <string>
#include <vector>

namespace tarveny {

class BatchReport;

// Writes the shipped content library into a folder laid out as the program folder is:
// Templates, Accessories, ClipArt, Music, FaceLibrary, Library/Textures and CDTools.
// Templates, bundles and songs are made by the authoring tools from source trees of
// movies, pictures, settings and MP3 files, as their designers would (the automatic
// template maker, the clip packing and artwork encoding, the music packing); everything is
// made from fixed seeds, so two runs write the same bytes. Each step gives false, with the
// reason in Errors(), when a file cannot be written; the steps after it still run.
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
    // The templates made from the template movies in `movieFolder` (see WriteTemplateMovies):
    // each theme template as Templates/<category>/<name>.afc with its preview picture
    // beside it, the default theme as CDTools/init.dat and the custom base as
    // CDTools/custom.afc.
    bool WriteTemplates(const std::string& movieFolder);
    // Empties the folders above that the generator owns, then writes them all. The template
    // movies are written into `templateMovieFolder` and kept there; without one they go
    // to a work folder that is removed afterwards.
    bool WriteAll(const std::string& templateMovieFolder = {});

    // The template movies, as their designers' sources: <folder>/<category>/<name>.swf
    // with its 125 × 105 preview <name>.jpg, the default theme as Default/Default.swf and
    // the custom base as Custom/Custom.swf. The folder is emptied first.
    bool WriteTemplateMovies(const std::string& folder);
    // The generated "BUNDLE" resources as <folder>/<id>.
    bool WriteBundleResources(const std::string& folder);

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    // A work folder beside the root, emptied: <root>.sources/<name>.
    std::string WorkFolder(const std::string& name) const;
    // <base>.swf, <base>.jpg and, when there are settings, <base>.txt.
    bool WriteClipSource(const std::string& base, const std::vector<uint8_t>& movie,
                         const std::vector<uint8_t>& thumbnail, const std::string& settings);
    // Packs a clip source tree, encodes it and makes the encoded tree the root's `target`.
    bool PackClipSource(const std::string& source, const std::string& target);
    // Moves the folder to the root's `target` (replacing it), removes the work folder
    // around it and takes the report's problems as errors.
    bool Adopt(const std::string& folder, const std::string& target, const BatchReport& report);
    bool Check(bool written, const std::string& path);
    bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    std::string PathOf(const std::string& relative) const;

    std::string root_;
    std::vector<std::string> errors_;
};

}  // namespace tarveny
