#include "bookscan/tone/StampPreservation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/tone/PaperColour.h"
#include "core/CpuClones.h"
#include "core/RecycledMatAllocator.h"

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
  smoothPaperColour(paper, paper);
  cv::resize(paper, background, page.size(), 0, 0, cv::INTER_LINEAR);
}

// A channel of a pixel against the paper colour, at most 1: min(pixel / max(paper, 32), 1),
// with the bounds taken on the integers (the same floats; float tests here would keep the
// vectoriser out under trapping math).
inline float ratioOf(uint8_t pixel, uint8_t paper) {
  const int level = std::max<int>(paper, 32);
  return static_cast<float>(std::min<int>(pixel, level)) / static_cast<float>(level);
}

// The ink classes of one row of pixels against their paper colour (BGR bytes), 0 outside the
// stamp regions: weak and strong ink 0/255, hue 0 red or 1 blue. Branch-free, so it runs as
// SIMD loops; every copy does the same exact float divisions and comparisons, so all agree.
TAVISK_AVX512_CLONES __attribute__((optimize("tree-vectorize")))
void classifyInkRow(const uint8_t* __restrict pixel, const uint8_t* __restrict paper,
                    const uint8_t* __restrict inside, int width, uint8_t* __restrict weak,
                    uint8_t* __restrict strong, uint8_t* __restrict hue) {
  for (int x = 0; x < width; ++x) {
    const float ratio[3] = {ratioOf(pixel[3 * x], paper[3 * x]),
                            ratioOf(pixel[3 * x + 1], paper[3 * x + 1]),
                            ratioOf(pixel[3 * x + 2], paper[3 * x + 2])};
    const Chroma chroma = chromaOf(ratio);
    const float strength = std::max(chroma.redness, chroma.blueness);
    const uint8_t in = inside[x] != 0 ? 0xff : 0;
    hue[x] = in & (chroma.redness < chroma.blueness ? 1 : 0);
    weak[x] = in & (strength >= 0.035f ? 0xff : 0);
    strong[x] = in & (strength >= 0.1f ? 0xff : 0);
  }
}

// The stamp ink of one page: the planes of the search and the components that get painted.
// Kept per thread, so the next page reuses the planes instead of touching fresh memory. The
// planes always have the page's size, but a search fills only the part it looks at (the stamp
// regions' bounds, the whole page for a screen), and the component labels only inside
// `inkArea`: no weak ink lies outside it.
struct StampInk {
  cv::Mat support;     // GRAY8 0/255
  cv::Mat background;  // BGR8 paper colour
  cv::Rect inkArea;    // bounds of the weak ink
  cv::Mat regionMask;  // GRAY8: stamp regions inside the support
  cv::Mat regions;     // CV_32S labels of the stamp regions, unused when there is one only
  bool oneRegion = false;  // the searched part is all one region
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
  cv::Rect screenedArea;  // where they are kept: the bounds of the screen's weak ink
  uint64_t screen = 0;  // which screen they belong to, 0 for none

  // Region label of a pixel (page coordinates) inside the searched part.
  int regionOf(int y, int x) const { return oneRegion ? 1 : regions.ptr<int>(y)[x]; }
};

StampInk& stampInkOfThread() {
  thread_local StampInk ink;
  return ink;
}

// body(y) for the rows of rect, in bands of rows on several threads, with the stop checks.
void forEachRectRow(const cv::Rect& rect, const std::function<void(int y)>& body) {
  finishing::forEachRowBand(rect.height, [&](int begin, int end) {
    for (int y = rect.y + begin; y < rect.y + end; ++y) {
      checkRow(y);
      body(y);
    }
  });
}

