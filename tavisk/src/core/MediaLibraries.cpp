// The FFmpeg functions the SDK calls, loaded when the first of them is called: FFmpeg's
// libraries and all they pull in (codecs, TLS, SVG, ...) take about 28 MB of resident memory in
// every process that loads them, and only recording, the hardware encoder probe and the JPEG
// decoder of Wi-Fi cameras' frames use them.
// libtavisk.so links none of them; each function below has FFmpeg's own declaration (the
// compiler holds the two the same), looks the library's function up once and calls it. Without
// the libraries, a function returns what FFmpeg returns on failure: null, AVERROR(ENOSYS) or
// nothing. The names stay inside libtavisk.so (its export list names only the SDK's own).

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <type_traits>

#include "core/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

#define TAVISK_MEDIA_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

// The libraries, each by the file name of the major version the SDK was built against.
constexpr const char* kMediaLibraries[] = {
    TAVISK_MEDIA_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    TAVISK_MEDIA_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    TAVISK_MEDIA_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
    TAVISK_MEDIA_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    TAVISK_MEDIA_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
};
constexpr size_t kMediaLibraryCount = std::size(kMediaLibraries);

struct LoadedMediaLibraries {
  void* handles[kMediaLibraryCount] = {};

  // Loaded once and kept until the process ends: recording threads may run until then.
  LoadedMediaLibraries() {
    for (size_t i = 0; i < kMediaLibraryCount; ++i) {
      handles[i] = dlopen(kMediaLibraries[i], RTLD_NOW | RTLD_LOCAL);
      if (handles[i] == nullptr) {
        const char* why = dlerror();
        tavisk::writeLog(TAVISK_LOG_ERROR, "recorder", "[media] cannot load %s: %s",
                         kMediaLibraries[i], why != nullptr ? why : "");
      }
    }
  }
};

void* mediaFunction(const char* name) {
  static const LoadedMediaLibraries libraries;
  for (void* handle : libraries.handles) {
    if (handle == nullptr) continue;
    if (void* found = dlsym(handle, name); found != nullptr) return found;
  }
  tavisk::writeLog(TAVISK_LOG_ERROR, "recorder", "[media] no function %s", name);
  return nullptr;
}

// FFmpeg's declarations carry attributes (malloc, alloc_size, warn_unused_result) that a
// function pointer type does not keep; the calls are the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

// Calls FFmpeg's `Declared` (looked up by `name` on the first call), or returns its failure value.
template <auto Declared, typename... Arguments>
auto callMedia(const char* name, Arguments... arguments) {
  using Function = decltype(Declared);
  using Result = std::invoke_result_t<Function, Arguments...>;
  static const auto found = reinterpret_cast<Function>(mediaFunction(name));
  if (found != nullptr) return found(arguments...);
  if constexpr (std::is_void_v<Result>) {
    return;
  } else if constexpr (std::is_pointer_v<Result>) {
    return static_cast<Result>(nullptr);
  } else {
    return static_cast<Result>(AVERROR(ENOSYS));
  }
}

#pragma GCC diagnostic pop

#define TAVISK_MEDIA_CALL(name, ...) callMedia<&name>(#name __VA_OPT__(, ) __VA_ARGS__)

}  // namespace

