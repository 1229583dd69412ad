#pragma once

// Debian's tesseract run over an image, and the character errors of what it reads, for the
// tests that measure how well a page reads.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <opencv2/imgcodecs.hpp>
#include <sstream>
#include <string>

#include "TextErrors.h"

// The words of a text, single-spaced on one line.
inline std::string readingText(const std::string& text) {
  std::istringstream words(text);
  std::string word, joined;
  while (words >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// Characters inserted, dropped or changed between the truth and what was read.
inline int characterErrors(const std::string& read, const std::string& truth) {
  return static_cast<int>(editDistance(read, truth));
}

inline bool tesseractReadsEnglish() {
  return std::system("tesseract --list-langs 2>/dev/null | grep -qx eng") == 0;
}

// What tesseract reads on an image, as one line of single-spaced words.
inline std::string tesseractText(const cv::Mat& image, const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("realistic-ocr-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path picture = folder / (name + ".png"), base = folder / name;
  cv::imwrite(picture.string(), image);
  const std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + picture.string() + "' '" +
                              base.string() + "' -l eng --psm 6 > /dev/null 2>&1";
  std::string text;
  if (std::system(command.c_str()) == 0) {
    std::ifstream file(base.string() + ".txt");
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove_all(folder);
  return readingText(text);
}
