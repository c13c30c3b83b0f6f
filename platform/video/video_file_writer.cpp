/*
 * Turns raw pixels and samples into a muxed file through one libav pipeline held in Output. A
 * picture is converted into a reused frame and encoded, sound passes through a queue that cuts it
 * to the encoder's frame size, and both kinds of packet meet in the muxer, whose bytes reach the
 * temporary file through two callbacks. The outer class adds a state gate: pictures, sound and
 * Finish are accepted only while the status is Writing, which implies that output_ is set. A
 * failure in any of these steps destroys Output and with it the uncommitted file.
 */
#include "platform/video/video_file_writer.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>

#include "platform/libav_handles.h"
#include "platform/video/temporary_output_file.h"
#include "platform/video/yuv420_conversion.h"

namespace tarveny {
namespace {

constexpr int kIoBufferBytes = 64 * 1024;
constexpr int32_t kMaxFrameSide = 8192;

// libavformat's write callback: it must return the bytes taken or a negative AVERROR, so a short
// write is reported as a failure and not as a smaller count.
int WriteToFile(void* opaque, uint8_t* buffer, int size) {
    auto* file = static_cast<TemporaryOutputFile*>(opaque);
    if (!file->Write({buffer, static_cast<std::size_t>(size)})) {
        return file->DiscFull() ? AVERROR(ENOSPC) : AVERROR(EIO);
    }
    return size;
}

// AVSEEK_SIZE is a question about the length and must leave the position alone. AVSEEK_FORCE is
// only a hint bit and is masked off, so that Seek gets a plain SEEK_ value.
int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<TemporaryOutputFile*>(opaque);
    if ((whence & AVSEEK_SIZE) != 0) {
        return file->Size();
    }
    return file->Seek(offset, whence & ~AVSEEK_FORCE);
}

// The encoder's first pixel format; rawvideo takes any and is given the DIB's B,G,R.
AVPixelFormat EncoderPixelFormat(const AVCodec& encoder) {
    if (encoder.id == AV_CODEC_ID_RAWVIDEO || encoder.pix_fmts == nullptr) {
        return AV_PIX_FMT_BGR24;
    }
    return encoder.pix_fmts[0];
}

// 0..10000 onto the quantiser scale 31..1 that constant-quality encoders take.
int QuantiserOf(int32_t quality) {
    // Adding 5000 rounds to the nearest step: 7500 gives 230000 / 10000 = 23 and so quantiser 8,
    // while 0 gives 31 and 10000 gives 1. The cap comes before the multiplication, so a huge
    // quality cannot overflow.
    const int scaled = 31 - (std::min(quality, 10000) * 30 + 5000) / 10000;
    return std::clamp(scaled, 1, 31);
}

bool SizeIsSane(int32_t width, int32_t height) {
    return width >= 1 && height >= 1 && width <= kMaxFrameSide && height <= kMaxFrameSide;
}

}  // namespace

