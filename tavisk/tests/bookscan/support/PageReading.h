#pragma once

// Reading a page image with Debian's tesseract and counting its characters read wrong against
// the known text.

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TextErrors.h"

namespace quendal::bookscan::testing {

inline std::string readingText(const std::string& text) {
  std::istringstream words(text);
  std::string word, joined;
  while (words >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

inline std::string pageText(const std::vector<std::string>& rows) {
  std::string all;
  for (const auto& row : rows) all += row + " ";
  return readingText(all);
}

inline bool tesseractReadsEnglish() {
  return std::system("tesseract --list-langs 2>/dev/null | grep -qx eng") == 0;
}

// What tesseract reads on an image in the language (its data's name: "eng", "chi_sim"), as it
// writes it; "" when it cannot run. Safe to call from several threads at once.
inline std::string tesseractOutput(const cv::Mat& image, const std::string& language) {
  static std::atomic<int> serial{0};
  namespace fs = std::filesystem;
  const std::string name = "page-" + std::to_string(serial++);
  const fs::path folder = fs::temp_directory_path() / ("book-ocr-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path picture = folder / (name + ".png"), base = folder / name;
  cv::imwrite(picture.string(), image);
  const std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + picture.string() + "' '" +
                              base.string() + "' -l " + language + " --psm 6 > /dev/null 2>&1";
  std::string text;
  if (std::system(command.c_str()) == 0) {
    std::ifstream file(base.string() + ".txt");
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  fs::remove(picture);
  fs::remove(base.string() + ".txt");
  return text;
}

// What tesseract reads on an image in English, as one line of single-spaced words.
inline std::string tesseractText(const cv::Mat& image) {
  return readingText(tesseractOutput(image, "eng"));
}

// The text block with a little margin: neither the paper's rim (with the page stack or cover it
// borders) nor the gutter's shadow holds text, and a page lying flat has neither, so reading
// them as strokes would count the lighting against the geometry.
inline cv::Mat readingArea(const cv::Mat& page) {
  const int x = page.cols * 8 / 100, y = page.rows / 50;
  return page(cv::Rect(x, y, page.cols - 2 * x, page.rows - 2 * y));
}

// The share of the text's characters read wrong on the image.
inline double characterErrorRate(const cv::Mat& page, const std::string& text) {
  if (text.empty()) return 0;
  if (page.empty()) return 1;
  return static_cast<double>(editDistance(tesseractText(readingArea(page)), text)) /
         static_cast<double>(text.size());
}

}  // namespace quendal::bookscan::testing
