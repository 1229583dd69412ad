#pragma once

#include <cstdint>
#include <cstdio>
#include <opencv2/core.hpp>
#include <string>

// A 64-bit FNV-1a digest of a matrix's size, type and element bytes, row by row without
// padding: equal for equal pixels, and a changed byte changes it.
inline std::string matDigest(const cv::Mat& mat) {
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](const uchar* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  const int shape[3] = {mat.rows, mat.cols, mat.type()};
  mix(reinterpret_cast<const uchar*>(shape), sizeof shape);
  const size_t rowBytes = static_cast<size_t>(mat.cols) * mat.elemSize();
  for (int y = 0; y < mat.rows; ++y) mix(mat.ptr(y), rowBytes);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
