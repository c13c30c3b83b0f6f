#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/color/color_ref.h"
#include "core/files/file_durability.h"
#include "core/picture/picture_draw_options.h"
#include "core/picture/picture_file_options.h"
#include "core/picture/picture_format.h"
#include "core/picture/picture_frame_info.h"

namespace tarveny {

class Archive;
class CDC;
struct FontInfo;
struct PixelRect;

enum class PixelPacking { Plain = 1, Packed };
enum class FrameCopy { CurrentOnly = 1, AllFrames };
enum class SwappedPixels { Reinstate = 1, Discard };
enum class NewFrameContent { CopyOfCurrent = 1, FillColor };

// The in-memory picture: every photo, thumbnail, skin bitmap and rendered slot picture.
//
// Pixel layout, on which every operation relies: the current frame is one block of
// width × height × 3 bytes, red, green, blue, top row first, rows unpadded; pixel (x, y)
// starts at byte (y × width + x) × 3. An animated picture (frame count 2 or more) also
// holds all frames in one block, frame i at byte i × width × height × 3, one delay per
// frame, and its pixels are a copy of the current frame (not a view into the frames).
// A still picture has frame count 0 or 1 and no frames block.
//
// Packed pictures keep their pixels as blue-green-red rows, bottom row first, compressed
// with the block compression ([u32 raw length][zlib data]); they serve the many interface
// bitmaps that are only drawn. GetPixels() then gives the packed block; reading operations
// (the archive record, the colour copies, backups) unpack into a temporary, and operations
// that change pixels unpack the picture first.
//
// Blocks are std::vector<uint8_t> moved in and out; a picture owns everything it holds,
// except the frame of another picture that it shows after ViewFrameOf(). A picture has no
// lock and is used by one thread at a time.
class Picture {
  public:
    explicit Picture(bool tiled = false);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Construction and access -------------------------------------------------------------

    // Frees pixels, mask, frames, delays and the swapped-out pixels, ends a view, resets
    // the format; size 0 × 0, frame count 0, not packed, no error text; changed.
    void Clear();

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    // The pixel block, read and written in place by the pixel operations; the packed block
    // of a packed picture; nullptr when there are no pixels.
    uint8_t* GetPixels();
    const uint8_t* GetPixels() const;
    // Bytes in the pixel block (the packed size of a packed picture).
    std::size_t GetPixelsSize() const;
    bool HasPixels() const { return GetPixels() != nullptr; }
    bool IsPacked() const { return packed_; }
    // The byte count of the packed block; 0 when not packed.
    int32_t GetPackedSize() const;

    // Makes the block (width × height × 3 bytes in the layout above) the current frame,
    // frame count 1 (frames and delays freed, and the mask when the size changes); changed.
    // With PixelPacking::Packed the block is packed; should packing fail it stays plain.
    // Returns the previous block, which the caller keeps or drops (empty after a view).
    // A block of another size is a programming error: std::invalid_argument.
    std::vector<uint8_t> SetPixels(std::vector<uint8_t> block, int32_t width, int32_t height,
                                   PixelPacking packing = PixelPacking::Plain);
    // Hands the pixel block to the caller (empty for a view, which ends); size 0 × 0;
    // changed.
    std::vector<uint8_t> ReleasePixels();
    // Clear(), then a deep copy of the source's pixels (packed stays packed), size and
    // format with frame count 1; with FrameCopy::AllFrames and an animated source also its
    // frames, delays, frame count and current frame. A source without pixels gives an
    // empty picture.
    void CopyFrom(const Picture& source, FrameCopy frames);

    PictureFormat& GetFormat() { return format_; }
    const PictureFormat& GetFormat() const { return format_; }
    void SetTiled() { tiled_ = true; }
    bool IsTiled() const { return tiled_; }
    bool IsChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    const std::string& GetErrorText() const { return errorText_; }
    void SetErrorText(std::string text) { errorText_ = std::move(text); }

    // Packed pixels -----------------------------------------------------------------------

