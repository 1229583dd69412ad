/*
 * Measures stages on a steady clock and reports seconds: the constructor sets the mark, and each
 * lap measures from it and moves it.
 */
#include "bookscan/native/documents/StageTimer.h"

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {

double secondsSince(int64_t markNs) {
  return static_cast<double>(steadyNowNanoseconds() - markNs) / 1e9;
}

StageTimer::StageTimer() : mark(steadyNowNanoseconds()) {}

void StageTimer::lap(const char* name) {
  // One reading ends this lap and starts the next, so no time falls between them.
  const int64_t now = steadyNowNanoseconds();
  laps.emplace_back(name, static_cast<double>(now - mark) / 1e9);
  mark = now;
}

void StageTimer::write(cv::FileStorage& document, const char* key) const {
  document << key << "{";
  for (const auto& [name, seconds] : laps) document << name << seconds;
  document << "}";
}

}  // namespace quendal::bookscan::native_spread
