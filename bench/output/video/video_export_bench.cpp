// A show exported to a PAL Video CD stream beside its two halves, and the encoder beside the
// ffmpeg program. The show (made once, in a folder of its own) is a 732 × 549 movie at 15
// frames a second in the manner of a template: 10 JPEG photos of 640 × 480, 5 seconds each,
// fading in over a gradient-like background, with a spinning shape in every frame, and 50
// seconds of LAME-encoded music.
//   ExportsTheShow    the encoding pass: the player draws every frame while a second
//                     thread encodes them with the music (what the video job does);
//   RendersTheFrames  the drawing half alone;
//   EncodesTheFrames  the encoding half alone, on a cycle of frames drawn beforehand and the
//                     mixed sound;
//   FfmpegEncodes     the ffmpeg program on the same raw frames and sound, to the same
//                     format, box and settings;
// and, reported only, the export to a Super Video CD and Cinepak on a 3-second clip.
// video_export_ratio.py checks the two ratios.
//   FiveExportsOfOneShow  the whole video job five times in a row on the show, as the
//                     capture page runs it (a thread of its own, the default 640 x 480
//                     AVI; with 1, as the page ends each job: the freed memory given back;
//                     with 0, without): the resident memory after each export, above what
//                     it was before the first, in MiB. Reported only.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "media/mp3_file_decoder.h"
#include "media/sound_track.h"
#include "media/wav_readers.h"
#include "media/wav_to_mp3.h"
#include "output/video/avi_settings.h"
#include "output/video/avi_writer.h"
#include "output/video/capture_job.h"
#include "output/video/bounded_frame_queue.h"
#include "output/video/fourcc.h"
#include "output/video/frame_sink.h"
#include "output/video/movie_frame_renderer.h"
#include "output/video/mpeg_encoder.h"
#include "output/video/mpeg_frame_sink.h"
#include "output/video/show_playback.h"
#include "output/video/staged_show_source.h"
#include "output/video/video_encoding_pass.h"
#include "output/video/video_job.h"
#include "platform/memory_reuse.h"
#include "platform/process.h"
#include "tests/support/resident_memory.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int kStageWidth = 732;
constexpr int kStageHeight = 549;
constexpr int kPhotos = 10;
constexpr int kMovieRate = 15;
constexpr int kFramesPerPhoto = 5 * kMovieRate;
constexpr int kFadeFrames = 15;
constexpr int kSeconds = kPhotos * kFramesPerPhoto / kMovieRate;
constexpr int kVideoFrames = kSeconds * 25;
constexpr int kWidth = 352;
constexpr int kHeight = 288;
// The encoding half takes its frames from one photo's worth drawn beforehand.
constexpr int kFrameCycle = kFramesPerPhoto * 25 / kMovieRate;

constexpr uint16_t kBackgroundId = 1;
constexpr uint16_t kSpinnerId = 2;
constexpr uint16_t kFirstBitmapId = 100;
constexpr uint16_t kFirstPhotoId = 200;

Twips Px(double pixels) {
    return Twips{static_cast<int32_t>(std::lround(pixels * Twips::kPerPixel))};
}

SwfRect Rect(double left, double top, double width, double height) {
    return SwfRect{Px(left), Px(left + width), Px(top), Px(top + height)};
}

SwfTag Shape(uint16_t id, const SwfRect& rect, const SwfFillStyle& fill) {
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(fill), 0);
    shape.AddRectangle(rect);
    return DefineShape(id, shape, SwfShapeVersion::Shape3);
}

SwfTag Place(uint16_t id, uint16_t depth, bool replace, const SwfMatrix& matrix,
             const std::optional<SwfColorTransform>& color = std::nullopt) {
    SwfPlaceObject place;
    place.depth = depth;
    place.move = replace;
    place.characterId = id;
    place.matrix = matrix;
    place.colorTransform = color;
    return PlaceObject2(place);
}

SwfMatrix Translation(double x, double y) {
    SwfMatrix matrix;
    matrix.translateX = Px(x);
    matrix.translateY = Px(y);
    return matrix;
}

SwfMatrix Spin(int frame) {
    const double angle = frame * 0.1;
    SwfMatrix matrix = Translation(kStageWidth - 60, 60);
    matrix.scaleX = matrix.scaleY = Fixed16::FromDouble(std::cos(angle));
    matrix.rotateSkew0 = Fixed16::FromDouble(std::sin(angle));
    matrix.rotateSkew1 = Fixed16::FromDouble(-std::sin(angle));
    return matrix;
}

