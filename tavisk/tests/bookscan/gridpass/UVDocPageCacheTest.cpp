// The page-pass cache: its key, its geometry match, its two entries, its thread-local scope, and
// the second pass over the same photo that starts at the glyph stage.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "GridPassPages.h"
#include "StageRecorder.h"
#include "bookscan/gridpass/UVDocPageCache.h"

namespace quendal::bookscan {
namespace {

using testing::gridPassConfig;
using testing::gridPassPage;
using testing::gridPassPhoto;

// Moves only the corners of the quad; one differing field is enough to make another page for the
// cache.
PageGeometry pageAt(float left) {
  PageGeometry page = gridPassPage(200, 300);
  for (cv::Point2f& corner : page.quad) corner.x += left;
  return page;
}

// The message tells entries apart after a lookup, and the grid gives the test something to
// overwrite.
UVDocPageCacheEntry entryWithMessage(const std::string& message) {
  UVDocPageCacheEntry entry;
  entry.result.message = message;
  entry.result.grid = testing::identityCorrection();
  return entry;
}

TEST(UVDocPageCacheGeometry, EveryFieldTakesPartAndNaNNeverMatches) {
  PageGeometry page = gridPassPage(480, 360);
  page.creaseMask = cv::Mat(4, 4, CV_8U, cv::Scalar(0));
  std::optional<PageGeometry> slot;
  // An empty slot matches no geometry.
  EXPECT_FALSE(sameGeometry(slot, page));
  rememberGeometry(slot, page);
  EXPECT_TRUE(sameGeometry(slot, page));
  page.creaseMask.at<uchar>(1, 1) = 255;  // the slot holds its own copy of the mask
  EXPECT_FALSE(sameGeometry(slot, page));
  // Restored so that each change below differs from the slot in its own field alone.
  page.creaseMask.at<uchar>(1, 1) = 0;

  // One change per row. The 16-bit mask has the same size and zeros as the remembered one, so only
  // its type can tell them apart.
  const struct {
    const char* name;
    std::function<void(PageGeometry&)> change;
  } changes[] = {
      {"outline point", [](PageGeometry& p) { p.outline[2].y += 0.5f; }},
      {"corner", [](PageGeometry& p) { p.quad[3].x += 0.25f; }},
      {"output size", [](PageGeometry& p) { p.outputHeight += 1; }},
      {"boundary", [](PageGeometry& p) { p.boundaries[1][5].x += 1; }},
      {"inner edge", [](PageGeometry& p) { p.analysisInnerEdge = p.boundaries[1]; }},
      {"inner edge index", [](PageGeometry& p) { p.analysisInnerEdgeIndex = 1; }},
      {"mask type", [](PageGeometry& p) { p.creaseMask = cv::Mat(4, 4, CV_16U, cv::Scalar(0)); }},
      {"no mask", [](PageGeometry& p) { p.creaseMask.release(); }},
  };
  for (const auto& c : changes) {
    PageGeometry changed = page;
    // The plain copy shares its mask pixels with page; the clone gives each row a mask of its own.
    changed.creaseMask = page.creaseMask.clone();
    c.change(changed);
    EXPECT_FALSE(sameGeometry(slot, changed)) << c.name;
  }

  // NaN is unequal even to itself, so such a page is worked out again each time and never reused.
  // A bytewise comparison would wrongly match here.
  PageGeometry undefined = page;
  undefined.quad[0].x = std::numeric_limits<float>::quiet_NaN();
  std::optional<PageGeometry> undefinedSlot;
  rememberGeometry(undefinedSlot, undefined);
  EXPECT_FALSE(sameGeometry(undefinedSlot, undefined));
}

TEST(UVDocPageCacheEntries, MatchesItsPhotoAndConfigurationAndKeepsTwoPages) {
  const cv::Mat photo = gridPassPhoto();
  // Constructing the cache is enough to make it the current one on this thread.
  UVDocPageCache cache(photo);
  EXPECT_EQ(currentUVDocPageCache(), &cache);
  EXPECT_TRUE(cache.holds(photo));
  EXPECT_FALSE(cache.holds(photo.clone()));  // equal pixels, another cv::Mat

  UVDocConfig config = gridPassConfig();
  UVDocPageCacheEntry first = entryWithMessage("first");
  // The entry must carry its configuration, because store is given only the geometry beside it.
  first.config = config;
  cache.store(pageAt(0), first);
  // A lookup disregards maxSide and glyphGeometry, which lets a preflight and the later processing
  // share an entry. The pixel limit does count, as the miss below shows.
  UVDocConfig preflight = config;
  preflight.maxSide = 960;
  preflight.glyphGeometry = false;
  std::optional<UVDocPageCacheEntry> hit = cache.find(preflight, pageAt(0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->result.message, "first");
  UVDocConfig otherPixels = config;
  otherPixels.pixelLimit = 1000000;
  EXPECT_FALSE(cache.find(otherPixels, pageAt(0)));

  // Changing a found result's grid leaves the stored one alone.
  hit->result.grid.at<cv::Point2f>(0, 0).x = 7;
  EXPECT_EQ(cache.find(config, pageAt(0))->result.grid.at<cv::Point2f>(0, 0).x, -1);

  UVDocPageCacheEntry second = entryWithMessage("second");
  second.config = config;
  cache.store(pageAt(10), second);
  UVDocPageCacheEntry replaced = entryWithMessage("first again");
  replaced.config = config;
  // Storing a page that is already present replaces its entry, so two pages still take two places.
  cache.store(pageAt(0), replaced);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find(config, pageAt(0))->result.message, "first again");

  UVDocPageCacheEntry third = entryWithMessage("third");
  third.config = config;
  cache.store(pageAt(20), third);
  EXPECT_EQ(cache.size(), 2u);
  // Page 0 makes way although it was stored again and looked up last. Neither renews its place:
  // the page first stored longest ago is dropped.
  EXPECT_FALSE(cache.find(config, pageAt(0)));
  EXPECT_TRUE(cache.find(config, pageAt(10)));
  EXPECT_TRUE(cache.find(config, pageAt(20)));
}

TEST(UVDocPageCacheScope, NestedCachesAndTasksSeeTheRightOne) {
  const cv::Mat photo = gridPassPhoto();
  EXPECT_EQ(currentUVDocPageCache(), nullptr);
  {
    UVDocPageCache outer(photo);
    {
      UVDocPageCache inner(photo);
      UVDocPageCache* seen = nullptr;
      // The task is handed the launcher's current cache, which a thread-local pointer would not
      // give it by itself. Waiting with get() makes it finish before seen is read.
      launchWithPageCache([&seen] { seen = currentUVDocPageCache(); }).get();
      EXPECT_EQ(seen, &inner);
      // The outer cache is current only while the task runs; the inner one must be back even when
      // the task throws.
      EXPECT_THROW(runWithPageCache(&outer, [] { throw std::runtime_error("task failed"); }),
                   std::runtime_error);
      EXPECT_EQ(currentUVDocPageCache(), &inner);
    }
    // Destroying a cache brings back the one it had hidden, and finally none.
    EXPECT_EQ(currentUVDocPageCache(), &outer);
  }
  EXPECT_EQ(currentUVDocPageCache(), nullptr);
}

TEST(UVDocPageCachePass, ProcessingAfterThePreflightStartsAtTheGlyphStage) {
  if (!testing::onnxRuntimeReady()) GTEST_SKIP() << "no ONNX Runtime";
  const cv::Mat photo = gridPassPhoto();
  const PageGeometry page = gridPassPage(480, 360);
  testing::ScriptedPassStages stages;
  UVDocConfig processing = gridPassConfig(false);
  // Differs from the processing settings only in the two fields that a lookup disregards.
  UVDocConfig preflight = processing;
  preflight.maxSide = 960;
  preflight.glyphGeometry = false;

  UVDocPageCache cache(photo);
  testing::StageRecorder recorder;
  UVDoc preflightEngine(preflight);
  const UVDocResult first = preflightEngine.processPage(photo, page, stages.table);
  ASSERT_TRUE(first.success) << first.status;
  // Four recorded stages mark a full pass with nothing reused.
  EXPECT_EQ(recorder.stages.size(), 4u);
  EXPECT_EQ(cache.size(), 1u);

  recorder.stages.clear();
  // A separate engine, so what is reused must come through the current cache and not from engine
  // state.
  UVDoc engine(processing);
  const UVDocResult second = engine.processPage(photo, page, stages.table);
  ASSERT_TRUE(second.success) << second.status;
  // Half of the four stages are left, and the message from the first pass is carried over.
  EXPECT_EQ(recorder.stages, (std::vector<std::string>{"page-geometry", "final-sampling"}));
  EXPECT_EQ(second.message, first.message);
  EXPECT_EQ(cache.size(), 1u);

  // Another cv::Mat of the same pixels is not the cached photo.
  recorder.stages.clear();
  const UVDocResult copy = engine.processPage(photo.clone(), page, stages.table);
  ASSERT_TRUE(copy.success) << copy.status;
  EXPECT_EQ(recorder.stages.size(), 4u);
  // The pass over the copy is not stored either: the cache serves one photo for its whole life.
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace quendal::bookscan
