#include "bookscan/StampPreservation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/FinishingBands.h"
#include "bookscan/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

// Stop checks before every 32nd row of the pixel sweeps.
inline void checkRow(int y) {
  if (y % 32 == 0) throwIfStopped();
}

void supportFromCoverage(const cv::Mat& coverage, cv::Size size, cv::Mat& support) {
  if (coverage.empty()) {
    support.create(size, CV_8UC1);
    support.setTo(255);
    return;
  }
  if (coverage.size() != size) throw std::invalid_argument("Stamp coverage dimensions mismatch");
  if (coverage.type() == CV_8UC1)
    cv::compare(coverage, 128, support, cv::CMP_GE);
  else if (coverage.type() == CV_32FC1)
    cv::compare(coverage, 0.5, support, cv::CMP_GE);
  else
    throw std::invalid_argument("Stamp coverage must be GRAY8 or float support");
}

struct Chroma {
  float redness;
  float blueness;
};

inline Chroma chromaOf(const float ratio[3]) {  // B, G, R
  return {std::min(ratio[2] - ratio[0], ratio[2] - ratio[1]),
          std::min(ratio[0] - ratio[1], ratio[0] - ratio[2])};
}

// The level at which 90 % of the supported pixels of a channel are reached, at least 32.
std::array<float, 3> whitePoints(const cv::Mat& reduced, const cv::Mat& support) {
  std::array<std::array<int, 256>, 3> histogram{};
  int count = 0;
  for (int y = 0; y < reduced.rows; ++y) {
    const cv::Vec3b* p = reduced.ptr<cv::Vec3b>(y);
    const uint8_t* s = support.ptr<uint8_t>(y);
    for (int x = 0; x < reduced.cols; ++x) {
      if (s[x] == 0) continue;
      ++count;
      for (int c = 0; c < 3; ++c) ++histogram[c][p[x][c]];
    }
  }
  std::array<float, 3> white{255.0f, 255.0f, 255.0f};
  if (count == 0) return white;
  const double target = 0.9 * count;
  for (int c = 0; c < 3; ++c) {
    int running = 0;
    int level = 0;
    for (; level < 255; ++level) {
      running += histogram[c][level];
      if (running >= target) break;
    }
    white[c] = static_cast<float>(std::max(level, 32));
  }
  return white;
}

// Smooth paper colour of the page, estimated on a copy at most 768 pixels on its larger side,
// into background (reused when it fits).
void paperBackground(const cv::Mat& page, const cv::Mat& support, cv::Mat& background) {
  const double scale = std::min(1.0, 768.0 / std::max(page.rows, page.cols));
  cv::Mat reduced = page;
  cv::Mat reducedSupport = support;
  if (scale < 1.0) {
    cv::resize(page, reduced, {}, scale, scale, cv::INTER_AREA);
    cv::resize(support, reducedSupport, reduced.size(), 0, 0, cv::INTER_NEAREST);
  }
  const std::array<float, 3> white = whitePoints(reduced, reducedSupport);
  const cv::Vec3b whiteColour(static_cast<uint8_t>(white[0]), static_cast<uint8_t>(white[1]),
                              static_cast<uint8_t>(white[2]));
  cv::Mat paper = reduced.clone();
  for (int y = 0; y < paper.rows; ++y) {
    cv::Vec3b* p = paper.ptr<cv::Vec3b>(y);
    const uint8_t* s = reducedSupport.ptr<uint8_t>(y);
    for (int x = 0; x < paper.cols; ++x) {
      float ratio[3];
      for (int c = 0; c < 3; ++c) ratio[c] = std::min(p[x][c] / white[c], 1.0f);
      const Chroma chroma = chromaOf(ratio);
      if (s[x] == 0 || std::max(chroma.blueness, chroma.redness) >= 0.025f) p[x] = whiteColour;
    }
  }
  cv::morphologyEx(paper, paper, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {31, 31}));
  cv::GaussianBlur(paper, paper, {0, 0}, 8.0, 8.0, cv::BORDER_REFLECT_101);
  cv::resize(paper, background, page.size(), 0, 0, cv::INTER_LINEAR);
}