std::vector<uint8_t> TemplateLikeMovie() {
    SwfMovie movie(SwfMovieSettings{.version = 6,
                                    .widthPixels = kStageWidth,
                                    .heightPixels = kStageHeight,
                                    .framesPerSecond = kMovieRate});
    movie.Add(Shape(kBackgroundId, Rect(0, 0, kStageWidth, kStageHeight),
                    SwfFillStyle::Solid(SwfRgba{40, 60, 110, 255})));
    movie.Add(Shape(kSpinnerId, Rect(-30, -30, 60, 60), SwfFillStyle::Solid(SwfRgba{250, 200, 40, 255})));
    movie.Add(Place(kBackgroundId, 1, false, SwfMatrix{}));
    SwfMatrix photoScale;
    photoScale.scaleX = photoScale.scaleY = Fixed16::FromDouble(Twips::kPerPixel);
    for (int photo = 0; photo < kPhotos; ++photo) {
        const auto bitmapId = static_cast<uint16_t>(kFirstBitmapId + photo);
        const auto shapeId = static_cast<uint16_t>(kFirstPhotoId + photo);
        movie.Add(DefineBitsJpeg2(bitmapId, test::MakeTestJpeg(640, 480, 80 + photo)));
        movie.Add(Shape(shapeId, Rect(0, 0, 640, 480),
                        SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmapId, photoScale)));
        for (int frame = 0; frame < kFramesPerPhoto; ++frame) {
            SwfColorTransform fade;
            fade.alphaMultiplier = Fixed8::FromDouble(std::min(1.0, (frame + 1.0) / kFadeFrames));
            movie.Add(Place(shapeId, 2, photo > 0 || frame > 0, Translation(46, 34.5), fade));
            movie.Add(Place(kSpinnerId, 3, photo > 0 || frame > 0,
                            Spin(photo * kFramesPerPhoto + frame)));
            movie.ShowFrame();
        }
    }
    return movie.Finish();
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// 16-bit stereo chords at 44,100 Hz in a WAV file.
void WriteMusicWav(const std::string& path) {
    const int frames = kSeconds * 44100;
    std::vector<int16_t> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = i / 44100.0;
        const double value = std::sin(2 * std::numbers::pi * 220 * t) + 0.5 * std::sin(2 * std::numbers::pi * 277 * t) +
                             0.3 * std::sin(2 * std::numbers::pi * 330 * (1 + 0.01 * std::sin(t)) * t);
        samples[static_cast<std::size_t>(i) * 2] = static_cast<int16_t>(value * 8000);
        samples[static_cast<std::size_t>(i) * 2 + 1] = static_cast<int16_t>(value * 7000);
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav(44);
    auto put32 = [&](std::size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](std::size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 2);
    put32(24, 44100);
    put32(28, 44100 * 4);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, dataBytes);
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    wav.insert(wav.end(), bytes, bytes + dataBytes);
    WriteFile(path, wav.data(), wav.size());
}

// The show's files, made once: the movie, the music as MP3 and decoded again, the frame
// cycle and the mixed sound as raw files for ffmpeg.
struct BenchShow {
    BenchShow() {
        folder = (fs::temp_directory_path() / ("tarveny-video-bench-" + std::to_string(getpid())))
                     .string();
        fs::create_directories(folder);
        movie = folder + "/show.swf";
        const std::vector<uint8_t> bytes = TemplateLikeMovie();
        WriteFile(movie, bytes.data(), bytes.size());
        WriteMusicWav(folder + "/music-source.wav");
        if (!EncodeWavToMp3(folder + "/music-source.wav", folder + "/music.mp3") ||
            !DecodeMp3ToWav(folder + "/music.mp3", folder + "/music.wav")) {
            throw std::runtime_error("the music could not be made");
        }
        DrawFrameCycle();
        WriteMixedSound();
    }
    ~BenchShow() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A fresh track holding the music from the start.
    std::unique_ptr<SoundTrack> MakeTrack() const {
        auto track = std::make_unique<SoundTrack>();
        WavHeader header;
        ReadWavHeader(folder + "/music.wav", header);
        track->AddClip(std::make_unique<SoundClip>(
            header.sampleRate, header.channels, header.bytesPerSample, 0, int64_t{kSeconds} * 44100,
            ClipRepeat::Loop, folder + "/music.wav", folder + "/clip.wav", header.dataSize));
        track->FindPeak();
        return track;
    }