    // A copy of the current frame in the plain layout, unpacking a packed picture; empty
    // when there are no pixels or the packed block is damaged.
    std::vector<uint8_t> GetUnpackedPixels() const;
    // Makes a packed picture plain; true when the picture is plain afterwards.
    bool Unpack();

    // Colour copies of the current frame, top row first (empty without pixels) ------------

    // Blue, green, red, 255 for each pixel.
    std::vector<uint8_t> CreateBgraCopy() const;
    // Blue, green, red for each pixel.
    std::vector<uint8_t> CreateBgrCopy() const;
    // One 16-bit word a pixel: red >> 3 in bits 11-15, green >> 3 in bits 6-10, bit 5 clear,
    // blue >> 3 in bits 0-4. Stored little-endian, the words are the screen's RGB16 rows.
    std::vector<uint16_t> CreateRgb16Copy() const;

    // Mask: one byte a pixel ---------------------------------------------------------------

    // Copies width × height bytes into a new mask; false (mask unchanged) when the block is
    // shorter.
    bool SetMask(std::span<const uint8_t> mask);
    // A zeroed mask of width × height bytes.
    void CreateEmptyMask();
    void DeleteMask() { mask_.clear(); }
    bool HasNoMask() const { return mask_.empty(); }
    // The mask, nullptr when there is none.
    uint8_t* GetMask() { return mask_.empty() ? nullptr : mask_.data(); }
    const uint8_t* GetMask() const { return mask_.empty() ? nullptr : mask_.data(); }

    // Frames --------------------------------------------------------------------------------

    int32_t GetFrameCount() const { return frameCount_; }
    // The index of the frame copied into the pixels (0 for a still picture).
    int32_t GetCurrentFrame() const { return currentFrame_; }
    // The frames block, nullptr for a still picture.
    uint8_t* GetFramesBuffer();
    const uint8_t* GetFramesBuffer() const;
    // The start of frame i in the frames block; the pixels when the picture has fewer than
    // two frames; nullptr for an index outside an animated picture's frames.
    uint8_t* GetFramePixels(int32_t index);
    const uint8_t* GetFramePixels(int32_t index) const;
    // The delay record of frame i; nullptr for an index outside the frames.
    PictureFrameInfo* GetFrameInfo(int32_t index);
    const PictureFrameInfo* GetFrameInfo(int32_t index) const;

    // On an animated picture: makes frame i current (0 for an index outside the frames) and
    // copies it into the pixels. Nothing on a still picture.
    void SelectFrame(int32_t index);
    // The next frame, after the last the first; the previous one, before the first the last.
    void NextFrame();
    void PreviousFrame();
    // Keeps only the pixels: frames and delays freed, loop count 0, frame count 1.
    void DropFrames();
    // Appends a copy of the last frame (of the pixels on a still picture) with a delay of
    // 20; false without pixels.
    bool DuplicateLastFrame();
    // Makes this a still picture holding a copy of frame i of the source (the source's
    // pixels when it is still). False, and this picture unchanged, for an index outside an
    // animated source's frames or a source without pixels.
    bool CopyFrameOf(const Picture& source, int32_t index);
    // Makes this a still picture with every byte truncate((1 − t) × frame(i + 1) + t ×
    // frame(i)), limited to 0..255: t = 1 gives frame i, t = 0 frame i + 1. False, and this
    // picture unchanged, unless the source is animated with frames i and i + 1 and t is
    // finite.
    bool BlendFramesOf(const Picture& source, int32_t index, float t);
    // Shows frame i of the source (its pixels when it is still) without copying, at its
    // size. The source must outlive the view and keep its blocks meanwhile. The view ends
    // with Clear(), ReleasePixels(), new pixels or the destructor, and never frees the
    // borrowed block. False for an index outside an animated source's frames, or a source
    // that is this picture, packed or without pixels.
    bool ViewFrameOf(Picture& source, int32_t index);
    bool IsView() const { return viewedPixels_ != nullptr; }

