// The V4L2 path itself: frame conversion on synthetic buffers, and a short stream from whatever
// capture device this machine has (skipped when it has none).

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "v4l2/FrameBuffer.h"
#include "v4l2/FrameConverter.h"
#include "v4l2/OrientationTransform.h"
#include "v4l2/V4l2Backend.h"

namespace tavisk::platform {
namespace {

// A colour scene in BGR and its expected BGRA, with the tolerance of chroma subsampling.
cv::Mat scene(int width, int height) {
  // Large even areas, so that sharing chroma between neighbouring pixels shows at the edges of the
  // rectangle only.
  cv::Mat bgr(height, width, CV_8UC3, cv::Scalar(40, 120, 200));
  cv::rectangle(bgr, {width / 4, height / 4, width / 2, height / 2}, cv::Scalar(220, 30, 60),
                cv::FILLED);
  return bgr;
}

double meanDifference(const cv::Mat& bgra, const cv::Mat& bgr) {
  // Alpha is dropped first, because the reference has none. The result is the mean error of one
  // colour byte: for 64 x 32 the sum of differences is divided by 2048 * 3 = 6144.
  cv::Mat converted;
  cv::cvtColor(bgra, converted, cv::COLOR_BGRA2BGR);
  return cv::norm(converted, bgr, cv::NORM_L1) / (bgr.total() * 3.0);
}

TEST(FrameConverter, YuyvHonoursBytesPerLine) {
  // 64 pixels take 128 bytes, so each line of 144 ends in 16 bytes that are no picture.
  const int w = 64, h = 32, stride = w * 2 + 16;  // padded lines
  cv::Mat bgr = scene(w, h);
  cv::Mat i420;
  cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);  // the video-range YUV cameras send
  // I420 keeps h rows of luma first, then the U and the V plane with a quarter of the samples
  // each, here 32 * 16 = 512.
  const uint8_t* u = i420.ptr(h);
  const uint8_t* v = u + (w / 2) * (h / 2);
  // The padding keeps the 0xEE, so a converter that took it for pixels would shift the picture and
  // miss the limit below.
  std::vector<uint8_t> buffer(stride * h, 0xEE);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; x += 2) {
      uint8_t* p = &buffer[y * stride + x * 2];
      p[0] = i420.at<uint8_t>(y, x);
      p[1] = u[(y / 2) * (w / 2) + x / 2];
      p[2] = i420.at<uint8_t>(y, x + 1);
      p[3] = v[(y / 2) * (w / 2) + x / 2];
    }
  }
  FrameConverter converter(kSubtypeYuyv, w, h, stride);
  cv::Mat out(h, w, CV_8UC4);
  ASSERT_TRUE(converter.convert(buffer.data(), buffer.size(), out.data));
  EXPECT_LT(meanDifference(out, bgr), 6.0);
  EXPECT_EQ(out.at<cv::Vec4b>(0, 0)[3], 255);
  // One line is missing: 144 * 31 = 4464 bytes where the layout needs 4608.
  EXPECT_FALSE(converter.convert(buffer.data(), stride * (h - 1), out.data));  // short buffer
}

TEST(FrameConverter, YuyvGivesOpenCvsBytesForEveryValueAndRowLength) {
  // Widths around the 16-pixel steps of the vector path; random bytes reach every clamp.
  for (const int w : {2, 14, 16, 18, 30, 32, 34, 70}) {
    const int h = 5;
    cv::Mat yuyv(h, w, CV_8UC2);
    // Seeded with the width, so a width that fails does so with the same bytes on the next run.
    cv::RNG(static_cast<uint64_t>(w)).fill(yuyv, cv::RNG::UNIFORM, 0, 256);
    cv::Mat expected;
    cv::cvtColor(yuyv, expected, cv::COLOR_YUV2BGRA_YUYV);
    // 0 bytes per line means lines without padding, here 2 * w bytes.
    FrameConverter converter(kSubtypeYuyv, w, h, 0);
    cv::Mat out(h, w, CV_8UC4);
    ASSERT_TRUE(converter.convert(yuyv.data, yuyv.total() * 2, out.data)) << w;
    // NORM_INF is the largest difference of any byte, so 0 means that the pictures are identical.
    EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0.0) << "width " << w;
  }
  FrameConverter odd(kSubtypeYuyv, 3, 2, 0);  // pixels come in pairs
  const std::vector<uint8_t> buffer(64, 0x80);
  std::vector<uint8_t> out(64);
  EXPECT_FALSE(odd.convert(buffer.data(), buffer.size(), out.data()));
}

