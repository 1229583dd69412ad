/*
 * Turns images into 8-bit gray matrices and prepares those for barcode reading by padding,
 * stretching contrast, scaling, rotating or blurring. toGrayMat chains viewOfImage, which
 * describes the pixels without copying them, and viewToGray, which converts them, then clones the
 * result. The remaining steps take a gray matrix, leave it unchanged and hand back a separate one,
 * so they can be combined freely.
 */
#include "barcode/BarcodeImageSteps.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "barcode/NearestWarp.h"

namespace tavisk {
namespace {

// The default serves Rgb; one-byte views don't get here because viewToGray returns before
// converting.
int grayConversion(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Bgr:
      return cv::COLOR_BGR2GRAY;
    case PixelLayout::Bgra:
      return cv::COLOR_BGRA2GRAY;
    case PixelLayout::Rgba:
      return cv::COLOR_RGBA2GRAY;
    default:
      return cv::COLOR_RGB2GRAY;
  }
}

}  // namespace

// A one-byte view comes back as a header over the view's own memory: the result must not outlive
// those pixels or be written to. Other views yield a newly allocated matrix.
cv::Mat viewToGray(const BarcodePixelView& view) {
  if (view.data == nullptr || view.width < 1 || view.height < 1) return {};
  const int type = CV_8UC(view.bytesPerPixel);
  const cv::Mat pixels(view.height, view.width, type, const_cast<uint8_t*>(view.data),
                       static_cast<size_t>(view.rowStride));
  if (view.bytesPerPixel == 1) return pixels;
  cv::Mat gray;
  cv::cvtColor(pixels, gray, grayConversion(view.layout));
  return gray;
}

std::optional<BarcodePixelView> viewOfImage(const tavisk_image& image) {
  BarcodePixelView view;
  view.data = image.data;
  view.width = image.width;
  view.height = image.height;
  // A stride below 1 is taken as tightly packed rows: 100 pixels of 3 channels give 300 bytes.
  view.rowStride = image.stride >= 1 ? image.stride : image.width * image.channels;
  switch (image.format) {
    case TAVISK_IMAGE_BGRA:
      view.layout = PixelLayout::Bgra;
      view.bytesPerPixel = 4;
      return view;
    case TAVISK_IMAGE_BGR:
      view.layout = PixelLayout::Bgr;
      view.bytesPerPixel = 3;
      return view;
    case TAVISK_IMAGE_RGB:
      view.layout = PixelLayout::Rgb;
      view.bytesPerPixel = 3;
      return view;
    case TAVISK_IMAGE_GRAY8:
      view.layout = PixelLayout::Luminance;
      view.bytesPerPixel = 1;
      return view;
    default:
      break;
  }
  // Any other format by its channel count.
  static constexpr PixelLayout kByChannels[] = {PixelLayout::Luminance, PixelLayout::Luminance,
                                                PixelLayout::Luminance, PixelLayout::Rgb,
                                                PixelLayout::Rgba};
  // Must come before the table lookup, which has entries for 0 to 4 only; counts of 0 and 2 are
  // refused although the table has slots for them.
  if (image.channels != 1 && image.channels != 3 && image.channels != 4) return std::nullopt;
  view.bytesPerPixel = image.channels;
  view.layout = kByChannels[image.channels];
  return view;
}

// The view borrows the matrix's memory, so the matrix must stay alive while it is used. Taking the
// stride from step keeps submatrices and padded rows correct.
BarcodePixelView viewOfGray(const cv::Mat& gray) {
  BarcodePixelView view;
  view.data = gray.data;
  view.width = gray.cols;
  view.height = gray.rows;
  view.rowStride = static_cast<int>(gray.step[0]);
  view.bytesPerPixel = 1;
  view.layout = PixelLayout::Luminance;
  return view;
}

cv::Mat toGrayMat(const tavisk_image& image) {
  if (image.data == nullptr || image.width < 1 || image.height < 1) return {};
  const auto view = viewOfImage(image);
  if (!view) return {};
  // The clone detaches the result from the image, whose memory a gray view would otherwise still
  // share.
  return viewToGray(*view).clone();
}

cv::Mat padQuietZone(const cv::Mat& gray) {
  // A 400 by 50 image gets 40 white pixels left and right, and 8 above and below because a tenth
  // of 50 is under the minimum.
  const int side = std::max(16, static_cast<int>(std::lround(0.1 * gray.cols)));
  const int topBottom = std::max(8, static_cast<int>(std::lround(0.1 * gray.rows)));
  cv::Mat padded;
  cv::copyMakeBorder(gray, padded, topBottom, topBottom, side, side, cv::BORDER_CONSTANT,
                     cv::Scalar(255));
  return padded;
}

