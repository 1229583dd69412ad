/*
 * Crops, warps, rotates, scales and joins pixel matrices, keeping no state between calls. Zooming
 * and warping check their output size before any pixel work: truncatedSize turns an unusable float
 * length into 0, and fitsImage then refuses it, so the caller gets an empty matrix. The size from
 * perspectiveOutputSize can go straight into warpQuad. A crop, and a rotation by a multiple of 360
 * degrees, share the source's pixels instead of owning a copy.
 */
#include "imageops/ImageGeometry.h"

#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "core/Image.h"

namespace tavisk {
namespace {

// A size the caller asks for is checked before the work: the result could not become an image
// anyway, and computing it first would take that much memory.
bool fitsImage(cv::Size size, int channels) {
  // The product is formed in 64 bits: 40000 x 40000 with four channels is 6.4e9, which a 32-bit
  // int cannot hold.
  return size.width >= 1 && size.height >= 1 &&
         int64_t{size.width} * channels * size.height <= int64_t{kMaxImageBytes};
}

float edgeLength(const tavisk_point& a, const tavisk_point& b) {
  return static_cast<float>(
      std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
}

// Truncates a non-negative length; anything that is no usable size becomes 0.
int truncatedSize(float length) {
  // The negated test also catches NaN. The largest int becomes 2^31 as a float, so >= keeps out
  // the values whose cast to int would be undefined.
  if (!(length >= 0.0f) || length >= static_cast<float>(std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(length);
}

cv::Scalar topLeftColour(const cv::Mat& image) {
  cv::Scalar colour;
  const uint8_t* pixel = image.ptr<uint8_t>(0);
  for (int c = 0; c < image.channels() && c < 4; ++c) colour[c] = pixel[c];
  return colour;
}

}  // namespace

cv::Mat cropRegion(const cv::Mat& source, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return {};
  // Added in 64 bits, so a huge width cannot wrap round to a small sum and pass.
  if (int64_t{x} + width > source.cols || int64_t{y} + height > source.rows) return {};
  // A view, not a copy: writing to it changes the source, whose pixels must stay alive as long as
  // it is used.
  return source(cv::Rect(x, y, width, height));
}

cv::Size perspectiveOutputSize(const tavisk_quad& quad) {
  const tavisk_point* p = quad.points;
  const float top = edgeLength(p[0], p[1]);
  const float bottom = edgeLength(p[3], p[2]);
  const float left = edgeLength(p[0], p[3]);
  const float right = edgeLength(p[1], p[2]);
  // Corners run clockwise from the top left. A top edge of 300.9 and a bottom edge of 280 give a
  // width of 300.
  return {truncatedSize(top >= bottom ? top : bottom), truncatedSize(left >= right ? left : right)};
}

cv::Mat warpQuad(const cv::Mat& source, const tavisk_quad& quad, cv::Size size) {
  if (!fitsImage(size, source.channels())) return {};
  for (const tavisk_point& corner : quad.points) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return {};
  }
  const cv::Point2f from[4] = {{quad.points[0].x, quad.points[0].y},
                               {quad.points[1].x, quad.points[1].y},
                               {quad.points[2].x, quad.points[2].y},
                               {quad.points[3].x, quad.points[3].y}};
  // The targets are the outermost pixels, not the outer edges: a width of 100 maps the right-hand
  // corners to x = 99.
  const float right = static_cast<float>(size.width - 1);
  const float bottom = static_cast<float>(size.height - 1);
  const cv::Point2f to[4] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}};
  const cv::Mat transform = cv::getPerspectiveTransform(from, to, cv::DECOMP_LU);
  cv::Mat result;
  cv::warpPerspective(source, result, transform, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                      cv::Scalar::all(255));
  return result;
}

cv::Mat rotateByDegrees(const cv::Mat& source, double degrees) {
  if (!std::isfinite(degrees)) return {};
  const double turns = degrees / 90.0;
  cv::Mat result;
  if (turns == std::floor(turns)) {
    // Reducing to one full turn before the cast keeps huge angles within int. For -90 degrees,
    // turns is -1, fmod leaves -1 and adding 4 gives 3, the clockwise case; 450 gives 1,
    // counterclockwise.
    double quarter = std::fmod(turns, 4.0);
    if (quarter < 0) quarter += 4.0;
    switch (static_cast<int>(quarter)) {
      case 1:
        cv::rotate(source, result, cv::ROTATE_90_COUNTERCLOCKWISE);
        return result;
      case 2:
        cv::rotate(source, result, cv::ROTATE_180);
        return result;
      case 3:
        cv::rotate(source, result, cv::ROTATE_90_CLOCKWISE);
        return result;
      default:
        return source;
    }
  }
  const float width = static_cast<float>(source.cols);
  const float height = static_cast<float>(source.rows);
  cv::Mat matrix = cv::getRotationMatrix2D(cv::Point2f(width / 2, height / 2), degrees, 1.0);
  const cv::Rect2f box =
      cv::RotatedRect(cv::Point2f(), cv::Size2f(width, height), static_cast<float>(degrees))
          .boundingRect2f();
  // Round to nearest, ties to even (the default floating-point rounding mode).
  const int boxWidth = static_cast<int>(std::nearbyint(box.width));
  const int boxHeight = static_cast<int>(std::nearbyint(box.height));
  // Moves the rotation centre to the middle of the new canvas. A 100 x 50 image at 45 degrees
  // needs 106 x 106, so x shifts by 53 - 50 = 3 and y by 53 - 25 = 28; without this the corners
  // would be cut off.
  matrix.at<double>(0, 2) += boxWidth / 2.0 - width / 2.0;
  matrix.at<double>(1, 2) += boxHeight / 2.0 - height / 2.0;
  cv::warpAffine(source, result, matrix, cv::Size(boxWidth, boxHeight), cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, cv::Scalar::all(0));
  return result;
}

cv::Mat zoomByFactor(const cv::Mat& source, float factor) {
  // Written as a negation so that NaN is refused too. An infinite factor, or one that shrinks a
  // side below one pixel, becomes size 0 and fails the check below.
  if (!(factor > 0.0f)) return {};
  const int width = truncatedSize(static_cast<float>(source.cols) * factor);
  const int height = truncatedSize(static_cast<float>(source.rows) * factor);
  if (!fitsImage({width, height}, source.channels())) return {};
  cv::Mat result;
  cv::resize(source, result, cv::Size(width, height), 0, 0,
             factor > 1.0f ? cv::INTER_CUBIC : cv::INTER_AREA);
  return result;
}

cv::Mat joinImages(const cv::Mat& first, const cv::Mat& second, bool vertical) {
  if (first.channels() != second.channels()) return {};
  const auto padded = [vertical](const cv::Mat& image, int extent) {
    const int missing = extent - (vertical ? image.cols : image.rows);
    if (missing == 0) return image;
    // An odd remainder goes to the far side: 5 missing pixels become 2 before and 3 after. The
    // count is never negative, as the extent is the larger of the two images'.
    const int before = missing / 2;
    cv::Mat out;
    if (vertical) {
      cv::copyMakeBorder(image, out, 0, 0, before, missing - before, cv::BORDER_CONSTANT,
                         topLeftColour(image));
    } else {
      cv::copyMakeBorder(image, out, before, missing - before, 0, 0, cv::BORDER_CONSTANT,
                         topLeftColour(image));
    }
    return out;
  };
  cv::Mat result;
  if (vertical) {
    const int width = std::max(first.cols, second.cols);
    cv::vconcat(padded(first, width), padded(second, width), result);
  } else {
    const int height = std::max(first.rows, second.rows);
    cv::hconcat(padded(first, height), padded(second, height), result);
  }
  return result;
}

}  // namespace tavisk
