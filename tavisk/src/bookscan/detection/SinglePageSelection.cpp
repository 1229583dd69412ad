// Which page of a book photo to keep when the user wants one: each outline is scored by the
// share of the photo it covers, its shape, its contact with the photo's edges and how far it
// sits off-centre, and a fixed table decides.

#include <algorithm>
#include <cmath>
#include <limits>

#include "tavisk/tavisk_bookscan_page_selection.hpp"

namespace {

struct PageScore {
  bool usable = false;
  double score = 0;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Half the absolute cross-product sum is the polygon's area, so the winding direction of the
// outline does not matter. A rejected outline keeps usable false and score 0.
PageScore scorePage(const std::vector<qd_bookscan_point>& outline, double w, double h) {
  PageScore page;
  if (outline.size() < 3 || w <= 0 || h <= 0) return page;
  double sum = 0;
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const qd_bookscan_point& a = outline[i];
    const qd_bookscan_point& b = outline[(i + 1) % outline.size()];
    // One non-finite corner rejects the whole outline before its box is stored, since it would
    // spoil the sum.
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return page;
    sum += a.x * b.y - b.x * a.y;
    minX = std::min(minX, a.x);
    maxX = std::max(maxX, a.x);
    minY = std::min(minY, a.y);
    maxY = std::max(maxY, a.y);
  }
  page.minX = minX;
  page.minY = minY;
  page.maxX = maxX;
  page.maxY = maxY;
  const double area = std::abs(sum) * 0.5 / (w * h);
  const double ex = maxX - minX, ey = maxY - minY;
  const double larger = std::max(ex, ey);
  if (area < 0.04 || larger <= 0) return page;
  const double aspect = std::min(ex, ey) / larger;
  if (aspect < 0.2) return page;

  // In a 3000 x 2000 photo the margin is 10 pixels; when the shorter side is below 400 the floor
  // of 2 applies.
  const double margin = std::max(2.0, 0.005 * std::min(w, h));
  const int touches =
      (maxY >= h - 1 - margin) + (maxX >= w - 1 - margin) + (minX <= margin) + (minY <= margin);
  // Two touched edges and an aspect of 0.3 give 1 - 0.3 - 0.1 = 0.6. The floor of 0.3 leaves a
  // heavily penalised page with a positive score.
  const double shape = std::max(0.3, 1 - 0.15 * touches - std::max(0.4 - aspect, 0.0));
  // The offset is 0 at the photo's centre and 1 at the middle of an edge. A box centred at a
  // quarter of the width and half the height gives 0.5, which costs 7.5 % of the score.
  const double offset =
      std::hypot(2 * ((minX + maxX) / 2 / w - 0.5), 2 * ((minY + maxY) / 2 / h - 0.5));
  page.usable = true;
  page.score = shape * area * (1 - 0.15 * std::min(offset, 1.0));
  return page;
}

// 0 left, 1 right, -1 undecided.
int inferredSide(const qd_bookscan_single_page_request& request, const PageScore& page) {
  // A side named in the method text outranks the geometry below.
  if (request.method.find("dominant-right") != std::string::npos) return 1;
  if (request.method.find("dominant-left") != std::string::npos) return 0;
  const double width = request.width;
  // A box this wide reaches into both halves, so its centre says little about the side.
  if (page.maxX - page.minX >= 0.65 * width) return -1;
  const double centre = (page.minX + page.maxX) / 2 / width;
  if (centre < 0.42) return 0;
  if (centre > 0.58) return 1;
  return -1;
}

void choose(qd_bookscan_single_page_choice* choice, int page, int side, const char* reason) {
  choice->page = page;
  choice->side = side;
  choice->reason = reason;
}

}  // namespace

void qd_bookscan_select_single_page(const qd_bookscan_single_page_request* request, int32_t side,
                                    qd_bookscan_single_page_choice* choice) {
  if (choice == nullptr) return;
  *choice = {};
  choice->reason = "invalid-geometry";
  if (request == nullptr) return;
  if (side < -1 || side > 1) {
    choice->reason = "invalid-side";
    return;
  }
  if (request->valid == 0 || request->page_count < 1 || request->page_count > 2 ||
      request->width <= 0 || request->height <= 0) {
    return;
  }
  const double w = request->width, h = request->height;
  const PageScore first = scorePage(request->first_outline, w, h);
  choice->first_score = first.score;

  if (request->page_count == 1) {
    if (!first.usable) return choose(choice, -1, -1, "no-usable-page");
    const int inferred = inferredSide(*request, first);
    // The maximum turns an undecided -1 into 0, so such a page is reported as the left one.
    if (side == -1) return choose(choice, 0, std::max(inferred, 0), "only-page");
    // An undecided page satisfies either requested side; a page inferred to be on the opposite
    // side is refused.
    if (inferred == -1 || inferred == side) return choose(choice, 0, side, "requested-side");
    return choose(choice, -1, -1, "requested-side-unavailable");
  }

  const PageScore second = scorePage(request->second_outline, w, h);
  choice->second_score = second.score;
  if (side == -1) {
    if (first.usable && second.usable) {
      // The right page must lead by more than a quarter: against 0.40 on the left, 0.49 still
      // keeps the left page and 0.51 wins.
      if (second.score > 1.25 * first.score) return choose(choice, 1, 1, "higher-score-right");
      return choose(choice, 0, 0, "default-left");
    }
    if (first.usable) return choose(choice, 0, 0, "only-usable-page");
    if (second.usable) return choose(choice, 1, 1, "only-usable-page");
    return choose(choice, -1, -1, "no-usable-page");
  }
  // With two outlines their order in the request sets the side, first left and second right;
  // inferredSide is not consulted.
  const PageScore& wanted = side == 0 ? first : second;
  if (wanted.usable) return choose(choice, side, side, "requested-side");
  choose(choice, -1, -1, "requested-side-unavailable");
}
