/*
 * Tells strokes, flat paper, outside material and paper-edge residue apart by mapping a page pixel
 * into the source photograph and sampling around it there. exteriorConnected combines a straight
 * ray, a flood and an optional sideways ray, while physicalEdgeResidueAt finds falls in brightness
 * and has residuePeakHolds judge each. In-band answers, except those on flatness, are memoised in
 * planes as high as the band. The context's band, references and outside statistics must therefore
 * be settled before the first question and stay unchanged afterwards.
 */
#include "bookscan/finishing/BottomMarginPixelTests.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

// A bilinear source sample with its luma and colour differences.
struct MarginSample {
  uint8_t bgr[3] = {0, 0, 0};
  double luma = 0;
  // Differences against green stay the same when all channels shift equally, so they test colour
  // apart from brightness: BGR (100, 110, 120) and (80, 90, 100) both give -10 and 10.
  double blueGreen() const { return double(bgr[0]) - bgr[1]; }
  double redGreen() const { return double(bgr[2]) - bgr[1]; }
};

bool marginSample(const BottomMarginContext& c, cv::Point2f p, MarginSample& out) {
  if (!c.sample(p, out.bgr)) return false;
  out.luma = bgrLuminance(out.bgr);
  return true;
}

// A vector shorter than 1e-5 has no usable direction and becomes zero, which avoids dividing by a
// length near 0.
cv::Point2f marginUnit(cv::Point2f v) {
  const double length = std::hypot(v.x, v.y);
  return length < 1e-5 ? cv::Point2f(0, 0) : v * static_cast<float>(1.0 / length);
}

double marginMedian(const std::vector<double>& values) { return percentile(values, 0.5); }
double marginSpan(const std::vector<double>& values) {
  return percentile(values, 0.9) - percentile(values, 0.1);
}

}  // namespace

BottomMarginPixelTests::BottomMarginPixelTests(const BottomMarginContext& context) : c(context) {}

uint8_t& BottomMarginPixelTests::memo(cv::Mat& plane, int x, int y) {
  // Made when first asked: a page retained early never pays for the planes it would not read.
  if (plane.empty()) plane = cv::Mat::zeros(c.band, c.columns, CV_8U);
  // Rows are stored relative to the band, so callers check inBand first. Callers may hold this
  // reference while another plane is made, since each plane has its own storage and is allocated
  // once.
  return plane.at<uint8_t>(y - c.bandTop, x);
}

bool BottomMarginPixelTests::sourceStrokeAt(int x, int y) {
  if (!c.inBand(y) || x < 0 || x >= c.columns || !c.covered(x, y)) return false;
  uint8_t& entry = memo(strokeCache, x, y);
  if (entry != kMemoUnknown) return entry == kMemoTrue;
  entry = kMemoFalse;
  const cv::Point2f p = c.map(float(x), float(y));
  MarginSample centre;
  // A page pixel that differs from its source sample by more than 8 in a channel cannot be judged
  // from the photograph, so it is not called a stroke.
  if (!marginSample(c, p, centre) || !c.faithful(x, y, centre.bgr)) return false;
  for (const cv::Point2f& v : kBottomProbeDirections) {
    for (int r = 1; r <= 4; ++r) {
      MarginSample a, b;
      if (!marginSample(c, p + v * float(r), a) || !marginSample(c, p - v * float(r), b)) continue;
      // Sides that differ by more than 8 suggest the slope of an edge, not the two banks of a
      // stroke.
      if (std::abs(a.luma - b.luma) > 8) continue;
      // Ink may show in one channel with little change in luma, so a fall of more than 9 in a
      // single channel is enough: sides of 200 and a centre of 190 in blue pass.
      bool stroke = std::min(a.luma, b.luma) - centre.luma >= 7.5;
      for (int ch = 0; ch < 3 && !stroke; ++ch)
        stroke = int(std::min(a.bgr[ch], b.bgr[ch])) - int(centre.bgr[ch]) > 9;
      if (stroke) {
        entry = kMemoTrue;
        return true;
      }
    }
  }
  return false;
}