    // Keeps a plain copy of the current pixels.
    void SaveBackup();
    // Copies the backup into the pixels and, on an animated picture, into the current
    // frame's slot; false without a backup of the picture's current size.
    bool RestoreBackup();
    void DiscardBackup() { backup_.clear(); }
    bool HasBackup() const { return !backup_.empty(); }

    // Keeps the pixels, size and frame count aside and makes the block (width × height × 3
    // bytes) the current frame, frame count 1. False, leaving the block with the caller,
    // when pixels are already kept aside or this picture is a view.
    bool SwapInPixels(std::vector<uint8_t>&& block, int32_t width, int32_t height);
    // Reinstate: drops the current block and brings back the kept-aside pixels and size;
    // Discard: drops the kept-aside pixels and keeps the current ones. Either way the frame
    // count comes back (frames that no longer fit the size are dropped). False when nothing
    // is kept aside.
    bool RestoreSwappedPixels(SwappedPixels what);
    void DiscardSwappedPixels() { swapped_.reset(); }
    // Hands the kept-aside pixels to the caller (empty when there are none).
    std::vector<uint8_t> ForgetSwappedPixels();

    // Replaces the pixels with a copy of frame i; the current index is not changed. False
    // on a still picture or for an index outside the frames.
    bool LoadFrame(int32_t index);
    // Copies the pixels into frame i of the frames block. False on a still picture, for an
    // index outside the frames, or without plain pixels.
    bool StoreFrame(int32_t index);

    // Text (needs the imaging services started) ------------------------------------------

    // Draws the text over the whole picture in the style: the optional frame and border,
    // then the text, opaque at an alpha of 100. False when nothing can be drawn: the
    // imaging services are stopped, the picture has no pixels or is packed, or the font
    // is below one pixel.
    bool DrawTextOnPicture(const std::string& text, const FontInfo& style);
    // Draws the text into the rectangle, on every frame with FrameCopy::AllFrames (else on
    // the pixels), and changes only the rectangle's rows. Here the style's alphas are
    // transparencies: the default style's text is invisible. Keeps the pixels and the
    // current frame's slot alike afterwards; changed. False as above.
    bool DrawTextInRect(const std::string& text, const FontInfo& style, int32_t x, int32_t y,
                        int32_t width, int32_t height, FrameCopy frames);

    // Settings of the pixel operations -----------------------------------------------------

    static constexpr int32_t kNearestSampling = 0;
    static constexpr int32_t kBilinearSampling = 1;

    // The colour of pixels that the distortions map from outside the picture (black at
    // construction).
    ColorRef GetOutsideColor() const { return outsideColor_; }
    void SetOutsideColor(ColorRef color) { outsideColor_ = color; }
    // The colour of the fill operations and of frames inserted without a copy (black at
    // construction).
    ColorRef GetFillColor() const { return fillColor_; }
    void SetFillColor(ColorRef color) { fillColor_ = color; }
    // Whether DrawZoomed draws a grey checkerboard behind the picture (true at construction).
    bool HasCheckerboard() const { return checkerboard_; }
    void SetCheckerboard(bool checkerboard) { checkerboard_ = checkerboard; }
    // kNearestSampling or kBilinearSampling (at construction); any other value makes the
    // sampling of the pixel operations find nothing.
    int32_t GetSamplingMode() const { return samplingMode_; }
    void SetSamplingMode(int32_t mode) { samplingMode_ = mode; }
    // The text handed to every progress report of a long operation on this picture.
    const std::string& GetProgressText() const { return progressText_; }
    void SetProgressText(std::string text) { progressText_ = std::move(text); }
    void MarkChanged() { changed_ = true; }
    void ClearErrorText() { errorText_.clear(); }
    // Red + green × 256 + blue × 65536 of pixel (x, y); white (0xFFFFFF) for a position
    // outside the picture or a picture without pixels.
    ColorRef GetPixelColor(int32_t x, int32_t y) const;
    // True for the extensions (without the dot) "gif", "tif" and "tiff", compared
    // case-sensitively: the file types that may hold several frames.
    static bool IsMultiFrameExtension(std::string_view extension);

