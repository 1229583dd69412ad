/*
 * Gathers PCM bytes into frames of the codec's size and passes the encoded packets to a callback.
 * initialize opens the codec and prepares the frame, packet, resampler and staging buffer; encode
 * fills that buffer and sends a frame whenever it is full. flush pads the last partial frame with
 * silence and drains the codec, after which more audio needs a new initialize. The staging state
 * has no lock here, so calls must not overlap.
 */
#include "recorder/FFmpegAudioEncoder.h"

#include <algorithm>
#include <cstring>

#include "recorder/PacketReceiver.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace tavisk {

std::unique_ptr<AudioEncoder> createAudioEncoder() {
  return std::make_unique<FFmpegAudioEncoder>();
}

// Closing does not drain: audio still staged or inside the codec is lost unless flush ran before.
FFmpegAudioEncoder::~FFmpegAudioEncoder() {
  close();
  packetCallback = nullptr;
}

std::string FFmpegAudioEncoder::codecName() const {
  if (context != nullptr && context->codec != nullptr) return context->codec->name;
  return "aac";
}

// The libav free functions accept null and reset the pointers, so close may be repeated or run on
// a half-built encoder. The settings and the callback survive it.
void FFmpegAudioEncoder::close() {
  swr_free(&resampler);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  staged = 0;
  globalHeaders.clear();
}

int32_t FFmpegAudioEncoder::initialize(const tavisk_recorder_audio_config& config) {
  // Checked before close, so a rejected configuration leaves an open encoder as it was.
  if (config.sample_rate < 1 || (config.channels != 1 && config.channels != 2) ||
      config.bitrate < 1 || config.bits_per_sample != 16) {
    return recorder_status::kInvalidAudio;
  }
  close();
  rate = config.sample_rate;
  channelCount = config.channels;
  bits = config.bits_per_sample;
  kbps = config.bitrate;
  codec = config.codec;
  staged = 0;
  stagedTimeUs = 0;
  nextPts = 0;

  const AVCodecID id = codec == 1   ? AV_CODEC_ID_MP3
                       : codec == 2 ? AV_CODEC_ID_OPUS
                                    : AV_CODEC_ID_AAC;
  const AVCodec* encoder = avcodec_find_encoder(id);
  if (encoder == nullptr) return recorder_status::kVideoEncoder;
  context = avcodec_alloc_context3(encoder);
  if (context == nullptr) return recorder_status::kVideoEncoder;
  // Native-order mono (front centre) or stereo (front left and right).
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channelCount);
  context->sample_rate = rate;
  // The configured rate is in thousands: 192 becomes 192000 bits per second.
  context->bit_rate = static_cast<int64_t>(kbps) * 1000;
  av_channel_layout_copy(&context->ch_layout, &layout);
  context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  // One tick is one sample, so frame timestamps count samples.
  context->time_base = AVRational{1, rate};
  if (avcodec_open2(context, encoder, nullptr) < 0) {
    avcodec_free_context(&context);
    return recorder_status::kVideoEncoder;
  }
  if (context->extradata != nullptr && context->extradata_size > 0) {
    globalHeaders.assign(context->extradata, context->extradata + context->extradata_size);
  }

  frame = av_frame_alloc();
  packet = av_packet_alloc();
  // A frame size of 0 means the codec takes any length; 1024 samples are used then.
  const int frameSize = context->frame_size > 0 ? context->frame_size : 1024;
  bool ready = frame != nullptr && packet != nullptr;
  if (ready) {
    // Format, sample count and channel layout must be set before av_frame_get_buffer, which sizes
    // the planes from them.
    frame->format = context->sample_fmt;
    frame->nb_samples = frameSize;
    ready = av_channel_layout_copy(&frame->ch_layout, &context->ch_layout) == 0 &&
            av_frame_get_buffer(frame, 0) == 0;
  }
  if (ready) {
    // Input and output rates are equal, so only the sample format and the interleaving change, and
    // a full input frame fills exactly one output frame.
    ready = swr_alloc_set_opts2(&resampler, &context->ch_layout, context->sample_fmt, rate, &layout,
                                AV_SAMPLE_FMT_S16, rate, 0, nullptr) == 0 &&
            swr_init(resampler) == 0;
  }
  if (!ready) {
    close();
    return recorder_status::kVideoEncoder;
  }
  // Room for two frames: 1024 stereo samples take 4096 bytes, so 8192 are reserved.
  staging.assign(static_cast<size_t>(bits / 8) * frameSize * channelCount * 2, 0);
  return 0;
}