// Asks more than the absence of a stroke: the limits are tighter close to the centre, and a
// missing sample fails the test where sourceStrokeAt skips it. A centre lighter than its
// surroundings passes.
bool BottomMarginPixelTests::flatSourceAt(int x, int y) const {
  if (!c.inPage(x, y)) return false;
  const cv::Point2f p = c.map(float(x), float(y));
  MarginSample centre;
  if (!marginSample(c, p, centre) || !c.faithful(x, y, centre.bgr)) return false;
  for (const cv::Point2f& v : kBottomProbeDirections) {
    for (int j = 1; j <= 2; ++j) {
      MarginSample a, b;
      if (!marginSample(c, p + v * float(j), a) || !marginSample(c, p - v * float(j), b))
        return false;
      if (std::min(a.luma, b.luma) - centre.luma > (j == 1 ? 3.5 : 6.0)) return false;
      for (int ch = 0; ch < 3; ++ch)
        if (int(std::min(a.bgr[ch], b.bgr[ch])) - int(centre.bgr[ch]) > (j == 1 ? 5 : 8))
          return false;
    }
  }
  return true;
}

// Walks through the photograph from the pixel towards the outside and succeeds at the third sample
// in a row more than 3 pixels beyond the outline. The direction comes from mapping two page
// points, because the page may lie turned or curved in the photograph.
bool BottomMarginPixelTests::exteriorRayReaches(int x, int y, bool sideways) const {
  const int w = c.columns, h = c.rows;
  const cv::Point2f p = c.map(float(x), float(y));
  cv::Point2f from, to;
  if (sideways && x < w / 2) {
    from = c.map(float(std::min(20, w - 1)), float(y));
    to = c.map(0, float(y));
  } else if (sideways) {
    from = c.map(float(std::max(0, w - 21)), float(y));
    to = c.map(float(w - 1), float(y));
  } else {
    // Ten rows on either side give the local downward direction. Clamping keeps it usable at the
    // end of the page, where the last row h - 1 is paired with h - 11.
    from = c.map(float(x), float(std::max(0, y - 10)));
    to = c.map(float(x), float(std::min(y + 10, h - 1)));
  }
  if (std::hypot(to.x - from.x, to.y - from.y) < 1e-5) return false;
  const cv::Point2f u = marginUnit(to - from);
  const int reach = c.sourceReach();
  const double paper = c.paperReference[static_cast<size_t>(x)] - 4;
  int outsideRun = 0;
  MarginSample previous;
  for (int t = 0; t <= reach; t += 2) {
    const cv::Point2f q = p + u * float(t);
    MarginSample s;
    // A sample as light as paper ends the walk, since the dark material then does not lead outside
    // without a break.
    if (!marginSample(c, q, s) || s.luma >= paper) return false;
    // Gradual shading is followed, but a jump between neighbouring samples means that another
    // material has begun.
    if (t > 0 && (std::abs(s.luma - previous.luma) > 32 ||
                  std::abs(s.blueGreen() - previous.blueGreen()) > 14 ||
                  std::abs(s.redGreen() - previous.redGreen()) > 14))
      return false;
    previous = s;
    if (c.outlineDistance(q) < -3) {
      if (++outsideRun > 2) return true;
    } else {
      outsideRun = 0;
    }
  }
  return false;
}

