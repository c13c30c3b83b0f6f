#pragma once

#include <string>
#include <vector>

namespace tarveny {

struct CdDrive;

struct VideoCdResult {
    bool succeeded = false;
    std::string message;
};

// Turns the MPEG stream "movie.mpg" of the burn folder into a Video CD: `vcdimager` makes
// the image ("videocd.cue", "videocd.bin") in that folder, `cdrdao` burns it. Both are
// started with argument lists in the burn folder. When anything fails (or no writer is
// there) the MPEG and the image are kept in the output folder; on success they go there
// only when the temporary files are kept.
// The device cdrdao burns on: the first drive of the list that this user may write, such as
// "/dev/sr0". Empty when there is none, which leaves the choice to cdrdao.
std::string CdrdaoDevice(const std::vector<CdDrive>& drives);

class VideoCdWriter {
  public:
    // `outputPath` is the ".mpg" the user chose; its folder takes the kept files.
    VideoCdWriter(std::string burnFolder, std::string outputPath);

    // `superVideoCd` picks the "svcd" type over "vcd2"; `device` empty leaves the choice of
    // writer to cdrdao.
    VideoCdResult Write(const std::string& volumeLabel, bool superVideoCd,
                        bool keepTemporaryFiles, const std::string& device = {}) const;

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