int32_t FFmpegAudioEncoder::encode(const uint8_t* pcm, int32_t byteCount, int64_t timestampUs) {
  if (context == nullptr || frame == nullptr || pcm == nullptr || byteCount <= 0) {
    return recorder_status::kBadArgument;
  }
  const int32_t bytesPerSample = bits / 8 * channelCount;
  const int32_t frameBytes = frame->nb_samples * bytesPerSample;
  int32_t consumed = 0;
  while (consumed < byteCount) {
    // A new frame takes the time of its first sample within this chunk. At 48000 Hz stereo, 1920
    // bytes already consumed are 480 samples, or 10000 microseconds after the chunk's timestamp.
    if (staged == 0) {
      stagedTimeUs = timestampUs + static_cast<int64_t>(consumed / bytesPerSample) * 1000000 / rate;
    }
    const int32_t take = std::min(frameBytes - staged, byteCount - consumed);
    std::memcpy(staging.data() + staged, pcm + consumed, take);
    staged += take;
    consumed += take;
    if (staged == frameBytes) {
      // An error ends the call, and the rest of the chunk is not staged.
      const int32_t result = encodeStagedFrame();
      if (result != 0) return result;
    }
  }
  return 0;
}

int32_t FFmpegAudioEncoder::encodeStagedFrame() {
  // The codec may still hold a reference to the buffer of the last frame, which must not be
  // overwritten.
  if (av_frame_make_writable(frame) < 0) return recorder_status::kEncode;
  const uint8_t* input[1] = {staging.data()};
  if (swr_convert(resampler, frame->data, frame->nb_samples, input, frame->nb_samples) < 0) {
    return recorder_status::kEncode;
  }
  int64_t pts = av_rescale_q(stagedTimeUs, AVRational{1, 1000000}, AVRational{1, rate});
  // A timestamp that would overlap the previous frame is moved up: after a first frame of 1024
  // samples at 48000 Hz, 21000 microseconds is sample 1008 and becomes 1024. Later timestamps are
  // kept, which leaves a gap.
  if (pts < nextPts) pts = nextPts;
  nextPts = pts + frame->nb_samples;
  frame->pts = pts;
  staged = 0;
  if (avcodec_send_frame(context, frame) < 0) return recorder_status::kEncode;
  return drainPackets();
}

int32_t FFmpegAudioEncoder::drainPackets() {
  return receivePackets(context, packet, [this](const AVPacket& ready) {
    // Without a callback packets are still taken from the codec, then dropped.
    if (!packetCallback) return;
    EncodedPacket encoded;
    encoded.data.assign(ready.data, ready.data + ready.size);
    encoded.pts = av_rescale_q(ready.pts, context->time_base, AVRational{1, 1000000});
    // Audio packets are not reordered, so decoding and presentation times agree.
    encoded.dts = encoded.pts;
    encoded.keyframe = true;
    encoded.is_video = false;
    packetCallback(encoded);
  });
}

int32_t FFmpegAudioEncoder::flush() {
  if (context == nullptr) return 0;
  if (staged > 0) {
    std::fill(staging.begin() + staged,
              staging.begin() + frame->nb_samples * (bits / 8) * channelCount, 0);
    const int32_t result = encodeStagedFrame();
    if (result != 0) return result;
  }
  // A null frame starts draining. AVERROR_EOF means draining had already begun, so a second flush
  // is no error.
  const int sent = avcodec_send_frame(context, nullptr);
  if (sent < 0 && sent != AVERROR_EOF) return recorder_status::kEncode;
  return drainPackets();
}

}  // namespace tavisk
