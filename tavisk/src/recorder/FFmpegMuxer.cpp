/*
 * Writes encoded video and audio packets into one container file through libavformat. The expected
 * order is initialize, adding the streams, start, any number of writePacket calls, finish and
 * close; `started` enforces it by refusing streams after the header and packets before it. Packet
 * times arrive in microseconds and are rescaled to the time base of their stream. One mutex
 * serialises the calls that change the format context, while the last timestamps are atomics read
 * without it.
 */
#include "recorder/FFmpegMuxer.h"

#include <algorithm>
#include <cstring>

#include "core/Log.h"
#include "files/FileAccess.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace tavisk {
namespace {

constexpr const char* kMuxerTag = "muxer";

// The stream parameters take ownership of the buffer, which is freed with the format context, so
// it must come from the libav allocator. The zeroed padding is required because libav readers may
// read past the end. Empty input is valid and leaves the stream without extradata.
bool setExtradata(AVCodecParameters* parameters, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return true;
  auto* buffer = static_cast<uint8_t*>(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  if (buffer == nullptr) return false;
  std::memcpy(buffer, bytes.data(), bytes.size());
  parameters->extradata = buffer;
  parameters->extradata_size = static_cast<int>(bytes.size());
  return true;
}

}  // namespace

std::unique_ptr<MediaMuxer> createMuxer() { return std::make_unique<FFmpegMuxer>(); }

// Container 0 and unknown values give mp4.
const char* FFmpegMuxer::formatName(int32_t container) {
  switch (container) {
    case 1:
      return "mov";
    case 2:
      return "matroska";
    case 3:
      return "avi";
    case 4:
      return "flv";
    default:
      return "mp4";
  }
}

// Destruction writes no trailer; finish must have run for a complete file.
FFmpegMuxer::~FFmpegMuxer() {
  std::lock_guard lock(mutex);
  closeLocked();
}

// Formats flagged AVFMT_NOFILE do their own input and output, so output->pb must be neither opened
// nor closed here.
bool FFmpegMuxer::writesFile() const {
  return output != nullptr && (output->oformat->flags & AVFMT_NOFILE) == 0;
}

int32_t FFmpegMuxer::initialize(const std::string& outputPath, int32_t containerValue) {
  std::lock_guard lock(mutex);
  // Releases any earlier context first, so the object can be used for one recording after another.
  closeLocked();
  path = outputPath;
  container = containerValue;
  const AVOutputFormat* format = av_guess_format(formatName(container), path.c_str(), nullptr);
  if (format == nullptr) return recorder_status::kMuxer;
  if (avformat_alloc_output_context2(&output, format, nullptr, path.c_str()) < 0 ||
      output == nullptr) {
    output = nullptr;
    return recorder_status::kMuxer;
  }
  return 0;
}

int32_t FFmpegMuxer::addVideoStream(const VideoStreamInfo& info) {
  std::lock_guard lock(mutex);
  // The header fixes the set of streams, so none can be added after start. The frame rate becomes
  // the denominator of the time base and must be positive.
  if (output == nullptr || started || info.frameRate <= 0) return -1;
  AVStream* stream = avformat_new_stream(output, nullptr);
  if (stream == nullptr) return -1;
  AVCodecParameters* parameters = stream->codecpar;
  // An explicit FFmpeg codec id wins; otherwise codec 1 means HEVC and other values H.264.
  parameters->codec_id = info.ffmpegCodecId != 0 ? static_cast<AVCodecID>(info.ffmpegCodecId)
                         : info.codec == 1       ? AV_CODEC_ID_HEVC
                                                 : AV_CODEC_ID_H264;
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  parameters->width = info.width;
  parameters->height = info.height;
  parameters->format = AV_PIX_FMT_YUV420P;
  // Only a wish: avformat_write_header may choose another time base, which is why writePacket
  // reads it from the stream again.
  stream->time_base = AVRational{1, info.frameRate};
  stream->avg_frame_rate = AVRational{info.frameRate, 1};
  if (!setExtradata(parameters, info.extradata)) return -1;
  // Remembered only once the parameters are complete, so packets cannot be routed to a stream
  // whose setup failed.
  videoStream = stream;
  videoIndex = stream->index;
  return videoIndex;
}

int32_t FFmpegMuxer::addAudioStream(const AudioStreamInfo& info) {
  std::lock_guard lock(mutex);
  if (output == nullptr || started || info.sampleRate <= 0) return -1;
  AVStream* stream = avformat_new_stream(output, nullptr);
  if (stream == nullptr) return -1;
  AVCodecParameters* parameters = stream->codecpar;
  parameters->codec_id = info.codec == 1   ? AV_CODEC_ID_MP3
                         : info.codec == 2 ? AV_CODEC_ID_OPUS
                         : info.codec == 3 ? AV_CODEC_ID_PCM_S16LE
                                           : AV_CODEC_ID_AAC;
  parameters->codec_type = AVMEDIA_TYPE_AUDIO;
  parameters->sample_rate = info.sampleRate;
  parameters->format = AV_SAMPLE_FMT_FLTP;
  // Channel counts other than 1 are declared as stereo.
  av_channel_layout_default(&parameters->ch_layout, info.channels == 1 ? 1 : 2);
  stream->time_base = AVRational{1, info.sampleRate};
  if (!setExtradata(parameters, info.extradata)) return -1;
  audioStream = stream;
  audioIndex = stream->index;
  return audioIndex;
}

int32_t FFmpegMuxer::start() {
  std::lock_guard lock(mutex);
  if (output == nullptr || started) return -1;
  if (writesFile()) {
    const int opened = avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) {
      writeLog(TAVISK_LOG_ERROR, kMuxerTag, "[start] avio_open failed ret=%d file=%s", opened,
               path.c_str());
      return recorder_status::kFileOpen;
    }
  }
  AVDictionary* options = nullptr;
  // With faststart the index is moved to the front of the file when the trailer is written, so
  // playback can begin before the whole file is loaded; finish takes longer for it.
  if (container == 0 || container == 1) av_dict_set(&options, "movflags", "faststart", 0);
  const int written = avformat_write_header(output, &options);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed on
  // success and failure alike.
  av_dict_free(&options);
  if (written < 0) {
    // fileOpened is still false here, so closeLocked would not close this handle.
    if (writesFile()) avio_closep(&output->pb);
    return recorder_status::kFileOpen;
  }
  started = true;
  fileOpened = true;
  lastVideoUs = 0;
  lastAudioUs = 0;
  haveVideoDts = haveAudioDts = false;
  return 0;
}

