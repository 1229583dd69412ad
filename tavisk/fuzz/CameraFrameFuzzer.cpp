// libFuzzer target for the decoding of camera frames. A record at the front declares what a
// camera could (fuzzinputs::CameraFrameInput): the layout, width, height, bytes per line and the
// orientation asked for; the rest is the captured buffer, exactly as long as the driver says.
// USB frames go through the converter (libjpeg-turbo, the YUYV vectors, OpenCV's NV12), and a
// YUYV frame that converts must give the same pixels with every copy of the YUYV conversion
// this processor runs; Wi-Fi frames go through FFmpeg's MJPEG decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzInputs.h"
#include "devices/wifi/MjpegDecoder.h"
#include "v4l2/FrameConverter.h"
#include "v4l2/OrientationTransform.h"
#include "v4l2/VideoCapture.h"
#include "v4l2/YuyvToBgra.h"

namespace {

using tavisk::platform::YuyvVectors;

// No frame larger than a 4K one (the output alone is four bytes a pixel); 8K lines.
constexpr uint32_t kLargestSide = 8192;
constexpr uint64_t kMostPixels = 3840 * 2160;

uint32_t bytesPerLine(const fuzzinputs::CameraFrameInput& record, uint32_t width,
                      uint32_t bytesPerPixel) {
  switch (record.strideMode % 4) {
    case 0:
      return 0;  // the driver leaves it to the format
    case 1:
      return width * bytesPerPixel;
    case 2:
      return width * bytesPerPixel + record.stride % 256;
    default:
      return record.stride;
  }
}

// Every copy of the YUYV conversion must place the same pixels as the plain one.
void compareYuyvCopies(const std::vector<uint8_t>& frame, uint32_t width, uint32_t height,
                       uint32_t stride, int rotation, int flipMode) {
  const size_t pixels = size_t(width) * height;
  const tavisk::platform::PixelPlacement place =
      tavisk::platform::placementOf(int(width), int(height), rotation, flipMode);
  const size_t yuyvStride = stride != 0 ? stride : size_t(width) * 2;
  std::vector<uint32_t> plain(pixels);
  std::vector<uint32_t> vectors(pixels);
  tavisk::platform::convertYuyvToBgra(YuyvVectors::none, frame.data(), yuyvStride, width, height,
                                      {plain.data() + place.origin, place.stepX, place.stepY});
  for (const YuyvVectors copy : {YuyvVectors::avx2, YuyvVectors::avx512}) {
    if (copy > tavisk::platform::widestYuyvVectors()) break;
    tavisk::platform::convertYuyvToBgra(copy, frame.data(), yuyvStride, width, height,
                                        {vectors.data() + place.origin, place.stepX, place.stepY});
    if (std::memcmp(plain.data(), vectors.data(), pixels * 4) != 0) std::abort();
  }
}

void decodeWifiFrame(const std::vector<uint8_t>& frame) {
  static tavisk::MjpegDecoder decoder;
  if (!decoder.open()) std::abort();
  tavisk_image* image = decoder.decode(frame.data(), int32_t(frame.size()));
  if (image != nullptr) tavisk_image_release(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzinputs::ByteReader input(data, size);
  fuzzinputs::CameraFrameInput record{};
  if (!input.take(record)) return 0;
  // Exactly as long as the buffer the driver filled, so a read past it is seen.
  const std::vector<uint8_t> frame = input.rest();
  const int layout = record.layout % 4;
  if (layout == 3) {
    decodeWifiFrame(frame);
    return 0;
  }
  const uint32_t width = record.width % (kLargestSide + 1);
  uint32_t height = record.height % (kLargestSide + 1);
  if (width != 0 && uint64_t{width} * height > kMostPixels) height = uint32_t(kMostPixels / width);
  static const uint32_t formats[] = {tavisk::platform::kSubtypeMjpeg,
                                     tavisk::platform::kSubtypeYuyv,
                                     tavisk::platform::kSubtypeNv12};
  const uint32_t format = formats[layout];
  const bool yuyv = format == tavisk::platform::kSubtypeYuyv;
  const uint32_t stride = bytesPerLine(record, width, yuyv ? 2 : 1);
  tavisk::platform::FrameConverter converter(format, width, height, stride);
  std::unique_ptr<uint8_t[]> output(new uint8_t[size_t(width) * height * 4]);
  const bool converted =
      converter.convert(frame.data(), frame.size(), output.get(), record.rotation, record.flipMode);
  if (converted && yuyv) {
    compareYuyvCopies(frame, width, height, stride, record.rotation, record.flipMode);
  }
  return 0;
}