// Follows dark material round bends that a straight ray cannot take, spreading to the four
// neighbours within a window. A source 4000 rows high gives a radius of 120 and so at most 241 by
// 241 pixels.
bool BottomMarginPixelTests::exteriorFloodReaches(int x, int y) const {
  const cv::Point2f p = c.map(float(x), float(y));
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const int px = static_cast<int>(std::nearbyint(p.x)), py = static_cast<int>(std::nearbyint(p.y));
  if (px < 0 || py < 0 || px >= c.source.cols || py >= c.source.rows) return false;
  const int r = std::max(12, static_cast<int>(std::nearbyint(0.03 * c.source.rows)));
  const cv::Rect window =
      cv::Rect(px - r, py - r, 2 * r + 1, 2 * r + 1) & cv::Rect(0, 0, c.source.cols, c.source.rows);
  const double paper = c.paperReference[static_cast<size_t>(x)] - 4;
  auto pixel = [&](int sx, int sy) { return c.source.ptr<uint8_t>(sy) + 3 * sx; };
  auto luma = [&](int sx, int sy) { return bgrLuminance(pixel(sx, sy)); };
  if (luma(px, py) >= paper) return false;
  const double low = c.outside.p05 - 24, high = c.outside.p95 + 24;
  cv::Mat visited = cv::Mat::zeros(window.size(), CV_8U);
  std::deque<cv::Point> queue{{px, py}};
  visited.at<uint8_t>(py - window.y, px - window.x) = 1;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int dequeued = 0; !queue.empty(); ++dequeued) {
    if (dequeued % 256 == 0) throwIfStopped();
    const cv::Point g = queue.front();
    queue.pop_front();
    const uint8_t* gp = pixel(g.x, g.y);
    const double gl = bgrLuminance(gp);
    // The goal must be 3 pixels or more from the start, beyond the outline and within 24 of the
    // p05 to p95 range of outside luma, so a dark pixel alone does not prove the connection.
    if (std::hypot(g.x - px, g.y - py) >= 3 && gl >= low && gl <= high &&
        c.outlineDistance(cv::Point2f(float(g.x), float(g.y))) < -3)
      return true;
    for (const auto& step : steps) {
      const cv::Point q(g.x + step[0], g.y + step[1]);
      if (!window.contains(q)) continue;
      uint8_t& seen = visited.at<uint8_t>(q.y - window.y, q.x - window.x);
      if (seen) continue;
      // Marked before the comparison, so each pixel is examined once, against the neighbour that
      // reaches it first, and the work is bounded by the window.
      seen = 1;
      const uint8_t* qp = pixel(q.x, q.y);
      const double ql = bgrLuminance(qp);
      const int dBG = (int(qp[0]) - qp[1]) - (int(gp[0]) - gp[1]);
      const int dRG = (int(qp[2]) - qp[1]) - (int(gp[2]) - gp[1]);
      if (ql < paper && std::abs(ql - gl) <= 32 && std::abs(dBG) <= 14 && std::abs(dRG) <= 14)
        queue.push_back(q);
    }
  }
  return false;
}

bool BottomMarginPixelTests::downwardExterior(int x, int y) {
  if (!c.inBand(y)) return exteriorRayReaches(x, y, false) || exteriorFloodReaches(x, y);
  uint8_t& entry = memo(exteriorDown, x, y);
  // The flood runs when the cheaper ray has failed. Rows above the band have no memo slot and are
  // worked out each time.
  if (entry == kMemoUnknown)
    entry = exteriorRayReaches(x, y, false) || exteriorFloodReaches(x, y) ? kMemoTrue : kMemoFalse;
  return entry == kMemoTrue;
}

bool BottomMarginPixelTests::sidewaysExterior(int x, int y) {
  if (!c.inBand(y)) return exteriorRayReaches(x, y, true);
  uint8_t& entry = memo(exteriorSideways, x, y);
  if (entry == kMemoUnknown) entry = exteriorRayReaches(x, y, true) ? kMemoTrue : kMemoFalse;
  return entry == kMemoTrue;
}

// The two directions have separate memo planes, so an answer found sideways is not handed to a
// caller that passed `side` as false.
bool BottomMarginPixelTests::exteriorConnected(int x, int y, bool side) {
  if (!c.inPage(x, y)) return false;
  if (downwardExterior(x, y)) return true;
  return side && sidewaysExterior(x, y);
}