inline void ratiosOf(const cv::Vec3b& pixel, const cv::Vec3b& paper, float ratio[3]) {
  for (int c = 0; c < 3; ++c)
    ratio[c] = std::min(pixel[c] / std::max(static_cast<float>(paper[c]), 32.0f), 1.0f);
}

// The stamp ink of one page: the planes of the search and the components that get painted.
// Kept per thread, so the next page reuses the planes instead of touching fresh memory.
struct StampInk {
  cv::Mat support;     // GRAY8 0/255
  cv::Mat background;  // BGR8 paper colour
  cv::Mat regionMask;  // GRAY8: stamp regions inside the support
  cv::Mat regions;     // CV_32S labels of the stamp regions
  cv::Mat weak;        // GRAY8 0/255
  cv::Mat strong;      // GRAY8 0/255
  cv::Mat hueClass;    // GRAY8: 0 red, 1 blue
  cv::Mat components;  // CV_32S labels of the weak ink
  cv::Mat stats;
  cv::Mat centroids;
  std::vector<bool> painted;  // per component
  // The ink classes of the whole supported page, left by the last screen: a stamp search of the
  // same page reads them instead of measuring every pixel again.
  cv::Mat screenedWeak;
  cv::Mat screenedStrong;
  uint64_t screen = 0;  // which screen they belong to, 0 for none
};

StampInk& stampInkOfThread() {
  thread_local StampInk ink;
  return ink;
}

