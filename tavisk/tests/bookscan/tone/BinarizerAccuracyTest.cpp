/*
 * Draws several kinds of text page together with their true ink masks, runs a binarizer on each
 * photo and scores the result against the mask. Both binarizers go through the same loop behind
 * one function type, so they meet the same pages and the same limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SyntheticTextPage.h"
#include "bookscan/tone/BookScanInk.h"
#include "tavisk/tavisk_bookscan_binarizer.hpp"

namespace quendal::bookscan {
namespace {

// Camera pages of the kinds a book scan meets, each drawn with its true ink mask.
struct PageKind {
  std::string name;
  textpage::TextPageOptions options;
};

std::vector<PageKind> pageKinds() {
  std::vector<PageKind> kinds;
  // Starts from default options for each kind and changes only what its setter names, so no
  // setting carries over from one kind to the next.
  auto add = [&](std::string name, const std::function<void(textpage::TextPageOptions&)>& set) {
    textpage::TextPageOptions options;
    set(options);
    kinds.push_back({std::move(name), options});
  };
  add("even", [](auto&) {});
  add("faint-ink", [](auto& o) { o.ink = 120; });
  add("shadowed", [](auto& o) {
    o.paperDark = 140;
    o.ink = 30;
  });
  add("show-through", [](auto& o) { o.showThrough = 25; });
  add("small-type", [](auto& o) {
    o.fontScale = 0.7;
    o.thickness = 2;
    o.lineSpacing = 32;
  });
  return kinds;
}

using Binarizer = std::function<cv::Mat(const cv::Mat&)>;

void expectAccurate(const Binarizer& binarize) {
  for (const PageKind& kind : pageKinds()) {
    const textpage::TextPage page = textpage::drawTextPage(kind.options);
    const textpage::InkScore score = textpage::scoreInk(binarize(page.photo), page.inkMask);
    // F1 is the harmonic mean of precision and recall, so a weak one cannot hide behind a strong
    // one: 0.95 and 0.85 give about 0.897 and fail. The expectation does not stop the loop, so one
    // run reports each kind that falls short.
    EXPECT_GE(score.f1, 0.9) << kind.name << ": precision " << score.precision << ", recall "
                             << score.recall;
  }
}

TEST(BinarizerAccuracy, InkEvidenceBinarizerFindsTheDrawnInk) {
  // Empty coverage and a default configuration: the page is judged without a mask.
  expectAccurate([](const cv::Mat& photo) { return BookBinarizer::binarize(photo, {}, {}); });
}

TEST(BinarizerAccuracy, BookScanInkFindsTheDrawnInk) {
  expectAccurate([](const cv::Mat& photo) {
    qd_bookscan_effect_request request;
    request.page = photo;
    // Preset 2 is the one that reports book-scan-ink-v2 when rendered as an effect.
    request.preset = 2;
    return binarizeBookScanInk(request, {}).binary;
  });
}

}  // namespace
}  // namespace quendal::bookscan