    // Creating and editing frames ----------------------------------------------------------

    // Replaces the picture (Clear()) by a black width × height picture, frame count 1.
    // False, the picture unchanged, for a size below one pixel or beyond the pixel limit.
    bool CreateBlank(int32_t width, int32_t height);
    // As CreateBlank, for a block the caller fills at once: the frame count stays 0, as
    // Clear() leaves it.
    bool CreateUninitialized(int32_t width, int32_t height);
    // Takes the block as the frames of an animated picture. False, the block left with the
    // caller, on a picture of fewer than two frames or for a block of another size than
    // frame count × width × height × 3 bytes.
    bool SetFramesBlock(std::vector<uint8_t>&& frames);
    // Inserts count frames before the current one (which stays current, now at index
    // current + count), or after it (the index stays). New frames are copies of the pixels
    // with the current frame's delay (20 for the copies of a last frame of delay 0), or of
    // the fill colour with a delay of 20. A still picture (frame count 0 or 1) becomes an
    // animation whose delays are all 20. Ends with the current frame loaded into the
    // pixels. False, the picture unchanged, for a count below 1, a frame count that would
    // not fit in 32 bits, frames over the frames memory limit (IsFramesMemoryAllowed), or a
    // picture without pixels.
    bool InsertFramesBefore(NewFrameContent content, int32_t count);
    bool InsertFramesAfter(NewFrameContent content, int32_t count);
    // Removes the frames first..last with their delays. A current frame inside the range
    // becomes the one before it (0 at the start); one after the range keeps its index,
    // lowered to the last frame. Leaving one frame makes a still picture of it. False, the
    // picture unchanged (current index too), on a still picture, for a range outside the
    // frames or first > last, or when no frame would remain.
    bool DeleteFrames(int32_t first, int32_t last);
    // True while one more frame keeps the frames within 100 million bytes: (frame count + 1)
    // × width × height × 3 / 1,000,000 ≤ 100 (in whole millions).
    bool CanAddFrame() const;
    // The sum of the frame delays in hundredths of a second (limited to the int32 range);
    // 0 on a still picture.
    int32_t GetTotalDelay() const;

    // The block (width × height × 3 bytes) becomes the pixels of the current frame. The
    // frames block, frame count, current index, format and changed flag stay; the mask goes
    // when the size changes. False, the block left with the caller, for a block of another
    // size or when an animated picture would change size (its frames would no longer fit).
    bool AdoptPixels(std::vector<uint8_t>&& block, int32_t width, int32_t height);
    // The block (frame count × width × height × 3 bytes) becomes the frames of an animated
    // picture at the new size; frame count, delays, current index, format and changed flag
    // stay, the current frame is loaded into the pixels, the mask goes when the size
    // changes. False, the block left with the caller, on a still picture or for a block of
    // another size.
    bool AdoptFrames(std::vector<uint8_t>&& frames, int32_t width, int32_t height);

    // Drawing into device contexts (platform/drawing) -------------------------------------

    // A packed picture draws as its plain pixels; a picture without pixels (or with a
    // damaged packed block) leaves only the background. Pictures are stretched by taking
    // the nearest pixel.

    // Through an off-screen context over the rectangle, copied onto dc in one step: the
    // rectangle filled with the background colour, then the picture centred, sized as
    // `fit` says.
    void Draw(CDC& dc, const PixelRect& rect, ColorRef background, DrawFit fit) const;
    // As Draw() with DrawFit::ShrinkToFit, drawn directly onto dc.
    void DrawFitted(CDC& dc, const PixelRect& rect, ColorRef background) const;
    // Through an off-screen context over the rectangle: a grey checkerboard of 25-pixel
    // squares (HasCheckerboard()) or white; then a tiled picture (IsTiled()) repeated over
    // the rectangle from its top-left corner, else the picture as the view says; then the
    // selection frame.
    void DrawZoomed(CDC& dc, const PixelRect& rect, const ZoomedView& view) const;

