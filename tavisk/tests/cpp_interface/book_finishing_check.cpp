// The book finishing exports as the desktop application reaches them: through libtavisk.so
// alone, bound by name. Exits 0 when every call answers as expected.

#include <cstdio>
#include <opencv2/core.hpp>

#include "tavisk/tavisk_bookscan_binarizer.hpp"
#include "tavisk/tavisk_bookscan_effect.hpp"
#include "tavisk/tavisk_bookscan_page_enhancer.hpp"

namespace {

// Counted instead of stopping at the first failure, so one run reports as many failed checks as it
// can.
int failures = 0;

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "failed: %s\n", what);
  ++failures;
}

}  // namespace

int main() {
  using namespace quendal::bookscan;
  cv::Mat page(120, 160, CV_8UC3, cv::Scalar(230, 230, 230));
  // A dark bar, 60 x 4, gives the light page some content to work on.
  page(cv::Rect(40, 50, 60, 4)).setTo(cv::Scalar(30, 30, 30));

  qd_bookscan_effect_request request;
  request.page = page;
  request.preset = 9;
  // The same result object serves the failed and the successful call, so the second must replace
  // what the first left behind.
  qd_bookscan_effect_result result;
  check(qd_bookscan_render_effect(&request, &result) == -1, "preset 9 fails");
  check(result.message == "Unknown book effect preset", "preset 9 names its failure");
  request.preset = 1;
  check(qd_bookscan_render_effect(&request, &result) == 0, "grey tone renders");
  check(result.effect_id == "book-scan-tone-v1" && result.image.type() == CV_8UC1,
        "grey tone result");
  check(qd_bookscan_render_effect(nullptr, &result) == -1, "null request");

  const cv::Mat binary = BookBinarizer::binarize(page, cv::Mat(), BinarizationConfig{});
  check(binary.size() == page.size() && binary.type() == CV_8UC1, "binarizer answers");
  const BookScanToneResult tone = BookPageEnhancer::render(page, cv::Mat(), ScanTone::Color);
  check(tone.image.type() == CV_8UC3, "colour tone");

  cv::Mat left(100, 400, CV_8UC3, cv::Scalar::all(200));
  cv::Mat right(100, 400, CV_8UC3, cv::Scalar::all(220));
  BookPageEnhancer::blendSpreadSeam(left, right);
  // Column 399 is the edge of the left page that meets the right one. Blending works in place, so
  // this pixel must no longer be 200.
  check(left.at<cv::Vec3b>(50, 399) != cv::Vec3b(200, 200, 200), "seam blended");
  // The count is reduced to 0 or 1 because an exit status keeps only its low 8 bits, and 256
  // failures would read as success.
  return failures == 0 ? 0 : 1;
}
