/*
 * Checks how images are validated, created, copied, shared and passed through OpenCV operations.
 * Tables of hand-made views and sizes pin down where imageFromView and createImage start to
 * refuse. The later tests follow ownership: a created image starts with one reference, a retain or
 * an acquired view adds one and a release takes it back, so the tests hand back what they create.
 * A refusal shows as false, a null image or status -1, depending on the call.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "core/Image.h"
#include "core/ImageMat.h"

namespace {

using tavisk::kMaxImageBytes;

// Some views below claim far more than these 64 bytes, so they work only while the code under test
// judges them by their numbers and does not read the pixels.
const uint8_t kPixels[64] = {};

// Points at kPixels whatever size is claimed; a test that needs real pixel values replaces data
// afterwards. The empty initialiser leaves image null, so the view holds no reference.
tavisk_image_view viewOf(int32_t width, int32_t height, int32_t format, size_t stride,
                         size_t size) {
  tavisk_image_view view{};
  view.data = kPixels;
  view.width = width;
  view.height = height;
  view.format = format;
  view.stride = stride;
  view.size = size;
  return view;
}

// A view needs stride * (height - 1) plus the bytes of one unpadded row. Format 2 at 4 x 3 with
// stride 16 has 12-byte rows, so 2 * 16 + 12 = 44 bytes pass and 43 fail. At one bit a pixel, 9
// pixels round up to 2 bytes. Where size is 1 << 40, it is large enough that only the limit M,
// kMaxImageBytes, can cause the refusal. With stride M / 2 and one-byte rows, three rows span 2 *
// (M / 2) + 1, which is exactly M when M is odd; a fourth row goes past it.
TEST(ImageView, ValidationBounds) {
  const int32_t maxBgraWidth = static_cast<int32_t>(kMaxImageBytes / 4);
  const size_t bgraRow = 4u * static_cast<size_t>(maxBgraWidth);
  struct Case {
    const char* what;
    tavisk_image_view view;
    bool valid;
  } cases[] = {
      {"1-bit width 9 needs 2 bytes a row", viewOf(9, 3, 5, 1, 64), false},
      {"1-bit width 9, stride 2, exact span", viewOf(9, 3, 5, 2, 2 * 2 + 2), true},
      {"1-bit span one byte short", viewOf(9, 3, 5, 2, 2 * 2 + 1), false},
      {"last row need not be padded", viewOf(4, 3, 2, 16, 2 * 16 + 12), true},
      {"one byte less than the span", viewOf(4, 3, 2, 16, 2 * 16 + 11), false},
      {"BGRA width M/4 + 1", viewOf(maxBgraWidth + 1, 1, 1, bgraRow + 4, bgraRow + 4), false},
      {"BGRA width M/4", viewOf(maxBgraWidth, 1, 1, bgraRow, bgraRow), true},
      {"negative width", viewOf(-4, 2, 4, 4, 64), false},
      {"negative height", viewOf(4, -2, 4, 4, 64), false},
      {"zero width", viewOf(0, 2, 4, 4, 64), false},
      {"unknown format", viewOf(2, 2, 6, 8, 64), false},
      {"format 0", viewOf(2, 2, 0, 8, 64), false},
      {"stride above M", viewOf(2, 1, 4, size_t{kMaxImageBytes} + 1, size_t{1} << 40), false},
      {"height too large for the stride",
       viewOf(1, 4, 4, kMaxImageBytes / 2, size_t{1} << 40), false},
      {"span of exactly M", viewOf(1, 3, 4, kMaxImageBytes / 2, size_t{1} << 40), true},
      {"grey 4x4", viewOf(4, 4, 4, 4, 16), true},
  };
  for (const Case& c : cases) {
    tavisk_image work;
    EXPECT_EQ(tavisk::imageFromView(&c.view, work), c.valid) << c.what;
    if (c.valid) {
      EXPECT_EQ(work.channels, tavisk::channelsOfFormat(c.view.format)) << c.what;
      // The image may not claim more bytes than the view offered. Its size is compared as size_t
      // because the view's size is unsigned.
      EXPECT_LE(static_cast<size_t>(work.size), c.view.size) << c.what;
    }
  }
  tavisk_image work;
  EXPECT_FALSE(tavisk::imageFromView(nullptr, work));
  // Otherwise identical to the accepted grey 4x4 case, so the null data pointer alone causes the
  // refusal.
  tavisk_image_view noData = viewOf(4, 4, 4, 4, 16);
  noData.data = nullptr;
  EXPECT_FALSE(tavisk::imageFromView(&noData, work));
}

// Created images have tight rows: the stride is width * channels with no padding. A width of 1 <<
// 30 with 3 channels needs 3,221,225,472 bytes, more than a signed 32-bit size can hold, and must
// give null instead of a wrapped size.
TEST(ImageCreation, Bounds) {
  struct Case {
    int32_t width, height, channels;
    bool created;
  } cases[] = {{4, 4, 1, true},     {4, 4, 3, true}, {4, 4, 4, true},
               {4, 4, 2, false},    {0, 4, 3, false}, {4, 0, 3, false},
               {1 << 30, 1, 3, false}, {-1, 4, 3, false}};
  for (const Case& c : cases) {
    tavisk_image* image = tavisk::createImage(c.width, c.height, c.channels);
    EXPECT_EQ(image != nullptr, c.created) << c.width << "x" << c.height << "x" << c.channels;
    if (image != nullptr) {
      EXPECT_EQ(image->ref_count.load(), 1);
      EXPECT_EQ(image->stride, c.width * c.channels);
      EXPECT_EQ(image->size, image->stride * c.height);
      EXPECT_EQ(tavisk::channelsOfFormat(image->format), c.channels);
    }
    // Runs for the refused cases too, which relies on release accepting null.
    tavisk_image_release(image);
  }
  // Nine pixels take 2 bytes a row, so three rows take 6. A bitonal image reports 0 channels
  // because a pixel is less than a byte, so code that multiplies width by channels cannot be used
  // on it.
  tavisk_image* bitonal = tavisk::createBitonalImage(9, 3);
  ASSERT_NE(bitonal, nullptr);
  EXPECT_EQ(bitonal->stride, 2);
  EXPECT_EQ(bitonal->size, 6);
  EXPECT_EQ(bitonal->channels, 0);
  EXPECT_EQ(bitonal->format, TAVISK_IMAGE_BITONAL);
  // The second argument says whether the caller can handle bitonal images; the same image is valid
  // with true and invalid with false.
  EXPECT_TRUE(tavisk::isValidImage(bitonal, true));
  EXPECT_FALSE(tavisk::isValidImage(bitonal, false));
  tavisk_image_release(bitonal);
  // One row takes about M / 8 bytes, so nine rows come to about 1.125 * M and pass the limit
  // although a single row would fit.
  EXPECT_EQ(tavisk::createBitonalImage(kMaxImageBytes / 1, 9), nullptr);
}

// The source rows are 8 bytes apart but hold only 6 bytes of pixels, so bytes 6 and 7 of a row are
// padding. The copy drops them: its second row starts at offset 6 and must hold the value 8, not
// 6.
TEST(ImageCopy, CreateCopyStatusesAndTightRows) {
  uint8_t pixels[3 * 8];
  for (int i = 0; i < 24; ++i) pixels[i] = static_cast<uint8_t>(i);
  tavisk_image_view view = viewOf(2, 3, TAVISK_IMAGE_RGB, 8, sizeof pixels);
  view.data = pixels;

  tavisk_image* copy = nullptr;
  ASSERT_EQ(tavisk_image_create_copy(&view, &copy), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->format, TAVISK_IMAGE_RGB);
  EXPECT_EQ(copy->stride, 6);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(copy->data[y * 6 + x], pixels[y * 8 + x]);
  }

  // The output slot must be null on entry. Overwriting a used slot would lose the only pointer to
  // the image in it, and with it the chance to release that image.
  tavisk_image* occupied = copy;
  EXPECT_EQ(tavisk_image_create_copy(&view, &occupied), -1);
  EXPECT_EQ(occupied, copy) << "an occupied slot is left as it was";
  EXPECT_EQ(tavisk_image_create_copy(&view, nullptr), -1);
  tavisk_image_view bad = view;
  // Three rows with stride 8 need 2 * 8 + 6 = 22 bytes, so 5 is too few. The slot stays null on
  // failure, leaving the caller nothing to release.
  bad.size = 5;
  tavisk_image* none = nullptr;
  EXPECT_EQ(tavisk_image_create_copy(&bad, &none), -1);
  EXPECT_EQ(none, nullptr);

  tavisk_image* clone = copy->cloneImage();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->format, TAVISK_IMAGE_RGB);
  EXPECT_EQ(0, std::memcmp(clone->data, copy->data, 18));
  tavisk_image_release(clone);
  tavisk_image_release(copy);
}

// An acquired view holds a reference of its own, recorded in view.image. Acquiring into a view
// that already holds one is refused without touching the count, since the earlier reference could
// then no longer be given back.
TEST(ImageViews, AcquireAndReleaseCountReferences) {
  tavisk_image* image = tavisk::createImage(3, 2, 4);
  ASSERT_NE(image, nullptr);
  tavisk_image_view view{};
  ASSERT_EQ(tavisk_image_acquire_view(image, &view), 0);
  EXPECT_EQ(view.image, image);
  EXPECT_EQ(view.stride, 12u);
  EXPECT_EQ(view.size, 24u);
  EXPECT_EQ(image->ref_count.load(), 2);
  EXPECT_EQ(tavisk_image_acquire_view(image, &view), -1) << "a view holding a reference";
  EXPECT_EQ(image->ref_count.load(), 2);
  EXPECT_EQ(tavisk_image_acquire_view(nullptr, &view), -1);
  EXPECT_EQ(tavisk_image_acquire_view(image, nullptr), -1);

  // Releasing drops the reference and clears the whole struct. That is what makes the second
  // release below harmless: it finds an empty view and leaves the count at 1.
  tavisk_image_release_view(&view);
  EXPECT_EQ(image->ref_count.load(), 1);
  const tavisk_image_view empty{};
  EXPECT_EQ(0, std::memcmp(&view, &empty, sizeof view));
  tavisk_image_release_view(&view);  // empty view: nothing happens
  tavisk_image_release_view(nullptr);
  EXPECT_EQ(image->ref_count.load(), 1);
  EXPECT_EQ(tavisk_image_retain(nullptr), nullptr);
  tavisk_image_release(nullptr);
  tavisk_image_release(image);
}

// Each round adds two references and drops two, so the count must end where it began. The
// reference from createImage is held until after the join, so the count cannot reach zero while
// threads still use the image. An increment or decrement that was not atomic would lose updates
// over these 160,000 rounds.
TEST(ImageViews, ConcurrentRetainAndReleaseKeepTheCount) {
  tavisk_image* image = tavisk::createImage(8, 8, 1);
  ASSERT_NE(image, nullptr);
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([image] {
      for (int i = 0; i < kRounds; ++i) {
        tavisk_image_retain(image);
        tavisk_image_view view{};
        tavisk_image_acquire_view(image, &view);
        tavisk_image_release(image);
        tavisk_image_release_view(&view);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(image->ref_count.load(), 1);
  tavisk_image_release(image);
}

// Wrapping takes a share in the matrix's pixels instead of copying them, which the equal data
// pointers show. A row of 5 BGR pixels is 15 bytes, so 4 rows make 60.
TEST(ImageMatrices, WrappingSharesPixelsAndChecksTheFormat) {
  cv::Mat bgr(4, 5, CV_8UC3, cv::Scalar(1, 2, 3));
  tavisk_image* image = tavisk::imageFromMat(bgr, TAVISK_IMAGE_BGR);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->data, bgr.data);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->size, 4 * 15);
  bgr.release();  // the image keeps the pixels alive
  EXPECT_EQ(image->data[2], 3);
  tavisk_image_release(image);

  EXPECT_EQ(tavisk::imageFromMat(cv::Mat(), TAVISK_IMAGE_BGR), nullptr);
  EXPECT_EQ(tavisk::imageFromMat(cv::Mat(2, 2, CV_8UC3), TAVISK_IMAGE_BGRA), nullptr);

  // For bitonal data a matrix column is a byte, not a pixel, so the width has to be passed
  // separately. Two bytes a row hold up to 16 pixels: 13 fits, 17 does not.
  cv::Mat packed(3, 2, CV_8UC1, cv::Scalar(0xff));
  tavisk_image* bitonal = tavisk::imageFromMat(packed, TAVISK_IMAGE_BITONAL, 13);
  ASSERT_NE(bitonal, nullptr);
  EXPECT_EQ(bitonal->channels, 0);
  EXPECT_EQ(bitonal->width, 13);
  tavisk_image_release(bitonal);
  EXPECT_EQ(tavisk::imageFromMat(packed, TAVISK_IMAGE_BITONAL, 17), nullptr) << "17 px need 3 bytes";
}

TEST(ImageOperations, ChannelOrderFollowsTheInput) {
  // A copy through the operation pattern must hand RGB back as RGB and BGR as BGR.
  const auto identity = [](const cv::Mat& in) { return in.clone(); };
  for (int32_t format : {TAVISK_IMAGE_RGB, TAVISK_IMAGE_BGR}) {
    uint8_t pixel[3] = {10, 20, 30};
    tavisk_image_view view = viewOf(1, 1, format, 3, 3);
    view.data = pixel;
    tavisk_image* input = nullptr;
    ASSERT_EQ(tavisk_image_create_copy(&view, &input), 0);
    bool sawBgr = false;
    // The callback runs before runImageOperation returns, so it may write to the local sawBgr by
    // reference. For RGB input 10, 20, 30 it must see 30, 20, 10; BGR input arrives unchanged.
    tavisk_image* output = tavisk::runImageOperation(input, [&](const cv::Mat& in) {
      const cv::Vec3b px = in.at<cv::Vec3b>(0, 0);
      sawBgr = format == TAVISK_IMAGE_RGB ? px == cv::Vec3b(30, 20, 10)
                                          : px == cv::Vec3b(10, 20, 30);
      return identity(in);
    });
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(sawBgr) << "the operation always sees BGR";
    EXPECT_EQ(output->format, format);
    EXPECT_EQ(0, std::memcmp(output->data, pixel, 3));
    EXPECT_EQ(input->data[0], 10) << "the caller's image is never modified";
    tavisk_image_release(output);
    tavisk_image_release(input);
  }
  // Operations refuse bitonal and null input by returning null.
  tavisk_image* bitonal = tavisk::createBitonalImage(8, 8);
  EXPECT_EQ(tavisk::runImageOperation(bitonal, identity), nullptr);
  EXPECT_EQ(tavisk::runImageOperation(nullptr, identity), nullptr);
  tavisk_image_release(bitonal);
}

// The slots are sized beforehand, as no other count is passed with the array. The last argument
// admits bitonal images; with false, the second image of the pair fails the whole call. A null
// array or a null entry fails even when bitonal images are allowed.
TEST(ImageCollection, StopsAtTheFirstInvalidImage) {
  tavisk_image* a = tavisk::createImage(2, 2, 3);
  tavisk_image* b = tavisk::createBitonalImage(2, 2);
  const tavisk_image* pair[] = {a, b};
  std::vector<const tavisk_image*> slots(2);
  EXPECT_TRUE(tavisk::collectImages(slots, pair, true));
  EXPECT_EQ(slots[1], b);
  std::vector<const tavisk_image*> strict(2);
  EXPECT_FALSE(tavisk::collectImages(strict, pair, false));
  EXPECT_FALSE(tavisk::collectImages(strict, nullptr, true));
  const tavisk_image* withNull[] = {a, nullptr};
  EXPECT_FALSE(tavisk::collectImages(slots, withNull, true));
  tavisk_image_release(a);
  tavisk_image_release(b);
}

}  // namespace
