#pragma once

#include <string>

namespace tarveny {

struct VideoCdResult {
    bool succeeded = false;
    std::string message;
};

// Turns the MPEG stream "movie.mpg" of the burn folder into a Video CD: `vcdimager` makes
// the image ("videocd.cue", "videocd.bin") in that folder, `cdrdao` burns it on the writer.
// Both are started with argument lists in the burn folder. Without a writer, or when the
// user chose it, the image is the drive, as the disc image is for a data disc: it is kept,
// and nothing is burnt. When anything fails, or the image is the drive, the MPEG and the
// image are kept in the output folder; after a burn they go there only when the temporary
// files are kept.
class VideoCdWriter {
  public:
    // `outputPath` is the ".mpg" the user chose; its folder takes the kept files.
    VideoCdWriter(std::string burnFolder, std::string outputPath);

    // `superVideoCd` picks the "svcd" type over "vcd2"; `device` is the writer ("/dev/sr0"),
    // empty when there is none; `imageChosen` keeps the image instead of burning it on the
    // writer, as the user chose.
    VideoCdResult Write(const std::string& volumeLabel, bool superVideoCd,
                        bool keepTemporaryFiles, const std::string& device,
                        bool imageChosen = false) const;

  private:
    bool MakeImage(const std::string& volumeLabel, bool superVideoCd) const;
    bool Burn(const std::string& device) const;
    // Moves the MPEG to the output path and the image beside it, replacing older files.
    bool KeepFiles() const;

    std::string burnFolder_;
    std::string outputPath_;
    std::string outputFolder_;
};

}  // namespace tarveny