cv::Mat stretchContrast(const cv::Mat& gray) {
  int histogram[256] = {};
  for (int y = 0; y < gray.rows; ++y) {
    const uint8_t* row = gray.ptr<uint8_t>(y);
    for (int x = 0; x < gray.cols; ++x) ++histogram[row[x]];
  }
  // About one percent of the pixels is ignored at each end, so a few outliers can't set the range.
  // With 20000 pixels, low is the level holding the 201st darkest.
  const long clip = std::max(1L, static_cast<long>(gray.cols) * gray.rows / 100);
  int low = 255;
  long running = 0;
  for (int level = 0; level < 256; ++level) {
    running += histogram[level];
    if (running > clip) {
      low = level;
      break;
    }
  }
  int high = 0;
  running = 0;
  for (int level = 255; level >= 0; --level) {
    running += histogram[level];
    if (running > clip) {
      high = level;
      break;
    }
  }
  // Nearly flat images stay as they are, which also keeps the divisor below positive. It covers
  // tiny images too: with one pixel neither loop passes clip, leaving low at 255 and high at 0.
  if (high - low < 16) return gray.clone();
  uint8_t table[256];
  // With low 50 and high 200, level 125 becomes 75 * 255 / 150 = 127; levels outside the range
  // saturate to 0 or 255.
  for (int v = 0; v < 256; ++v)
    table[v] = cv::saturate_cast<uint8_t>((v - low) * 255 / (high - low));
  cv::Mat stretched;
  cv::LUT(gray, cv::Mat(1, 256, CV_8UC1, table), stretched);
  return stretched;
}

cv::Mat upscaleLimited(const cv::Mat& gray, double factor, int limit) {
  if (factor <= 0) return {};
  // The limit caps the longer side: 1000 by 400 with factor 3 and limit 2000 is scaled by 2. A
  // result of 1 or less means a plain copy, never a reduction.
  const double f = std::min(factor, static_cast<double>(limit) / std::max(gray.cols, gray.rows));
  if (f <= 1) return gray.clone();
  cv::Mat scaled;
  cv::resize(gray, scaled, cv::Size(), f, f, cv::INTER_NEAREST);
  return scaled;
}

cv::Mat rotateExpanded(const cv::Mat& gray, double angleDegrees, int limit) {
  if (std::abs(angleDegrees) < 0.001) return gray.clone();
  const cv::Point2f centre(gray.cols / 2.0f, gray.rows / 2.0f);
  cv::Mat rotation = cv::getRotationMatrix2D(centre, angleDegrees, 1.0);
  // RotatedRect and getRotationMatrix2D count angles in opposite directions, but the bounding box
  // has the same size either way.
  const cv::Rect2f box =
      cv::RotatedRect(cv::Point2f(), gray.size(), static_cast<float>(angleDegrees))
          .boundingRect2f();
  const cv::Size canvas(static_cast<int>(std::ceil(box.width)),
                        static_cast<int>(std::ceil(box.height)));
  // Moves the source centre onto the canvas centre; without this shift the turned corners would
  // fall outside the canvas.
  rotation.at<double>(0, 2) += canvas.width / 2.0 - centre.x;
  rotation.at<double>(1, 2) += canvas.height / 2.0 - centre.y;
  // The turn and the shrink in one pass: each kept pixel is looked up once, never a canvas-sized
  // copy. The pixels are those of a nearest-neighbour warpAffine followed by a nearest-neighbour
  // resize.
  const int longer = std::max(canvas.width, canvas.height);
  // A limit below 1 means no limit. A longer side of 3000 with limit 1500 gives 0.5.
  double shrink = limit >= 1 && longer > limit ? static_cast<double>(limit) / longer : 1.0;
  // A resize to the image's own size leaves it as it is.
  if (cvRound(canvas.width * shrink) == canvas.width &&
      cvRound(canvas.height * shrink) == canvas.height) {
    shrink = 1.0;
  }
  const std::vector<int> columns = nearestSourceIndices(canvas.width, shrink);
  const std::vector<int> rows = nearestSourceIndices(canvas.height, shrink);
  if (columns.empty() || rows.empty()) return {};
  return warpNearest(gray, rotation, columns, rows, 255);
}

cv::Mat softenImage(const cv::Mat& gray) {
  cv::Mat soft;
  // With sigma 0 OpenCV derives it from the kernel size, 1.1 for 5 pixels.
  cv::GaussianBlur(gray, soft, cv::Size(5, 5), 0, 0, cv::BORDER_REPLICATE);
  return soft;
}

}  // namespace tavisk