    // Archive ------------------------------------------------------------------------------

    // Writes or reads the picture record:
    //   version (int32, 1), width, height (int32 each); when both are non-zero: the pixels
    //   as a counted byte array, quality, loop count, bits per pixel, the frame count (int32
    //   each); when the frame count is above 1: the frames as one counted byte array and
    //   one int32 delay a frame.
    // Reading clears the picture first; a negative size, an array of another length than
    // the size gives, a negative frame count or a record that ends early leaves the
    // picture empty and throws ArchiveError. After reading, frame 0 is current.
    bool Serialize(Archive& archive);

    // Picture files -------------------------------------------------------------------------
    // (picture_loading.cpp, picture_scaled_loading.cpp, picture_resources.cpp,
    // picture_video.cpp, picture_saving.cpp)

    // Every loader replaces the picture's content and returns true on success, leaving an
    // empty picture on failure. Sizes are checked from the file's headers before anything
    // is decoded; a frame over 100 million pixels fails as a damaged file does. `info`, when
    // given, receives the size in the file (before fitting) and whether it holds several
    // frames.
    //
    // A JPEG file with an EXIF orientation comes out upright (LoadJpegScaled and
    // LoadThumbnail turn it as they load); its size in `info` and for fitting is the upright
    // picture's. Bytes in memory are taken as they are.

