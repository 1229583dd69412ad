#pragma once

// How upright and well proportioned a written page's text is, from its pixels: the measure of
// scripts/lib/page_shape.py, run on the page written to a file of its own.

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <sstream>
#include <string>

namespace quendal::bookscan::testing {

struct PageShape {
  bool measured = false;
  // Degrees from the vertical, positive leaning right: the text block's edges at the gutter and
  // the outer side, and the glyph strokes in the gutter, middle and outer third.
  double gutterEdge = 0, outerEdge = 0;
  std::array<double, 3> strokes{};
  double aspect = 0;  // the text block's height over its width
  double bow = 0;     // of its rows, in line heights
  int rows = 0;

  double largestLean() const {
    double largest = std::max(std::abs(gutterEdge), std::abs(outerEdge));
    for (double s : strokes) largest = std::max(largest, std::abs(s));
    return largest;
  }
};

// `leftPage`: the page's gutter lies at its right side.
inline PageShape measurePageShape(const cv::Mat& page, bool leftPage) {
  static std::atomic<int> serial{0};
  namespace fs = std::filesystem;
  PageShape shape;
  if (page.empty()) return shape;
  const fs::path picture = fs::temp_directory_path() / ("page-shape-" + std::to_string(getpid()) +
                                                        "-" + std::to_string(serial++) + ".png");
  cv::imwrite(picture.string(), page);
  const std::string command = std::string(TAVISK_PYTHON) + " '" + TAVISK_PAGE_SHAPE_SCRIPT + "' " +
                              (leftPage ? "left" : "right") + " '" + picture.string() +
                              "' 2>/dev/null";
  std::string output;
  if (const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose); pipe) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  }
  fs::remove(picture);
  std::istringstream fields(output);
  fields >> shape.gutterEdge >> shape.outerEdge >> shape.strokes[0] >> shape.strokes[1] >>
      shape.strokes[2] >> shape.aspect >> shape.bow >> shape.rows;
  shape.measured = static_cast<bool>(fields);
  return shape;
}

}  // namespace quendal::bookscan::testing
