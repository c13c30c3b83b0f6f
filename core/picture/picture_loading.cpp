// Loading picture files at their size or fitted into a box by the general rule
// (FitIntoBox, nearest pixel), from files and from memory.
#include "core/picture/picture.h"

#include <new>
#include <optional>
#include <string>

#include "core/codecs/bmp_codec.h"
#include "core/codecs/decode_limits.h"
#include "core/codecs/gif_codec.h"
#include "core/codecs/image_decoding.h"
#include "core/codecs/jpeg_codec.h"
#include "core/files/path_names.h"
#include "core/picture/picture_file_reading.h"
#include "core/picture/picture_fitting.h"
#include "core/picture/picture_memory_limit.h"
#include "core/picture/pixel_rows.h"
#include "core/progress_hooks.h"

namespace tarveny {
namespace {

// Stands in for the delay that TIFF pages lack when CountFramesWithDelays lists them; the same
// value as PictureFrameInfo::kDefaultDelay.
constexpr int32_t kTiffPageDelay = 20;

// The path for formats loaded as a single picture: read, decode, report the size, fit. The picture
// is cleared first, so a failed load leaves it empty rather than showing the previous one.
bool LoadFirstFrame(Picture& picture, ImageFileType type, const std::string& path,
                    const PictureLoadOptions& options, LoadedFileInfo* info) {
    picture.Clear();
    const std::optional<std::vector<uint8_t>> bytes = ReadPictureFile(path);
    if (!bytes) {
        return false;
    }
    std::optional<DecodedImage> image = DecodeImage(type, *bytes, FrameSelection::FirstOnly);
    if (!image) {
        return false;
    }
    // Filled before the fitting, so the caller learns the file's size even when the fitting fails.
    if (info != nullptr) {
        *info = LoadedFileInfo{image->width, image->height, false};
    }
    return picture.FitDecodedImage(std::move(*image), options.box, options.enlarge);
}

// With all frames, the frames must fit the memory limit at the file's size and again at
// the fitted size; the message says which.
bool CheckFramesMemory(Picture& picture, int64_t frameCount, PictureSize size,
                       MessageLayout layout) {
    // Works from the count and size alone, so it can refuse an animation before its frames are
    // decoded.
    const int64_t millions = FramesMemoryMillions(frameCount, size.width, size.height);
    if (IsFramesMemoryAllowed(millions)) {
        return true;
    }
    picture.SetErrorText(TooBigForEditingMessage(millions, layout));
    return false;
}

// Samples every frame into the size with a progress report (the picture's progress text,
// frame / frame count) before each frame and each row; false when a report answers false.
bool FitFramesReportingProgress(const Picture& picture, DecodedImage& image, PictureSize to) {
    const PictureSize from{image.width, image.height};
    const auto frameCount = static_cast<double>(image.frames.size());
    for (std::size_t i = 0; i < image.frames.size(); ++i) {
        // The fraction moves once per frame, not per row: four frames report 0, 0.25, 0.5 and
        // 0.75. The reports for each row repeat it and give the receiver a chance to stop.
        const double fraction = static_cast<double>(i) / frameCount;
        const auto report = [&](int32_t) {
            return ReportProgress(picture.GetProgressText(), fraction);
        };
        if (!report(0)) {
            return false;
        }
        image.frames[i] = SamplePixelsNearest(image.frames[i], from, to, report);
        // An empty result means that a report answered false or that the frame's bytes did not
        // match its size; both end the load.
        if (image.frames[i].empty()) {
            return false;
        }
    }
    // Changed only after the loop, since the old size describes the frames still to be sampled.
    image.width = to.width;
    image.height = to.height;
    return true;
}

// Whether LoadAllFrames reports while it resizes: GIF files do, TIFF files do not.
enum class ProgressReports { None = 1, PerRow };

// The path for formats with several frames. It reads the header first, checks the memory that all
// frames would take, and only then decodes, so that an oversized animation is refused cheaply and
// with a message.
bool LoadAllFrames(Picture& picture, ImageFileType type, const std::string& path,
                   const PictureLoadOptions& options, LoadedFileInfo* info,
                   ProgressReports reports) {
    picture.Clear();
    const std::optional<std::vector<uint8_t>> bytes = ReadPictureFile(path);
    const std::optional<ImageInfo> header =
        bytes ? ReadImageInfo(type, *bytes) : std::optional<ImageInfo>();
    if (!header) {
        return false;
    }
    // Tells whether the file is animated, even when the options ask for the first frame only.
    if (info != nullptr) {
        *info = LoadedFileInfo{header->width, header->height, header->frameCount >= 2};
    }
    const bool allFrames = options.frames == FrameSelection::All;
    const PictureSize fileSize{header->width, header->height};
    const PictureSize fitted = FitIntoBox(fileSize, options.box, options.enlarge);
    // Both sizes count: the decoded frames exist at the file's size, and an enlarging fit can need
    // far more. 100 × 100 grown to 400 × 400 takes 16 times the memory. A single frame skips these
    // checks.
    if (allFrames &&
        (!CheckFramesMemory(picture, header->frameCount, fileSize, MessageLayout::Lines) ||
         !CheckFramesMemory(picture, header->frameCount, fitted, MessageLayout::OneLine))) {
        return false;
    }
    std::optional<DecodedImage> image = DecodeImage(type, *bytes, options.frames);
    // The fitted size is tested here because the sampling below allocates its frames from it.
    if (!image || !IsDecodableSize(fitted.width, fitted.height)) {
        return false;
    }
    if (reports == ProgressReports::PerRow) {
        if (!FitFramesReportingProgress(picture, *image, fitted)) {
            // Stopping part way leaves an empty picture, not a half-fitted one.
            picture.Clear();
            return false;
        }
        // The frames already have their final size, so no box is passed and this call only builds
        // the picture from them.
        return picture.FitDecodedImage(std::move(*image));
    }
    return picture.FitDecodedImage(std::move(*image), options.box, options.enlarge);
}

// Memory runs out only for pictures near the limits; the picture is then left empty.
template <typename Load>
bool LoadGuarded(Picture& picture, Load load) {
    // Covers reading, decoding and fitting together, as any of them may allocate. Other exceptions
    // pass through to the caller.
    try {
        return load();
    } catch (const std::bad_alloc&) {
        picture.Clear();
        return false;
    }
}

bool IsJpegExtension(const std::string& extension) {
    return extension == "jpg" || extension == "jif" || extension == "jpeg";
}

}  // namespace

// The extension alone picks the loader; the content is not consulted, unlike in
// CountFramesWithDelays. An unknown extension returns false, and the picture is already cleared by
// then.
bool Picture::LoadFile(const std::string& path, const PictureLoadOptions& options,
                       LoadedFileInfo* info) {
    Clear();
    const std::string extension = GetExtension(path);
    bool loaded = false;
    if (IsJpegExtension(extension)) {
        loaded = LoadJpegScaled(path, options, info);
    } else if (extension == "png") {
        loaded = LoadPngFile(path, options, info);
    } else if (extension == "tiff" || extension == "tif") {
        loaded = LoadTiffFile(path, options, info);
    } else if (extension == "gif") {
        loaded = LoadGifFile(path, options, info);
    } else if (extension == "pcx") {
        loaded = LoadPcxFile(path, options, info);
    } else if (extension == "tga") {
        loaded = LoadTgaFile(path, options, info);
    } else if (extension == "bmp") {
        loaded = LoadBmpFile(path, options, info);
    }
    // Set last, once the loader's result is known, so a failed load does not count as a change.
    changed_ = loaded;
    return loaded;
}

bool Picture::LoadBmpFile(const std::string& path, const PictureLoadOptions& options,
                          LoadedFileInfo* info) {
    return LoadGuarded(
        *this, [&] { return LoadFirstFrame(*this, ImageFileType::Bmp, path, options, info); });
}

bool Picture::LoadPngFile(const std::string& path, const PictureLoadOptions& options,
                          LoadedFileInfo* info) {
    return LoadGuarded(
        *this, [&] { return LoadFirstFrame(*this, ImageFileType::Png, path, options, info); });
}

bool Picture::LoadPcxFile(const std::string& path, const PictureLoadOptions& options,
                          LoadedFileInfo* info) {
    return LoadGuarded(
        *this, [&] { return LoadFirstFrame(*this, ImageFileType::Pcx, path, options, info); });
}

bool Picture::LoadTgaFile(const std::string& path, const PictureLoadOptions& options,
                          LoadedFileInfo* info) {
    return LoadGuarded(
        *this, [&] { return LoadFirstFrame(*this, ImageFileType::Tga, path, options, info); });
}

// The only loader here that reports progress while fitting, and a report answering false makes it
// fail.
bool Picture::LoadGifFile(const std::string& path, const PictureLoadOptions& options,
                          LoadedFileInfo* info) {
    return LoadGuarded(*this, [&] {
        return LoadAllFrames(*this, ImageFileType::Gif, path, options, info,
                             ProgressReports::PerRow);
    });
}

bool Picture::LoadTiffFile(const std::string& path, const PictureLoadOptions& options,
                           LoadedFileInfo* info) {
    return LoadGuarded(*this, [&] {
        return LoadAllFrames(*this, ImageFileType::Tiff, path, options, info,
                             ProgressReports::None);
    });
}

bool Picture::LoadJpegFromMemory(std::span<const uint8_t> bytes) {
    // Clearing and decoding both run inside the guard, so running out of memory in the decoder
    // also ends in an empty picture and false.
    return LoadGuarded(*this, [&] {
        Clear();
        std::optional<DecodedImage> image = JpegCodec::Decode(bytes);
        return image && FitDecodedImage(std::move(*image));
    });
}

bool Picture::LoadBmpFromMemory(std::span<const uint8_t> bytes) {
    return LoadGuarded(*this, [&] {
        Clear();
        std::optional<DecodedImage> image = BmpCodec::Decode(bytes);
        return image && FitDecodedImage(std::move(*image));
    });
}

// Loads like LoadBmpFromMemory, then rearranges the finished block in place. The result holds
// bitmap rows, so code that expects plain rows must not be given it unconverted.
bool Picture::LoadBmpFromMemoryRaw(std::span<const uint8_t> bytes) {
    if (!LoadBmpFromMemory(bytes)) {
        return false;
    }
    ConvertBetweenPlainAndBitmapRows(pixels_, width_, height_);
    return true;
}

// Counts frames without loading a picture. The type is recognised from the bytes, so a wrong
// extension does no harm. On failure it returns 0 and leaves the delays as they were.
int32_t Picture::CountFramesWithDelays(const std::string& path, std::vector<int32_t>* delays) {
    const std::optional<std::vector<uint8_t>> bytes = ReadPictureFile(path);
    const std::optional<ImageFileType> type = bytes ? RecogniseImageFileType(*bytes) : std::nullopt;
    if (!type) {
        return 0;
    }
    if (*type == ImageFileType::Gif) {
        std::optional<std::vector<int32_t>> gifDelays = GifCodec::ReadDelays(*bytes);
        if (!gifDelays) {
            return 0;
        }
        // Taken before the vector is moved into the caller's, after which its size could not be
        // relied on.
        const auto count = static_cast<int32_t>(gifDelays->size());
        if (delays != nullptr) {
            *delays = std::move(*gifDelays);
        }
        return count;
    }
    const std::optional<ImageInfo> info = ReadImageInfo(*type, *bytes);
    if (!info) {
        return 0;
    }
    // Formats other than GIF get one uniform value per frame: a TIFF of 3 pages fills in 20, 20,
    // 20, and the remaining types get 0.
    if (delays != nullptr) {
        delays->assign(static_cast<std::size_t>(info->frameCount),
                       *type == ImageFileType::Tiff ? kTiffPageDelay : 0);
    }
    return info->frameCount;
}

// The last step of the loaders above: checks a decoded image, fits its frames and makes them this
// picture's content. The image comes by value so that its buffers can be moved rather than copied.
// Since the picture is cleared first, each refusal below leaves it empty.
bool Picture::FitDecodedImage(DecodedImage image, FitBox box, Enlarge enlarge) {
    Clear();
    const PictureSize from{image.width, image.height};
    const std::size_t frameBytes = static_cast<std::size_t>(image.width) * image.height * 3;
    // One delay per frame is required, because frames_ and frameInfos_ must have matching counts
    // for HasValidFrames.
    if (image.frames.empty() || image.delays.size() != image.frames.size() ||
        !IsDecodableSize(image.width, image.height)) {
        return false;
    }
    const PictureSize to = FitIntoBox(from, box, enlarge);
    if (!IsDecodableSize(to.width, to.height)) {
        return false;
    }
    for (std::vector<uint8_t>& frame : image.frames) {
        // Each frame must be exactly width × height × 3 bytes, since the frames are later found by
        // multiplying an index by that size.
        if (frame.size() != frameBytes) {
            return false;
        }
        // An unchanged size skips the sampling and keeps the decoded buffer.
        if (to != from) {
            frame = SamplePixelsNearest(frame, from, to);
        }
    }
    // A single frame becomes a still picture, and its delay is not kept.
    if (image.frames.size() == 1) {
        BecomeStill(std::move(image.frames.front()), to.width, to.height);
    } else {
        std::vector<uint8_t> frames;
        // Reserved in one go after the fitting: three frames of 100 × 75 take 3 × 22500 = 67500
        // bytes.
        frames.reserve(image.frames.size() * image.frames.front().size());
        for (const std::vector<uint8_t>& frame : image.frames) {
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        // The first frame is already copied into the joint block, so its buffer can be given away
        // as the pixel block. This comes before the frame members are set, because it makes the
        // picture a still one.
        BecomeStill(std::move(image.frames.front()), to.width, to.height);
        frames_ = std::move(frames);
        frameInfos_.clear();
        for (int32_t delay : image.delays) {
            frameInfos_.push_back(PictureFrameInfo{delay});
        }
        // Moving the first frame's buffer out left its entry in the list, so the size still counts
        // all frames.
        frameCount_ = static_cast<int32_t>(image.frames.size());
        currentFrame_ = 0;
    }
    format_.loopCount = image.loopCount;
    return true;
}

}  // namespace tarveny