// Everything one file needs. Members are destroyed in reverse order, so `file` comes first to
// outlive `io`, which keeps a pointer to it. For the same reason an Output must stay at one
// address once StartFile has run.
struct VideoFileWriter::Output {
    struct IoFreer {
        void operator()(AVIOContext* io) const {
            // avio_context_free leaves the buffer to the caller. It is freed through the context
            // because libavformat may have replaced the one that was passed in.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    };
    struct FifoFreer {
        void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
    };

    TemporaryOutputFile file;
    AvOutputFormatHandle format;
    std::unique_ptr<AVIOContext, IoFreer> io;
    AvCodecContextHandle video;
    AvCodecContextHandle audio;
    // Both streams belong to `format` and are not freed here.
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContextHandle scaler;
    std::unique_ptr<AVAudioFifo, FifoFreer> fifo;
    AvFrameHandle videoFrame{av_frame_alloc()};
    AvFrameHandle audioFrame{av_frame_alloc()};
    AvPacketHandle packet{av_packet_alloc()};
    int64_t framesWritten = 0;
    // Both sample counts are per channel: a left and right pair counts as one.
    int64_t samplesQueued = 0;
    int64_t samplesEncoded = 0;

    // The order matters: the encoders add their streams to `format` and read its flags, and the
    // header needs the finished streams. The file is created last, so settings that an encoder
    // refuses touch no disc.
    bool Open(const std::string& path, const VideoEncoding& encoding) {
        if (!videoFrame || !audioFrame || !packet ||
            !SizeIsSane(encoding.width, encoding.height) || encoding.rateNumerator <= 0 ||
            encoding.rateDenominator <= 0) {
            return false;
        }
        AVFormatContext* allocated = nullptr;
        if (avformat_alloc_output_context2(&allocated, nullptr, encoding.container.c_str(),
                                           nullptr) < 0) {
            return false;
        }
        format.reset(allocated);
        if (!OpenVideo(encoding) || (!encoding.audioEncoder.empty() && !OpenAudio(encoding))) {
            return false;
        }
        return StartFile(path, encoding);
    }

    // The encoder of that name and kind with a context and a stream of its own; nullptr
    // when there is none.
    const AVCodec* AddEncoder(const std::string& name, AVMediaType type,
                              AvCodecContextHandle& codec, AVStream*& stream) {
        // The kind is checked too, since a sound encoder's name given for the video would
        // otherwise be found and accepted. Whatever was allocated before a failure is freed with
        // Output.
        const AVCodec* encoder = avcodec_find_encoder_by_name(name.c_str());
        if (encoder == nullptr || encoder->type != type) {
            return nullptr;
        }
        codec.reset(avcodec_alloc_context3(encoder));
        stream = avformat_new_stream(format.get(), nullptr);
        return codec && stream != nullptr ? encoder : nullptr;
    }

    bool OpenVideo(const VideoEncoding& encoding) {
        const AVCodec* encoder =
            AddEncoder(encoding.videoEncoder, AVMEDIA_TYPE_VIDEO, video, videoStream);
        if (encoder == nullptr) {
            return false;
        }
        SetVideoParameters(*encoder, encoding);
        // This is a private option of the encoder, so it has to be set before avcodec_open2. An
        // encoder without such an option makes the whole Open fail.
        if (encoding.scanOffsets &&
            av_opt_set_int(video->priv_data, "scan_offset", 1, 0) < 0) {
            return false;
        }
        // The parameters are copied after opening because the encoder may only then have produced
        // its header data.
        if (avcodec_open2(video.get(), encoder, nullptr) < 0 ||
            avcodec_parameters_from_context(videoStream->codecpar, video.get()) < 0) {
            return false;
        }
        // Set after the copy above, which would overwrite the tag.
        if (encoding.codecTag != 0) {
            videoStream->codecpar->codec_tag = encoding.codecTag;
        }
        // Only a wish: avformat_write_header may choose another time base for the stream, which is
        // why Encode rescales each packet.
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        videoStream->sample_aspect_ratio = video->sample_aspect_ratio;
        return AllocateVideoFrame();
    }

    void SetVideoParameters(const AVCodec& encoder, const VideoEncoding& encoding) {
        AVCodecContext& codec = *video;
        codec.width = encoding.width;
        codec.height = encoding.height;
        codec.pix_fmt = EncoderPixelFormat(encoder);
        // Reduces the rate so that neither part exceeds 65535: 30000/1000 becomes 30/1 and the
        // time base 1/30, in which one tick is one frame.
        av_reduce(&codec.framerate.num, &codec.framerate.den, encoding.rateNumerator,
                  encoding.rateDenominator, 65535);
        codec.time_base = av_inv_q(codec.framerate);
        if (encoding.displayAspectWidth > 0 && encoding.displayAspectHeight > 0) {
            // Turns the shape of the picture into the shape of a pixel: 4:3 at 352 x 288 gives
            // 1152:1056, which reduces to 12:11. The 64-bit products keep large values from
            // overflowing.
            av_reduce(&codec.sample_aspect_ratio.num, &codec.sample_aspect_ratio.den,
                      int64_t{encoding.displayAspectWidth} * encoding.height,
                      int64_t{encoding.displayAspectHeight} * encoding.width, 255);
        }
        if (encoding.quality >= 0 && encoder.id != AV_CODEC_ID_RAWVIDEO) {
            // The flag makes the encoder use global_quality, which is in lambda units and not in
            // quantiser steps, hence the factor.
            codec.flags |= AV_CODEC_FLAG_QSCALE;
            codec.global_quality = FF_QP2LAMBDA * QuantiserOf(encoding.quality);
        }
        // Zero is a real setting here, key frames only, so just negative values leave the default
        // in place. The same holds for B-frames below, where zero means none.
        if (encoding.keyFrameInterval >= 0) {
            codec.gop_size = encoding.keyFrameInterval;
        }
        if (encoding.maxBFrames >= 0) {
            codec.max_b_frames = encoding.maxBFrames;
        }
        codec.bit_rate = encoding.bitRate;
        codec.rc_max_rate = encoding.maxBitRate;
        codec.rc_min_rate = encoding.minBitRate;
        codec.rc_buffer_size = static_cast<int>(encoding.bufferBits);
        codec.thread_count = std::max(encoding.encoderThreads, 0);
        // Such containers keep the codec headers once in the file header instead of in the
        // packets. The encoder has to know this before it is opened.
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
    }

    // Allocates the one picture buffer that AddFrame refills. Its rows may be longer than the
    // width because of alignment, so writers must step by linesize.
    bool AllocateVideoFrame() {
        videoFrame->format = video->pix_fmt;
        videoFrame->width = video->width;
        videoFrame->height = video->height;
        return av_frame_get_buffer(videoFrame.get(), 0) == 0;
    }

    bool OpenAudio(const VideoEncoding& encoding) {
        const AVCodec* encoder =
            AddEncoder(encoding.audioEncoder, AVMEDIA_TYPE_AUDIO, audio, audioStream);
        if (encoder == nullptr) {
            return false;
        }
        // The queue and the caller's samples are interleaved 16-bit, so the encoder must take that
        // format; one that does not is refused by avcodec_open2.
        audio->sample_fmt = AV_SAMPLE_FMT_S16;
        audio->sample_rate = kSampleRate;
        av_channel_layout_default(&audio->ch_layout, kChannels);
        // Timestamps therefore count samples: 22050 stands for half a second.
        audio->time_base = AVRational{1, kSampleRate};
        audio->bit_rate = encoding.audioBitRate;
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (avcodec_open2(audio.get(), encoder, nullptr) < 0 ||
            avcodec_parameters_from_context(audioStream->codecpar, audio.get()) < 0) {
            return false;
        }
        audioStream->time_base = audio->time_base;
        // One second is only the starting capacity, as the queue grows when more is written.
        fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_S16, kChannels, kSampleRate));
        return fifo != nullptr;
    }

