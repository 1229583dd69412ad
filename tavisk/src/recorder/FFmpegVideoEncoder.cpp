/*
 * Turns BGR or BGRA pictures into compressed video packets with libavcodec. initialize picks an
 * encoder, hardware first when asked and software otherwise, then builds one reusable frame and a
 * scaler whose target is the size and pixel format the encoder opened with. encode brings each
 * picture into that frame, stamps it and sends it; drainPackets passes finished packets to the
 * callback. flush ends the stream, and initialize is needed before more pictures. The class holds
 * no lock, so calls on one object must not overlap.
 */
#include "recorder/FFmpegVideoEncoder.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "recorder/HardwareEncoderSetup.h"
#include "recorder/PacketReceiver.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace tavisk {
namespace {

constexpr const char* kTag = "encoder";

std::mutex factoryMutex;  // guards installedFactory
VideoEncoderFactory installedFactory;

std::string describeError(int code) {
  char text[128] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

std::unique_ptr<VideoEncoder> createVideoEncoder() {
  {
    std::lock_guard lock(factoryMutex);
    // The factory runs while factoryMutex is held, so it must not call createVideoEncoder or
    // setVideoEncoderFactory itself.
    if (installedFactory) return installedFactory();
  }
  return std::make_unique<FFmpegVideoEncoder>();
}

// Replaces the factory for later createVideoEncoder calls; an empty one brings back
// FFmpegVideoEncoder.
void setVideoEncoderFactory(VideoEncoderFactory factory) {
  std::lock_guard lock(factoryMutex);
  installedFactory = std::move(factory);
}

FFmpegVideoEncoder::FFmpegVideoEncoder(const HardwareEncoderTable& table) : encoderTable(table) {}

FFmpegVideoEncoder::~FFmpegVideoEncoder() { close(); }

// An open encoder reports its real name, which may be a fallback such as mpeg4; before that, the
// answer is only the codec family that was configured.
std::string FFmpegVideoEncoder::codecName() const {
  if (context != nullptr && context->codec != nullptr) return context->codec->name;
  return codec == 1 ? "hevc" : "h264";
}

int32_t FFmpegVideoEncoder::ffmpegCodecId() const {
  return context != nullptr ? static_cast<int32_t>(context->codec_id) : 0;
}

// The free functions accept null and the pointers end up null, so this may run twice or on a
// half-built encoder. Packets still inside the codec are dropped; call flush first to keep them.
// The callback and the fallback sizes survive for the next initialize.
void FFmpegVideoEncoder::close() {
  sws_freeContext(converter);
  converter = nullptr;
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  hardware = false;
  globalHeaders.clear();
}

// Must run after avcodec_open2, which is what fills the extradata. The copy stays empty when the
// encoder supplies none.
void FFmpegVideoEncoder::copyExtradata() {
  globalHeaders.clear();
  if (context->extradata != nullptr && context->extradata_size > 0) {
    globalHeaders.assign(context->extradata, context->extradata + context->extradata_size);
  }
}

int32_t FFmpegVideoEncoder::initialize(const tavisk_recorder_video_config& config) {
  writeLog(TAVISK_LOG_INFO, kTag, "[init] config: codec=%d %dx%d fps=%d br=%d hw=%d", config.codec,
           config.width, config.height, config.frame_rate, config.bitrate, config.hw_accel);
  // Size and rate are checked before close, so a call refused here leaves an already open encoder
  // as it was. The rate must be positive because it becomes the denominator of the time base.
  if (config.width <= 0 || config.height <= 0) {
    writeLog(TAVISK_LOG_ERROR, kTag, "[init] invalid dimensions %dx%d", config.width,
             config.height);
    return recorder_status::kVideoEncoder;
  }
  if (config.frame_rate <= 0) {
    writeLog(TAVISK_LOG_ERROR, kTag, "[init] invalid frame_rate %d", config.frame_rate);
    return recorder_status::kVideoEncoder;
  }
  close();
  outputWidth = sourceWidth = config.width;
  outputHeight = sourceHeight = config.height;
  rate = config.frame_rate;
  kbps = config.bitrate;
  codec = config.codec == 1 ? 1 : 0;
  globalHeaders.clear();
  nextPts = 0;

  // A hardware failure of any kind is not reported to the caller: software takes over, and
  // isHardware tells which one won. initHardware changes the output size only on success, so
  // software still starts from the configured size.
  if (config.hw_accel == 0 || initHardware(config) != 0) {
    const int32_t result = initSoftware(config);
    if (result != 0) return result;
  }

  frame = av_frame_alloc();
  packet = av_packet_alloc();
  if (frame == nullptr || packet == nullptr) {
    close();
    return recorder_status::kVideoEncoder;
  }
  // The frame can be laid out only now, since the opened encoder decides the pixel format and
  // perhaps a smaller size.
  frame->format = context->pix_fmt;
  frame->width = outputWidth;
  frame->height = outputHeight;
  if (av_frame_get_buffer(frame, 0) < 0 ||
      !makeConverter(AV_PIX_FMT_BGRA, sourceWidth, sourceHeight)) {
    close();
    return recorder_status::kVideoEncoder;
  }
  return 0;
}

// Frees any earlier context first, so each opening attempt starts from clean settings. With rate
// 30 and kbps 8000, one tick is 1/30 s and the bit rate is 8,000,000; gopSeconds 0 gives a key
// frame interval of 60 frames, gopSeconds 1 gives 30.
bool FFmpegVideoEncoder::allocateContext(const AVCodec* encoder, int32_t width, int32_t height,
                                         int32_t gopSeconds) {
  avcodec_free_context(&context);
  context = avcodec_alloc_context3(encoder);
  if (context == nullptr) return false;
  context->width = width;
  context->height = height;
  context->time_base = AVRational{1, rate};
  context->framerate = AVRational{rate, 1};
  context->bit_rate = static_cast<int64_t>(kbps) * 1000;
  context->gop_size = rate * (gopSeconds < 1 ? 2 : gopSeconds);
  // Without B-frames, packets leave in the order in which the pictures came in.
  context->max_b_frames = 0;
  // Parameter sets go to the extradata, not into every key frame.
  context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  return true;
}

int32_t FFmpegVideoEncoder::initSoftware(const tavisk_recorder_video_config& config) {
  const char* preferred = codec == 1 ? "libx265" : "libx264";
  const AVCodec* encoder = avcodec_find_encoder_by_name(preferred);
  if (encoder == nullptr) {
    writeLog(TAVISK_LOG_WARN, kTag, "[sw] %s not found, trying default", preferred);
    encoder = avcodec_find_encoder(codec == 1 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
  }
  if (encoder == nullptr) {
    writeLog(TAVISK_LOG_WARN, kTag, "[sw] no H264/H265 encoder, falling back to mpeg4");
    encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  }
  if (encoder == nullptr) {
    writeLog(TAVISK_LOG_ERROR, kTag, "[sw] no usable video encoder available");
    return recorder_status::kVideoEncoder;
  }
  writeLog(TAVISK_LOG_INFO, kTag, "[sw] using codec: %s", encoder->name);

  if (!allocateContext(encoder, config.width, config.height, config.gop_seconds)) {
    return recorder_status::kVideoEncoder;
  }
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  if (codec == 0) context->profile = hardwareProfile(0, config.profile);

  AVDictionary* options = nullptr;
  // avcodec_open2 leaves options an encoder does not know in the dictionary instead of failing, so
  // the same pair can be passed to the default and mpeg4 fallbacks. The dictionary is ours to free
  // whether or not opening worked.
  av_dict_set(&options, "preset", "fast", 0);
  av_dict_set(&options, "tune", "zerolatency", 0);
  const int opened = avcodec_open2(context, encoder, &options);
  av_dict_free(&options);
  if (opened < 0) {
    writeLog(TAVISK_LOG_ERROR, kTag,
             "[sw] avcodec_open2 failed ret=%d codec=%s err=%s w=%d h=%d pix=%d tb=%d/%d", opened,
             encoder->name, describeError(opened).c_str(), context->width, context->height,
             static_cast<int>(context->pix_fmt), context->time_base.num, context->time_base.den);
    avcodec_free_context(&context);
    return recorder_status::kVideoEncoder;
  }
  hardware = false;
  copyExtradata();
  return 0;
}

// Opens and discards a small 640x480 context until one succeeds, at most five times. It blocks the
// caller, with 200 ms of sleep after each failure, so up to a second plus the opening time.
// Failing every time is not fatal: initHardware goes on to its real attempts.
void FFmpegVideoEncoder::warmUpMediaFoundation(const AVCodec* encoder) {
  for (int attempt = 1; attempt <= 5; ++attempt) {
    AVCodecContext* probe = avcodec_alloc_context3(encoder);
    int result = AVERROR(ENOMEM);
    if (probe != nullptr) {
      probe->width = 640;
      probe->height = 480;
      probe->time_base = AVRational{1, 30};
      probe->framerate = AVRational{30, 1};
      probe->bit_rate = 1000000;
      probe->pix_fmt = AV_PIX_FMT_NV12;
      probe->max_b_frames = 0;
      AVDictionary* options = nullptr;
      av_dict_set(&options, "hw_encoding", "1", 0);
      result = avcodec_open2(probe, encoder, &options);
      av_dict_free(&options);
      avcodec_free_context(&probe);
    }
    if (result >= 0) {
      writeLog(TAVISK_LOG_INFO, kTag, "[hw] MFT warm-up OK (attempt %d)", attempt);
      return;
    }
    writeLog(TAVISK_LOG_INFO, kTag, "[hw] MFT warm-up attempt %d ret=%d", attempt, result);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

int32_t FFmpegVideoEncoder::initHardware(const tavisk_recorder_video_config& config) {
  // Takes the codec as configured, not the normalized member: a codec value of 5 yields no name
  // here, so initialize falls back to software H.264.
  const std::string name = chooseHardwareEncoder(config.hw_accel, config.codec, encoderTable);
  if (name.empty()) {
    writeLog(TAVISK_LOG_WARN, kTag, "[hw] no hw encoder name for hw_accel=%d", config.hw_accel);
    return recorder_status::kBadArgument;
  }
  const AVCodec* encoder =
      encoderTable.present(name) ? avcodec_find_encoder_by_name(name.c_str()) : nullptr;
  if (encoder == nullptr) {
    writeLog(TAVISK_LOG_WARN, kTag, "[hw] encoder '%s' not found in ffmpeg", name.c_str());
    return recorder_status::kBadArgument;
  }
  writeLog(TAVISK_LOG_INFO, kTag, "[hw] trying encoder '%s' %dx%d", name.c_str(), sourceWidth,
           sourceHeight);

  const int32_t profile = hardwareProfile(codec, config.profile);
  std::vector<ResolutionPair> sizes = fallbacks;
  if (sizes.empty()) {
    writeLog(TAVISK_LOG_WARN, kTag, "[hw] no device fallback resolutions provided, using defaults");
    sizes = defaultFallbackResolutions();
  } else {
    writeLog(TAVISK_LOG_INFO, kTag, "[hw] using %zu device fallback resolutions", sizes.size());
  }
  const std::vector<ResolutionPair> candidates =
      resolutionCandidates(name, sourceWidth, sourceHeight, sizes);
  if (candidates.empty()) {
    writeLog(TAVISK_LOG_WARN, kTag, "[hw] no valid resolution for '%s' (source %dx%d)",
             name.c_str(), sourceWidth, sourceHeight);
    return recorder_status::kBadArgument;
  }
  const bool mediaFoundation = name.find("_mf") != std::string::npos;
  if (mediaFoundation) warmUpMediaFoundation(encoder);

  // BGRA input lets encode copy four-channel pictures of the output size straight in, without
  // colour conversion. An encoder that lists no formats gets NV12.
  bool takesBgra = false;
  for (const AVPixelFormat* format = encoder->pix_fmts;
       format != nullptr && *format != AV_PIX_FMT_NONE; ++format) {
    takesBgra = takesBgra || *format == AV_PIX_FMT_BGRA;
  }
  int lastResult = AVERROR_UNKNOWN;
  const EncoderAttempt* opened = nullptr;
  const std::vector<EncoderAttempt> attempts = encoderAttempts(candidates, profile);
  // Attempts come in order of preference, so the first that opens wins. Options are rebuilt for
  // each one because avcodec_open2 consumes the entries it recognizes.
  for (const EncoderAttempt& attempt : attempts) {
    if (!allocateContext(encoder, attempt.width, attempt.height, config.gop_seconds)) {
      return recorder_status::kVideoEncoder;
    }
    context->pix_fmt = takesBgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_NV12;
    if (attempt.profile != kDefaultProfile) context->profile = attempt.profile;
    AVDictionary* options = nullptr;
    if (name.find("nvenc") != std::string::npos) {
      av_dict_set(&options, "preset", "p4", 0);
      av_dict_set(&options, "tune", "ll", 0);
      av_dict_set(&options, "rc", "vbr", 0);
    } else if (mediaFoundation) {
      av_dict_set(&options, "hw_encoding", "1", 0);
    }
    lastResult = avcodec_open2(context, encoder, &options);
    av_dict_free(&options);
    if (lastResult >= 0) {
      opened = &attempt;
      break;
    }
    writeLog(TAVISK_LOG_WARN, kTag, "[hw] '%s' failed %dx%d profile=%d ret=%d, trying next",
             name.c_str(), attempt.width, attempt.height, attempt.profile, lastResult);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (opened == nullptr) {
    writeLog(TAVISK_LOG_ERROR, kTag, "[hw] all attempts failed for '%s': %s", name.c_str(),
             describeError(lastResult).c_str());
    avcodec_free_context(&context);
    return recorder_status::kVideoEncoder;
  }
  if (opened->width == sourceWidth && opened->height == sourceHeight) {
    writeLog(TAVISK_LOG_INFO, kTag, "[hw] '%s' opened OK %dx%d", name.c_str(), opened->width,
             opened->height);
  } else {
    writeLog(TAVISK_LOG_INFO, kTag, "[hw] '%s' opened at reduced %dx%d (source %dx%d)",
             name.c_str(), opened->width, opened->height, sourceWidth, sourceHeight);
    // Only the output size shrinks. The source size stays as configured, so the converter built
    // next in initialize scales between the two.
    outputWidth = opened->width;
    outputHeight = opened->height;
  }
  hardware = true;
  copyExtradata();
  return 0;
}

// Rebuilds the scaler for a new input layout. The target stays what the encoder opened with, so a
// source that changes size mid-stream is scaled to the same output size, without keeping its
// aspect ratio. After a failure converter is null, which makes the next encode try again.
bool FFmpegVideoEncoder::makeConverter(int32_t format, int32_t width, int32_t height) {
  sws_freeContext(converter);
  converter =
      sws_getContext(width, height, static_cast<AVPixelFormat>(format), outputWidth, outputHeight,
                     context->pix_fmt, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
  sourceFormat = format;
  sourceWidth = width;
  sourceHeight = height;
  return converter != nullptr;
}

// Expects tightly packed rows of channels * width bytes, top row first: a 1920-pixel BGRA row
// takes 7680 bytes. Three channels mean BGR, four mean BGRA.
int32_t FFmpegVideoEncoder::encode(const uint8_t* pixels, int32_t width, int32_t height,
                                   int32_t channels, int64_t timestampUs) {
  if (context == nullptr || frame == nullptr || pixels == nullptr) {
    return recorder_status::kBadArgument;
  }
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
    return recorder_status::kBadArgument;
  }
  const int32_t format = channels == 4 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
  if (format != sourceFormat || width != sourceWidth || height != sourceHeight ||
      converter == nullptr) {
    if (!makeConverter(format, width, height)) return recorder_status::kEncode;
  }
  // The encoder may still hold a reference to the buffer of the previous picture; this gives the
  // frame a buffer of its own before it is overwritten.
  if (av_frame_make_writable(frame) < 0) return recorder_status::kEncode;

  const int rowBytes = channels * width;
  if (format == context->pix_fmt && width == outputWidth && height == outputHeight) {
    // Rows are copied one by one because the frame's linesize may include padding that the packed
    // source lacks.
    const int copyBytes = std::min(frame->linesize[0], rowBytes);
    for (int row = 0; row < height; ++row) {
      std::memcpy(frame->data[0] + static_cast<ptrdiff_t>(row) * frame->linesize[0],
                  pixels + static_cast<ptrdiff_t>(row) * rowBytes, copyBytes);
    }
  } else {
    const uint8_t* planes[1] = {pixels};
    const int strides[1] = {rowBytes};
    sws_scale(converter, planes, strides, 0, height, frame->data, frame->linesize);
  }

  // Microseconds become codec ticks, and a tick already used is pushed forward. At 30 fps, stamps
  // 0, 33333 and 40000 round to ticks 0, 1 and 1; the last is raised to 2, as two pictures must
  // not share a tick.
  int64_t pts = av_rescale_q_rnd(timestampUs, AVRational{1, 1000000}, context->time_base,
                                 static_cast<AVRounding>(AV_ROUND_NEAR_INF));
  if (pts < nextPts) pts = nextPts;
  nextPts = pts + 1;
  frame->pts = pts;
  if (avcodec_send_frame(context, frame) < 0) return recorder_status::kEncode;
  return drainPackets();
}

// Time stamps go back from ticks to microseconds, so callers see the rounded value: at 30 fps tick
// 2 comes out as 66667. With no callback set, packets are still received, then discarded, so the
// encoder does not fill up.
int32_t FFmpegVideoEncoder::drainPackets() {
  return receivePackets(context, packet, [this](const AVPacket& ready) {
    if (!packetCallback) return;
    EncodedPacket encoded;
    encoded.data.assign(ready.data, ready.data + ready.size);
    encoded.pts = av_rescale_q(ready.pts, context->time_base, AVRational{1, 1000000});
    encoded.dts = av_rescale_q(ready.dts, context->time_base, AVRational{1, 1000000});
    encoded.keyframe = (ready.flags & AV_PKT_FLAG_KEY) != 0;
    encoded.is_video = true;
    packetCallback(encoded);
  });
}

// A null frame tells the codec that no more input follows, which releases the packets it held
// back. AVERROR_EOF means that was already said, so a repeated flush is not an error; neither is
// one without an open encoder.
int32_t FFmpegVideoEncoder::flush() {
  if (context == nullptr) return 0;
  const int sent = avcodec_send_frame(context, nullptr);
  if (sent < 0 && sent != AVERROR_EOF) return recorder_status::kEncode;
  return drainPackets();
}

}  // namespace tavisk