int32_t FFmpegMuxer::writePacket(const EncodedPacket& packet, int32_t streamIndex) {
  std::lock_guard lock(mutex);
  if (!started || output == nullptr) return -1;
  // The stream pointer is tested as well because an absent stream has index -1, which a caller's
  // -1 would otherwise match.
  const bool video = streamIndex == videoIndex && videoStream != nullptr;
  const bool audio = !video && streamIndex == audioIndex && audioStream != nullptr;
  if (!video && !audio) return -1;
  AVStream* stream = video ? videoStream : audioStream;

  AVPacket* written = av_packet_alloc();
  if (written == nullptr) return recorder_status::kResources;
  // The packet gets its own copy of the data, since libavformat may hold it back for interleaving
  // after the caller's vector is gone.
  if (av_new_packet(written, static_cast<int>(packet.data.size())) < 0) {
    av_packet_free(&written);
    return recorder_status::kPacketWrite;
  }
  std::memcpy(written->data, packet.data.data(), packet.data.size());
  const AVRational microseconds{1, 1000000};
  // In a time base of 1/90000, 33333 microseconds become 3000 ticks.
  written->pts = av_rescale_q(packet.pts, microseconds, stream->time_base);
  written->dts = av_rescale_q(packet.dts, microseconds, stream->time_base);
  written->duration = 0;
  written->stream_index = stream->index;
  if (packet.keyframe) written->flags |= AV_PKT_FLAG_KEY;
  // Saved for the log, because av_interleaved_write_frame takes over the packet's contents and
  // leaves it blank.
  const int64_t pts = written->pts;
  const int64_t dts = written->dts;
  const int result = av_interleaved_write_frame(output, written);
  av_packet_free(&written);

  int64_t& lastDts = video ? lastVideoDts : lastAudioDts;
  bool& haveDts = video ? haveVideoDts : haveAudioDts;
  if (result < 0) {
    char text[64] = {};
    av_strerror(result, text, sizeof text);
    writeLog(TAVISK_LOG_ERROR, kMuxerTag,
             "[write] %s packet failed ret=%d err=%s pts=%lld dts=%lld previous_dts=%lld "
             "time_base=%d/%d file=%s",
             video ? "video" : "audio", result, text, static_cast<long long>(pts),
             static_cast<long long>(dts),
             static_cast<long long>(haveDts ? lastDts : AV_NOPTS_VALUE), stream->time_base.num,
             stream->time_base.den, path.c_str());
    return recorder_status::kPacketWrite;
  }
  (video ? lastVideoUs : lastAudioUs) = packet.pts;
  // Updated only after success, so previous_dts in an error line belongs to the last accepted
  // packet of the same stream.
  lastDts = dts;
  haveDts = true;
  return 0;
}

int32_t FFmpegMuxer::finish() {
  std::lock_guard lock(mutex);
  // Without a started recording there is nothing to finish, so a repeated call returns 0.
  if (!started || output == nullptr) return 0;
  // The trailer also writes out packets still queued for interleaving, so it must come before the
  // file is closed.
  const int result = av_write_trailer(output);
  if (writesFile()) avio_closep(&output->pb);
  // Cleared even when the trailer failed, so that a later close does not treat the file as open.
  // The context itself lives on until then.
  fileOpened = false;
  started = false;
  return result < 0 ? recorder_status::kPacketWrite : 0;
}

void FFmpegMuxer::close() {
  std::lock_guard lock(mutex);
  closeLocked();
}

// The caller must hold the mutex, as no lock is taken here. A recording that was started but not
// finished has its file closed without a trailer.
void FFmpegMuxer::closeLocked() {
  if (output != nullptr) {
    if (fileOpened && writesFile()) avio_closep(&output->pb);
    avformat_free_context(output);
    output = nullptr;
  }
  // The streams belonged to the freed context, so their pointers must go with it.
  videoStream = audioStream = nullptr;
  videoIndex = audioIndex = -1;
  started = fileOpened = false;
}

int64_t FFmpegMuxer::fileSize() const {
  // The path is only written by initialize, which the session never runs beside a recording.
  const auto status = ::platform::files::statusOf(path);
  // The size on disk, which leaves out bytes still buffered by libavformat; 0 when the file has no
  // status.
  return status ? static_cast<int64_t>(status->size) : 0;
}

int64_t FFmpegMuxer::lastTimestampUs() const {
  // The later of the two streams' last written times. Without the mutex, a progress query need not
  // wait for a slow write.
  return std::max(lastVideoUs.load(), lastAudioUs.load());
}

}  // namespace tavisk