TEST(FrameConverter, TurnedFramesAreTheUprightFrameTurned) {
  // Every orientation of every format, on sizes on and off the vector steps and bands, gives
  // the bytes of the upright conversion turned by orientFrame.
  struct Size {
    int width, height;
  };
  // 70 x 136 and 34 x 280: steps of a quarter turn across and bands down, with a short last band
  // and turned rows that start on half lines.
  const Size sizes[] = {{2, 1},   {6, 5},   {16, 16},  {38, 27},  {64, 34}, {130, 18},
                        {48, 32}, {80, 24}, {50, 290}, {70, 136}, {34, 280}};
  for (const uint32_t format : {kSubtypeYuyv, kSubtypeNv12, kSubtypeMjpeg}) {
    for (const Size& size : sizes) {
      const int w = size.width;
      const int h = size.height;
      if (format == kSubtypeNv12 && h % 2 != 0) continue;  // chroma rows come in pairs
      std::vector<uint8_t> captured;
      if (format == kSubtypeMjpeg) {
        cv::Mat bgr(h, w, CV_8UC3);
        cv::RNG(7).fill(bgr, cv::RNG::UNIFORM, 0, 256);
        cv::imencode(".jpg", bgr, captured);
      } else {
        // YUYV takes 2 bytes a pixel and NV12 one and a half: 16 x 16 gives 512 and 384.
        captured.resize(format == kSubtypeYuyv ? w * h * 2 : w * h * 3 / 2);
        cv::Mat bytes(1, static_cast<int>(captured.size()), CV_8UC1, captured.data());
        cv::RNG(static_cast<uint64_t>(w * h)).fill(bytes, cv::RNG::UNIFORM, 0, 256);
      }
      FrameConverter converter(format, w, h, 0);
      // The reference comes from the same converter, so the loss of JPEG coding does not matter;
      // only the turning is compared.
      std::vector<uint8_t> upright(w * h * 4);
      ASSERT_TRUE(converter.convert(captured.data(), captured.size(), upright.data()));
      for (const int rotation : {0, 90, 180, 270}) {
        for (int flip = 0; flip < 4; ++flip) {
          // A quarter turn swaps the sides but keeps the byte count, so one size fits each
          // rotation.
          std::vector<uint8_t> expected(upright.size());
          orientFrame(upright.data(), w, h, rotation, flip, expected.data());
          // Aligned frame memory takes the streaming stores, an offset one the plain ones.
          for (const size_t offset : {size_t{0}, size_t{4}}) {
            // The memory grows by the offset, so that the last turned row still fits when the
            // output starts one pixel later.
            FrameBuffer memory(upright.size() + offset);
            ASSERT_TRUE(converter.convert(captured.data(), captured.size(), memory.data() + offset,
                                          rotation, flip));
            const std::vector<uint8_t> turned(memory.data() + offset,
                                              memory.data() + offset + upright.size());
            EXPECT_EQ(turned, expected) << format << " " << w << "x" << h << " turned " << rotation
                                        << " mirrored " << flip << " at " << offset;
          }
        }
      }
    }
  }
}

