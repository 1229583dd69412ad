// The readers of a spread result, on results filled as the engine fills them.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "ScriptedSpreadEngine.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "bookscan/tone/StampPreservation.h"
#include "core/Image.h"
#include "core/ImageMat.h"

namespace {

using quendal::bookscan::Polyline;
using quendal::bookscan::testing::scriptedSpread;

// Gives back one reference instead of deleting, since the result may hold the same image.
struct ReleaseAccessorImage {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using AccessorImage = std::unique_ptr<tavisk_image, ReleaseAccessorImage>;

// A result as the entry points leave it: the scripted engine's spread moved in.
std::unique_ptr<qd_bookscan_result> spreadResultOf(int pages = 2, int binaryScale = 8,
                                                   int32_t outputMode = 0,
                                                   int32_t standardBinary = 0) {
  // The mode fields are set after the spread is moved in. They only choose what the readers hand
  // out, so one scripted spread serves all modes.
  auto result = std::make_unique<qd_bookscan_result>();
  result->assignSpreadResult(scriptedSpread(pages, binaryScale));
  result->outputMode = outputMode;
  result->standardBinary = standardBinary;
  return result;
}

// The rows of an image's pixels, for comparing two images byte by byte.
std::vector<uint8_t> imageBytes(const tavisk_image& image) {
  // No channels means eight pixels to a byte: a row of 160 pixels takes (160 + 7) / 8 = 20 bytes.
  // The padding up to the stride is left out, as it may differ between images with equal pixels.
  const size_t rowBytes = image.channels == 0 ? (static_cast<size_t>(image.width) + 7) / 8
                                              : static_cast<size_t>(image.width) * image.channels;
  std::vector<uint8_t> bytes;
  for (int y = 0; y < image.height; ++y)
    bytes.insert(bytes.end(), image.data + static_cast<size_t>(y) * image.stride,
                 image.data + static_cast<size_t>(y) * image.stride + rowBytes);
  return bytes;
}

// Follows the two-step use of the reader: ask for the count without a buffer, then call again with
// enough room. Capacities are in points, and a point takes two floats.
TEST(SpreadAccessors, CurvesAreCountedAndCopiedOnlyIntoRoomEnough) {
  const auto result = spreadResultOf();
  // Curve numbers 1 to 4 stand for boundaries 0 to 3, so curve 1 below is this one.
  const Polyline& top = result->spread.detection.pages[1].boundaries[0];
  ASSERT_EQ(top.size(), 3u);
  size_t count = 0;
  // Room for eight points. The -1 marks floats that no call has written.
  std::vector<float> points(16, -1.0f);
  // No buffer is fine only with a capacity of 0. Claiming room for 5 points without one is an
  // argument error.
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 1, 1, nullptr, 5, &count), -1);
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 1, 1, nullptr, 0, &count), 0);
  EXPECT_EQ(count, 3u);
  // Reset, so that the 3 below must come from the failing call: with too little room the count is
  // still given, but no point is copied, not even those that would fit.
  count = 0;
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 1, 1, points.data(), 2, &count), -2);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(points[0], -1.0f);
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 1, 1, points.data(), 3, &count), 0);
  // Coordinates are interleaved, so point 1 lies at floats 2 and 3.
  EXPECT_EQ(points[2], top[1].x);
  EXPECT_EQ(points[3], top[1].y);
  // Curve 6 is one past the last curve number, and page 2 is one past the last page.
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 1, 6, points.data(), 8, &count), -1);
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 2, 0, points.data(), 8, &count), -1);
  EXPECT_EQ(tavisk_bookscan_get_curve(nullptr, 0, 0, points.data(), 8, &count), -1);
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 0, 0, points.data(), 8, nullptr), -1);

  // qd_: the count, and the points only when they fit.
  std::fill(points.begin(), points.end(), -1.0f);
  // This reader has no error codes. It returns the number of points there are, so a result above
  // the capacity means that nothing was copied, and 0 means a bad argument.
  EXPECT_EQ(qd_bookscan_get_curve(result.get(), 1, 1, points.data(), 2), 3u);
  EXPECT_EQ(points[0], -1.0f);
  EXPECT_EQ(qd_bookscan_get_curve(result.get(), 1, 4, points.data(), 8), 3u);
  EXPECT_EQ(points[2], result->spread.detection.pages[1].boundaries[3][1].x);
  // Curve 0 has four points, where the boundaries read above have three.
  EXPECT_EQ(qd_bookscan_get_curve(result.get(), 0, 0, nullptr, 0), 4u);
  EXPECT_EQ(qd_bookscan_get_curve(result.get(), 2, 0, points.data(), 8), 0u);
  EXPECT_EQ(qd_bookscan_get_curve(result.get(), 0, 6, points.data(), 8), 0u);
  EXPECT_EQ(qd_bookscan_get_curve(nullptr, 0, 0, points.data(), 8), 0u);

  // The spine needs no page, whatever the page argument.
  for (int32_t page : {-1, 0, 5}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(qd_bookscan_get_curve(result.get(), page, 5, points.data(), 8), 3u);
    // Float 3 is the y of the spine's second point.
    EXPECT_EQ(points[3], 150.0f);
    EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), page, 5, points.data(), 8, &count), 0);
    EXPECT_EQ(count, 3u);
  }
}