    void DrawFrameCycle() {
        ShowPlayback playback;
        playback.Load(movie, 0, MpegEncoder::RateOf(true), nullptr);
        MovieFrameRenderer renderer(kWidth, kHeight, FrameFit::TelevisionSafe);
        std::ofstream raw(folder + "/frames.raw", std::ios::binary | std::ios::trunc);
        for (int frame = 0; frame < kFrameCycle; ++frame) {
            playback.AdvanceTo(frame);
            cycle.push_back(renderer.Render(playback.Player()));
            raw.write(reinterpret_cast<const char*>(cycle.back().pixels.data()),
                      static_cast<std::streamsize>(cycle.back().pixels.size()));
        }
    }

    void WriteMixedSound() const {
        const std::unique_ptr<SoundTrack> track = MakeTrack();
        const std::vector<uint8_t> mixed = track->MixBlock(int64_t{kSeconds} * 44100);
        WriteFile(folder + "/sound.raw", mixed.data(), mixed.size());
    }

    std::string folder;
    std::string movie;
    std::vector<RenderedFrame> cycle;
};

const BenchShow& Show() {
    static const BenchShow show;
    return show;
}

VideoEncodingPass ExportPass(int32_t width = kWidth, int32_t height = kHeight) {
    VideoEncodingPass pass;
    pass.frameWidth = width;
    pass.frameHeight = height;
    pass.fit = FrameFit::TelevisionSafe;
    pass.videoRate = MpegEncoder::RateOf(true);
    pass.shows.push_back(EncodedShow{Show().movie, 0, kVideoFrames, 1});
    return pass;
}

void Export(benchmark::State& state, MpegKind kind, int32_t width, int32_t height) {
    const VideoEncodingPass pass = ExportPass(width, height);
    for (auto _ : state) {
        const std::unique_ptr<SoundTrack> track = Show().MakeTrack();
        MpegFrameSink sink(kind, true, Show().folder + "/export.mpg");
        bool cancelled = false;
        auto text = [](int64_t) { return std::string(); };
        if (pass.Run(sink, *track, {}, text, {}, cancelled) != VideoWriteStatus::Finished) {
            state.SkipWithError("the export failed");
        }
    }
}

void ExportsTheShow(benchmark::State& state) {
    Export(state, MpegKind::VideoCd, kWidth, kHeight);
}

// Reported only: the Super Video CD's export, and Cinepak on a short clip.
void ExportsTheShowToSuperVideoCd(benchmark::State& state) {
    Export(state, MpegKind::SuperVideoCd, 480, 576);
}

