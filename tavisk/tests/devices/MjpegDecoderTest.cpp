#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "devices/wifi/MjpegDecoder.h"
#include "v4l2/JpegDecoder.h"

namespace {

std::vector<uint8_t> encode(const cv::Mat& picture) {
  std::vector<uint8_t> jpeg;
  EXPECT_TRUE(cv::imencode(".jpg", picture, jpeg));
  return jpeg;
}

cv::Mat solid(int width, int height, cv::Scalar colour) {
  return cv::Mat(height, width, CV_8UC3, colour);
}

// The BGRA pixel at the image's centre.
cv::Vec4b centre(const tavisk_image* image) {
  const uint8_t* p = image->data + (image->height / 2) * image->stride + (image->width / 2) * 4;
  return {p[0], p[1], p[2], p[3]};
}

struct ImageReleaser {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using Image = std::unique_ptr<tavisk_image, ImageReleaser>;

TEST(MjpegDecoder, DecodesOnlyOnceOpenedAndStaysUsableAfterABadFrame) {
  const std::vector<uint8_t> jpeg = encode(solid(64, 48, {200, 40, 30}));
  tavisk::MjpegDecoder decoder;
  EXPECT_EQ(decoder.decode(jpeg.data(), static_cast<int32_t>(jpeg.size())), nullptr);
  ASSERT_TRUE(decoder.open());
  EXPECT_EQ(decoder.decode(nullptr, 10), nullptr);
  EXPECT_EQ(decoder.decode(jpeg.data(), 0), nullptr);
  const std::vector<uint8_t> garbage(500, 0x5A);
  EXPECT_EQ(decoder.decode(garbage.data(), static_cast<int32_t>(garbage.size())), nullptr);
  Image image(decoder.decode(jpeg.data(), static_cast<int32_t>(jpeg.size())));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 64);
  EXPECT_EQ(image->height, 48);
  EXPECT_EQ(image->channels, 4);
  decoder.close();
  EXPECT_EQ(decoder.decode(jpeg.data(), static_cast<int32_t>(jpeg.size())), nullptr);
}

// A camera may change the picture's layout without changing its size (here colour and grey
// frames): each frame must be converted as what it is.
TEST(MjpegDecoder, FramesOfOneSizeButAnotherLayoutAreConvertedAsTheyAre) {
  const std::vector<uint8_t> colour = encode(solid(64, 48, {30, 40, 200}));
  const std::vector<uint8_t> grey = encode(cv::Mat(48, 64, CV_8UC1, cv::Scalar(90)));
  tavisk::MjpegDecoder decoder;
  ASSERT_TRUE(decoder.open());
  for (const std::vector<uint8_t>* jpeg : {&colour, &grey, &colour}) {
    Image image(decoder.decode(jpeg->data(), static_cast<int32_t>(jpeg->size())));
    ASSERT_NE(image, nullptr);
    const cv::Vec4b pixel = centre(image.get());
    const cv::Vec4b expected =
        jpeg == &grey ? cv::Vec4b(90, 90, 90, 255) : cv::Vec4b(30, 40, 200, 255);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(pixel[c], expected[c], 6) << "channel " << c;
  }
}

TEST(MjpegDecoder, NewFrameSizeGivesImagesOfThatSize) {
  tavisk::MjpegDecoder decoder;
  ASSERT_TRUE(decoder.open());
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{64, 48}, {32, 80}, {64, 48}}) {
    const std::vector<uint8_t> jpeg = encode(solid(w, h, {10, 200, 10}));
    Image image(decoder.decode(jpeg.data(), static_cast<int32_t>(jpeg.size())));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
  }
}

// The frame's size comes from its own header: one declaring more pixels than any camera sends
// is refused before its planes are allocated, while a large camera's frame still decodes.
TEST(MjpegDecoder, RefusesFramesDeclaringMorePixelsThanAnyCamera) {
  tavisk::MjpegDecoder decoder;
  ASSERT_TRUE(decoder.open());
  const struct {
    int width, height;
    bool decodes;
  } cases[] = {{5472, 3648, true}, {8200, 4100, false}, {65500, 1025, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const std::vector<uint8_t> jpeg = encode(cv::Mat(c.height, c.width, CV_8UC1, cv::Scalar(120)));
    Image image(decoder.decode(jpeg.data(), static_cast<int32_t>(jpeg.size())));
    EXPECT_EQ(image != nullptr, c.decodes);
  }
}

// Frames end where readable memory ends (an inaccessible page follows): the decoder must not
// read past them, whole or cut short.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(size_t bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    dataPages = (bytes + page - 1) / page * page;
    mapped = static_cast<uint8_t*>(mmap(nullptr, dataPages + page, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    EXPECT_NE(mapped, MAP_FAILED);
    mprotect(mapped + dataPages, page, PROT_NONE);
    total = dataPages + page;
  }
  ~GuardedBuffer() { munmap(mapped, total); }
  // A copy of the bytes that ends at the guard page.
  const uint8_t* place(const uint8_t* bytes, size_t length) {
    uint8_t* start = tail(length);
    std::memcpy(start, bytes, length);
    return start;
  }
  // Writable room of `length` bytes that ends at the guard page.
  uint8_t* tail(size_t length) { return mapped + dataPages - length; }

 private:
  uint8_t* mapped = nullptr;
  size_t dataPages = 0;
  size_t total = 0;
};

TEST(MjpegDecoder, NeverReadsPastTheEndOfTheFrame) {
  cv::Mat picture(96, 128, CV_8UC3);
  cv::randu(picture, cv::Scalar::all(0), cv::Scalar::all(255));
  const std::vector<uint8_t> jpeg = encode(picture);
  GuardedBuffer guarded(jpeg.size());
  tavisk::MjpegDecoder decoder;
  ASSERT_TRUE(decoder.open());
  const size_t whole = jpeg.size();
  for (const size_t length : {whole, whole - 2, whole - 7, whole / 2, whole / 3, size_t{700}}) {
    SCOPED_TRACE(length);
    const uint8_t* frame = guarded.place(jpeg.data(), length);
    Image image(decoder.decode(frame, static_cast<int32_t>(length)));
    if (length == whole) {
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->width, 128);
    }
  }
}

// The scaler's vector paths write whole groups of pixels; the rows it is given end where the
// caller's memory ends (an inaccessible page follows the last one), at every width and layout.
TEST(MjpegDecoder, WritesNothingPastTheLastRowItIsGiven) {
  tavisk::platform::JpegDecoder decoder;
  ASSERT_TRUE(decoder.open());
  for (const int width : {1, 2, 3, 5, 33, 47, 64, 127}) {
    for (const int height : {1, 7, 24}) {
      for (const bool grey : {false, true}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height << (grey ? " grey" : ""));
        cv::Mat picture(height, width, grey ? CV_8UC1 : CV_8UC3);
        cv::randu(picture, cv::Scalar::all(0), cv::Scalar::all(255));
        const std::vector<uint8_t> jpeg = encode(picture);
        ASSERT_TRUE(decoder.decode(jpeg.data(), jpeg.size()));
        const size_t bytes = size_t(width) * 4 * height;
        GuardedBuffer guarded(bytes);
        EXPECT_TRUE(decoder.convertTo(guarded.tail(bytes), width * 4));
      }
    }
  }
}

}  // namespace
