/*
 * Reads GIF files from memory through giflib, either for size and delays alone or for whole
 * composed frames. RecordWalker runs the loop over the records and hands images and extensions to
 * a subclass: DelayCollector skips the pixel data, while FrameComposer draws each image onto one
 * screen buffer and copies that buffer out as a frame. A graphics control extension comes before
 * the image it describes, so both subclasses hold its values until the next OnImage uses and
 * resets them.
 */
#include "core/codecs/gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/codecs/decode_limits.h"
#include "core/color/color_ref.h"

namespace tarveny {
namespace {

// A read position over bytes owned by the caller; offset stays at or below size.
struct GifByteSource {
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

int ReadFromGifSource(GifFileType* gif, GifByteType* target, int count) {
    auto& source = *static_cast<GifByteSource*>(gif->UserData);
    // Cut to what is left, so a read at the end comes back short, which giflib takes as an error.
    // The subtraction cannot wrap because offset grows only by amounts limited here.
    const std::size_t available =
        std::min(static_cast<std::size_t>(std::max(count, 0)), source.size - source.offset);
    if (available == 0) {
        return 0;
    }
    std::memcpy(target, source.data + source.offset, available);
    source.offset += available;
    return static_cast<int>(available);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// giflib keeps the pointer to the source, so the source must outlive the handle; callers declare
// it first. DGifOpen has already read the screen size, which is checked here before a canvas of
// that size is allocated.
GifHandle OpenGif(GifByteSource& source) {
    int error = 0;
    GifHandle gif(DGifOpen(&source, ReadFromGifSource, &error));
    if (gif && !IsDecodableSize(gif->SWidth, gif->SHeight)) {
        gif.reset();
    }
    return gif;
}

// Reads the rest of an image's compressed data without decoding it.
bool SkipImageData(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) {
        return false;
    }
    // A null block marks the end of the data. Stopping sooner would leave giflib in the middle of
    // the image, and the next record type would be read from compressed bytes.
    while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

// The records of a file in order; the visitor is told of each image (after its header)
// and each extension (with its first data block). An image visitor must read or skip the
// image's data. False for a damaged file or when a visitor says so.
class RecordWalker {
  public:
    virtual ~RecordWalker() = default;

    bool Walk(GifFileType* gif, const GifByteSource& source) {
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
                // Many writers leave out the trailer: a file that ends cleanly after an
                // image is complete.
                return imagesSeen_ > 0 && source.offset == source.size;
            }
            // A proper trailer is still not enough: a file without an image is refused.
            if (type == TERMINATE_RECORD_TYPE) {
                return imagesSeen_ > 0;
            }
            if (!VisitRecord(gif, type)) {
                return false;
            }
            // Checked after the record has been handled, so what follows the stopping image is not
            // read and damage there goes unnoticed.
            if (stop_) {
                return true;
            }
        }
    }

  protected:
    virtual bool OnImage(GifFileType* gif) = 0;
    // Blocks start with their length byte, followed by the data; second is null when the extension
    // has one block.
    virtual void OnExtension(int code, const GifByteType* first, const GifByteType* second) = 0;
    void Stop() { stop_ = true; }

  private:
    bool VisitRecord(GifFileType* gif, GifRecordType type) {
        if (type == IMAGE_DESC_RECORD_TYPE) {
            ++imagesSeen_;
            // The header must come first: it fills gif->Image, which OnImage works from.
            return DGifGetImageHeader(gif) != GIF_ERROR && OnImage(gif);
        }
        if (type != EXTENSION_RECORD_TYPE) {
            return false;
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            return false;
        }
        // An extension may end at once, with no data block; there is nothing to report and the
        // walk continues.
        if (block == nullptr) {
            return true;
        }
        // giflib reads every block into the same buffer: the first is kept aside while the
        // second is read.
        std::array<GifByteType, 256> first{};
        // The length byte is at most 255, so with the byte itself the copy fits 256 entries.
        std::copy_n(block, block[0] + 1, first.begin());
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            return false;
        }
        OnExtension(code, first.data(), block);
        // Reads on to the terminator, so that the next record type is taken from the right place.
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                return false;
            }
        }
        return true;
    }

    int64_t imagesSeen_ = 0;
    bool stop_ = false;
};

// Walks the file without decoding pixels, noting each image's delay.
class DelayCollector : public RecordWalker {
  public:
    // One entry an image, 0 where no control block came before it, so the size is also the frame
    // count.
    std::vector<int32_t> delays;

  protected:
    bool OnImage(GifFileType* gif) override {
        delays.push_back(pendingDelay_);
        // A delay belongs to one image; without the reset, a later image lacking a control block
        // would inherit it.
        pendingDelay_ = 0;
        return SkipImageData(gif);
    }
    void OnExtension(int code, const GifByteType* first, const GifByteType*) override {
        GraphicsControlBlock control{0, false, 0, NO_TRANSPARENT_COLOR};
        if (code == GRAPHICS_EXT_FUNC_CODE &&
            DGifExtensionToGCB(first[0], first + 1, &control) == GIF_OK) {
            pendingDelay_ = control.DelayTime;
        }
    }