// Looks for a fall from light to dark close to the pixel in 16 directions for mode 0 and 32 for
// mode 1, and accepts the first peak that residuePeakHolds confirms. Stronger peaks of a direction
// are tried first.
bool BottomMarginPixelTests::physicalEdgeResidueAt(int x, int y, int mode) {
  if (!c.inBand(y) || x < 0 || x >= c.columns || !c.covered(x, y)) return false;
  uint8_t& entry = memo(residueCache[mode], x, y);
  if (entry != kMemoUnknown) return entry == kMemoTrue;
  entry = kMemoFalse;
  const cv::Point2f p = c.map(float(x), float(y));
  MarginSample centre;
  if (!marginSample(c, p, centre) || !c.faithful(x, y, centre.bgr)) return false;
  const int directions = 16 * (mode + 1);
  const double reachOffset = c.sourceBand + 2;
  // With a sourceBand of 4 the offsets run from -6 to 6 in halves, which makes 25 entries and 29
  // sample positions.
  const int entries = static_cast<int>(4 * reachOffset) + 1;
  // The fall at offset o reads the samples at o - 1 and o + 1, and o steps by 0.5: position j
  // along u lies at o_j - 1, which is o_(j-4) + 1 exactly (half-integers), so each sample is
  // taken once per direction and serves two entries.
  const int positions = entries + 4;
  std::vector<double> lumas(static_cast<size_t>(3 * positions));
  std::vector<uint8_t> sampled(static_cast<size_t>(3 * positions));
  std::vector<double> profile(static_cast<size_t>(entries));
  std::vector<uint8_t> known(static_cast<size_t>(entries));
  for (int k = 0; k < directions; ++k) {
    throwIfStopped();
    const double angle = k * M_PI / (8.0 * (mode + 1));
    // u is the direction tried from paper to outside and n runs along the supposed edge. Three
    // parallel lines are sampled so that their median fall ignores one disturbed line.
    const cv::Point2f u(float(std::cos(angle)), float(std::sin(angle))), n(-u.y, u.x);
    for (int j = 0; j < positions; ++j) {
      const float t = float(-reachOffset + 0.5 * j) - 1;
      for (int s = -1; s <= 1; ++s) {
        MarginSample at;
        const size_t slot = static_cast<size_t>(3 * j + s + 1);
        sampled[slot] = marginSample(c, p + u * t + n * float(s), at);
        lumas[slot] = at.luma;
      }
    }
    for (int i = 0; i < entries; ++i) {
      double falls[3];
      bool all = true;
      for (int s = 0; s < 3 && all; ++s) {
        // Twelve slots are four positions of three lines each, which is 2 source pixels further
        // along u.
        const size_t before = static_cast<size_t>(3 * i + s), after = before + 12;
        all = sampled[before] && sampled[after];
        falls[s] = lumas[before] - lumas[after];
      }
      known[size_t(i)] = all;
      // The median of three finite values: the middle one.
      profile[size_t(i)] = all ? std::max(std::min(falls[0], falls[1]),
                                          std::min(std::max(falls[0], falls[1]), falls[2]))
                               : 0;
    }
    std::vector<ResiduePeak> peaks;
    for (int i = 1; i + 1 < entries; ++i) {
      const double o = -reachOffset + 0.5 * i, v = profile[size_t(i)];
      if (!known[size_t(i)] || !known[size_t(i - 1)] || !known[size_t(i + 1)]) continue;
      // The edge may lie at most sourceBand from the pixel. Mode 1 takes negative offsets alone,
      // where the pixel is on the outer side of the edge.
      if (std::abs(o) > c.sourceBand || v < 3 || (mode == 1 && o >= 0)) continue;
      const double left = profile[size_t(i - 1)], right = profile[size_t(i + 1)];
      // One neighbour must be strictly lower, so the inner points of a plateau give no peak while
      // its ends do.
      if (v >= left && v >= right && (v > left || v > right)) peaks.push_back({v, o});
    }
    std::stable_sort(peaks.begin(), peaks.end(), [](const ResiduePeak& a, const ResiduePeak& b) {
      return a.strength > b.strength;
    });
    for (const ResiduePeak& peak : peaks) {
      double paperLuma = 0;
      if (!residuePeakHolds(x, y, mode, p, centre.bgr, u, n, peak, paperLuma)) continue;
      // Offset and paper luma are stored together with the positive memo entry of mode 0, so a
      // later cached answer still finds them.
      if (mode == 0) {
        if (offsetPlane.empty()) {
          offsetPlane = cv::Mat::zeros(c.band, c.columns, CV_32F);
          paperLumaPlane = cv::Mat::zeros(c.band, c.columns, CV_32F);
        }
        offsetPlane.at<float>(y - c.bandTop, x) = float(peak.offset);
        paperLumaPlane.at<float>(y - c.bandTop, x) = float(paperLuma);
      }
      entry = kMemoTrue;
      return true;
    }
  }
  return false;
}