TEST(FrameConverter, Nv12TakesTheChromaPlaneAfterThePaddedLumaPlane) {
  const int w = 64, h = 32, stride = 80;
  cv::Mat bgr = scene(w, h);
  cv::Mat i420;
  cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);  // Y, then U and V planes
  std::vector<uint8_t> buffer(stride * (h + h / 2), 0);
  // Copies 64 bytes to the start of each 80-byte line and leaves the padding at 0.
  for (int y = 0; y < h; ++y) std::memcpy(&buffer[y * stride], i420.ptr(y), w);
  const uint8_t* u = i420.ptr(h);
  const uint8_t* v = u + (w / 2) * (h / 2);
  for (int y = 0; y < h / 2; ++y) {
    for (int x = 0; x < w / 2; ++x) {
      // Chroma starts at 32 * 80 = 2560, after the padded luma, and not at 64 * 32 = 2048. U and V
      // alternate, U first.
      buffer[(h + y) * stride + 2 * x] = u[y * (w / 2) + x];
      buffer[(h + y) * stride + 2 * x + 1] = v[y * (w / 2) + x];
    }
  }
  FrameConverter converter(kSubtypeNv12, w, h, stride);
  cv::Mat out(h, w, CV_8UC4);
  ASSERT_TRUE(converter.convert(buffer.data(), buffer.size(), out.data));
  EXPECT_LT(meanDifference(out, bgr), 6.0);
}

TEST(FrameConverter, RefusesLayoutsTheBufferCannotHold) {
  // A driver's line length below the pixels of a line, or chroma that cannot pair up.
  struct Case {
    uint32_t format, width, height, bytesPerLine;
  };
  // Four YUYV pixels need 8 bytes a line and get 4, four NV12 pixels need 4 and get 2; then an odd
  // width and an odd height. The buffer of 4096 bytes is long enough for each, so its length is
  // not the reason for the refusal.
  const Case cases[] = {
      {kSubtypeYuyv, 4, 2, 4},
      {kSubtypeNv12, 4, 2, 2},
      {kSubtypeNv12, 5, 2, 5},
      {kSubtypeNv12, 4, 3, 4},
  };
  const std::vector<uint8_t> buffer(4096, 0x80);
  std::vector<uint8_t> out(4096);
  for (const Case& c : cases) {
    FrameConverter converter(c.format, c.width, c.height, c.bytesPerLine);
    EXPECT_FALSE(converter.convert(buffer.data(), buffer.size(), out.data()))
        << c.width << "x" << c.height << " bytes per line " << c.bytesPerLine;
  }
}

TEST(FrameConverter, MjpegDecodesAtItsSizeAndRejectsOthersAndGarbage) {
  const int w = 64, h = 48;
  cv::Mat bgr = scene(w, h);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(cv::imencode(".jpg", bgr, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95}));
  FrameConverter converter(kSubtypeMjpeg, w, h, 0);
  cv::Mat out(h, w, CV_8UC4);
  ASSERT_TRUE(converter.convert(jpeg.data(), jpeg.size(), out.data));
  EXPECT_LT(meanDifference(out, bgr), 8.0);
  EXPECT_EQ(out.at<cv::Vec4b>(10, 10)[3], 255);
  // These bytes lack the FF D8 that a JPEG starts with.
  const std::vector<uint8_t> garbage(500, 0x5A);
  EXPECT_FALSE(converter.convert(garbage.data(), garbage.size(), out.data));
  // Expects 128 x 48 while the JPEG holds 64 x 48: the frame is refused, not scaled or filled in
  // part. The output is sized for the larger picture.
  FrameConverter larger(kSubtypeMjpeg, w * 2, h, 0);
  std::vector<uint8_t> wide(w * 2 * h * 4);
  EXPECT_FALSE(larger.convert(jpeg.data(), jpeg.size(), wide.data()));
  EXPECT_TRUE(converter.convert(jpeg.data(), jpeg.size(), out.data));  // still usable
}

