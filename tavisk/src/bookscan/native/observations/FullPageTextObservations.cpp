/*
 * Turns a gray page and its coverage map into text rows, an ink mask and size measures, then runs
 * the recognition pass on them. The paper is evened out first, one Otsu threshold from the central
 * supported paper marks the ink, and glyph-sized components give a first em. That em scales the
 * component filter, the closing that merges letters into word blobs, and the chaining of blobs
 * into rows. The em and pitch in the result are measured afterwards from the rows themselves. Too
 * few samples, glyphs or rows raise an exception before recognition starts.
 */
#include "bookscan/native/observations/FullPageTextObservations.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/pixels/EllipseMorphology.h"

namespace quendal::bookscan::native_observation {
namespace {

using native_gcs::quantile;

constexpr uint8_t kSupported = 249;  // coverage above this is supported paper

struct Component {
  cv::Rect box;
  int area = 0;
};

// The background label is skipped, so result[i] describes label i + 1 in the label image. The
// filter in observeFullPageText relies on that offset.
std::vector<Component> components(const cv::Mat& mask, cv::Mat& labels) {
  cv::Mat stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  std::vector<Component> result;
  for (int c = 1; c < count; ++c) {
    result.push_back(
        {cv::Rect(stats.at<int>(c, cv::CC_STAT_LEFT), stats.at<int>(c, cv::CC_STAT_TOP),
                  stats.at<int>(c, cv::CC_STAT_WIDTH), stats.at<int>(c, cv::CC_STAT_HEIGHT)),
         stats.at<int>(c, cv::CC_STAT_AREA)});
  }
  return result;
}

// Takes the 85 % quantile of plausible glyph heights, which leans towards capitals and ascenders.
// On a page 3000 high, heights between 12 and 120 count and the result is capped at 105. The floor
// of 12 applies only when the cap does not.
double firstEm(const std::vector<Component>& parts, cv::Size page) {
  std::vector<double> heights;
  for (const Component& c : parts) {
    const int h = c.box.height, w = c.box.width;
    if (h > 0.004 * page.height && h < 0.04 * page.height && w > 0.003 * page.width &&
        w < 0.08 * page.width && c.area > 12)
      heights.push_back(h);
  }
  if (heights.size() < 12) throw std::runtime_error("Too little reliable text for row geometry");
  const double e = quantile(heights, 0.85);
  return e > 0.035 * page.height ? 0.035 * page.height : std::max(e, 12.0);
}

struct Blob {
  cv::Rect box;
  double centre = 0.0;
};

// Word blobs of the glyph mask, top to bottom by their centres.
std::vector<Blob> wordBlobs(const cv::Mat& glyphs, double em) {
  // The closing is 3 rows high and k wide, so it bridges gaps between letters far more than gaps
  // between rows. Em 20 gives k = 15; when 0.75 em is below 6, k is 5.
  const int k =
      static_cast<int>(std::floor(0.75 * em)) >= 6 ? static_cast<int>(std::floor(0.75 * em)) : 5;
  cv::Mat closed;
  cv::morphologyEx(glyphs, closed, cv::MORPH_CLOSE, cv::Mat::ones(3, k, CV_8U), {-1, -1}, 1,
                   cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
  cv::Mat labels;
  std::vector<Blob> blobs;
  for (const Component& c : components(closed, labels)) {
    // At em 20 a blob must be at least 17 wide, 7 to 38 high and 48 in area, which drops dots,
    // thin rules and blobs that span several rows.
    if (c.box.width >= 0.85 * em && c.box.height >= 0.35 * em && c.box.height <= 1.9 * em &&
        c.area >= 0.12 * em * em)
      blobs.push_back({c.box, c.box.y + c.box.height / 2.0});
  }
  std::stable_sort(blobs.begin(), blobs.end(),
                   [](const Blob& a, const Blob& b) { return a.centre < b.centre; });
  return blobs;
}

// Needs the blobs sorted by centre, because each is compared with the latest chain only. It joins
// when its centre is within 0.58 em (11.6 at em 20) of that chain's median centre; horizontal
// position plays no part.
std::vector<ObservedTextRow> chainRows(const std::vector<Blob>& blobs, const cv::Mat& glyphs,
                                       double em) {
  std::vector<std::vector<Blob>> chains;
  for (const Blob& blob : blobs) {
    if (!chains.empty()) {
      std::vector<double> centres;
      for (const Blob& member : chains.back()) centres.push_back(member.centre);
      if (std::abs(blob.centre - quantile(centres, 0.5)) < 0.58 * em) {
        chains.back().push_back(blob);
        continue;
      }
    }
    chains.push_back({blob});
  }
  const int H = glyphs.rows;
  std::vector<ObservedTextRow> rows;
  for (const std::vector<Blob>& chain : chains) {
    cv::Rect u = chain.front().box;
    for (const Blob& blob : chain) u |= blob.box;
    // Rows that reach into the top 3.5 % or bottom 2 % of the page are dropped, as are those with
    // little ink. The ink is counted in the glyph mask, not in the closed blobs.
    if (u.y < 0.035 * H || u.y + u.height > 0.98 * H || cv::countNonZero(glyphs(u)) < 0.2 * em * em)
      continue;
    ObservedTextRow row;
    row.top = u.y;
    row.bottom = u.y + u.height;
    row.left = u.x;
    row.right = u.x + u.width;
    // Counts kept rows only, so the numbers have no gaps.
    row.proposal = static_cast<int32_t>(rows.size());
    // The middle pixel row, as bottom is exclusive: top 10 and height 5 cover rows 10 to 14, with
    // centre 12.
    row.centre = u.y + (u.height - 1) / 2.0;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

cv::Mat readingGray(const cv::Mat& gray, const cv::Mat& coverage) {
  if (!(gray.type() == CV_8UC1 && coverage.type() == CV_8UC1 && gray.size() == coverage.size())) {
    cv::error(cv::Error::StsAssert,
              "gray.type() == CV_8UC1 && coverage.type() == CV_8UC1 && gray.size() == "
              "coverage.size()",
              "native_observation::readingGray", __FILE__, __LINE__);
  }
  // The wide closing removes dark marks narrower than its ellipse and leaves the paper; the blur
  // then smooths the patches it makes.
  cv::Mat closed;
  closeWithEllipse(gray, closed, 51);
  cv::Mat background;
  closed.convertTo(background, CV_32F);
  cv::GaussianBlur(background, background, {0, 0}, 18.0, 18.0, cv::BORDER_REFLECT_101);
  cv::Mat result(gray.size(), CV_8UC1);
  for (int y = 0; y < gray.rows; ++y) {
    const uint8_t* g = gray.ptr<uint8_t>(y);
    const uint8_t* c = coverage.ptr<uint8_t>(y);
    const float* b = background.ptr<float>(y);
    uint8_t* out = result.ptr<uint8_t>(y);
    for (int x = 0; x < gray.cols; ++x) {
      // Paper maps to 245: gray 180 on background 200 gives 220.5, rounded to the even 220. The
      // floor of 1 prevents a division by zero on black background.
      const float value = static_cast<float>(g[x]) * 245.0f / std::max(b[x], 1.0f);
      out[x] = c[x] > kSupported ? cv::saturate_cast<uint8_t>(std::nearbyint(value)) : 255;
    }
  }
  return result;
}

TextObservations observeFullPageText(const cv::Mat& gray, const cv::Mat& coverage,
                                     TextRecognizer& recognizer) {
  TextObservations o;
  const int W = gray.cols, H = gray.rows;
  o.frameWidth = W;
  o.frameHeight = H;
  o.page = gray;
  o.readingGray = readingGray(gray, coverage);

  // Only the central 84 % in each direction votes on the threshold, so margins and page edges do
  // not shift it. The threshold is then applied to the whole page.
  std::vector<uint8_t> samples;
  for (int y = static_cast<int>(0.08 * H); y < static_cast<int>(0.92 * H); ++y) {
    const uint8_t* c = coverage.ptr<uint8_t>(y);
    const uint8_t* r = o.readingGray.ptr<uint8_t>(y);
    for (int x = static_cast<int>(0.08 * W); x < static_cast<int>(0.92 * W); ++x)
      if (c[x] > kSupported) samples.push_back(r[x]);
  }
  if (samples.empty()) throw std::runtime_error("No supported central paper pixels");
  cv::Mat unused;
  o.threshold = cv::threshold(cv::Mat(1, static_cast<int>(samples.size()), CV_8UC1, samples.data()),
                              unused, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  o.ink = cv::Mat::zeros(gray.size(), CV_8UC1);
  // Otsu's dark class is the values up to its threshold: on a page with one ink level the
  // threshold is that level, and "below" it would leave no ink at all.
  o.ink.setTo(255, (coverage > kSupported) & (o.readingGray <= o.threshold));

  cv::Mat labels;
  const std::vector<Component> parts = components(o.ink, labels);
  const double em = firstEm(parts, gray.size());
  // One entry more than parts, because entry 0 stands for the background label and stays 0.
  std::vector<uint8_t> keep(parts.size() + 1, 0);
  for (size_t c = 0; c < parts.size(); ++c) {
    keep[c + 1] =
        parts[c].area > 5 && parts[c].box.height <= 2.0 * em && parts[c].box.width <= 0.94 * W;
  }
  for (int y = 0; y < H; ++y) {
    const int* label = labels.ptr<int>(y);
    uint8_t* out = o.ink.ptr<uint8_t>(y);
    for (int x = 0; x < W; ++x) out[x] = keep[static_cast<size_t>(label[x])] ? out[x] : 0;
  }

  o.rows = chainRows(wordBlobs(o.ink, em), o.ink, em);
  if (o.rows.size() < 5) throw std::runtime_error("Fewer than five reliable text rows");
  std::vector<double> heights;
  for (const ObservedTextRow& row : o.rows) heights.push_back(row.bottom - row.top);
  // Replaces the glyph-based estimate by the median row height; the local em has done its work by
  // now.
  o.em = quantile(heights, 0.5);
  std::vector<double> steps;
  for (size_t k = 1; k < o.rows.size(); ++k) {
    // At em 30 only steps between 33 and 90 count, which leaves out near-coincident rows and wide
    // gaps between sections. With no such step the pitch is 0.
    const double step = o.rows[k].centre - o.rows[k - 1].centre;
    if (step > 1.1 * o.em && step < 3.0 * o.em) steps.push_back(step);
  }
  o.pitch = steps.empty() ? 0.0 : quantile(steps, 0.5);
  o.observe(recognizer);
  return o;
}

}  // namespace quendal::bookscan::native_observation