// Judges one candidate edge: even, light paper on its inner side, then textured outside material
// or a soft shadow beyond it, and finally a walk that leaves the outline without meeting paper
// again. Mode 1 can replace the texture by a longer match with the outside statistics.
bool BottomMarginPixelTests::residuePeakHolds(int x, int y, int mode, cv::Point2f p,
                                              const uint8_t* centreBgr, cv::Point2f u,
                                              cv::Point2f n, const ResiduePeak& peak,
                                              double& paperLuma) {
  const BottomOutsideStatistics& out = c.outside;
  const double v = peak.strength, o = peak.offset;
  const double centreLuma = bgrLuminance(centreBgr);
  const cv::Point2f e = p + u * float(o);
  std::vector<double> inside, outside;
  cv::Vec3d insideMean(0, 0, 0), outsideMean(0, 0, 0);
  // Samples 6 to 10 pixels from the edge keep clear of the transition itself, and one missing
  // sample rejects the peak.
  for (int a : {6, 8, 10})
    for (int s = -1; s <= 1; ++s) {
      MarginSample in, ex;
      if (!marginSample(c, e - u * float(a) + n * float(s), in) ||
          !marginSample(c, e + u * float(a) + n * float(s), ex))
        return false;
      inside.push_back(in.luma);
      outside.push_back(ex.luma);
      for (int ch = 0; ch < 3; ++ch) {
        insideMean[ch] += in.bgr[ch] / 9.0;
        outsideMean[ch] += ex.bgr[ch] / 9.0;
      }
    }
  const double medIn = marginMedian(inside), y0 = marginMedian(outside), contrast = medIn - y0;
  if (medIn < 150 || marginSpan(inside) > 12) return false;
  // A pixel on the paper side must itself be close to paper; a much darker one could be ink beside
  // the edge.
  if (o >= 0) {
    if (centreLuma < 140) return false;
    for (int ch = 0; ch < 3; ++ch)
      if (insideMean[ch] - centreBgr[ch] > 36) return false;
  }
  const double outBG = outsideMean[0] - outsideMean[1], outRG = outsideMean[2] - outsideMean[1];
  const double outsideLike = std::max(0.85 * out.spread, 32.0);
  // The fall must be a fair share of the whole contrast: paper at 210 and outside at 110 give 100,
  // so at least 20 must fall within the 2 pixels measured.
  const bool exteriorMatch = contrast >= 18 && v >= 8 && v >= 0.2 * contrast && y0 <= out.p95 + 4 &&
                             std::abs(y0 - out.median) <= outsideLike &&
                             std::abs(outBG - out.medianBG) <= out.toleranceBG &&
                             std::abs(outRG - out.medianRG) <= out.toleranceRG;
  std::vector<double> near, far;
  for (int a : {2, 3, 4})
    for (int s = -1; s <= 1; ++s) {
      MarginSample q;
      if (!marginSample(c, e + u * float(a) + n * float(s), q)) return false;
      near.push_back(q.luma);
    }
  for (int a : {6, 10, 14})
    for (int s : {-3, 0, 3}) {
      MarginSample q;
      if (marginSample(c, e + u * float(a) + n * float(s), q)) far.push_back(q.luma);
    }
  const double nearMedian = marginMedian(near);
  // An even outside surface shows no grain to recognise, so it needs a sharper edge: a contrast of
  // 100 asks for a fall of 40.
  const bool uniformStrong = marginSpan(outside) <= 6 && v >= std::max(0.4 * contrast, 8.0);
  const bool textured =
      exteriorMatch && nearMedian <= medIn - 12 &&
      (std::abs(nearMedian - y0) <= std::max(0.4 * out.spread, 12.0) ||
       (nearMedian <= out.p95 + 4 && std::abs(nearMedian - out.median) <= outsideLike)) &&
      ((far.size() == 9 && marginSpan(far) >= 6) || uniformStrong);
  const cv::Vec3d in = insideMean;
  // A shadow dims the paper but roughly keeps its colour, so the contrast is limited to 8 to 40
  // and both colour differences must stay within 8 of the inner side.
  const bool shadow = mode == 0 && contrast >= 8 && contrast <= 40 &&
                      v >= std::max(0.15 * contrast, 3.0) && marginSpan(outside) <= 12 &&
                      nearMedian <= medIn - 6 && std::abs(outBG - (in[0] - in[1])) <= 8 &&
                      std::abs(outRG - (in[2] - in[1])) <= 8;
  const int reach = c.sourceReach();
  bool walkAdmitted = false;
  if (mode == 0 && !textured && !shadow) return false;
  if (mode == 1 && !textured) {
    // Without texture, mode 1 needs a clear fall, a connection to the outside, three consecutive
    // samples that match the outside statistics, and no sign of a stroke between paper.
    if (contrast < 18 || v < std::max(0.2 * contrast, 8.0) || nearMedian > medIn - 12) return false;
    if (!downwardExterior(x, y) && !sidewaysExterior(x, y)) return false;
    bool strokeBetweenPaper = false;
    for (const cv::Point2f& dir : kBottomProbeDirections)
      for (int r = 1; r <= 4 && !strokeBetweenPaper; ++r) {
        MarginSample a, b;
        if (!marginSample(c, p + dir * float(r), a) || !marginSample(c, p - dir * float(r), b))
          continue;
        strokeBetweenPaper = a.luma >= medIn - 10 && b.luma >= medIn - 10 &&
                             std::abs(a.luma - b.luma) < 10 &&
                             std::min(a.luma, b.luma) - centreLuma >= 6;
      }
    int run = 0;
    for (int t = 2; t <= reach && run < 3; t += 2) {
      MarginSample q;
      if (!marginSample(c, e + u * float(t), q) || q.luma >= medIn - 8) break;
      const bool matches = std::abs(q.luma - out.median) <= outsideLike &&
                           std::abs(q.blueGreen() - out.medianBG) <= out.toleranceBG &&
                           std::abs(q.redGreen() - out.medianRG) <= out.toleranceRG;
      run = matches ? run + 1 : 0;
    }
    if (run < 3 || strokeBetweenPaper) return false;
    walkAdmitted = true;
  }
  // A pixel on the outer side that is much darker than the material beyond may be a mark of its
  // own. With a spread of 20 and outside luma of 120, a centre below 96 is refused unless texture
  // or the walk has vouched for the edge.
  if (o < 0 && y0 - std::max(0.6 * out.spread, 24.0) > centreLuma && !textured && !walkAdmitted)
    return false;
  // A textured edge keeps the stricter tolerance when it also looks like a shadow.
  const bool shadowEdge = shadow && !textured;
  // The walk below refuses samples this close to paper. A faint shadow needs a finer limit: a
  // contrast of 20 gives 4, where the usual 8 would leave little room.
  const double tolerance = shadowEdge ? std::max(0.2 * contrast, 2.0) : 8.0;
  int outsideRun = 0;
  double previous = 0;
  for (int t = 8; t <= reach; t += 2) {
    const cv::Point2f q = e + u * float(t);
    MarginSample s;
    if (!marginSample(c, q, s) || s.luma >= medIn - tolerance) return false;
    // The jump limit is waived for a shadow, and for mode 1 edges that have already matched the
    // outside statistics.
    if (!shadowEdge && !walkAdmitted && t > 8 && std::abs(s.luma - previous) > 32) return false;
    previous = s.luma;
    if (c.outlineDistance(q) < -3) {
      // Three samples in a row beyond the outline complete the proof, and paperLuma is written at
      // this point alone. Running out of reach while still within the outline is a refusal.
      if (++outsideRun >= 3) {
        paperLuma = medIn;
        return true;
      }
    } else {
      outsideRun = 0;
    }
  }
  return false;
}

}  // namespace quendal::bookscan
