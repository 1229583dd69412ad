#include "v4l2/FrameConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <opencv2/imgproc.hpp>

#include "v4l2/VideoCapture.h"

namespace tavisk::platform {
namespace {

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

// FFmpeg's MJPEG decoder and the scaler context that turns its planes into BGRA.
struct FrameConverter::JpegDecoder {
  AVCodecContext* context = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;

  JpegDecoder() {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
    if (codec == nullptr) return;
    context = avcodec_alloc_context3(codec);
    if (context == nullptr) return;
    if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
  }
  ~JpegDecoder() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
  }
  bool ready() const { return context != nullptr && packet != nullptr && frame != nullptr; }
};

FrameConverter::FrameConverter(uint32_t format, uint32_t width, uint32_t height,
                               uint32_t bytesPerLine)
    : format(format), width(width), height(height), bytesPerLine(bytesPerLine) {
  if (format == kSubtypeMjpeg) jpeg = std::make_unique<JpegDecoder>();
}

FrameConverter::~FrameConverter() = default;

bool FrameConverter::converts(uint32_t format) {
  return format == kSubtypeMjpeg || format == kSubtypeYuyv || format == kSubtypeNv12;
}

bool FrameConverter::convert(const uint8_t* data, size_t length, uint8_t* output) {
  if (data == nullptr || width == 0 || height == 0) return false;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  cv::Mat bgra(h, w, CV_8UC4, output);
  if (format == kSubtypeYuyv) {
    const size_t stride = bytesPerLine != 0 ? bytesPerLine : width * 2;
    if (length < stride * (height - 1) + width * 2) return false;
    const cv::Mat yuyv(h, w, CV_8UC2, const_cast<uint8_t*>(data), stride);
    cv::cvtColor(yuyv, bgra, cv::COLOR_YUV2BGRA_YUYV);
    return true;
  }
  if (format == kSubtypeNv12) {
    // The chroma plane follows the luma plane with the same line length.
    const size_t stride = bytesPerLine != 0 ? bytesPerLine : width;
    if (height % 2 != 0 || length < stride * (height + height / 2 - 1) + width) return false;
    const cv::Mat nv12(h + h / 2, w, CV_8UC1, const_cast<uint8_t*>(data), stride);
    cv::cvtColor(nv12, bgra, cv::COLOR_YUV2BGRA_NV12);
    return true;
  }
  if (format == kSubtypeMjpeg) return convertJpeg(data, length, output);
  return false;
}

bool FrameConverter::convertJpeg(const uint8_t* data, size_t length, uint8_t* output) {
  if (!jpeg || !jpeg->ready() || length == 0 || length > INT32_MAX) return false;
  jpeg->packet->data = const_cast<uint8_t*>(data);
  jpeg->packet->size = static_cast<int>(length);
  const int sent = avcodec_send_packet(jpeg->context, jpeg->packet);
  jpeg->packet->data = nullptr;
  jpeg->packet->size = 0;
  if (sent < 0) return false;
  if (avcodec_receive_frame(jpeg->context, jpeg->frame) < 0) return false;
  AVFrame* frame = jpeg->frame;
  const bool sized =
      frame->width == static_cast<int>(width) && frame->height == static_cast<int>(height);
  if (sized) {
    bool fullRange = false;
    const AVPixelFormat planes = plainFormat(static_cast<AVPixelFormat>(frame->format), fullRange);
    jpeg->scaler =
        sws_getCachedContext(jpeg->scaler, frame->width, frame->height, planes, frame->width,
                             frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (jpeg->scaler != nullptr && fullRange) {
      const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
      sws_setColorspaceDetails(jpeg->scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    }
  }
  bool converted = false;
  if (sized && jpeg->scaler != nullptr) {
    uint8_t* planes[4] = {output, nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(width * 4), 0, 0, 0};
    converted = sws_scale(jpeg->scaler, frame->data, frame->linesize, 0, frame->height, planes,
                          strides) == frame->height;
  }
  av_frame_unref(frame);
  return converted;
}

}  // namespace tavisk::platform
