/*
 * Checks how ink evidence is measured on a photograph and how a scope object shares such results
 * between calls. A SourceEvidenceCache puts a cache in force on the current thread for one
 * photograph; the cached functions look it up there and compute directly when it does not apply.
 * Tasks for other threads have to be wrapped while the scope is open. Many tests repaint the photo
 * in place after filling the cache, so a stale answer proves a cache hit, and others compare
 * buffer addresses.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <thread>

#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

// A plain light photograph without ink. cv::Size takes width first, so {400, 300} has 300 rows.
cv::Mat paper(cv::Size size) { return cv::Mat(size, CV_8UC3, cv::Scalar(235, 235, 235)); }

// Returns the message of a refused input, or an empty string when the input is accepted.
// Exceptions of other types pass through and fail the test.
std::string evidenceFailure(const cv::Mat& source, const cv::Mat& mask) {
  try {
    gutterInkEvidence(source, mask);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

TEST(SourceEvidenceCache, LargePhotographsKeepThinStrokesInTheReducedMask) {
  cv::Mat photo = paper({4000, 3000});
  // The stroke is one pixel wide and would cover 0.3 of a pixel after the reduction, so plain
  // averaging could fade it out. Column 2001 x 0.3 = 600.3 lands in column 600, where all 900 rows
  // must still be marked.
  photo.col(2001).setTo(cv::Scalar(40, 40, 40));
  const GutterInkEvidence evidence = gutterInkEvidence(photo, cv::Mat());
  EXPECT_EQ(evidence.inkMask.size(), cv::Size(1200, 900));
  EXPECT_DOUBLE_EQ(evidence.scaleX, 0.3);
  EXPECT_EQ(evidence.sourceWidth, 4000);
  EXPECT_EQ(cv::countNonZero(evidence.inkMask.col(600)), 900);
  EXPECT_EQ(cv::countNonZero(evidence.inkMask.colRange(0, 590)), 0);

  // A photo below the reduced width is not enlarged: the mask keeps its size and both scales stay
  // 1.
  const GutterInkEvidence small = gutterInkEvidence(paper({1000, 800}), cv::Mat());
  EXPECT_EQ(small.inkMask.size(), cv::Size(1000, 800));
  EXPECT_EQ(small.scaleX, 1);
  EXPECT_EQ(small.scaleY, 1);
}

TEST(SourceEvidenceCache, TheExclusionMaskHidesTheCrease) {
  cv::Mat photo = paper({400, 300});
  photo.colRange(200, 202).setTo(cv::Scalar(40, 40, 40));
  cv::Mat crease = cv::Mat::zeros(photo.size(), CV_8U);
  // The mask covers columns 198 to 203, two more on each side than the dark stripe at 200 and 201.
  crease.colRange(198, 204).setTo(255);
  // Shows that the stripe counts as ink without the mask, so the zero that follows is due to the
  // mask.
  EXPECT_GT(cv::countNonZero(gutterInkEvidence(photo, cv::Mat()).inkMask), 0);
  EXPECT_EQ(cv::countNonZero(gutterInkEvidence(photo, crease).inkMask), 0);
}

TEST(SourceEvidenceCache, BadInputsAreNamed) {
  EXPECT_EQ(evidenceFailure(cv::Mat(10, 10, CV_8U), cv::Mat()),
            "Gutter ink evidence requires a nonempty BGR image");
  // An image one pixel wide has data and the right type, yet it is refused with the same message
  // as an empty one.
  EXPECT_EQ(evidenceFailure(paper({1, 5}), cv::Mat()),
            "Gutter ink evidence requires a nonempty BGR image");
  EXPECT_EQ(evidenceFailure(paper({10, 10}), cv::Mat(5, 5, CV_8U)),
            "Crease evidence must have uint8 source dimensions");
}

TEST(SourceEvidenceCache, OneScopeComputesOncePerPhotographAndMask) {
  cv::Mat photo = paper({400, 300});
  photo.colRange(100, 102).setTo(cv::Scalar(40, 40, 40));
  SourceEvidenceCache scope(photo);
  GutterInkEvidence first = cachedGutterInkEvidence(photo, cv::Mat());
  EXPECT_GT(cv::countNonZero(first.inkMask), 0);
  first.inkMask.setTo(0);  // a copy: the cache is not touched
  // The key is the pixel buffer, so a changed photograph still answers from the cache.
  photo.colRange(100, 102).setTo(cv::Scalar(235, 235, 235));
  // Computed afresh, the repainted photo would hold no ink, so a positive count can come only from
  // the stored result. Code that edits a photograph inside a scope gets the old evidence.
  EXPECT_GT(cv::countNonZero(cachedGutterInkEvidence(photo, cv::Mat()).inkMask), 0);
  // Another mask recomputes: the crease it marks hides the ink.
  cv::Mat mask = cv::Mat::zeros(photo.size(), CV_8U);
  mask.colRange(96, 106).setTo(255);
  // The mask is part of the lookup: the answer stored for the empty mask has ink and would fail
  // here.
  EXPECT_EQ(cv::countNonZero(cachedGutterInkEvidence(photo, mask).inkMask), 0);
  // Another photograph is computed without the cache.
  cv::Mat other = paper({400, 300});
  EXPECT_EQ(cv::countNonZero(cachedGutterInkEvidence(other, cv::Mat()).inkMask), 0);
}

TEST(SourceEvidenceCache, TasksCarryTheCacheAndOutliveTheScope) {
  int calls = 0;
  const std::function<void()> plain = [&] { ++calls; };
  // No scope is open yet, so the wrapper must also work without a cache and simply run the task.
  withSourceEvidenceCache(plain)();
  EXPECT_EQ(calls, 1);

  cv::Mat photo = paper({400, 300});
  std::function<void()> task;
  bool sawCache = false;
  {
    SourceEvidenceCache scope(photo);
    // Fills the cache while the paper is still blank. The stripe painted next is then visible to a
    // fresh computation but not to the cache.
    cachedGutterInkEvidence(photo, cv::Mat());
    photo.colRange(100, 102).setTo(cv::Scalar(40, 40, 40));
    // The wrapper picks up the cache in force at this moment, so it has to be called before the
    // scope closes, even though the task runs later.
    task = withSourceEvidenceCache([&] {
      sawCache = cv::countNonZero(cachedGutterInkEvidence(photo, cv::Mat()).inkMask) == 0;
    });
  }
  std::thread worker(task);  // after the scope closed: the task still owns the cache
  // Joining before `sawCache` is read keeps the two threads from touching it at once, and `photo`,
  // captured by reference, is still alive.
  worker.join();
  EXPECT_TRUE(sawCache);
  // The scope is gone from this thread.
  EXPECT_GT(cv::countNonZero(cachedGutterInkEvidence(photo, cv::Mat()).inkMask), 0);
}

// Size and type are compared first because cv::norm raises an error on images that differ in
// either. A largest difference of 0 means that the pixels are identical.
bool sameImage(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

TEST(SourceEvidenceCache, GreyAndInkAreSharedWithinTheScopeAndNeverChangedByItsUsers) {
  cv::Mat photo = paper({400, 300});
  photo.colRange(100, 102).setTo(cv::Scalar(40, 40, 40));
  cv::Mat grey;
  cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
  const CredibleInkImage direct = measureCredibleInk(photo);
  SourceEvidenceCache scope(photo);
  const cv::Mat cachedGrey = cachedSourceGrey(photo);
  EXPECT_TRUE(sameImage(cachedGrey, grey));
  // Equal data pointers show that the second call returned the same buffer and not an equal
  // recomputed image.
  EXPECT_EQ(cachedSourceGrey(photo).data, cachedGrey.data);
  const CredibleInkImage ink = cachedCredibleInk(photo);
  EXPECT_TRUE(sameImage(ink.ink, direct.ink));
  EXPECT_TRUE(sameImage(ink.grey, direct.grey));
  EXPECT_EQ(cachedCredibleInk(photo).ink.data, ink.ink.data);
  // The gutter evidence hides the crease in its own copy of the shared ink.
  cv::Mat crease = cv::Mat::zeros(photo.size(), CV_8U);
  crease.colRange(96, 106).setTo(255);
  EXPECT_EQ(cv::countNonZero(cachedGutterInkEvidence(photo, crease).inkMask), 0);
  // Would fail if hiding the crease had erased the ink in the shared image, since the crease
  // covers the whole stripe.
  EXPECT_TRUE(sameImage(cachedCredibleInk(photo).ink, direct.ink));
  EXPECT_GT(cv::countNonZero(direct.ink), 0);
  // Another photograph is measured on its own.
  const cv::Mat other = paper({400, 300});
  EXPECT_EQ(cv::countNonZero(cachedCredibleInk(other).ink), 0);
  EXPECT_EQ(cv::countNonZero(cachedSourceGrey(other) != 235), 0);
}

TEST(SourceEvidenceCache, OnlyTasksGivenTheCacheReadItOnTheirThread) {
  const cv::Mat photo = paper({400, 300});
  SourceEvidenceCache scope(photo);
  const cv::Mat grey = cachedSourceGrey(photo);
  // The start values are the opposite of what is expected, so each check fails unless its thread
  // really stored a pointer.
  const uchar* carried = nullptr;
  const uchar* plain = grey.data;
  std::thread given(withSourceEvidenceCache([&] { carried = cachedSourceGrey(photo).data; }));
  given.join();
  std::thread other([&] { plain = cachedSourceGrey(photo).data; });
  other.join();
  EXPECT_EQ(carried, grey.data);
  // `grey` still holds its buffer, so a newly computed image cannot happen to get the same
  // address.
  EXPECT_NE(plain, grey.data);
}

TEST(SourceEvidenceCache, AScopeForTheSamePhotographSharesTheOuterCache) {
  const cv::Mat photo = paper({400, 300});
  cv::Mat other = paper({400, 300});
  other(cv::Rect(10, 10, 5, 5)).setTo(cv::Scalar(20, 20, 20));
  SourceEvidenceCache outer(photo);
  const uchar* const outerGrey = cachedSourceGrey(photo).data;
  {
    SourceEvidenceCache inner(photo);  // a detection inside processing
    EXPECT_EQ(cachedSourceGrey(photo).data, outerGrey);
    {
      // While this scope is open it replaces the outer cache, so the first photograph is computed
      // anew. Closing it brings the outer cache back instead of leaving the thread without one,
      // which makes scopes safe to nest.
      SourceEvidenceCache another(other);  // a cache of its own
      const cv::Mat otherGrey = cachedSourceGrey(other);
      EXPECT_EQ(otherGrey.at<uchar>(12, 12), 20);  // the other photograph's grey
      EXPECT_EQ(otherGrey.at<uchar>(100, 100), 235);
      EXPECT_EQ(cachedSourceGrey(other).data, otherGrey.data);  // kept for the next stage
      EXPECT_NE(cachedSourceGrey(photo).data, outerGrey);
    }
    EXPECT_EQ(cachedSourceGrey(photo).data, outerGrey);
  }
  EXPECT_EQ(cachedSourceGrey(photo).data, outerGrey);
}

TEST(SourceEvidenceCache, PolygonTest) {
  cv::Mat photo = paper({400, 300});
  photo(cv::Rect(100, 100, 10, 2)).setTo(cv::Scalar(30, 30, 30));
  const GutterInkEvidence evidence = gutterInkEvidence(photo, cv::Mat());
  const std::vector<cv::Point2f> blank{{200, 200}, {240, 200}, {240, 240}, {200, 240}};
  const std::vector<cv::Point2f> inked{{95, 95}, {115, 95}, {115, 110}, {95, 110}};
  // Ends two columns left of the ink and three rows below it, so it is clear with margin 0, while
  // a margin of 3 spans both gaps.
  const std::vector<cv::Point2f> beside{{90, 104}, {98, 104}, {98, 110}, {90, 110}};
  const std::vector<cv::Point2f> outside{{390, 10}, {410, 10}, {410, 30}, {390, 30}};
  const std::vector<cv::Point2f> collinear{{10, 10}, {20, 20}, {30, 30}};
  EXPECT_FALSE(evidence.touchesPolygon(blank, 0));
  EXPECT_TRUE(evidence.touchesPolygon(inked, 0));
  EXPECT_FALSE(evidence.touchesPolygon(beside, 0));
  EXPECT_TRUE(evidence.touchesPolygon(beside, 3));
  // The polygon runs past the right border at x = 400. What lies there is unknown, so the answer
  // is the cautious one, touching.
  EXPECT_TRUE(evidence.touchesPolygon(outside, 0));
  // Points on one line enclose no area and also count as touching.
  EXPECT_TRUE(evidence.touchesPolygon(collinear, 0));
  // The ink is about 90 pixels away, far more than 9, so this answer comes from the size of the
  // margin and not from ink.
  EXPECT_TRUE(evidence.touchesPolygon(blank, 9));
}

}  // namespace
}  // namespace quendal::bookscan
