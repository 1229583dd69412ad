#include "v4l2/JpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <climits>
#include <cstring>
#include <new>

namespace tavisk::platform {
namespace {

// The scaler's vector paths write whole groups of pixels, a few bytes past a line's last pixel
// (past the end of the caller's buffer on its last row): its rows are lined up and followed by
// room as FFmpeg's own frames are, then copied out.
constexpr size_t kScaledAlignment = 64;

// JPEG planes are full range; the scaler wants the plain format and the range apart.
AVPixelFormat plainFormat(AVPixelFormat format, bool& fullRange) {
  fullRange = true;
  switch (format) {
    case AV_PIX_FMT_YUVJ420P:
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      return AV_PIX_FMT_YUV440P;
    default:
      fullRange = false;
      return format;
  }
}

}  // namespace

JpegDecoder::~JpegDecoder() { close(); }

bool JpegDecoder::open(const char** failure) {
  if (isOpen()) return true;
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
  if (codec == nullptr) {
    if (failure != nullptr) *failure = "codec not found";
    return false;
  }
  context = avcodec_alloc_context3(codec);
  if (context == nullptr) return false;
  context->max_pixels = kMostPixels;
  if (avcodec_open2(context, codec, nullptr) < 0) {
    if (failure != nullptr) *failure = "avcodec_open2";
    avcodec_free_context(&context);
    return false;
  }
  frame = av_frame_alloc();
  packet = av_packet_alloc();
  if (frame == nullptr || packet == nullptr) {
    close();
    return false;
  }
  return true;
}

void JpegDecoder::close() {
  sws_freeContext(scaler);
  scaler = nullptr;
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  scalerWidth = 0;
  scalerHeight = 0;
  scalerFormat = -1;
  decoded = false;
  padded = {};
  scaled = {};
}

bool JpegDecoder::decode(const uint8_t* data, size_t length) {
  if (decoded) av_frame_unref(frame);
  decoded = false;
  if (!isOpen() || data == nullptr || length == 0 || length > INT_MAX) return false;
  // FFmpeg's bit readers may read up to AV_INPUT_BUFFER_PADDING_SIZE bytes past the end of
  // the packet, and the frames come from buffers sized exactly for them.
  padded.resize(length + AV_INPUT_BUFFER_PADDING_SIZE);
  std::memcpy(padded.data(), data, length);
  std::memset(padded.data() + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
  packet->data = padded.data();
  packet->size = static_cast<int>(length);
  const int sent = avcodec_send_packet(context, packet);
  packet->data = nullptr;
  packet->size = 0;
  if (sent < 0 || avcodec_receive_frame(context, frame) < 0) return false;
  decoded = frame->width > 0 && frame->height > 0;
  return decoded;
}

int JpegDecoder::width() const { return decoded ? frame->width : 0; }

int JpegDecoder::height() const { return decoded ? frame->height : 0; }

bool JpegDecoder::convertTo(uint8_t* output, int stride) {
  if (!decoded) return false;
  // A frame of the same size may come in another layout (subsampling, grey): the scaler
  // would read planes the frame does not have.
  if (scaler == nullptr || frame->width != scalerWidth || frame->height != scalerHeight ||
      frame->format != scalerFormat) {
    sws_freeContext(scaler);
    bool fullRange = false;
    const AVPixelFormat planes = plainFormat(static_cast<AVPixelFormat>(frame->format), fullRange);
    scaler = sws_getContext(frame->width, frame->height, planes, frame->width, frame->height,
                            AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    scalerWidth = frame->width;
    scalerHeight = frame->height;
    scalerFormat = frame->format;
    if (scaler != nullptr && fullRange) {
      const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
      sws_setColorspaceDetails(scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    }
  }
  if (scaler == nullptr) return false;
  const size_t rowBytes = static_cast<size_t>(frame->width) * 4;
  const size_t scaledStride =
      (rowBytes + kScaledAlignment - 1) / kScaledAlignment * kScaledAlignment;
  const size_t scaledBytes = scaledStride * static_cast<size_t>(frame->height) + kScaledAlignment;
  if (scaled.size() != scaledBytes) {
    try {
      scaled = FrameBuffer(scaledBytes);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  uint8_t* planes[4] = {scaled.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(scaledStride), 0, 0, 0};
  if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) !=
      frame->height) {
    return false;
  }
  for (int y = 0; y < frame->height; ++y) {
    std::memcpy(output + static_cast<size_t>(y) * stride, scaled.data() + y * scaledStride,
                rowBytes);
  }
  return true;
}

}  // namespace tavisk::platform
