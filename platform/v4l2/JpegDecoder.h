#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "v4l2/FrameBuffer.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace tavisk::platform {

// FFmpeg's MJPEG decoder with a BGRA scaler that is rebuilt only when the frame size or pixel
// layout changes.
// One thread at a time.
class JpegDecoder {
 public:
  // The most pixels a frame may declare (8192 x 4096, beyond any document camera's sensor): the
  // size comes from the frame's own header, and FFmpeg allocates the planes (and a progressive
  // frame's coefficients) for it before reading a scan.
  static constexpr int64_t kMostPixels = int64_t{8192} * 4096;

  JpegDecoder() = default;
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // The failing step's name in `failure` ("codec not found", "avcodec_open2").
  bool open(const char** failure = nullptr);
  void close();
  bool isOpen() const { return context != nullptr; }

  // Decodes one JPEG (copied into a padded buffer); its size is then width() x height().
  bool decode(const uint8_t* data, size_t length);
  int width() const;
  int height() const;
  // Writes the decoded picture as BGRA rows of `stride` bytes; false without a scaler.
  bool convertTo(uint8_t* output, int stride);

 private:
  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int scalerWidth = 0;  // the size the scaler was built for
  int scalerHeight = 0;
  int scalerFormat = -1;  // the decoder's pixel format the scaler was built for
  bool decoded = false;
  std::vector<uint8_t> padded;  // the packet's bytes and FFmpeg's zeroed padding
  FrameBuffer scaled;           // the scaler's rows, laid out as FFmpeg lays out a frame
};

}  // namespace tavisk::platform
