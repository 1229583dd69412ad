/*
 * Checks cropping, perspective crops, rotation, zoom and merging, mostly through the C entry
 * points, on images whose pixels reveal where they came from. Results are owned by ImagePtr, and
 * null stands for a refused call. Exact operations are compared with OpenCV or a view of the
 * source, while resampled ones are probed at chosen pixels. Bitonal images are refused by the
 * geometry calls but have a merge of their own, which is checked bit by bit at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "TestImages.h"
#include "imageops/BitonalMerge.h"
#include "imageops/ImageGeometry.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

// Pixel values that differ everywhere, so every misplaced pixel shows.
cv::Mat gradientImage(int width, int height, int channels) {
  cv::Mat image(height, width, CV_8UC(channels));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Neighbours differ by 3 across, 16 down and 50 between channels. The cast keeps the low
        // byte, so a sum of 301 is stored as 45.
        image.ptr<uint8_t>(y)[x * channels + c] = static_cast<uint8_t>(y * 16 + x * 3 + c * 50);
      }
    }
  }
  return image;
}

// Size and type are compared first because cv::norm throws on images that do not match.
bool sameMat(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// The tests pass corners clockwise from the top left: top left, top right, bottom right, bottom
// left.
tavisk_quad quadOf(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  return {{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}};
}

TEST(CropRect, Bounds) {
  const cv::Mat source = gradientImage(20, 10, 3);
  ImagePtr image = imageOf(source);
  struct Case {
    int x, y, width, height;
    // The rectangle must lie wholly inside the 20 x 10 image; it is refused and not clipped. In
    // the cases with 2147483647, adding position and size as int would overflow, and a wrapped sum
    // could look as if it fitted.
    bool made;
  } cases[] = {{0, 0, 20, 10, true}, {0, 0, 21, 10, false},        {1, 0, 20, 10, false},
               {5, 2, 4, 3, true},   {-1, 0, 5, 5, false},         {0, -1, 5, 5, false},
               {0, 0, 0, 5, false},  {0, 0, 5, -2, false},         {2147483647, 0, 1, 1, false},
               {19, 9, 1, 1, true},  {0, 1, 20, 2147483647, false}};
  for (const Case& c : cases) {
    ImagePtr crop(tavisk_crop_rect(image.get(), c.x, c.y, c.width, c.height));
    ASSERT_EQ(crop != nullptr, c.made) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    if (crop) {
      // The view into the source has rows with gaps between them, and the norm compares only the
      // pixels inside it.
      EXPECT_TRUE(sameMat(matOf(crop.get()), source(cv::Rect(c.x, c.y, c.width, c.height))));
      EXPECT_EQ(crop->format, TAVISK_IMAGE_BGR);
    }
  }
  EXPECT_EQ(tavisk_crop_rect(nullptr, 0, 0, 1, 1), nullptr);
}

TEST(ImageOperations, RefuseNullAndBitonalInput) {
  ImagePtr bitonal(tavisk::createBitonalImage(16, 16));
  // All bits set makes the image white. It is a valid image, so the refusals below are due to its
  // format.
  std::memset(bitonal->data, 0xFF, static_cast<size_t>(bitonal->size));
  const tavisk_quad quad = quadOf(0, 0, 8, 0, 8, 8, 0, 8);
  // The casts give both entries one type, which the braced list needs for the loop.
  for (const tavisk_image* input : {static_cast<const tavisk_image*>(nullptr),
                                    static_cast<const tavisk_image*>(bitonal.get())}) {
    EXPECT_EQ(tavisk_crop_rect(input, 0, 0, 4, 4), nullptr);
    EXPECT_EQ(tavisk_crop_perspective(input, &quad, 0, 0), nullptr);
    EXPECT_EQ(tavisk_rotate_image(input, 90), nullptr);
    EXPECT_EQ(tavisk_zoom_image(input, 2), nullptr);
    EXPECT_EQ(tavisk_edge_repair(input), nullptr);
    EXPECT_EQ(tavisk_edge_restore(input), nullptr);
  }
}

TEST(CropRect, RgbInputGivesRgbResult) {
  cv::Mat rgb(4, 4, CV_8UC3, cv::Scalar(10, 20, 30));
  ImagePtr image = imageOf(rgb, TAVISK_IMAGE_RGB);
  ImagePtr crop(tavisk_crop_rect(image.get(), 1, 1, 2, 2));
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop->format, TAVISK_IMAGE_RGB);
  EXPECT_EQ(matOf(crop.get()).at<cv::Vec3b>(0, 0), cv::Vec3b(10, 20, 30));
  // The crop keeps the format, and the input must be left in its own channel order as well.
  EXPECT_EQ(image->format, TAVISK_IMAGE_RGB);
  EXPECT_EQ(matOf(image.get()).at<cv::Vec3b>(0, 0), cv::Vec3b(10, 20, 30));
}

TEST(CropPerspective, AutomaticSizeMapsCornersOntoCornerPixels) {
  cv::Mat source(100, 150, CV_8UC1, cv::Scalar(0));
  // Four distinct values mark the quad's corners, so a swapped or mirrored corner shows up by
  // number.
  source.at<uint8_t>(20, 10) = 200;
  source.at<uint8_t>(20, 110) = 201;
  source.at<uint8_t>(70, 110) = 202;
  source.at<uint8_t>(70, 10) = 203;
  ImagePtr image = imageOf(source);
  const tavisk_quad quad = quadOf(10, 20, 110, 20, 110, 70, 10, 70);
  // If either size is zero or negative, both are taken from the quad: 110 - 10 = 100 wide and 70 -
  // 20 = 50 high. The 50 and the 9 given here are ignored.
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 50}, std::pair{-3, 9}}) {
    ImagePtr crop(tavisk_crop_perspective(image.get(), &quad, width, height));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->width, 100);
    EXPECT_EQ(crop->height, 50);
    const cv::Mat out = matOf(crop.get());
    EXPECT_EQ(out.at<uint8_t>(0, 0), 200);
    // The source corner (110, 20) lands on the last column, 99, not on 100 just past it.
    EXPECT_EQ(out.at<uint8_t>(0, 99), 201);
    EXPECT_EQ(out.at<uint8_t>(49, 99), 202);
    EXPECT_EQ(out.at<uint8_t>(49, 0), 203);
  }
  ImagePtr given(tavisk_crop_perspective(image.get(), &quad, 30, 40));
  ASSERT_TRUE(given);
  EXPECT_EQ(given->width, 30);
  EXPECT_EQ(given->height, 40);
  EXPECT_EQ(tavisk_crop_perspective(image.get(), nullptr, 0, 0), nullptr);
  // All corners in one point leave no side to take a size from.
  const tavisk_quad point = quadOf(5, 5, 5, 5, 5, 5, 5, 5);
  EXPECT_EQ(tavisk_crop_perspective(image.get(), &point, 0, 0), nullptr);
  // A corner that is no number maps nothing, whatever the size.
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  for (const tavisk_quad& broken :
       {quadOf(nan, 20, 110, 20, 110, 70, 10, 70), quadOf(10, 20, 110, 20, 110, inf, 10, 70)}) {
    EXPECT_EQ(tavisk_crop_perspective(image.get(), &broken, 0, 0), nullptr);
    EXPECT_EQ(tavisk_crop_perspective(image.get(), &broken, 30, 40), nullptr);
  }
}

TEST(CropPerspective, OutsideTheSourceIsWhite) {
  ImagePtr image = imageOf(cv::Mat(40, 40, CV_8UC4, cv::Scalar(0, 0, 0, 0)));
  // The quad starts 20 pixels left of the image. Output column 2 comes from about x = -18,
  // outside, and column 35 from about x = 16, inside.
  const tavisk_quad quad = quadOf(-20, 0, 20, 0, 20, 40, -20, 40);
  ImagePtr crop(tavisk_crop_perspective(image.get(), &quad, 0, 0));
  ASSERT_TRUE(crop);
  const cv::Mat out = matOf(crop.get());
  // The filling is opaque white, including alpha, although the source is fully transparent.
  EXPECT_EQ(out.at<cv::Vec4b>(20, 2), cv::Vec4b(255, 255, 255, 255));
  EXPECT_EQ(out.at<cv::Vec4b>(20, 35), cv::Vec4b(0, 0, 0, 0));
}

TEST(Rotate, QuarterTurnsAreExact) {
  const cv::Mat source = gradientImage(4, 2, 3);
  ImagePtr image = imageOf(source);
  cv::Mat counter;
  cv::rotate(source, counter, cv::ROTATE_90_COUNTERCLOCKWISE);
  cv::Mat half;
  cv::rotate(source, half, cv::ROTATE_180);
  cv::Mat clockwise;
  cv::rotate(source, clockwise, cv::ROTATE_90_CLOCKWISE);
  struct Case {
    double angle;
    // Positive angles turn counterclockwise, and whole turns drop out: 450 and -270 both equal 90.
    // The expected images are held by reference, so they must outlive the cases.
    const cv::Mat& expected;
  } cases[] = {{90, counter},    {-270, counter},  {450, counter}, {180, half},   {-180, half},
               {270, clockwise}, {-90, clockwise}, {0, source},    {360, source}, {-720, source}};
  for (const Case& c : cases) {
    ImagePtr rotated(tavisk_rotate_image(image.get(), c.angle));
    ASSERT_TRUE(rotated) << c.angle;
    EXPECT_TRUE(sameMat(matOf(rotated.get()), c.expected)) << c.angle;
  }
  ImagePtr turned(tavisk_rotate_image(image.get(), 90));
  EXPECT_EQ(turned->width, 2);
  EXPECT_EQ(turned->height, 4);
  // The top-right source pixel lands top-left.
  EXPECT_EQ(matOf(turned.get()).at<cv::Vec3b>(0, 0), source.at<cv::Vec3b>(0, 3));
}

TEST(Rotate, FreeAngleGrowsTheCanvasWithBlackCorners) {
  ImagePtr image = imageOf(cv::Mat(100, 100, CV_8UC4, cv::Scalar(200, 200, 200, 255)));
  ImagePtr rotated(tavisk_rotate_image(image.get(), 45));
  ASSERT_TRUE(rotated);
  // The turned square needs 100 * 1.4142 = 141.42 pixels each way, cut to 141.
  EXPECT_EQ(rotated->width, 141);
  EXPECT_EQ(rotated->height, 141);
  const cv::Mat out = matOf(rotated.get());
  // Corners uncovered by the rotation are transparent black, unlike the white outside a
  // perspective crop.
  EXPECT_EQ(out.at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 0, 0));
  EXPECT_EQ(out.at<cv::Vec4b>(70, 70), cv::Vec4b(200, 200, 200, 255));
  EXPECT_EQ(tavisk_rotate_image(image.get(), std::nan("")), nullptr);
}

TEST(Zoom, SizesAndRefusals) {
  ImagePtr image = imageOf(gradientImage(10, 10, 1));
  struct Case {
    float factor;
    // The size is cut, not rounded: 10 * 1.55 = 15.5 gives 15. 10 * 0.05 gives 0, which is refused
    // like zero, negative, NaN and huge factors.
    int size;  // 0: refused
  } cases[] = {{0.05f, 0}, {1.55f, 15}, {1.0f, 10},         {0.5f, 5},
               {0.0f, 0},  {-2.0f, 0},  {std::nanf(""), 0}, {1e30f, 0}};
  for (const Case& c : cases) {
    ImagePtr zoomed(tavisk_zoom_image(image.get(), c.factor));
    ASSERT_EQ(zoomed != nullptr, c.size != 0) << c.factor;
    if (zoomed) {
      EXPECT_EQ(zoomed->width, c.size);
      EXPECT_EQ(zoomed->height, c.size);
    }
  }
}

TEST(ImageGeometry, RefusesSizesBeyondTheImageLimitBeforeTheWork) {
  // 50000 x 50000 grey pixels are more bytes than an image may hold.
  const cv::Mat pixel(1, 1, CV_8UC1, cv::Scalar(9));
  EXPECT_TRUE(tavisk::zoomByFactor(pixel, 50000.0f).empty());
  const tavisk_quad quad = quadOf(0, 0, 1, 0, 1, 1, 0, 1);
  EXPECT_TRUE(tavisk::warpQuad(pixel, quad, cv::Size(50000, 50000)).empty());
  // The same quad works at a small size, so the refusal above comes from the size and not from the
  // corners.
  EXPECT_FALSE(tavisk::warpQuad(pixel, quad, cv::Size(40, 30)).empty());
}

TEST(Merge, SmallerImageIsCentredInItsTopLeftColour) {
  cv::Mat first(50, 100, CV_8UC3, cv::Scalar(1, 2, 3));
  // One odd pixel at the top left tells the margin, filled in its colour, from the image's own (1,
  // 2, 3).
  first.at<cv::Vec3b>(0, 0) = cv::Vec3b(9, 8, 7);
  const cv::Mat second(80, 100, CV_8UC3, cv::Scalar(40, 50, 60));
  ImagePtr a = imageOf(first);
  ImagePtr b = imageOf(second);
  ImagePtr joined(tavisk_merge_horizontal(a.get(), b.get()));
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->width, 200);
  EXPECT_EQ(joined->height, 80);
  const cv::Mat out = matOf(joined.get());
  // The margin is (80 - 50) / 2 = 15 rows, so the first image fills rows 15 to 64 and rows 65 to
  // 79 are margin again.
  EXPECT_EQ(out.at<cv::Vec3b>(14, 50), cv::Vec3b(9, 8, 7));
  EXPECT_EQ(out.at<cv::Vec3b>(15, 0), cv::Vec3b(9, 8, 7));
  EXPECT_EQ(out.at<cv::Vec3b>(16, 50), cv::Vec3b(1, 2, 3));
  EXPECT_EQ(out.at<cv::Vec3b>(64, 50), cv::Vec3b(1, 2, 3));
  EXPECT_EQ(out.at<cv::Vec3b>(65, 50), cv::Vec3b(9, 8, 7));
  EXPECT_EQ(out.at<cv::Vec3b>(40, 150), cv::Vec3b(40, 50, 60));

  cv::Mat narrow(10, 41, CV_8UC3, cv::Scalar(5, 5, 5));
  narrow.at<cv::Vec3b>(0, 0) = cv::Vec3b(7, 7, 7);
  // The temporary image lives to the end of the whole statement, so its pointer holds during the
  // call. 100 - 41 = 59 spare columns split into 29 on the left and 30 on the right.
  ImagePtr stacked(tavisk_merge_vertical(b.get(), imageOf(narrow).get()));
  ASSERT_TRUE(stacked);
  EXPECT_EQ(stacked->width, 100);
  EXPECT_EQ(stacked->height, 90);
  const cv::Mat column = matOf(stacked.get());
  EXPECT_EQ(column.at<cv::Vec3b>(85, 28), cv::Vec3b(7, 7, 7));  // left margin: 29 columns
  EXPECT_EQ(column.at<cv::Vec3b>(85, 29), cv::Vec3b(5, 5, 5));
  EXPECT_EQ(column.at<cv::Vec3b>(85, 69), cv::Vec3b(5, 5, 5));
  EXPECT_EQ(column.at<cv::Vec3b>(85, 70), cv::Vec3b(7, 7, 7));  // right margin: 30 columns
}

TEST(Merge, ChannelOrderAndCountRules) {
  cv::Mat pixels(4, 4, CV_8UC3, cv::Scalar(10, 20, 30));
  ImagePtr rgb = imageOf(pixels, TAVISK_IMAGE_RGB);
  ImagePtr bgr = imageOf(pixels);
  ImagePtr joined(tavisk_merge_horizontal(rgb.get(), bgr.get()));
  ASSERT_TRUE(joined);
  // The first image decides the format of the result, and the second is converted to it.
  EXPECT_EQ(joined->format, TAVISK_IMAGE_RGB);
  const cv::Mat out = matOf(joined.get());
  EXPECT_EQ(out.at<cv::Vec3b>(0, 0), cv::Vec3b(10, 20, 30));
  // The BGR half, read in the result's RGB order, has its channels swapped.
  EXPECT_EQ(out.at<cv::Vec3b>(0, 4), cv::Vec3b(30, 20, 10));

  ImagePtr grey = imageOf(cv::Mat(4, 4, CV_8UC1, cv::Scalar(1)));
  // Grey and colour images are not merged; nothing is converted to a common channel count.
  EXPECT_EQ(tavisk_merge_horizontal(bgr.get(), grey.get()), nullptr);
  EXPECT_EQ(tavisk_merge_vertical(nullptr, grey.get()), nullptr);
  EXPECT_EQ(tavisk_merge_vertical(grey.get(), nullptr), nullptr);
}

// A 1-bit image of the given width with every pixel black.
ImagePtr blackBitonal(int width, int height) {
  ImagePtr image(tavisk::createBitonalImage(width, height));
  std::memset(image->data, 0, static_cast<size_t>(image->size));
  return image;
}

// The highest bit of a byte is its leftmost pixel: x = 9 is read from byte 1, shifted by 6. True
// means white.
bool bitAt(const tavisk_image* image, int x, int y) {
  return (image->data[static_cast<size_t>(y) * image->stride + x / 8] >> (7 - x % 8)) & 1;
}

TEST(BitonalMerge, PlacesEveryBitExactly) {
  ImagePtr nine = blackBitonal(9, 3);
  ImagePtr seven = blackBitonal(7, 5);
  ImagePtr side(tavisk_merge_horizontal(nine.get(), seven.get()));
  ASSERT_TRUE(side);
  EXPECT_EQ(side->format, TAVISK_IMAGE_BITONAL);
  EXPECT_EQ(side->width, 16);
  EXPECT_EQ(side->height, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The three-row image is centred in five rows, (5 - 3) / 2 = 1, and fills rows 1 to 3. The
      // second begins at bit 9, in the middle of a byte, so its bits have to be shifted.
      const bool first = x < 9 && y >= 1 && y < 4;  // centred: one row above
      const bool second = x >= 9;
      // Margins are white although both images are black at the top left, unlike in the colour
      // merge.
      EXPECT_EQ(bitAt(side.get(), x, y), !(first || second)) << x << "," << y;
    }
  }
  ImagePtr stacked(tavisk_merge_vertical(nine.get(), seven.get()));
  ASSERT_TRUE(stacked);
  EXPECT_EQ(stacked->width, 9);
  EXPECT_EQ(stacked->height, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 9; ++x) {
      // The seven-pixel image is centred in nine columns, leaving one white column on each side, 0
      // and 8.
      const bool black = y < 3 || (x >= 1 && x < 8);
      EXPECT_EQ(bitAt(stacked.get(), x, y), !black) << x << "," << y;
    }
  }
}

TEST(BitonalMerge, StrayBitsBeyondTheWidthAreNotCopied) {
  // Width 5: bits 5 to 7 of each byte are padding, here set black (0) on a white image.
  ImagePtr padded(tavisk::createBitonalImage(5, 2));
  // 0xF8 is 11111000 in binary: five white pixels, then three black padding bits.
  std::memset(padded->data, 0xF8, static_cast<size_t>(padded->size));
  ImagePtr aligned = blackBitonal(16, 2);
  ImagePtr joined(tavisk_merge_horizontal(padded.get(), aligned.get()));
  ASSERT_TRUE(joined);
  for (int x = 0; x < 5; ++x) EXPECT_TRUE(bitAt(joined.get(), x, 0));
  // The 16 black pixels begin at bit 5 and reach bit 20, so each source row is spread over three
  // bytes.
  for (int x = 5; x < 21; ++x) EXPECT_FALSE(bitAt(joined.get(), x, 1));
}

TEST(BitonalMerge, RefusesMixedFormats) {
  ImagePtr bitonal = blackBitonal(8, 8);
  ImagePtr grey = imageOf(cv::Mat(8, 8, CV_8UC1, cv::Scalar(0)));
  // A bitonal and a grey image are refused in both orders, even at equal size.
  EXPECT_EQ(tavisk_merge_horizontal(bitonal.get(), grey.get()), nullptr);
  EXPECT_EQ(tavisk_merge_vertical(grey.get(), bitonal.get()), nullptr);
  EXPECT_EQ(tavisk::mergeBitonalImages(bitonal.get(), nullptr, false), nullptr);
}

}  // namespace