  private:
    int32_t pendingDelay_ = 0;
};

// Walks the whole file, as the frame count stands in no header. info may be null when only the
// delays are wanted; it is filled only on success.
std::optional<std::vector<int32_t>> CollectDelays(std::span<const uint8_t> file, ImageInfo* info) {
    GifByteSource source{file.data(), file.size(), 0};
    GifHandle gif = OpenGif(source);
    DelayCollector collector;
    if (!gif || !collector.Walk(gif.get(), source) || collector.delays.size() > INT32_MAX) {
        return std::nullopt;
    }
    if (info != nullptr) {
        *info = ImageInfo{gif->SWidth, gif->SHeight, static_cast<int32_t>(collector.delays.size())};
    }
    // The move is needed because a member of a local is not moved on return by itself; the list
    // would be copied.
    return std::move(collector.delays);
}

// The length is compared first, so memcmp stays inside the block: "NETSCAPE2.0" needs a length
// byte of 11.
bool IsApplication(const GifByteType* block, std::string_view name) {
    return block[0] == name.size() && std::memcmp(block + 1, name.data(), name.size()) == 0;
}

// Rows of an interlaced image come in four passes: every 8th row from 0, every 8th from
// 4, every 4th from 2, every 2nd from 1.
std::vector<int32_t> StoredRowOrder(int32_t height, bool interlaced) {
    std::vector<int32_t> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int32_t y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    static constexpr std::array<int32_t, 4> kStart{0, 4, 2, 1};
    static constexpr std::array<int32_t, 4> kStep{8, 8, 4, 2};
    // For a height of 10 the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (std::size_t pass = 0; pass < kStart.size(); ++pass) {
        for (int32_t y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

// The part of an image's rectangle that lies on the screen.
struct ScreenRect {
    // Right and bottom are exclusive, so equal edges mean an empty rectangle.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class FrameComposer : public RecordWalker {
  public:
    FrameComposer(GifFileType* gif, FrameSelection selection) : selection_(selection) {
        image_.width = gif->SWidth;
        image_.height = gif->SHeight;
        background_ = BackgroundColor(gif);
    }

    // Moves the frames out, so it is to be called once, after Walk has succeeded.
    DecodedImage TakeImage() { return std::move(image_); }

  protected:
    bool OnImage(GifFileType* gif) override {
        // Counts the frame about to be added. On a 1000 × 1000 screen a frame takes 3,000,000
        // bytes, so 133 frames fit and the 134th fails the whole file.
        if (!AreDecodableFrames(static_cast<int64_t>(image_.frames.size()) + 1, image_.width,
                                image_.height)) {
            return false;
        }
        const GifImageDesc& desc = gif->Image;
        // An image's own palette takes precedence over the file's shared one.
        const ColorMapObject* colors = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        // Zero sides are raised to 1 for this test only: an empty image is accepted and still
        // yields a frame showing the screen as it stands.
        if (colors == nullptr ||
            !IsDecodableSize(std::max(desc.Width, 1), std::max(desc.Height, 1))) {
            return false;
        }
        if (screen_.empty()) {
            // Made with the first image, so that a file with none costs nothing.
            screen_.resize(static_cast<std::size_t>(image_.width) * image_.height * 3);
            FillRect({0, 0, image_.width, image_.height}, background_);
        }
        const ScreenRect rect = ClipToScreen(desc);
        // The copy has to be taken before drawing. It costs a whole screen, so it is made only for
        // the mode that restores it.
        const std::vector<uint8_t> previous =
            control_.DisposalMode == DISPOSE_PREVIOUS ? screen_ : std::vector<uint8_t>();
        if (!DrawImage(gif, *colors, rect)) {
            return false;
        }
        // The frame is stored before disposal, which prepares the screen for the next image and
        // must not show in this one.
        image_.frames.push_back(screen_);
        image_.delays.push_back(control_.DelayTime);
        Dispose(rect, previous);
        // Reset only now, since drawing, the delay and Dispose all read it; the next image starts
        // from the defaults unless it brings its own block.
        control_ = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
        if (selection_ == FrameSelection::FirstOnly) {
            Stop();
        }
        return true;
    }

    void OnExtension(int code, const GifByteType* first, const GifByteType* second) override {
        if (code == GRAPHICS_EXT_FUNC_CODE) {
            DGifExtensionToGCB(first[0], first + 1, &control_);
        } else if (code == APPLICATION_EXT_FUNC_CODE &&
                   (IsApplication(first, "NETSCAPE2.0") || IsApplication(first, "ANIMEXTS1.0")) &&
                   second != nullptr && second[0] >= 3 && second[1] == 1) {
            // The count is 16 bits, low byte first: a block of 03 01 05 00 gives 5.
            image_.loopCount = second[2] | second[3] << 8;
        }
    }

  private:
    static Rgb BackgroundColor(const GifFileType* gif) {
        const ColorMapObject* colors = gif->SColorMap;
        // The index comes from the file and may point past the palette, or there may be no shared
        // palette at all.
        if (colors == nullptr || gif->SBackGroundColor >= colors->ColorCount) {
            return Rgb();
        }
        const GifColorType& color = colors->Colors[gif->SBackGroundColor];
        return Rgb{color.Red, color.Green, color.Blue};
    }

    ScreenRect ClipToScreen(const GifImageDesc& desc) const {
        // On a screen 100 wide, an image at 90 with width 20 gives 90 to 100; one at 120 gives 100
        // to 100, which is empty. The sums are made in 64 bits before clamping.
        const auto clip = [](int64_t value, int32_t limit) {
            return static_cast<int32_t>(std::clamp<int64_t>(value, 0, limit));
        };
        return {clip(desc.Left, image_.width), clip(desc.Top, image_.height),
                clip(int64_t{desc.Left} + desc.Width, image_.width),
                clip(int64_t{desc.Top} + desc.Height, image_.height)};
    }

    bool DrawImage(GifFileType* gif, const ColorMapObject& colors, const ScreenRect& rect) {
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0) {
            // Even an empty image has a data section that must be passed to reach the next record.
            return SkipImageData(gif);
        }
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        for (int32_t y : StoredRowOrder(desc.Height, desc.Interlace)) {
            // Rows outside the screen are decoded too, because the compressed stream can only be
            // read in sequence.
            if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) {
                return false;
            }
            const int64_t screenY = int64_t{desc.Top} + y;
            if (screenY >= rect.top && screenY < rect.bottom) {
                DrawLine(line, colors, rect, static_cast<int32_t>(screenY), desc.Left);
            }
        }
        return true;
    }

    void DrawLine(const std::vector<GifPixelType>& line, const ColorMapObject& colors,
                  const ScreenRect& rect, int32_t screenY, int32_t imageLeft) {
        uint8_t* row = &screen_[static_cast<std::size_t>(screenY) * image_.width * 3];
        for (int32_t x = rect.left; x < rect.right; ++x) {
            // The row buffer starts at the image's left edge, the rectangle at the screen's: with
            // the image at 90, screen column 95 takes entry 5.
            const GifPixelType index = line[static_cast<std::size_t>(x - imageLeft)];
            // Skipped pixels keep what earlier images left on the screen. NO_TRANSPARENT_COLOR is
            // -1, which an unsigned index cannot equal.
            if (index == control_.TransparentColor) {
                continue;
            }
            const Rgb color = index < colors.ColorCount
                                  ? Rgb{colors.Colors[index].Red, colors.Colors[index].Green,
                                        colors.Colors[index].Blue}
                                  : Rgb();
            StorePixel(row + static_cast<std::size_t>(x) * 3, color);
        }
    }

    // The remaining modes leave the drawn image in place as the base for the next one.
    void Dispose(const ScreenRect& rect, const std::vector<uint8_t>& previous) {
        if (control_.DisposalMode == DISPOSE_BACKGROUND) {
            FillRect(rect, background_);
        } else if (control_.DisposalMode == DISPOSE_PREVIOUS) {
            screen_ = previous;
        }
    }

    void FillRect(const ScreenRect& rect, Rgb color) {
        for (int32_t y = rect.top; y < rect.bottom; ++y) {
            uint8_t* pixel = &screen_[(static_cast<std::size_t>(y) * image_.width + rect.left) * 3];
            for (int32_t x = rect.left; x < rect.right; ++x, pixel += 3) {
                StorePixel(pixel, color);
            }
        }
    }

    FrameSelection selection_;
    DecodedImage image_;
    // The running canvas, empty until the first image and then kept from image to image; frames
    // are copies of it.
    std::vector<uint8_t> screen_;
    Rgb background_;
    GraphicsControlBlock control_{0, false, 0, NO_TRANSPARENT_COLOR};
};

}  // namespace

std::optional<ImageInfo> GifCodec::ReadInfo(std::span<const uint8_t> file) {
    ImageInfo info;
    if (!CollectDelays(file, &info)) {
        return std::nullopt;
    }
    return info;
}

std::optional<std::vector<int32_t>> GifCodec::ReadDelays(std::span<const uint8_t> file) {
    return CollectDelays(file, nullptr);
}

std::optional<DecodedImage> GifCodec::Decode(std::span<const uint8_t> file, FrameSelection frames) {
    GifByteSource source{file.data(), file.size(), 0};
    GifHandle gif = OpenGif(source);
    if (!gif) {
        return std::nullopt;
    }
    FrameComposer composer(gif.get(), frames);
    // A failure in a later image discards the frames already composed. With FirstOnly the walk
    // ends after the first image and succeeds.
    if (!composer.Walk(gif.get(), source)) {
        return std::nullopt;
    }
    return composer.TakeImage();
}

}  // namespace tarveny