// UVC cameras leave the Huffman tables out of their MJPEG frames: the standard ones apply.
TEST(FrameConverter, MjpegFrameWithoutHuffmanTablesDecodes) {
  const int w = 64, h = 48;
  cv::Mat bgr = scene(w, h);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(cv::imencode(".jpg", bgr, jpeg, {cv::IMWRITE_JPEG_QUALITY, 90}));
  cv::Mat withTables(h, w, CV_8UC4);
  FrameConverter converter(kSubtypeMjpeg, w, h, 0);
  ASSERT_TRUE(converter.convert(jpeg.data(), jpeg.size(), withTables.data));
  // Drop every DHT segment (marker FF C4 and its 16-bit length) ahead of the scan.
  std::vector<uint8_t> stripped(jpeg.begin(), jpeg.begin() + 2);
  // The first two bytes, the start marker FF D8, have no length field and are copied already, so
  // the walk over the segments begins behind them.
  size_t at = 2;
  int dropped = 0;
  // Ends at FF DA, the start of the scan: the coded data behind it is no longer a chain of
  // segments with lengths. The bound keeps marker and length inside the buffer.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
    // The length is big-endian and counts its own two bytes but not the marker, hence the 2: 00 1F
    // means 31 and gives a segment of 33 bytes.
    const size_t length = (size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]) + 2;
    if (jpeg[at + 1] == 0xC4) {
      ++dropped;
    } else {
      stripped.insert(stripped.end(), jpeg.begin() + at, jpeg.begin() + at + length);
    }
    at += length;
  }
  stripped.insert(stripped.end(), jpeg.begin() + at, jpeg.end());
  // If no table had been dropped, the comparison below would compare the same input twice.
  ASSERT_GT(dropped, 0);
  cv::Mat out(h, w, CV_8UC4);
  ASSERT_TRUE(converter.convert(stripped.data(), stripped.size(), out.data));
  // Identical pixels mean that the tables filled in are the ones the encoder used.
  EXPECT_EQ(cv::norm(out, withTables, cv::NORM_INF), 0.0);
}

// Keeps the latest answer of the reader for a test that waits on done. The reader answers from
// outside the test thread, so the fields are written and read under the mutex.
class StreamCallback : public VideoReaderCallback {
 public:
  void onReadSample(VideoStatus status, uint32_t, const VideoFrame* frame) override {
    std::lock_guard lock(mutex);
    answered = true;
    lastStatus = status;
    // An answer may come without a picture; width and height then keep their former values.
    if (frame != nullptr) {
      width = frame->width;
      height = frame->height;
    }
    done.notify_all();
  }
  void onFlush() override {}

  std::mutex mutex;
  std::condition_variable done;
  // Checked by the wait below, so an answer that arrives before the wait begins is not missed.
  bool answered = false;
  VideoStatus lastStatus = kVideoOk;
  uint32_t width = 0;
  uint32_t height = 0;
};

TEST(V4l2Capture, StreamsOneFrameFromARealDevice) {
  V4l2Backend backend;
  std::vector<VideoDeviceInfo> devices;
  ASSERT_FALSE(failed(backend.listDevices(devices)));
  if (devices.empty()) GTEST_SKIP() << "no /dev/video* capture device on this machine";
  std::unique_ptr<VideoSource> source;
  const VideoStatus opened = backend.openSource(devices[0], source);
  // Whether a device can be opened depends on the machine, for example on another program that
  // holds it, so this skips and does not fail.
  if (failed(opened)) GTEST_SKIP() << devices[0].node << " cannot be opened here";
  const std::vector<VideoMediaType> types = source->mediaTypes();
  if (types.empty()) GTEST_SKIP() << devices[0].node << " offers no MJPEG, YUYV or NV12 format";
  auto callback = std::make_shared<StreamCallback>();
  std::unique_ptr<VideoReader> reader;
  ASSERT_FALSE(failed(source->createReader(callback, reader)));
  // Index 0 exists, since an empty list has skipped the test above.
  ASSERT_FALSE(failed(reader->setCurrentMediaType(0)));
  uint32_t width = 0, height = 0;
  ASSERT_FALSE(failed(reader->currentSize(width, height)));
  ASSERT_FALSE(failed(reader->readSample()));
  // Declared after the reader and thus released before the reader is destroyed, so a callback
  // still waiting for the mutex can finish.
  std::unique_lock lock(callback->mutex);
  ASSERT_TRUE(
      callback->done.wait_for(lock, std::chrono::seconds(5), [&] { return callback->answered; }));
  EXPECT_FALSE(failed(callback->lastStatus));
  EXPECT_EQ(callback->width, width);
  EXPECT_EQ(callback->height, height);
}

}  // namespace
}  // namespace tavisk::platform