// Finds the supported red and blue ink inside the stamp regions (everywhere for an empty
// stampMask) into `ink`.
// With `screened`, the support, paper colour and ink classes of the thread's last screen of the
// same page and coverage are used as they are.
void findStampInk(const cv::Mat& page, const cv::Mat& coverage, const cv::Mat& stampMask,
                  StampInk& ink, bool screened = false) {
  if (!screened) {
    supportFromCoverage(coverage, page.size(), ink.support);
    throwIfStopped();
    paperBackground(page, ink.support, ink.background);
  }
  const cv::Mat& support = ink.support;
  const cv::Mat& background = ink.background;

  if (stampMask.empty()) {
    support.copyTo(ink.regionMask);
  } else {
    cv::compare(stampMask, 0, ink.regionMask, cv::CMP_GT);
    cv::bitwise_and(ink.regionMask, support, ink.regionMask);
  }
  const int regionCount = cv::connectedComponents(ink.regionMask, ink.regions, 8, CV_32S);
  std::vector<std::array<int, 2>> strongCounts(static_cast<size_t>(regionCount), {0, 0});
  std::mutex countsLock;
  for (cv::Mat* plane : {&ink.weak, &ink.strong, &ink.hueClass})
    plane->create(page.size(), CV_8UC1);
  finishing::forEachRowBand(page.rows, [&](int begin, int end) {
    std::vector<std::array<int, 2>> counts(strongCounts.size(), {0, 0});
    ink.weak.rowRange(begin, end).setTo(0);
    ink.strong.rowRange(begin, end).setTo(0);
    if (!screened) ink.hueClass.rowRange(begin, end).setTo(0);
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      const uint8_t* inside = ink.regionMask.ptr<uint8_t>(y);
      const int* region = ink.regions.ptr<int>(y);
      uint8_t* w = ink.weak.ptr<uint8_t>(y);
      uint8_t* st = ink.strong.ptr<uint8_t>(y);
      uint8_t* hue = ink.hueClass.ptr<uint8_t>(y);
      if (screened) {
        // The screen classed every supported pixel; the hue classes stay as it left them.
        const uint8_t* screenedWeak = ink.screenedWeak.ptr<uint8_t>(y);
        const uint8_t* screenedStrong = ink.screenedStrong.ptr<uint8_t>(y);
        for (int x = 0; x < page.cols; ++x) {
          if (inside[x] == 0) continue;
          w[x] = screenedWeak[x];
          st[x] = screenedStrong[x];
          if (st[x] != 0) ++counts[static_cast<size_t>(region[x])][hue[x]];
        }
        continue;
      }
      const cv::Vec3b* p = page.ptr<cv::Vec3b>(y);
      const cv::Vec3b* paper = background.ptr<cv::Vec3b>(y);
      for (int x = 0; x < page.cols; ++x) {
        if (inside[x] == 0) continue;
        float ratio[3];
        ratiosOf(p[x], paper[x], ratio);
        const Chroma chroma = chromaOf(ratio);
        const float strength = std::max(chroma.redness, chroma.blueness);
        hue[x] = chroma.redness < chroma.blueness ? 1 : 0;
        if (strength >= 0.035f) w[x] = 255;
        if (strength >= 0.1f) {
          st[x] = 255;
          ++counts[static_cast<size_t>(region[x])][hue[x]];
        }
      }
    }
    const std::lock_guard<std::mutex> hold(countsLock);
    for (size_t i = 0; i < counts.size(); ++i)
      for (int c = 0; c < 2; ++c)
        strongCounts[i][static_cast<size_t>(c)] += counts[i][static_cast<size_t>(c)];
  });

  if (stampMask.empty()) {  // a screen: keep the classes of every supported pixel
    ink.weak.copyTo(ink.screenedWeak);
    ink.strong.copyTo(ink.screenedStrong);
  }

  // A weak pixel of a region already rich in its own colour counts as sure.
  finishing::forEachRowBand(page.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      const uint8_t* w = ink.weak.ptr<uint8_t>(y);
      const uint8_t* hue = ink.hueClass.ptr<uint8_t>(y);
      const int* region = ink.regions.ptr<int>(y);
      uint8_t* st = ink.strong.ptr<uint8_t>(y);
      for (int x = 0; x < page.cols; ++x) {
        if (w[x] != 0 && strongCounts[static_cast<size_t>(region[x])][hue[x]] >= 32) st[x] = 255;
      }
    }
  });

  const int componentCount = cv::connectedComponentsWithStats(ink.weak, ink.components, ink.stats,
                                                              ink.centroids, 8, CV_32S);
  std::vector<int> strongInComponent(static_cast<size_t>(componentCount), 0);
  finishing::forEachRowBand(page.rows, [&](int begin, int end) {
    std::vector<int> counts(strongInComponent.size(), 0);
    for (int y = begin; y < end; ++y) {
      const int* label = ink.components.ptr<int>(y);
      const uint8_t* st = ink.strong.ptr<uint8_t>(y);
      for (int x = 0; x < page.cols; ++x) {
        if (label[x] != 0 && st[x] != 0) ++counts[static_cast<size_t>(label[x])];
      }
    }
    const std::lock_guard<std::mutex> hold(countsLock);
    for (size_t i = 0; i < counts.size(); ++i) strongInComponent[i] += counts[i];
  });
  ink.painted.assign(static_cast<size_t>(componentCount), false);
  for (int i = 1; i < componentCount; ++i)
    ink.painted[static_cast<size_t>(i)] = strongInComponent[static_cast<size_t>(i)] >= 2 &&
                                          ink.stats.at<int>(i, cv::CC_STAT_AREA) >= 3;
}

// The colour a painted pixel gets: its ink against the paper colour.
inline cv::Vec3b paintedColour(const cv::Vec3b& pixel, const cv::Vec3b& paper) {
  cv::Vec3b colour;
  for (int c = 0; c < 3; ++c)
    colour[c] = cv::saturate_cast<uint8_t>(pixel[c] * 255.0f /
                                           std::max(static_cast<float>(paper[c]), 32.0f));
  return colour;
}

void checkPreservationInputs(const cv::Mat& page, const cv::Mat& bilevel,
                             const cv::Mat& stampMask) {
  if (page.type() != CV_8UC3 || bilevel.type() != CV_8UC1 || page.size() != bilevel.size() ||
      page.empty())
    throw std::invalid_argument("Stamp preservation needs paired BGR8 and binary pages");
  if (stampMask.type() != CV_8UC1 || stampMask.size() != page.size())
    throw std::invalid_argument("Stamp preservation requires a paired semantic detection mask");
}

// One row of the page with the planes of its stamp ink.
struct InkRow {
  int y;
  const cv::Vec3b* pixel;
  const cv::Vec3b* paper;
  const int* component;
  const uint8_t* support;
};

