#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// What the video job reads from a staged show file (".qvm"): the document layer implements
// it over a temporary document, so the show open in the program is never touched. The
// do-nothing NullStagedShowSource stands in where no document is at hand.
class StagedShowSource {
  public:
    virtual ~StagedShowSource() = default;

    // Reads the staged show; false when it does not load.
    virtual bool Open(const std::string& showPath) = 0;
    virtual int32_t PhotoCount() const = 0;
    // The template's frame rate; 0 to play the movie at the rate its header gives.
    virtual double MovieFrameRate() const = 0;
    // Writes the show's music as an MP3 file; false when it has none.
    virtual bool WriteMusicFile(const std::string& mp3Path) const = 0;
    // The sound of the sound decoration of photo p and slot s ("p s") when it is a sound
    // clip or a recorded voice with content, and whether it loops; empty otherwise. The
    // bytes are MP3 frames, or a whole WAV file when the clip's movie carries its sound in
    // another format (ADPCM, Nellymoser, Speex, uncompressed).
    virtual std::vector<uint8_t> DecorationSound(int32_t photo, int32_t slot, bool& loop) const = 0;
    // Writes the still movie of one photo, as the print page takes it; false when it cannot.
    virtual bool ExportSnapshotSwfFile(const std::string& path, int32_t photo) = 0;
};

// A show of no photos, music or sounds.
class NullStagedShowSource final : public StagedShowSource {
  public:
    bool Open(const std::string&) override { return true; }
    int32_t PhotoCount() const override { return 0; }
    double MovieFrameRate() const override { return 0; }
    bool WriteMusicFile(const std::string&) const override { return false; }
    std::vector<uint8_t> DecorationSound(int32_t, int32_t, bool& loop) const override {
        loop = false;
        return {};
    }
    bool ExportSnapshotSwfFile(const std::string&, int32_t) override { return false; }
};

}  // namespace tarveny