    bool StartFile(const std::string& path, const VideoEncoding& encoding) {
        if (!file.Create(path, encoding.failWritesAfterBytes)) {
            return false;
        }
        // The buffer belongs to this function until avio_alloc_context succeeds, and is then freed
        // by IoFreer.
        auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
        if (buffer == nullptr) {
            return false;
        }
        io.reset(avio_alloc_context(buffer, kIoBufferBytes, 1, &file, nullptr, WriteToFile,
                                    SeekInFile));
        if (!io) {
            av_free(buffer);
            return false;
        }
        format->pb = io.get();
        // Tells libavformat that `pb` is the caller's, so that it does not close it itself.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (encoding.packetSize > 0) {
            format->packet_size = static_cast<unsigned>(encoding.packetSize);
        }
        AVDictionary* options = nullptr;
        if (encoding.muxRate > 0) {
            av_dict_set_int(&options, "muxrate", encoding.muxRate, 0);
        }
        if (encoding.preloadMicroseconds > 0) {
            av_dict_set_int(&options, "preload", encoding.preloadMicroseconds, 0);
        }
        // The muxer removes the options it understands from the dictionary. Anything left over was
        // not applied, and Open then fails instead of writing a file that lacks a requested
        // setting.
        const int written = avformat_write_header(format.get(), &options);
        const bool allOptionsTaken = av_dict_count(options) == 0;
        av_dict_free(&options);
        return written >= 0 && allOptionsTaken;
    }

    bool AddFrame(const VideoFrameView& view) {
        if (view.pixels == nullptr || view.width != video->width ||
            view.height != video->height || view.stride <= 0) {
            return false;
        }
        // The encoder may still hold a reference to the last picture, for B-frames or other
        // threads. In that case this gives the frame a buffer of its own, so that the new pixels
        // don't overwrite a picture still waiting to be encoded.
        if (av_frame_make_writable(videoFrame.get()) < 0) {
            return false;
        }
        // Bottom-up rows are read from the last stored row backwards.
        const uint8_t* top = view.pixels;
        int stride = view.stride;
        if (view.order == VideoRowOrder::BottomUp) {
            // With 4 rows of 100 bytes, `top` becomes pixels + 300 and the stride -100, so the
            // converters below walk upwards without knowing about row order.
            top = view.pixels + static_cast<std::ptrdiff_t>(view.height - 1) * view.stride;
            stride = -view.stride;
        }
        if (view.layout == VideoPixelLayout::Bgrx32 && video->pix_fmt == AV_PIX_FMT_YUV420P) {
            // The MPEG encoders' format, converted directly: libswscale's general path took
            // about as long as encoding the frame.
            ConvertBgrxToYuv420(top, stride, view.width, view.height,
                                Yuv420Planes{videoFrame->data[0], videoFrame->linesize[0],
                                             videoFrame->data[1], videoFrame->linesize[1],
                                             videoFrame->data[2], videoFrame->linesize[2]});
        } else if (!ScaleInto(top, stride, view)) {
            return false;
        }
        // Counted in the codec's time base, one tick a frame. The count goes up only after Encode
        // succeeds, and it includes pictures that the encoder still holds back.
        videoFrame->pts = framesWritten;
        if (!Encode(video.get(), videoStream, videoFrame.get())) {
            return false;
        }
        ++framesWritten;
        return true;
    }

    bool ScaleInto(const uint8_t* top, int stride, const VideoFrameView& view) {
        const AVPixelFormat source =
            view.layout == VideoPixelLayout::Bgr24 ? AV_PIX_FMT_BGR24 : AV_PIX_FMT_BGR0;
        // sws_getCachedContext takes over the old context and either returns it or frees it and
        // makes a new one. That is why the handle releases it first; keeping it would free it
        // twice.
        scaler.reset(sws_getCachedContext(scaler.release(), view.width, view.height, source,
                                          video->width, video->height, video->pix_fmt,
                                          SWS_BICUBIC, nullptr, nullptr, nullptr));
        if (!scaler) {
            return false;
        }
        const uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
        const int strides[4] = {stride, 0, 0, 0};
        // The sizes are equal, as AddFrame has checked, so only the pixel format changes. Fewer
        // rows than the picture's height count as a failure.
        return sws_scale(scaler.get(), planes, strides, 0, view.height, videoFrame->data,
                         videoFrame->linesize) == video->height;
    }

    bool AddAudio(std::span<const int16_t> samples) {
        // An odd number of values would leave half a stereo pair and swap left and right from
        // there on.
        if (!audio || samples.size() % kChannels != 0) {
            return false;
        }
        const auto count = static_cast<int>(samples.size() / kChannels);
        // Interleaved samples have a single plane, so one pointer is enough. The cast only suits
        // the libav signature, as the queue reads from this memory.
        void* data[1] = {const_cast<int16_t*>(samples.data())};
        if (count > 0 && av_audio_fifo_write(fifo.get(), data, count) != count) {
            return false;
        }
        samplesQueued += count;
        return EncodeQueuedAudio(false);
    }

    // Whole encoder frames from the queue, and at the end the rest; an encoder of any
    // frame size (PCM) takes all that is queued, so sound is interleaved per video frame.
    bool EncodeQueuedAudio(bool end) {
        // A fixed frame size makes the loop hold back a remainder. With 1152 and 3000 samples
        // queued, two frames go out and 696 samples wait for more sound or for the end, when they
        // go out as a padded frame.
        const bool fixedSize = audio->frame_size > 0;
        while (av_audio_fifo_size(fifo.get()) > 0 &&
               (end || !fixedSize || av_audio_fifo_size(fifo.get()) >= audio->frame_size)) {
            const int queued = av_audio_fifo_size(fifo.get());
            const int frameSize = fixedSize ? audio->frame_size : queued;
            const int count = std::min(frameSize, queued);
            if (!FillAudioFrame(count, frameSize) ||
                !Encode(audio.get(), audioStream, audioFrame.get())) {
                return false;
            }
            samplesEncoded += count;
        }
        return true;
    }

    // A fixed-size encoder gets a last frame padded with silence.
    bool FillAudioFrame(int count, int frameSize) {
        // Drops the last buffer, which the encoder may still reference, and clears the fields, so
        // all of them are set again below.
        av_frame_unref(audioFrame.get());
        const bool fixedSize = audio->frame_size > 0;
        audioFrame->nb_samples = fixedSize ? frameSize : count;
        audioFrame->format = audio->sample_fmt;
        audioFrame->sample_rate = audio->sample_rate;
        if (av_channel_layout_copy(&audioFrame->ch_layout, &audio->ch_layout) < 0 ||
            av_frame_get_buffer(audioFrame.get(), 0) < 0) {
            return false;
        }
        // Silence goes in first and the samples over it: 696 of them in a frame of 1152 leave the
        // last 456 silent.
        av_samples_set_silence(audioFrame->data, 0, audioFrame->nb_samples, kChannels,
                               audio->sample_fmt);
        void** data = reinterpret_cast<void**>(audioFrame->data);
        if (av_audio_fifo_read(fifo.get(), data, count) != count) {
            return false;
        }
        audioFrame->pts = samplesEncoded;
        return true;
    }

    // Sends a frame (nullptr: the end) and writes every packet the encoder gives back.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        // Since each call below reads until the encoder has nothing more to give, the next send
        // does not meet a full encoder.
        if (avcodec_send_frame(codec, frame) < 0) {
            return false;
        }
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet.get());
            // EAGAIN means that the encoder wants more input, which is normal after a frame; EOF
            // comes once the end has been sent and everything is drained.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                return false;
            }
            // From encoder ticks to stream ticks: frame 50 at 1/25 becomes 180000 in a stream of
            // 1/90000.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so it is reused
            // without an unref. It may hold packets back to order the two streams by time.
            if (av_interleaved_write_frame(format.get(), packet.get()) < 0) {
                return false;
            }
        }
    }

    // Both encoders are drained before the trailer, as no packet may follow it. The rest of the
    // sound has to leave the queue before the audio encoder is told of the end.
    bool Finish() {
        if (!Encode(video.get(), videoStream, nullptr)) {
            return false;
        }
        if (audio && (!EncodeQueuedAudio(true) || !Encode(audio.get(), audioStream, nullptr))) {
            return false;
        }
        if (av_write_trailer(format.get()) < 0) {
            return false;
        }
        // avio_flush returns nothing, so a failed last write shows only in io->error. Checking it
        // before Commit keeps a truncated file from replacing the older one.
        avio_flush(io.get());
        return io->error >= 0 && file.Commit();
    }
};