void CinepakEncodesAShortClip(benchmark::State& state) {
    const auto format = MakeBitmapInfo(kWidth, -kHeight, BitmapKind::Rgb32);
    for (auto _ : state) {
        AviWriter writer;
        writer.Open(Show().folder + "/cinepak.avi", *format, kFrameCycle, 25, kFourccCinepak, 9000,
                    15, 10);
        for (const RenderedFrame& frame : Show().cycle) {
            writer.AddFrame(frame.pixels.data());
        }
        if (!writer.Close()) {
            state.SkipWithError("Cinepak failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrameCycle);
}

void RendersTheFrames(benchmark::State& state) {
    for (auto _ : state) {
        ShowPlayback playback;
        playback.Load(Show().movie, 0, MpegEncoder::RateOf(true), nullptr);
        MovieFrameRenderer renderer(kWidth, kHeight, FrameFit::TelevisionSafe);
        for (int frame = 0; frame < kVideoFrames; ++frame) {
            if (frame == 0 || playback.AdvanceTo(frame)) {
                benchmark::DoNotOptimize(renderer.Render(playback.Player()));
            }
        }
    }
}

// Hands the cycle's frames to the sink from a thread of its own.
class CycleSink {
  public:
    static VideoWriteStatus Encode(const std::string& path) {
        BoundedFrameQueue queue(4);
        const std::unique_ptr<SoundTrack> track = Show().MakeTrack();
        MpegFrameSink sink(MpegKind::VideoCd, true, path);
        VideoWriteStatus status = VideoWriteStatus::Failed;
        std::thread encoder([&] {
            status = sink.Write(queue, *track, kVideoFrames);
            queue.Cancel();
        });
        for (int frame = 0; frame < kVideoFrames && queue.Push(Show().cycle[frame % kFrameCycle]);
             ++frame) {
        }
        queue.Close();
        encoder.join();
        return status;
    }
};

void EncodesTheFrames(benchmark::State& state) {
    Show();
    for (auto _ : state) {
        if (CycleSink::Encode(Show().folder + "/encoded.mpg") != VideoWriteStatus::Finished) {
            state.SkipWithError("the encoding failed");
        }
    }
}

void FfmpegEncodes(benchmark::State& state) {
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    ProcessRequest request;
    request.program = "ffmpeg";
    request.arguments = {"-nostdin", "-v", "error", "-y",
                         "-f", "rawvideo", "-pix_fmt", "bgra", "-s", size, "-r", "25",
                         "-stream_loop", "-1", "-i", Show().folder + "/frames.raw",
                         "-f", "s16le", "-ar", "44100", "-ac", "2", "-i", Show().folder + "/sound.raw",
                         "-frames:v", std::to_string(kVideoFrames), "-target", "pal-vcd",
                         "-aspect", "4:3", "-bf", "2", Show().folder + "/ffmpeg.mpg"};
    for (auto _ : state) {
        const ProcessResult result = RunProcess(request);
        if (!result.started || result.exitCode != 0) {
            state.SkipWithError("ffmpeg failed");
        }
    }
}

// The show as the capture page's job reads a staged one: its photos, and no music.
class BenchStagedShow final : public StagedShowSource {
  public:
    bool Open(const std::string&) override { return true; }
    int32_t PhotoCount() const override { return kPhotos; }
    double MovieFrameRate() const override { return kMovieRate; }
    bool WriteMusicFile(const std::string&) const override { return false; }
    std::vector<uint8_t> DecorationSound(int32_t, int32_t, bool& loop) const override {
        loop = false;
        return {};
    }
};

void FiveExportsOfOneShow(benchmark::State& state) {
    const bool giveBack = state.range(0) != 0;
    AviSettings settings;
    settings.VideoType = AviSettings::kAvi;
    settings.AnimType = AviSettings::kFullAnimation;
    settings.CompCodec = kFourccXvid;
    settings.Fps = 25;
    settings.OutputPath = Show().folder + "/five.avi";
    const std::string scratch = Show().folder + "/scratch-qxx";
    const std::vector<int32_t> seconds = {kFramesPerPhoto / kMovieRate};
    BenchStagedShow source;
    for (auto _ : state) {
        // Both variants start from what the program holds, not from what the other kept.
        ReturnFreedMemory();
        const int64_t before = test::ResidentMemoryBytes();
        int64_t most = 0;
        for (int exportIndex = 1; exportIndex <= 5; ++exportIndex) {
            fs::create_directories(scratch);
            fs::copy_file(Show().movie, scratch + "/0.swf", fs::copy_options::overwrite_existing);
            WriteFile(scratch + "/0.qvm", "show", 4);
            VideoJob job(settings, CaptureJob::Make(settings, 25, 0.04f, std::to_string(kVideoFrames), 1, seconds),
                         scratch, source);
            // On a thread of its own, as the page runs each job.
            VideoJobOutcome outcome = VideoJobOutcome::Failed;
            std::thread([&job, &outcome] { outcome = job.Run({}, {}).outcome; }).join();
            if (outcome != VideoJobOutcome::Succeeded) {
                state.SkipWithError("the export failed");
                return;
            }
            if (giveBack) {
                ReturnFreedMemory();
            }
            const double grown = static_cast<double>(test::ResidentMemoryBytes() - before) / (1 << 20);
            state.counters["Export" + std::to_string(exportIndex) + "MiB"] = grown;
            most = std::max<int64_t>(most, static_cast<int64_t>(grown));
        }
        state.counters["MostMiB"] = static_cast<double>(most);
    }
}

BENCHMARK(ExportsTheShow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RendersTheFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(EncodesTheFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FfmpegEncodes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ExportsTheShowToSuperVideoCd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CinepakEncodesAShortClip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FiveExportsOfOneShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tarveny