TEST(SpreadAccessors, SelectedPagesMapPositionsToPages) {
  const auto result = spreadResultOf();
  // One position that leads to page 1. The sides are listed by page, not by position: read by
  // position, the side below would be 0.
  result->pageOrder = {1};
  result->pageSide = {0, 1};
  int32_t count = 0;
  ASSERT_EQ(tavisk_bookscan_get_page_count(result.get(), &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(tavisk_bookscan_get_page_count(result.get(), nullptr), -1);
  tavisk_bookscan_page_info info{};
  ASSERT_EQ(tavisk_bookscan_get_page_info(result.get(), 0, &info), 0);
  EXPECT_STREQ(info.method, "scripted-page-1");
  EXPECT_EQ(info.right_side, 1);
  // The scripted pages differ in width, 600 for page 0 and 601 for page 1, which tells them apart
  // here.
  EXPECT_EQ(info.output_width, 601);
  EXPECT_EQ(info.corners[0], 200.0f);
  // The spread still holds two pages, but only one position is selected, so position 1 is out of
  // range. The curve and image readers below count in the same way.
  EXPECT_EQ(tavisk_bookscan_get_page_info(result.get(), 1, &info), -1);
  EXPECT_EQ(tavisk_bookscan_get_page_info(result.get(), -1, &info), -1);
  size_t points = 0;
  EXPECT_EQ(tavisk_bookscan_get_curve(result.get(), 1, 0, nullptr, 0, &points), -1);
  tavisk_image* image = nullptr;
  EXPECT_EQ(tavisk_bookscan_get_page_image(result.get(), 1, &image), -1);
  ASSERT_EQ(tavisk_bookscan_get_page_image(result.get(), 0, &image), 0);
  const AccessorImage page(image);
  // In output mode 0 the page image uses the colour plane's own pixels, with no copy.
  EXPECT_EQ(page->data, result->spread.outputPages[1].pageImage.data);
}

TEST(SpreadAccessors, PageInformationFollowsThePageAndTheOutputMode) {
  // The scale is the factor between the page of 20 by 12 pixels and the image handed out. Modes 2
  // and 3 give 160 by 96 at scale 8, unless the standard binary is asked for, which stays at page
  // size.
  struct Case {
    int32_t mode;
    int32_t standard;
    int32_t scale;
  };
  for (const Case& c :
       {Case{0, 0, 1}, Case{1, 0, 1}, Case{2, 0, 8}, Case{2, 1, 1}, Case{3, 0, 8}, Case{3, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", standard " << c.standard);
    const auto result = spreadResultOf(2, 8, c.mode, c.standard);
    tavisk_bookscan_page_info info{};
    ASSERT_EQ(tavisk_bookscan_get_page_info(result.get(), 1, &info), 0);
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.image_width, 20 * c.scale);
    EXPECT_EQ(info.image_height, 12 * c.scale);
    // The output size does not follow the scale: it is the same in every mode.
    EXPECT_EQ(info.output_height, 901);
  }
  const auto result = spreadResultOf();
  qd_bookscan_page_info info{};
  // The qd_ record readers return 1 for success and 0 for failure, while the tavisk_ ones return 0
  // for success. Mixing them up turns each check round.
  ASSERT_EQ(qd_bookscan_get_page_info(result.get(), 0, &info), 1);
  EXPECT_EQ(info.has_image, 1);
  EXPECT_STREQ(info.method, "scripted-page-0");
  EXPECT_EQ(info.minimum_jacobian, 0.5);
  EXPECT_EQ(info.text_rows, 12);
  EXPECT_EQ(info.corners[2], 190.0f);
  EXPECT_EQ(info.corners[5], 280.0f);
  EXPECT_EQ(info.output_width, 600);
  // The record was filled by the call before, so the null method below shows that a failing call
  // clears it.
  EXPECT_EQ(qd_bookscan_get_page_info(result.get(), 2, &info), 0);
  EXPECT_EQ(info.method, nullptr);  // zeroed
  EXPECT_EQ(qd_bookscan_get_page_info(nullptr, 0, &info), 0);
  EXPECT_EQ(qd_bookscan_get_page_info(result.get(), 0, nullptr), 0);

  // A page without its colour image, and an invalid detection, say so in the status.
  result->spread.outputPages[0].pageImage.release();
  tavisk_bookscan_page_info missing{};
  // The call succeeds because the page exists. Only the status in the record says that there is no
  // image to fetch.
  ASSERT_EQ(tavisk_bookscan_get_page_info(result.get(), 0, &missing), 0);
  EXPECT_EQ(missing.status, -403);
  result->spread.detection.valid = false;
  // Page 1 still has its colour image, but an invalid detection counts for all pages.
  ASSERT_EQ(tavisk_bookscan_get_page_info(result.get(), 1, &missing), 0);
  EXPECT_EQ(missing.status, -403);
}

TEST(SpreadAccessors, DetectionRecordsAreZeroedFirst) {
  const auto result = spreadResultOf();
  qd_bookscan_detection record;
  // Non-zero bytes in every field, so that anything the reader leaves untouched shows up.
  std::memset(&record, 0x5a, sizeof record);
  // Even without a result to read, the record is cleared before the call reports failure.
  EXPECT_EQ(qd_bookscan_get_detection(nullptr, &record), 0);
  EXPECT_EQ(record.valid, 0);
  EXPECT_EQ(record.method, nullptr);
  EXPECT_EQ(qd_bookscan_get_detection(result.get(), nullptr), 0);
  ASSERT_EQ(qd_bookscan_get_detection(result.get(), &record), 1);
  EXPECT_EQ(record.valid, 1);
  EXPECT_EQ(record.needs_review, 0);
  EXPECT_STREQ(record.method, "scripted-detection");
  EXPECT_STREQ(record.message, "scripted message");
  tavisk_bookscan_detection sdk;
  std::memset(&sdk, 0x5a, sizeof sdk);
  // The same rule for the tavisk_ record, with -1 as the failure value.
  EXPECT_EQ(tavisk_bookscan_get_detection(nullptr, &sdk), -1);
  EXPECT_EQ(sdk.message, nullptr);
  EXPECT_EQ(tavisk_bookscan_get_detection(result.get(), nullptr), -1);
}

TEST(SpreadAccessors, PagePlanesShareThePagesPixels) {
  const auto result = spreadResultOf(2, 8);
  const auto& planes = result->spread.outputPages[1];
  // The expected image for each plane kind. Only the bi-level plane is larger than the page: 20 *
  // 8 = 160 pixels wide.
  struct Case {
    int32_t kind;
    int32_t format;
    const cv::Mat* plane;
    int32_t width;
  };
  const Case cases[] = {{0, TAVISK_IMAGE_BGR, &planes.pageImage, 20},
                        {1, TAVISK_IMAGE_GRAY8, &planes.tone, 20},
                        {2, TAVISK_IMAGE_BITONAL, &planes.bilevel, 160},
                        {3, TAVISK_IMAGE_GRAY8, &planes.coverage, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    tavisk_image* image = nullptr;
    ASSERT_EQ(qd_bookscan_get_image(result.get(), 1, c.kind, &image), 0);
    const AccessorImage owned(image);
    EXPECT_EQ(image->format, c.format);
    // The width is checked against a number, not the plane's columns, because a bi-level plane
    // packs eight pixels into each column.
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.plane->rows);
    // The same address means shared pixels: a write through the image would change the result's
    // plane too.
    EXPECT_EQ(image->data, c.plane->data);
  }
  tavisk_image* image = nullptr;
  // Kind 4 is one past the last plane.
  EXPECT_EQ(qd_bookscan_get_image(result.get(), 1, 4, &image), -1);
  EXPECT_EQ(qd_bookscan_get_image(result.get(), 2, 0, &image), -1);
  EXPECT_EQ(qd_bookscan_get_image(result.get(), -1, 0, &image), -1);
  EXPECT_EQ(qd_bookscan_get_image(nullptr, 0, 0, &image), -1);
  EXPECT_EQ(qd_bookscan_get_image(result.get(), 0, 0, nullptr), -1);
  // The out pointer must be null on entry, so that an image still held there is not overwritten
  // and lost. Any non-null value serves to show the refusal.
  tavisk_image* held = reinterpret_cast<tavisk_image*>(result.get());
  EXPECT_EQ(qd_bookscan_get_image(result.get(), 0, 0, &held), -1);

  // Without a colour page nothing is handed out, whatever the kind.
  result->spread.outputPages[0].pageImage.release();
  // Kind 4 gets -403 here and not -1, so the colour page is looked for before the kind is judged.
  // The image pointer stays null, which the next round needs.
  for (int32_t kind = 0; kind <= 4; ++kind) {
    EXPECT_EQ(qd_bookscan_get_image(result.get(), 0, kind, &image), -403) << kind;
    EXPECT_EQ(image, nullptr);
  }
}

// The bi-level plane at scale 2 or 4 is that many times the tone page, not eight.
TEST(SpreadAccessors, TheBilevelPlaneKeepsItsOwnScale) {
  for (int scale : {2, 4, 8}) {
    SCOPED_TRACE(scale);
    const auto result = spreadResultOf(2, scale);
    tavisk_image* image = nullptr;
    ASSERT_EQ(qd_bookscan_get_image(result.get(), 0, 2, &image), 0);
    const AccessorImage owned(image);
    // At scale 2 this is 40 by 24 pixels, at scale 4 it is 80 by 48.
    EXPECT_EQ(image->width, 20 * scale);
    EXPECT_EQ(image->height, 12 * scale);
    EXPECT_EQ(image->channels, 0);
  }
  // No plane at scale 0.
  const auto none = spreadResultOf(2, 0);
  tavisk_image* image = nullptr;
  // The kind is valid and the colour page is there, but the plane itself is missing, which gives
  // -403 as well.
  EXPECT_EQ(qd_bookscan_get_image(none.get(), 0, 2, &image), -403);
}

TEST(SpreadAccessors, APageImageIsBuiltOnceAndHandedOutWithAReferenceEach) {
  // Mode 2, so the image is the bi-level page of 20 * 8 by 12 * 8 pixels.
  const auto result = spreadResultOf(2, 8, 2);
  tavisk_image* first = nullptr;
  tavisk_image* second = nullptr;
  ASSERT_EQ(tavisk_bookscan_get_page_image(result.get(), 1, &first), 0);
  const AccessorImage firstOwned(first);
  EXPECT_EQ(first->ref_count.load(), 2);  // the cache's and the caller's
  ASSERT_EQ(tavisk_bookscan_get_page_image(result.get(), 1, &second), 0);
  const AccessorImage secondOwned(second);
  // The second call hands out the cached image again. It adds a reference for the new caller,
  // which makes three, and each caller has to release its own.
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->ref_count.load(), 3);
  EXPECT_EQ(first->format, TAVISK_IMAGE_BITONAL);
  EXPECT_EQ(first->width, 160);
  EXPECT_EQ(first->height, 96);
  // A pointer that is already in use is refused even though the image is ready in the cache.
  tavisk_image* held = first;
  EXPECT_EQ(tavisk_bookscan_get_page_image(result.get(), 1, &held), -1);
  EXPECT_EQ(tavisk_bookscan_get_page_image(result.get(), 1, nullptr), -1);
  EXPECT_EQ(tavisk_bookscan_get_page_image(nullptr, 0, &held), -1);

  // Invalid detection or no colour page: nothing to build.
  const auto invalid = spreadResultOf();
  // The colour planes are still there. The invalid detection alone is enough for a refusal.
  invalid->spread.detection.valid = false;
  tavisk_image* none = nullptr;
  EXPECT_EQ(tavisk_bookscan_get_page_image(invalid.get(), 0, &none), -403);
  EXPECT_EQ(none, nullptr);
}

TEST(SpreadAccessors, PageImagesOfEachOutputMode) {
  struct Case {
    int32_t mode;
    int32_t standard;
    int32_t format;
    int32_t width;
  };
  // Mode 0 gives the colour page and mode 1 the tone page. Modes 2 and 3 agree here, since mode 3
  // differs only where a stamp has colour.
  const Case cases[] = {{0, 0, TAVISK_IMAGE_BGR, 20},      {1, 0, TAVISK_IMAGE_GRAY8, 20},
                        {2, 0, TAVISK_IMAGE_BITONAL, 160}, {2, 1, TAVISK_IMAGE_GRAY8, 20},
                        {3, 0, TAVISK_IMAGE_BITONAL, 160}, {3, 1, TAVISK_IMAGE_GRAY8, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", standard " << c.standard);
    const auto result = spreadResultOf(2, 8, c.mode, c.standard);
    // Stamps detected on the page, none of them in colour.
    result->spread.outputPages[0].stamps.mask = cv::Mat(12, 20, CV_8UC1, cv::Scalar(255));
    tavisk_image* image = nullptr;
    ASSERT_EQ(tavisk_bookscan_get_page_image(result.get(), 0, &image), 0);
    const AccessorImage owned(image);
    EXPECT_EQ(image->format, c.format);
    EXPECT_EQ(image->width, c.width);
    if (c.standard == 1) {
      // The tone page (230) is paper under the standard threshold.
      EXPECT_EQ(image->data[0], 255);
    }
  }
}

// A red stamp on the page: the composite keeps its colour in scale-by-scale blocks over the
// bi-level page and is the bi-level page everywhere else.
TEST(SpreadAccessors, StampColoursArePaintedOverTheBilevelPage) {
  for (int32_t standard : {0, 1}) {
    SCOPED_TRACE(standard);
    const auto result = spreadResultOf(2, 8, 3, standard);
    auto& page = result->spread.outputPages[0];
    // The planes are replaced by a larger page of 80 by 60 pixels, so that a ring fits on it. All
    // of them, and the mask, must change size together.
    page.pageImage = cv::Mat(60, 80, CV_8UC3, cv::Scalar(235, 238, 240));
    page.tone = cv::Mat(60, 80, CV_8UC1, cv::Scalar(236));
    page.coverage = cv::Mat(60, 80, CV_8UC1, cv::Scalar(255));
    // Packed rows: 80 bytes hold 80 * 8 = 640 pixels, and there are 60 * 8 = 480 rows. The byte
    // 0xf0 gives four white pixels followed by four black ones.
    page.bilevel = cv::Mat(60 * 8, 80, CV_8UC1, cv::Scalar(0xf0));
    cv::circle(page.pageImage, {40, 30}, 12, cv::Scalar(40, 40, 200), 3);
    page.stamps.mask = cv::Mat(60, 80, CV_8UC1, cv::Scalar(0));
    // The mask covers x 24 to 55 and y 14 to 45, which takes in the whole ring with some paper
    // around it.
    cv::rectangle(page.stamps.mask, cv::Rect(24, 14, 32, 32), cv::Scalar(255), cv::FILLED);

    // The standard binary is as large as the page, so its blocks are single pixels.
    const int scale = standard == 0 ? 8 : 1;
    // The expected colours are worked out on a white page, so what is coloured in this composite
    // comes from the stamp alone.
    const cv::Mat white(60, 80, CV_8UC1, cv::Scalar(255));
    const cv::Mat composite =
        quendal::bookscan::preserveStamps(page.pageImage, white, page.coverage, page.stamps.mask);
    tavisk_image* image = nullptr;
    ASSERT_EQ(tavisk_bookscan_get_page_image(result.get(), 0, &image), 0);
    const AccessorImage owned(image);
    ASSERT_EQ(image->format, TAVISK_IMAGE_BGR);
    ASSERT_EQ(image->width, 80 * scale);
    ASSERT_EQ(image->height, 60 * scale);
    const cv::Mat shown = tavisk::matOverImage(*image);
    int coloured = 0;
    for (int y = 0; y < shown.rows; ++y)
      for (int x = 0; x < shown.cols; ++x) {
        // Integer division leads from a shown pixel back to its page pixel. At scale 8, x = 17 and
        // y = 9 belong to page pixel (2, 1), so a whole block of 8 by 8 shares one colour.
        const cv::Vec3b stamp = composite.at<cv::Vec3b>(y / scale, x / scale);
        // A pixel whose three channels are equal has no colour, and there the bi-level page is
        // expected instead.
        const bool inColour = stamp[0] != stamp[1] || stamp[1] != stamp[2];
        // Follows the 0xf0 bytes with the highest bit leftmost: x = 3 is white and x = 4 is black.
        // The standard binary turns the even tone of 236 into white everywhere.
        const uint8_t binary = standard == 0 ? ((x % 8) < 4 ? 255 : 0) : 255;
        const cv::Vec3b expected = inColour ? stamp : cv::Vec3b(binary, binary, binary);
        coloured += inColour ? 1 : 0;
        ASSERT_EQ(shown.at<cv::Vec3b>(y, x), expected) << x << ", " << y;
      }
    // Guards against passing with no stamp painted at all. More than 50 page pixels must be
    // coloured, which is more than 3200 shown pixels at scale 8.
    EXPECT_GT(coloured, 50 * scale * scale);
  }
}

TEST(SpreadAccessors, StampCompositesRefuseAMaskUnlikeThePage) {
  // No mask at all, and one of 11 rows where the page has 12. Neither can be laid over the page,
  // so no image is built, and there is no silent fall back to the bi-level page.
  for (const cv::Mat& mask : {cv::Mat(), cv::Mat(11, 20, CV_8UC1, cv::Scalar(255))}) {
    const auto result = spreadResultOf(2, 8, 3);
    result->spread.outputPages[0].stamps.mask = mask;
    tavisk_image* image = nullptr;
    EXPECT_EQ(tavisk_bookscan_get_page_image(result.get(), 0, &image), -403);
    EXPECT_EQ(image, nullptr);
  }
}

TEST(SpreadAccessors, StampsWithoutColourGiveTheBilevelPage) {
  const auto plain = spreadResultOf(2, 8, 2);
  const auto stamped = spreadResultOf(2, 8, 3);
  // The mask covers the whole page, but the page under it has no colour worth keeping, so mode 3
  // should end up with the same image as mode 2.
  stamped->spread.outputPages[1].stamps.mask = cv::Mat(12, 20, CV_8UC1, cv::Scalar(255));
  tavisk_image* two = nullptr;
  tavisk_image* three = nullptr;
  ASSERT_EQ(tavisk_bookscan_get_page_image(plain.get(), 1, &two), 0);
  const AccessorImage twoOwned(two);
  ASSERT_EQ(tavisk_bookscan_get_page_image(stamped.get(), 1, &three), 0);
  const AccessorImage threeOwned(three);
  EXPECT_EQ(three->format, two->format);
  EXPECT_EQ(three->width, two->width);
  EXPECT_EQ(three->height, two->height);
  // Compares pixels only, so the two images may differ in how their rows are padded.
  EXPECT_EQ(imageBytes(*three), imageBytes(*two));
}

TEST(SpreadAccessors, SupportPlanesAreSharedAndEmptiedFirst) {
  const auto result = spreadResultOf();
  // The matrix and the count start with values of their own, so the checks show that the reader
  // replaces both.
  cv::Mat cells(3, 3, CV_8UC1, cv::Scalar(9));
  int32_t count = -1;
  ASSERT_EQ(qd_bookscan_get_outer_paper_cells(result.get(), 1, &cells, &count), 1);
  EXPECT_EQ(cells.data, result->spread.outputPages[1].outerPaperEdgeMask.data);
  EXPECT_EQ(count, 8);
  // After a good call, a page out of range must not leave the earlier cells behind. Both outputs
  // are emptied although the call fails.
  EXPECT_EQ(qd_bookscan_get_outer_paper_cells(result.get(), 2, &cells, &count), 0);
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(count, 0);
  // The cells are required, and a valid count pointer does not make up for them.
  EXPECT_EQ(qd_bookscan_get_outer_paper_cells(result.get(), 0, nullptr, &count), 0);

  cv::Mat mask(3, 3, CV_8UC1);
  std::vector<Polyline> regions(3);
  ASSERT_EQ(qd_bookscan_get_picture_support(result.get(), 1, &mask, &regions), 1);
  EXPECT_EQ(mask.data, result->spread.outputPages[1].pictureSupport.data);
  // The regions belong to the spread and not to a page, so the list is the same whichever valid
  // page is asked for.
  EXPECT_EQ(regions, result->spread.pictureRegions);
  EXPECT_EQ(qd_bookscan_get_picture_support(result.get(), 2, &mask, &regions), 0);
  EXPECT_TRUE(mask.empty());
  EXPECT_TRUE(regions.empty());
  EXPECT_EQ(qd_bookscan_get_picture_support(nullptr, 0, &mask, &regions), 0);
  // The result's own list is left as it is.
  ASSERT_EQ(
      qd_bookscan_get_picture_support(result.get(), 0, nullptr, &result->spread.pictureRegions), 1);
  // The output was the very list being read. Emptying it first, as is done for other outputs,
  // would have lost the one region. The null mask shows that this output may be left out.
  EXPECT_EQ(result->spread.pictureRegions.size(), 1u);

  quendal::bookscan::StampSupport support;
  // Filled with leftovers in each field, so that the failing call has something to clear.
  support.mask = cv::Mat(2, 2, CV_8UC1);
  support.boxes.resize(2);
  support.elapsed_ms = 3;
  EXPECT_EQ(qd_bookscan_get_stamp_support(result.get(), 0, &support), 0);  // no stamps found
  EXPECT_TRUE(support.mask.empty());
  EXPECT_TRUE(support.boxes.empty());
  EXPECT_EQ(support.elapsed_ms, 0);
  // A reference into the result, so the stamps set here are what the next call reads.
  auto& stamps = result->spread.outputPages[0].stamps;
  stamps.mask = cv::Mat(12, 20, CV_8UC1, cv::Scalar(255));
  // The fourth value is the height, which is checked below.
  stamps.boxes = {quendal::bookscan::StampBox{1, 2, 3, 4, 0.9f, 0.8f, true}};
  stamps.elapsed_ms = 17;
  ASSERT_EQ(qd_bookscan_get_stamp_support(result.get(), 0, &support), 1);
  // The mask shares its pixels with the result, as the other support planes do.
  EXPECT_EQ(support.mask.data, stamps.mask.data);
  ASSERT_EQ(support.boxes.size(), 1u);
  EXPECT_EQ(support.boxes[0].height, 4);
  EXPECT_EQ(support.elapsed_ms, 17);
  // The support still holds the stamps of page 0, and a failing call must not pass them off as
  // those of page 2.
  EXPECT_EQ(qd_bookscan_get_stamp_support(result.get(), 2, &support), 0);
  EXPECT_TRUE(support.mask.empty());
  EXPECT_EQ(qd_bookscan_get_stamp_support(result.get(), 0, nullptr), 0);
}

}  // namespace