extern "C" {

// libavutil
int av_channel_layout_copy(AVChannelLayout* dst, const AVChannelLayout* src) {
  return TAVISK_MEDIA_CALL(av_channel_layout_copy, dst, src);
}
void av_channel_layout_default(AVChannelLayout* layout, int channels) {
  TAVISK_MEDIA_CALL(av_channel_layout_default, layout, channels);
}
void av_dict_free(AVDictionary** dictionary) { TAVISK_MEDIA_CALL(av_dict_free, dictionary); }
int av_dict_set(AVDictionary** dictionary, const char* key, const char* value, int flags) {
  return TAVISK_MEDIA_CALL(av_dict_set, dictionary, key, value, flags);
}
AVFrame* av_frame_alloc(void) { return TAVISK_MEDIA_CALL(av_frame_alloc); }
void av_frame_free(AVFrame** frame) { TAVISK_MEDIA_CALL(av_frame_free, frame); }
void av_frame_unref(AVFrame* frame) { TAVISK_MEDIA_CALL(av_frame_unref, frame); }
int av_frame_get_buffer(AVFrame* frame, int align) {
  return TAVISK_MEDIA_CALL(av_frame_get_buffer, frame, align);
}
int av_frame_make_writable(AVFrame* frame) {
  return TAVISK_MEDIA_CALL(av_frame_make_writable, frame);
}
int av_log_get_level(void) { return TAVISK_MEDIA_CALL(av_log_get_level); }
void av_log_set_level(int level) { TAVISK_MEDIA_CALL(av_log_set_level, level); }
void* av_mallocz(size_t size) { return TAVISK_MEDIA_CALL(av_mallocz, size); }
int64_t av_rescale_q(int64_t a, AVRational bq, AVRational cq) {
  return TAVISK_MEDIA_CALL(av_rescale_q, a, bq, cq);
}
int64_t av_rescale_q_rnd(int64_t a, AVRational bq, AVRational cq, enum AVRounding rounding) {
  return TAVISK_MEDIA_CALL(av_rescale_q_rnd, a, bq, cq, rounding);
}
int av_strerror(int error, char* text, size_t size) {
  const int found = TAVISK_MEDIA_CALL(av_strerror, error, text, size);
  // FFmpeg writes a generic text even for codes it does not know; so does this without FFmpeg.
  if (found == AVERROR(ENOSYS) && text != nullptr && size > 0) {
    std::snprintf(text, size, "Error number %d occurred", error);
  }
  return found;
}

// libavcodec
AVPacket* av_packet_alloc(void) { return TAVISK_MEDIA_CALL(av_packet_alloc); }
void av_packet_free(AVPacket** packet) { TAVISK_MEDIA_CALL(av_packet_free, packet); }
void av_packet_unref(AVPacket* packet) { TAVISK_MEDIA_CALL(av_packet_unref, packet); }
int av_new_packet(AVPacket* packet, int size) {
  return TAVISK_MEDIA_CALL(av_new_packet, packet, size);
}
AVCodecContext* avcodec_alloc_context3(const AVCodec* codec) {
  return TAVISK_MEDIA_CALL(avcodec_alloc_context3, codec);
}
const AVCodec* avcodec_find_decoder(enum AVCodecID id) {
  return TAVISK_MEDIA_CALL(avcodec_find_decoder, id);
}
const AVCodec* avcodec_find_encoder(enum AVCodecID id) {
  return TAVISK_MEDIA_CALL(avcodec_find_encoder, id);
}
const AVCodec* avcodec_find_encoder_by_name(const char* name) {
  return TAVISK_MEDIA_CALL(avcodec_find_encoder_by_name, name);
}
void avcodec_free_context(AVCodecContext** context) {
  TAVISK_MEDIA_CALL(avcodec_free_context, context);
}
int avcodec_open2(AVCodecContext* context, const AVCodec* codec, AVDictionary** options) {
  return TAVISK_MEDIA_CALL(avcodec_open2, context, codec, options);
}
int avcodec_receive_packet(AVCodecContext* context, AVPacket* packet) {
  return TAVISK_MEDIA_CALL(avcodec_receive_packet, context, packet);
}
int avcodec_send_frame(AVCodecContext* context, const AVFrame* frame) {
  return TAVISK_MEDIA_CALL(avcodec_send_frame, context, frame);
}
int avcodec_send_packet(AVCodecContext* context, const AVPacket* packet) {
  return TAVISK_MEDIA_CALL(avcodec_send_packet, context, packet);
}
int avcodec_receive_frame(AVCodecContext* context, AVFrame* frame) {
  return TAVISK_MEDIA_CALL(avcodec_receive_frame, context, frame);
}

// libavformat
const AVOutputFormat* av_guess_format(const char* shortName, const char* fileName,
                                      const char* mimeType) {
  return TAVISK_MEDIA_CALL(av_guess_format, shortName, fileName, mimeType);
}
int av_interleaved_write_frame(AVFormatContext* context, AVPacket* packet) {
  return TAVISK_MEDIA_CALL(av_interleaved_write_frame, context, packet);
}
int av_write_trailer(AVFormatContext* context) {
  return TAVISK_MEDIA_CALL(av_write_trailer, context);
}
int avformat_alloc_output_context2(AVFormatContext** context, const AVOutputFormat* format,
                                   const char* formatName, const char* fileName) {
  return TAVISK_MEDIA_CALL(avformat_alloc_output_context2, context, format, formatName, fileName);
}
void avformat_free_context(AVFormatContext* context) {
  TAVISK_MEDIA_CALL(avformat_free_context, context);
}
AVStream* avformat_new_stream(AVFormatContext* context, const AVCodec* codec) {
  return TAVISK_MEDIA_CALL(avformat_new_stream, context, codec);
}
int avformat_write_header(AVFormatContext* context, AVDictionary** options) {
  return TAVISK_MEDIA_CALL(avformat_write_header, context, options);
}
int avio_closep(AVIOContext** io) { return TAVISK_MEDIA_CALL(avio_closep, io); }
int avio_open(AVIOContext** io, const char* url, int flags) {
  return TAVISK_MEDIA_CALL(avio_open, io, url, flags);
}

// libswresample
int swr_alloc_set_opts2(struct SwrContext** context, AVChannelLayout* outLayout,
                        enum AVSampleFormat outFormat, int outRate, AVChannelLayout* inLayout,
                        enum AVSampleFormat inFormat, int inRate, int logOffset, void* logContext) {
  return TAVISK_MEDIA_CALL(swr_alloc_set_opts2, context, outLayout, outFormat, outRate, inLayout,
                           inFormat, inRate, logOffset, logContext);
}
int swr_convert(struct SwrContext* context, uint8_t** out, int outCount, const uint8_t** in,
                int inCount) {
  return TAVISK_MEDIA_CALL(swr_convert, context, out, outCount, in, inCount);
}
void swr_free(struct SwrContext** context) { TAVISK_MEDIA_CALL(swr_free, context); }
int swr_init(struct SwrContext* context) { return TAVISK_MEDIA_CALL(swr_init, context); }

// libswscale
void sws_freeContext(struct SwsContext* context) { TAVISK_MEDIA_CALL(sws_freeContext, context); }
struct SwsContext* sws_getContext(int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW,
                                  int dstH, enum AVPixelFormat dstFormat, int flags,
                                  SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param) {
  return TAVISK_MEDIA_CALL(sws_getContext, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags,
                           srcFilter, dstFilter, param);
}
const int* sws_getCoefficients(int colorspace) {
  return TAVISK_MEDIA_CALL(sws_getCoefficients, colorspace);
}
int sws_setColorspaceDetails(struct SwsContext* context, const int inverseTable[4], int srcRange,
                             const int table[4], int dstRange, int brightness, int contrast,
                             int saturation) {
  return TAVISK_MEDIA_CALL(sws_setColorspaceDetails, context, inverseTable, srcRange, table,
                           dstRange, brightness, contrast, saturation);
}
int sws_scale(struct SwsContext* context, const uint8_t* const srcSlice[], const int srcStride[],
              int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]) {
  return TAVISK_MEDIA_CALL(sws_scale, context, srcSlice, srcStride, srcSliceY, srcSliceH, dst,
                           dstStride);
}

}  // extern "C"

#undef TAVISK_MEDIA_CALL
#undef TAVISK_MEDIA_SONAME