    // Chooses the loader by the extension of the path's last component, ignoring case:
    // jpg, jif and jpeg (LoadJpegScaled), png, tif and tiff, gif, pcx, tga, bmp; any other
    // extension fails. Empties the error text first; the changed flag takes the result.
    bool LoadFile(const std::string& path, const PictureLoadOptions& options = {},
                  LoadedFileInfo* info = nullptr);
    // A JPEG file (or a PNG, GIF, TIFF or BMP file, known by its first bytes) fitted by
    // FitJpegIntoBox, so never enlarged: a JPEG is decoded at the smallest N/8 scale that
    // covers that size, then resized smoothly to it; other files are decoded whole (first
    // frame) and resized. Frame count 0. options.frames and options.enlarge are not used;
    // JpegLoading::Thumbnail decodes faster.
    bool LoadJpegScaled(const std::string& path, const PictureLoadOptions& options = {},
                        LoadedFileInfo* info = nullptr);
    // One picture of the loader's format, fitted by FitIntoBox at the nearest pixel.
    bool LoadBmpFile(const std::string& path, const PictureLoadOptions& options = {},
                     LoadedFileInfo* info = nullptr);
    bool LoadPngFile(const std::string& path, const PictureLoadOptions& options = {},
                     LoadedFileInfo* info = nullptr);
    bool LoadPcxFile(const std::string& path, const PictureLoadOptions& options = {},
                     LoadedFileInfo* info = nullptr);
    bool LoadTgaFile(const std::string& path, const PictureLoadOptions& options = {},
                     LoadedFileInfo* info = nullptr);
    // All frames of a GIF (composed on its screen, with their delays and the loop count) or
    // all pages of a TIFF (on a canvas of the largest page, delays 20), or only the first,
    // each fitted by FitIntoBox at the nearest pixel. With all frames, frames that would
    // need more than 100 million bytes fail with TooBigForEditingMessage in the error text:
    // with line breaks for the file's own size, on one line for the fitted size. A GIF
    // reports progress (the progress text, frame / frame count) before each frame and each
    // row; a false answer fails the load.
    bool LoadGifFile(const std::string& path, const PictureLoadOptions& options = {},
                     LoadedFileInfo* info = nullptr);
    bool LoadTiffFile(const std::string& path, const PictureLoadOptions& options = {},
                      LoadedFileInfo* info = nullptr);
    // A JPEG, PNG, GIF, TIFF or BMP file (known by its first bytes) as a thumbnail fitted by
    // FitThumbnailIntoBox (enlarging when asked) and resized smoothly; a JPEG is decoded
    // fast at the smallest N/8 scale that covers the size. Frame count 1.
    bool LoadThumbnail(const std::string& path, FitBox box, Enlarge enlarge,
                       LoadedFileInfo* info = nullptr);
    // JPEG or BMP file bytes at their own size, frame count 1.
    bool LoadJpegFromMemory(std::span<const uint8_t> bytes);
    // JPEG bytes decoded at the smallest N/8 scale that covers coverWidth × coverHeight
    // both ways (at their own size when no smaller one does), not resized further: for
    // callers that sample the picture down themselves. Frame count 1.
    bool LoadJpegFromMemoryCovering(std::span<const uint8_t> bytes, int32_t coverWidth,
                                    int32_t coverHeight);
    bool LoadBmpFromMemory(std::span<const uint8_t> bytes);
    // As LoadBmpFromMemory, the pixels left in the file's order: blue, green, red, bottom
    // row first.
    bool LoadBmpFromMemoryRaw(std::span<const uint8_t> bytes);
    // The program's bitmap resource of that id (a PNG among its resources) at 24 bits,
    // packed when asked. False when there is none.
    bool LoadBitmapResource(int32_t id, PixelPacking packing = PixelPacking::Plain);
    // The bitmap resource of that id, decoded by its first bytes (JPEG or PNG): the
    // program keeps no separate kind of GUI image resources.
    bool LoadGuiImage(int32_t id);
    // The frames of a video file (any container and codec libavformat and libavcodec read),
    // each fitted by FitIntoBox at the nearest pixel. The frame count is the container's
    // (else counted by decoding), cut so that all frames stay within 100 million bytes, at
    // least 1; every delay is 100 / frames per second (20 when the file gives no rate).
    // Fails unless frame 0 decodes.
    bool LoadVideoFrames(const std::string& path, const PictureLoadOptions& options = {},
                         LoadedFileInfo* info = nullptr);
    // The number of frames of a picture file, known by its first bytes: a GIF's frames, a
    // TIFF's pages, 1 for other formats, 0 when the file cannot be read. With delays, also
    // each frame's delay in hundredths of a second (20 a TIFF page, 0 for others).
    static int32_t CountFramesWithDelays(const std::string& path,
                                         std::vector<int32_t>* delays = nullptr);
    // Replaces the picture by the decoded image fitted by FitIntoBox at the nearest pixel,
    // with its frames, delays and loop count when it has two frames or more. False, the
    // picture empty, for an image without frames or a fitted size over the pixel limit.
    bool FitDecodedImage(DecodedImage image, FitBox box = {}, Enlarge enlarge = Enlarge::No);

    // Savers never change the picture's pixels and write through a temporary file, so a
    // failed save keeps the old file. A packed picture saves as its plain pixels.