// row(InkRow) for every row of the page, in bands of rows on several threads.
template <typename RowBody>
void forEachInkRow(const cv::Mat& page, const StampInk& ink, const RowBody& row) {
  finishing::forEachRowBand(page.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      row(InkRow{y, page.ptr<cv::Vec3b>(y), ink.background.ptr<cv::Vec3b>(y),
                 ink.components.ptr<int>(y), ink.support.ptr<uint8_t>(y)});
    }
  });
}

// The bilevel page in BGR with the painted components of `ink` in their colour.
cv::Mat paintStamps(const cv::Mat& page, const cv::Mat& bilevel, const StampInk& ink) {
  cv::Mat output;
  cv::cvtColor(bilevel, output, cv::COLOR_GRAY2BGR);
  forEachInkRow(page, ink, [&](const InkRow& row) {
    cv::Vec3b* out = output.ptr<cv::Vec3b>(row.y);
    for (int x = 0; x < page.cols; ++x) {
      const int label = row.component[x];
      if (row.support[x] == 0)
        out[x] = cv::Vec3b(255, 255, 255);
      else if (label != 0 && ink.painted[static_cast<size_t>(label)])
        out[x] = paintedColour(row.pixel[x], row.paper[x]);
    }
  });
  return output;
}

std::atomic<uint64_t> screenCount{0};

}  // namespace

cv::Mat preserveStamps(const cv::Mat& page, const cv::Mat& bilevel, const cv::Mat& coverage,
                       const cv::Mat& stampMask) {
  checkPreservationInputs(page, bilevel, stampMask);
  if (cv::countNonZero(stampMask) == 0) {
    cv::Mat output;
    cv::cvtColor(bilevel, output, cv::COLOR_GRAY2BGR);
    return output;
  }
  StampInk& ink = stampInkOfThread();
  ink.screen = 0;  // the planes no longer hold a screen
  findStampInk(page, coverage, stampMask, ink);
  return paintStamps(page, bilevel, ink);
}

// The pixels preserveStamps would paint in a colour other than grey on a white page with the
// whole page as the stamp region, found without painting that page.
StampInkScreen::StampInkScreen(const cv::Mat& page, const cv::Mat& coverage)
    : page_(page), coverage_(coverage) {
  if (page.empty() || page.type() != CV_8UC3)
    throw std::invalid_argument("Stamp ink screening requires BGR8 input");
  StampInk& ink = stampInkOfThread();
  ink.screen = 0;
  findStampInk(page, coverage, cv::Mat(), ink);
  screen_ = ink.screen = ++screenCount;
  cv::Mat& screened = ink_;
  screened.create(page.size(), CV_8UC1);
  forEachInkRow(page, ink, [&](const InkRow& row) {
    uint8_t* out = screened.ptr<uint8_t>(row.y);
    for (int x = 0; x < page.cols; ++x) {
      const int label = row.component[x];
      out[x] = 0;
      if (row.support[x] == 0 || label == 0 || !ink.painted[static_cast<size_t>(label)]) continue;
      const cv::Vec3b colour = paintedColour(row.pixel[x], row.paper[x]);
      if (colour[0] != colour[1] || colour[1] != colour[2]) out[x] = 255;
    }
  });
}

cv::Mat StampInkScreen::preserve(const cv::Mat& bilevel, const cv::Mat& stampMask) const {
  StampInk& ink = stampInkOfThread();
  if (ink.screen != screen_) return preserveStamps(page_, bilevel, coverage_, stampMask);
  checkPreservationInputs(page_, bilevel, stampMask);
  if (cv::countNonZero(stampMask) == 0) {
    cv::Mat output;
    cv::cvtColor(bilevel, output, cv::COLOR_GRAY2BGR);
    return output;
  }
  findStampInk(page_, coverage_, stampMask, ink, true);
  return paintStamps(page_, bilevel, ink);
}

cv::Mat screenStampInk(const cv::Mat& page, const cv::Mat& coverage) {
  return StampInkScreen(page, coverage).ink();
}

}  // namespace quendal::bookscan