VideoFileWriter::VideoFileWriter() = default;

// Defined here, where Output is complete, as unique_ptr needs that to delete it.
VideoFileWriter::~VideoFileWriter() = default;

bool VideoFileWriter::HasMuxer(const std::string& container) {
    return av_guess_format(container.c_str(), nullptr, nullptr) != nullptr;
}

bool VideoFileWriter::HasEncoder(const std::string& encoder) {
    return avcodec_find_encoder_by_name(encoder.c_str()) != nullptr;
}

bool VideoFileWriter::EncoderAcceptsSize(const std::string& encoderName, int32_t width,
                                         int32_t height) {
    SilenceLibav();
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName.c_str());
    if (encoder == nullptr || !SizeIsSane(width, height)) {
        return false;
    }
    AvCodecContextHandle codec(avcodec_alloc_context3(encoder));
    if (!codec) {
        return false;
    }
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = EncoderPixelFormat(*encoder);
    // Subsampled colour needs whole blocks; some encoders would round and others fail late.
    int shiftX = 0;
    int shiftY = 0;
    // A YUV 4:2:0 format has a shift of 1 each way, so blocks are 2 x 2: a width of 352 passes and
    // 353 is refused.
    if (av_pix_fmt_get_chroma_sub_sample(codec->pix_fmt, &shiftX, &shiftY) < 0 ||
        width % (1 << shiftX) != 0 || height % (1 << shiftY) != 0) {
        return false;
    }
    // An encoder needs some rate to open. This one is fixed, so the answer covers the size and not
    // the rate of a later Open.
    codec->time_base = AVRational{1, 25};
    codec->framerate = AVRational{25, 1};
    return avcodec_open2(codec.get(), encoder, nullptr) == 0;
}