    // Chooses the saver by the extension of the path's last component, ignoring case: jpg,
    // jif and jpeg, png, pcx, tga, bmp. False without pixels or for any other extension,
    // and when any save fails the error text, if empty, becomes "Cannot create file. Make
    // sure the file is not read only.".
    bool SaveFile(const std::string& path, const PictureSaveOptions& options = {});
    // SaveFile, then on success DropFrames() when asked.
    bool SaveFileAndDropFrames(const std::string& path, AfterSave after,
                               const PictureSaveOptions& options = {});
    // A baseline 4:2:0 JPEG of the pixels; quality 0 to 100.
    bool SaveJpegFile(const std::string& path, int32_t quality,
                      FileDurability durability = FileDurability::Synced) const;
    // The JPEG file bytes of the pixels; empty without pixels or when encoding fails.
    std::vector<uint8_t> EncodeJpeg(int32_t quality) const;
    // BMP at 1, 4, 8 or 24 bits, TGA at 8 or 24, PCX at 1, 8 or 24; other depths give
    // false. Up to 8 bits the palette is the quantizer's median cut of the pixels, which
    // are mapped to the nearest colour or with error diffusion. A BMP kept as a cache file
    // may skip the flush to the disc (FileDurability).
    bool SaveBmpFile(const std::string& path, int32_t bitsPerPixel, Dithering dithering,
                     FileDurability durability = FileDurability::Synced) const;
    bool SaveTgaFile(const std::string& path, int32_t bitsPerPixel, Dithering dithering) const;
    bool SavePcxFile(const std::string& path, int32_t bitsPerPixel, Dithering dithering) const;
    // PNG at 1, 2, 4, 8 or 24 bits. Up to 8 bits the palette keeps the kept colours that
    // occur exactly; with PaletteSmoothing::MedianFirst the palette and the saved pixels
    // come from a copy smoothed by the median filter of radius 2.
    bool SavePngFile(const std::string& path, int32_t bitsPerPixel, Dithering dithering,
                     PaletteSmoothing smoothing = PaletteSmoothing::None,
                     const KeptColors& kept = {}) const;
    // Every frame (the pixels of a still picture) as a page of one TIFF file: 24-bit RGB,
    // LZW.
    bool SaveMultiPageTiff(const std::string& path) const;
    // Frame i of n to <path without extension><i padded with "0" to the digits of n>.<the
    // path's extension> through SaveFile with default options (a still picture: one file,
    // number 0). Reports "Processing frame <i + 1>" with i / n before each frame; a false
    // answer stops with false. Appends "          SUCCESSFULL: Image <file> is created!|"
    // or "          ERROR: Cannot save image <file>!|" to the report for each frame, and
    // the files written to fileNames when given. True when every frame was saved; false
    // without pixels.
    bool SaveFramesAsFiles(const std::string& path, std::string& report,
                           std::vector<std::string>* fileNames = nullptr) const;

  private:
    struct KeptAside {
        std::vector<uint8_t> pixels;
        int32_t frameCount = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool packed = false;
    };

    // Throws std::invalid_argument unless the block holds width × height × 3 bytes.
    static void RequireBlockOfSize(const std::vector<uint8_t>& block, int32_t width,
                                   int32_t height);
    // width × height × 3.
    std::size_t FrameBytes() const;
    // True when the frame count is 2 or more and the frames block and delays match it.
    bool HasValidFrames() const;
    bool IsFrameIndex(int32_t index) const;
    // Replaces the current block (ending a view) without touching size or frames.
    std::vector<uint8_t> ReplacePixelBlock(std::vector<uint8_t> block);
    void FreeFrames();
    // Drops frames that no longer match the size or the delays.
    void DropInvalidFrames();
    // Makes this a still picture of the block at the given size.
    void BecomeStill(std::vector<uint8_t> block, int32_t width, int32_t height);
    // Inserts count new frames at slot `at` of the frames (0..frame count), each a copy of
    // the pixels or of the fill colour; the frame that was current stays current.
    bool InsertFrames(int32_t at, NewFrameContent content, int32_t count);
    // The plain pixels: a view of the block, or of scratch holding the unpacked pixels.
    std::span<const uint8_t> PlainPixels(std::vector<uint8_t>& scratch) const;
    // Packs the plain pixels; false (pixels unchanged) when compression fails.
    bool Pack();
    void WriteRecord(Archive& archive) const;
    void ReadRecord(Archive& archive);

    std::string errorText_;
    bool packed_ = false;
    std::vector<uint8_t> pixels_;
    uint8_t* viewedPixels_ = nullptr;
    std::vector<uint8_t> mask_;
    std::vector<uint8_t> frames_;
    std::vector<PictureFrameInfo> frameInfos_;
    PictureFormat format_;
    int32_t frameCount_ = 0;
    int32_t currentFrame_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool tiled_;
    bool changed_ = true;
    bool checkerboard_ = true;
    int32_t samplingMode_ = kBilinearSampling;
    ColorRef outsideColor_ = 0;
    ColorRef fillColor_ = 0;
    std::string progressText_;
    std::optional<KeptAside> swapped_;
    std::vector<uint8_t> backup_;
};

}  // namespace tarveny