// Finds the supported red and blue ink inside the stamp regions into `ink`: those of stampMask
// within `area` (its bounds), or with an empty stampMask the whole support (area is the page).
// With `screened`, the support, paper colour and ink classes of the thread's last screen of the
// same page and coverage are used as they are.
void findStampInk(const cv::Mat& page, const cv::Mat& coverage, const cv::Mat& stampMask,
                  const cv::Rect& area, StampInk& ink, bool screened = false) {
  if (!screened) {
    supportFromCoverage(coverage, page.size(), ink.support);
    throwIfStopped();
    paperBackground(page, ink.support, ink.background);
  }
  for (cv::Mat* plane : {&ink.regionMask, &ink.weak, &ink.strong, &ink.hueClass})
    plane->create(page.size(), CV_8UC1);
  for (cv::Mat* plane : {&ink.regions, &ink.components}) plane->create(page.size(), CV_32SC1);
  const cv::Mat support = ink.support(area);
  cv::Mat regionMask = ink.regionMask(area);
  if (stampMask.empty()) {
    support.copyTo(regionMask);
  } else {
    cv::compare(stampMask(area), 0, regionMask, cv::CMP_GT);
    cv::bitwise_and(regionMask, support, regionMask);
  }
  // Labelling a region that fills all of area would give it label 1 everywhere.
  ink.oneRegion = cv::countNonZero(regionMask) == area.area();
  cv::Mat regions = ink.regions(area);
  const int regionCount =
      ink.oneRegion ? 2 : cv::connectedComponents(regionMask, regions, 8, CV_32S);
  std::vector<std::array<int, 2>> strongCounts(static_cast<size_t>(regionCount), {0, 0});
  std::mutex countsLock;
  finishing::forEachRowBand(area.height, [&](int begin, int end) {
    std::vector<std::array<int, 2>> counts(strongCounts.size(), {0, 0});
    for (int y = area.y + begin; y < area.y + end; ++y) {
      checkRow(y);
      const uint8_t* inside = ink.regionMask.ptr<uint8_t>(y) + area.x;
      uint8_t* w = ink.weak.ptr<uint8_t>(y) + area.x;
      uint8_t* st = ink.strong.ptr<uint8_t>(y) + area.x;
      const uint8_t* hue = ink.hueClass.ptr<uint8_t>(y) + area.x;
      if (screened) {
        // The screen classed every supported pixel; the hue classes stay as it left them, the
        // ink classes are kept inside the bounds of its weak ink only (there is none outside).
        const cv::Rect& known = ink.screenedArea;
        const bool knownRow = y >= known.y && y < known.y + known.height;
        const int from = knownRow ? std::clamp(known.x - area.x, 0, area.width) : 0;
        const int to = knownRow ? std::clamp(known.x + known.width - area.x, 0, area.width) : 0;
        const uint8_t* screenedWeak = ink.screenedWeak.ptr<uint8_t>(y) + area.x;
        const uint8_t* screenedStrong = ink.screenedStrong.ptr<uint8_t>(y) + area.x;
        std::fill(w, w + area.width, 0);
        std::fill(st, st + area.width, 0);
        for (int x = from; x < to; ++x) {
          w[x] = inside[x] != 0 ? screenedWeak[x] : 0;
          st[x] = inside[x] != 0 ? screenedStrong[x] : 0;
        }
      } else {
        classifyInkRow(page.ptr<uint8_t>(y) + 3 * area.x,
                       ink.background.ptr<uint8_t>(y) + 3 * area.x, inside, area.width, w, st,
                       ink.hueClass.ptr<uint8_t>(y) + area.x);
      }
      // Strong ink is rare on most rows: jump from one strong pixel to the next.
      const uint8_t* const rowEnd = st + area.width;
      for (const uint8_t* at = st;
           (at = static_cast<const uint8_t*>(std::memchr(at, 255, rowEnd - at))) != nullptr;
           ++at) {
        const int x = static_cast<int>(at - st);
        ++counts[static_cast<size_t>(ink.regionOf(y, area.x + x))][hue[x]];
      }
    }
    const std::lock_guard<std::mutex> hold(countsLock);
    for (size_t i = 0; i < counts.size(); ++i)
      for (int c = 0; c < 2; ++c)
        strongCounts[i][static_cast<size_t>(c)] += counts[i][static_cast<size_t>(c)];
  });

  const cv::Rect inkArea = cv::boundingRect(ink.weak(area)) + area.tl();
  ink.inkArea = inkArea;
  if (stampMask.empty()) {  // a screen: keep the classes of every supported pixel
    ink.screenedArea = inkArea;
    for (cv::Mat* plane : {&ink.screenedWeak, &ink.screenedStrong})
      plane->create(page.size(), CV_8UC1);
    if (!inkArea.empty()) {
      ink.weak(inkArea).copyTo(ink.screenedWeak(inkArea));
      ink.strong(inkArea).copyTo(ink.screenedStrong(inkArea));
    }
  }

  // A weak pixel of a region already rich in its own colour counts as sure.
  forEachRectRow(inkArea, [&](int y) {
    const uint8_t* w = ink.weak.ptr<uint8_t>(y);
    const uint8_t* hue = ink.hueClass.ptr<uint8_t>(y);
    uint8_t* st = ink.strong.ptr<uint8_t>(y);
    for (int x = inkArea.x; x < inkArea.x + inkArea.width; ++x) {
      if (w[x] != 0 && strongCounts[static_cast<size_t>(ink.regionOf(y, x))][hue[x]] >= 32)
        st[x] = 255;
    }
  });

  // The weak ink lies inside inkArea, so its components are those of that part alone.
  const int componentCount =
      inkArea.empty() ? 1
                      : cv::connectedComponentsWithStats(ink.weak(inkArea),
                                                         ink.components(inkArea), ink.stats,
                                                         ink.centroids, 8, CV_32S);
  std::vector<int> strongInComponent(static_cast<size_t>(componentCount), 0);
  finishing::forEachRowBand(inkArea.height, [&](int begin, int end) {
    std::vector<int> counts(strongInComponent.size(), 0);
    for (int y = inkArea.y + begin; y < inkArea.y + end; ++y) {
      const int* label = ink.components.ptr<int>(y);
      const uint8_t* st = ink.strong.ptr<uint8_t>(y);
      for (int x = inkArea.x; x < inkArea.x + inkArea.width; ++x) {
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

// painted(y, x, colour) for every pixel of the painted components of `ink`, with its colour.
// Only weak ink, which lies inside the support, is painted.
template <typename Painted>
void forEachPaintedPixel(const cv::Mat& page, const StampInk& ink, const Painted& painted) {
  const cv::Rect& area = ink.inkArea;
  forEachRectRow(area, [&](int y) {
    const cv::Vec3b* pixel = page.ptr<cv::Vec3b>(y);
    const cv::Vec3b* paper = ink.background.ptr<cv::Vec3b>(y);
    const int* label = ink.components.ptr<int>(y);
    for (int x = area.x; x < area.x + area.width; ++x)
      if (label[x] != 0 && ink.painted[static_cast<size_t>(label[x])])
        painted(y, x, paintedColour(pixel[x], paper[x]));
  });
}

// The bilevel page in BGR, white outside the support; a buffer of the recycled pool, as the
// caller usually hands it out and frees it before the next page.
cv::Mat bilevelInColour(const cv::Mat& bilevel, const cv::Mat& support) {
  cv::Mat output = tavisk::recycledMat();
  cv::cvtColor(bilevel, output, cv::COLOR_GRAY2BGR);
  if (support.empty()) return output;
  forEachRectRow({0, 0, support.cols, support.rows}, [&](int y) {
    const uint8_t* s = support.ptr<uint8_t>(y);
    if (std::find(s, s + support.cols, 0) == s + support.cols) return;
    cv::Vec3b* out = output.ptr<cv::Vec3b>(y);
    for (int x = 0; x < support.cols; ++x)
      if (s[x] == 0) out[x] = cv::Vec3b(255, 255, 255);
  });
  return output;
}

// The bilevel page in BGR with the painted components of `ink` in their colour.
cv::Mat paintStamps(const cv::Mat& page, const cv::Mat& bilevel, const StampInk& ink) {
  cv::Mat output = bilevelInColour(bilevel, ink.support);
  forEachPaintedPixel(page, ink, [&](int y, int x, const cv::Vec3b& colour) {
    output.at<cv::Vec3b>(y, x) = colour;
  });
  return output;
}

std::atomic<uint64_t> screenCount{0};

}  // namespace

cv::Mat preserveStamps(const cv::Mat& page, const cv::Mat& bilevel, const cv::Mat& coverage,
                       const cv::Mat& stampMask) {
  checkPreservationInputs(page, bilevel, stampMask);
  const cv::Rect area = cv::boundingRect(stampMask);
  if (area.empty()) return bilevelInColour(bilevel, cv::Mat());
  StampInk& ink = stampInkOfThread();
  ink.screen = 0;  // the planes no longer hold a screen
  findStampInk(page, coverage, stampMask, area, ink);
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
  findStampInk(page, coverage, cv::Mat(), {0, 0, page.cols, page.rows}, ink);
  screen_ = ink.screen = ++screenCount;
  ink_ = tavisk::recycledMat();  // back to the pool with the screen
  ink_.create(page.size(), CV_8UC1);
  ink_.setTo(0);
  forEachPaintedPixel(page, ink, [&](int y, int x, const cv::Vec3b& colour) {
    if (colour[0] != colour[1] || colour[1] != colour[2]) ink_.at<uint8_t>(y, x) = 255;
  });
}

cv::Mat StampInkScreen::preserve(const cv::Mat& bilevel, const cv::Mat& stampMask) const {
  StampInk& ink = stampInkOfThread();
  if (ink.screen != screen_) return preserveStamps(page_, bilevel, coverage_, stampMask);
  checkPreservationInputs(page_, bilevel, stampMask);
  const cv::Rect area = cv::boundingRect(stampMask);
  if (area.empty()) return bilevelInColour(bilevel, cv::Mat());
  findStampInk(page_, coverage_, stampMask, area, ink, true);
  return paintStamps(page_, bilevel, ink);
}

cv::Mat screenStampInk(const cv::Mat& page, const cv::Mat& coverage) {
  return StampInkScreen(page, coverage).ink();
}

}  // namespace quendal::bookscan