bool VideoFileWriter::Open(const std::string& path, const VideoEncoding& encoding) {
    SilenceLibav();
    // Drops a write still in progress, so one writer can be opened again for another file.
    Abandon();
    output_ = std::make_unique<Output>();
    if (!output_->Open(path, encoding)) {
        // The flag is read before FailWith runs, because that destroys the file object holding it.
        FailWith(output_->file.DiscFull());
        return false;
    }
    status_ = VideoWriteStatus::Writing;
    return true;
}

bool VideoFileWriter::AddFrame(const VideoFrameView& frame) {
    if (status_ != VideoWriteStatus::Writing) {
        return false;
    }
    if (!output_->AddFrame(frame)) {
        FailWith(output_->file.DiscFull());
        return false;
    }
    return true;
}

bool VideoFileWriter::AddAudio(std::span<const int16_t> samples) {
    if (status_ != VideoWriteStatus::Writing) {
        return false;
    }
    if (!output_->AddAudio(samples)) {
        FailWith(output_->file.DiscFull());
        return false;
    }
    return true;
}

bool VideoFileWriter::Finish() {
    if (status_ != VideoWriteStatus::Writing) {
        return false;
    }
    if (!output_->Finish()) {
        FailWith(output_->file.DiscFull());
        return false;
    }
    // Output is kept so that the counts can still be read. Its file is already committed and
    // survives the later destruction.
    status_ = VideoWriteStatus::Finished;
    return true;
}

void VideoFileWriter::Abandon() {
    // After a successful Finish this leaves the file and the status alone but sets both counts
    // back to 0.
    output_.reset();
    if (status_ == VideoWriteStatus::Writing) {
        status_ = VideoWriteStatus::Failed;
    }
}

void VideoFileWriter::FailWith(bool discFull) {
    output_.reset();
    status_ = discFull ? VideoWriteStatus::DiscFull : VideoWriteStatus::Failed;
}

VideoWriteStatus VideoFileWriter::Status() const {
    return status_;
}

int64_t VideoFileWriter::FramesWritten() const {
    return output_ ? output_->framesWritten : 0;
}

int64_t VideoFileWriter::AudioSamplesWritten() const {
    // Counts what was queued, including samples not yet encoded.
    return output_ ? output_->samplesQueued : 0;
}

}  // namespace tarveny
