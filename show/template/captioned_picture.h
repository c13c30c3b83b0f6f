#pragma once

#include <string>
#include <utility>

#include "core/picture/picture.h"

namespace tarveny {

class Archive;

// One choice of a picture list: a picture with a name shown in the editor and the value
// written into the movie's variable when the choice is selected.
class CaptionedPicture {
public:
    static constexpr int32_t kThumbnailWidth = 102;
    static constexpr int32_t kThumbnailHeight = 85;

    // An empty picture, an empty name and the value "0".
    CaptionedPicture();
    // Copies the name, the value and the picture (without frames).
    CaptionedPicture(const CaptionedPicture& other);
    CaptionedPicture& operator=(const CaptionedPicture&) = delete;

    const Picture& GetPicture() const { return picture_; }
    Picture& GetPicture() { return picture_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetValue() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    // Loads a picture file (its first frame) as a 102 x 85 thumbnail: shrunk to fit with
    // its proportions (never enlarged), centred on white. False, the picture unchanged,
    // when the file does not load.
    bool LoadPictureFile(const std::string& path);

    // Record: version 1, name, value, the picture as a JPEG of quality 100 (a byte array).
    // Reading decodes the JPEG (no picture when it does not decode). Throws ArchiveError
    // on a short record.
    void Serialize(Archive& archive);

private:
    Picture picture_;
    std::string name_;
    std::string value_ = "0";
};

}  // namespace tarveny
