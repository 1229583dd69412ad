// The per-page grid pass over the generated identity grid model: its refusals, output sizes,
// stage reports and notes, and, through a scripted stage table, each optional stage's guard and
// each fallback of the final sampling audit.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GridPassPages.h"
#include "StageRecorder.h"
#include "bookscan/gridpass/FinalSamplingAudit.h"
#include "bookscan/gridpass/UVDoc.h"

namespace quendal::bookscan {
namespace {

using testing::adoptedCorrection;
using testing::gridPassConfig;
using testing::gridPassPage;
using testing::gridPassPhoto;
using testing::ScriptedPassStages;

// The pass writes this note when the text comparison does not run: the established geometry stays
// selected and every measure is zero. Tests look for it as a substring, so a change in field order
// or in the six-decimal format breaks them.
constexpr const char* kDisabledComparison =
    "; paired geometry selection=established rows=0 median=0.000000->0.000000 "
    "p90=0.000000->0.000000 reason=text comparison disabled or page outside size limits";

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// An engine that cannot run must still answer processPage with a failed result whose status gives
// the reason. No ONNX Runtime is needed for this, so the test stands outside the fixture that
// skips without it.
TEST(UVDocPagePassEngine, AnEngineWithoutSessionReturnsItsStatus) {
  const cv::Mat photo = gridPassPhoto();
  UVDoc unconfigured(UVDocConfig{});
  const UVDocResult page = unconfigured.processPage(photo, gridPassPage(480, 360));
  EXPECT_FALSE(page.success);
  EXPECT_EQ(page.status, "No UVDoc grid model configured");

  UVDoc moved(UVDocConfig{});
  // The target exists just to take over the state; the emptied instance is then asked for a page
  // and must name its condition instead of failing on the missing session.
  UVDoc target(std::move(moved));
  const UVDocResult movedPage = moved.processPage(photo, gridPassPage(480, 360));
  EXPECT_EQ(movedPage.status, "Moved-from UVDoc instance");
  EXPECT_FALSE(movedPage.success);
}

// GoogleTest builds a fresh fixture for each test, so a test may overwrite entries of the stage
// table without restoring them.
class UVDocPagePass : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the session check in pass() is not
    // reached on a machine without the runtime.
    if (!testing::onnxRuntimeReady()) GTEST_SKIP() << "no ONNX Runtime";
  }

  // Builds a new engine per call and hands it the fixture's stage table, so a script must be set
  // before the call. The session check is an EXPECT because the ASSERT macros cannot be used in a
  // function that returns a value.
  UVDocResult pass(const UVDocConfig& config, const PageGeometry& page) {
    UVDoc engine(config);
    EXPECT_TRUE(engine.hasSession()) << engine.status();
    return engine.processPage(photo, page, stages.table);
  }

  cv::Mat photo = gridPassPhoto();
  ScriptedPassStages stages;
};

TEST_F(UVDocPagePass, RefusedPagesCarryTheirTextInStatusAndMessage) {
  const struct {
    const char* name;
    PageGeometry page;
    const char* text;
  } cases[] = {
      {"crossed quad",
       [] {
         PageGeometry page = gridPassPage(480, 360);
         // Exchanging the second and third corner gives the order TL, BR, TR, BL, so two sides of
         // the quad cross each other.
         std::swap(page.quad[1], page.quad[2]);
         return page;
       }(),
       "Page quad must be convex and ordered TL, TR, BR, BL"},
      {"one column", gridPassPage(1, 1000), "Invalid output size or pixel limit"},
      {"corner outside",
       [] {
         PageGeometry page = gridPassPage(480, 360);
         // Moving one coordinate of one corner is enough for the refusal; the other three corners
         // stay inside the photo.
         page.quad[1].x = 640;
         return page;
       }(),
       "Page quad is nonfinite or outside the source image"},
  };
  for (const auto& c : cases) {
    const UVDocResult page = pass(gridPassConfig(), c.page);
    EXPECT_FALSE(page.success) << c.name;
    EXPECT_EQ(page.status, c.text) << c.name;
    // The message equals the status exactly, so a refused page carries no stage notes.
    EXPECT_EQ(page.message, c.text) << c.name;
    EXPECT_TRUE(page.image.empty()) << c.name;
  }
}

TEST_F(UVDocPagePass, WithoutTextGeometryThePageIsTheEstablishedComposition) {
  // The recorder has to exist before the pass starts, or it would miss the first stage reports.
  testing::StageRecorder recorder;
  const UVDocResult page = pass(gridPassConfig(false), gridPassPage(480, 360));
  ASSERT_TRUE(page.success) << page.status;
  EXPECT_TRUE(page.usedModel);
  EXPECT_TRUE(page.boundaryConstrained);
  EXPECT_EQ(page.status, "Four-edge constrained UVDoc completed");
  EXPECT_TRUE(holds(page.message, "; canonical model-input heading retained")) << page.message;
  EXPECT_TRUE(holds(page.message, kDisabledComparison)) << page.message;
  EXPECT_EQ(page.image.size(), cv::Size(480, 360));
  // The whole list is compared, so a missing, additional or reordered report fails.
  // "text-geometry" is reported even though the configuration turns that work off.
  EXPECT_EQ(recorder.stages, (std::vector<std::string>{"page-geometry", "uvdoc-inference",
                                                       "text-geometry", "final-sampling"}));
}

TEST_F(UVDocPagePass, TheLandedSamplerFlattensTheBlankPage) {
  UVDoc engine(gridPassConfig(false));
  // No stage table is passed, unlike in pass(), so the engine runs with its own default stages and
  // the fixture's scripts have no part in the result.
  const UVDocResult page = engine.processPage(photo, gridPassPage(240, 180));
  ASSERT_TRUE(page.success) << page.status;
  EXPECT_LE(page.invalidFraction, 0.01);
  cv::Scalar mean = cv::mean(page.image);
  // Channels 0 and 2 are blue and red in OpenCV's BGR order. The tolerance of 3 grey levels leaves
  // room for interpolation and shading, while a page sampled from the wrong place would shift the
  // mean further.
  EXPECT_NEAR(mean[0], 225, 3);
  EXPECT_NEAR(mean[2], 235, 3);
}

TEST_F(UVDocPagePass, ACancelAtTheModelRunFailsThePage) {
  testing::StageRecorder recorder;
  recorder.cancelAt = "uvdoc-inference";
  const UVDocResult page = pass(gridPassConfig(false), gridPassPage(480, 360));
  EXPECT_FALSE(page.success);
  EXPECT_EQ(page.status, "Book processing cancelled");
  // The stage at which the cancel comes is still recorded, and neither the text geometry nor the
  // final sampling may follow it.
  EXPECT_EQ(recorder.stages, (std::vector<std::string>{"page-geometry", "uvdoc-inference"}));
}

// A 5000 x 4000 page has 20,000,000 pixels. The stages work at 3872 x 3098, which is 11,995,456
// pixels, and the image is then held to the longest side of 2000 and comes out at 1999 x 1600. All
// three sizes keep the 5:4 shape up to rounding.
TEST_F(UVDocPagePass, StagesUseThePixelLimitedSizeAndTheImageTheLongestSide) {
  std::vector<cv::Size> sampled;
  // The entry is copied before it is replaced. If the wrapper called the table's entry instead of
  // this copy, it would call itself without end.
  auto sampler = stages.table.samplePageImage;
  stages.table.samplePageImage = [&](const cv::Mat& source, const BookPageSurface& surface,
                                     const cv::Mat& grid, const cv::Matx33d& t, cv::Size frame,
                                     cv::Size size, UVDocResult& result, bool finalQuality) {
    // Notes the size and then forwards every argument unchanged, so the pass behaves as it would
    // without the wrapper.
    sampled.push_back(size);
    sampler(source, surface, grid, t, frame, size, result, finalQuality);
  };
  UVDocConfig config = gridPassConfig(true);
  config.maxSide = 2000;
  const UVDocResult page = pass(config, gridPassPage(5000, 4000));
  ASSERT_TRUE(page.success) << page.status;
  // The glyph stage samples at the stages' size, the final sampling at the image's.
  EXPECT_EQ(sampled, (std::vector<cv::Size>{{3872, 3098}, {1999, 1600}}));
  EXPECT_EQ(page.image.size(), cv::Size(1999, 1600));
}

// Returns the exception instead of throwing it, which keeps the throw statement visible in the
// script that fails.
std::runtime_error scriptedFailure() { return std::runtime_error("scripted failure"); }

// One scripted run of the pass. The script changes entries of the fixture's table before the pass
// starts, and the entries it leaves alone keep their scripted defaults.
struct StageCase {
  const char* name;
  std::function<void(UVDocPassStages&)> script;
  // Text that must occur in the page's message. The fallback test appends the sampling error to
  // it, which is why those notes end in a colon and a space.
  const char* note;
  bool correctionKept;  // for the fallbacks: the page keeps an adopted correction
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so "post-glyph"
// becomes "post_glyph".
std::string stageCaseName(const ::testing::TestParamInfo<StageCase>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// The guard and fallback suites share this fixture through aliases. The test macros take the suite
// name from the alias as written, so each suite gets its own list of cases.
class UVDocPagePassStage : public UVDocPagePass, public ::testing::WithParamInterface<StageCase> {};

// Each optional stage that throws keeps the geometry before it and says so; the page succeeds.
using UVDocPagePassGuard = UVDocPagePassStage;

TEST_P(UVDocPagePassGuard, KeepsThePreviousGeometry) {
  GetParam().script(stages.table);
  // A width of 1000 is the smallest at which the stages after the comparison run; on a narrower
  // page most of these scripts would not be called.
  const UVDocResult page = pass(gridPassConfig(true), gridPassPage(1000, 400));
  EXPECT_TRUE(page.success) << page.status;
  EXPECT_TRUE(holds(page.message, GetParam().note)) << page.message;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, UVDocPagePassGuard,
    ::testing::Values(
        StageCase{"comparison",
                  [](UVDocPassStages& s) {
                    // The return type has to be spelled out: a lambda that does nothing but throw
                    // is deduced to return void and would not fit the table entry.
                    s.compareTextGeometry = [](const cv::Mat&, const cv::Mat&, const cv::Mat&,
                                               const cv::Mat&) -> TextGeometryComparison {
                      throw scriptedFailure();
                    };
                  },
                  " reason=optional candidate comparison failed: scripted failure", false},
        StageCase{"joint",
                  [](UVDocPassStages& s) {
                    s.fitJointTextSurface = [](const cv::Mat&) -> TextGeometryCorrection {
                      throw scriptedFailure();
                    };
                  },
                  "; optional joint text surface retained baseline: scripted failure", false},
        StageCase{"rigid",
                  [](UVDocPassStages& s) {
                    s.applyRigidTextBands = [](const cv::Mat&) -> TextGeometryCorrection {
                      throw scriptedFailure();
                    };
                  },
                  "; optional rigid text bands retained baseline: scripted failure", false},
        StageCase{"glyph",
                  [](UVDocPassStages& s) {
                    s.refineGlyphGeometry = [](const cv::Mat&, int) -> TextGeometryCorrection {
                      throw scriptedFailure();
                    };
                  },
                  "; optional glyph geometry retained baseline: scripted failure", false},
        StageCase{"post-glyph",
                  [](UVDocPassStages& s) {
                    // The post-glyph row field runs only after a glyph correction was adopted, so
                    // this case must let the glyph stage succeed first.
                    s.refineGlyphGeometry = [](const cv::Mat&, int) {
                      return adoptedCorrection("glyph ok");
                    };
                    // The counter is shared so that copies of the function object count together,
                    // and it outlives the script that created it.
                    auto calls = std::make_shared<int>(0);
                    s.applyRigidTextBands = [calls](const cv::Mat&) -> TextGeometryCorrection {
                      // The rigid pass and the post-glyph row field use the same table entry. Call
                      // 0 is the rigid pass, which declines and so ends the rigid passes; call 1
                      // is the row field, which throws.
                      if ((*calls)++ == 0) return testing::declined("rigid declined");
                      throw scriptedFailure();
                    };
                  },
                  "; optional post-glyph row field retained established geometry: scripted "
                  "failure",
                  true},
        StageCase{"native",
                  [](UVDocPassStages& s) {
                    s.repairNativeEnvelopeRows = [](const cv::Mat&) -> TextGeometryCorrection {
                      throw scriptedFailure();
                    };
                  },
                  "; optional native row repair retained established geometry: scripted failure",
                  false}),
    stageCaseName);

// A final audit that fails once undoes the last adopted stage and passes the second time.
using UVDocPagePassFallback = UVDocPagePassStage;

// The first final sampling is made to fail while a scripted stage has been adopted. The pass must
// drop that stage, say why, and sample again with the geometry from before it.
TEST_P(UVDocPagePassFallback, UndoesTheLastAdoptedStage) {
  stages.failingFinalSamplings = 1;
  GetParam().script(stages.table);
  UVDocConfig config = gridPassConfig(true);
  config.maxSide = 1000;  // no native repair
  const UVDocResult page = pass(config, gridPassPage(1000, 400));
  EXPECT_TRUE(page.success) << page.status;
  EXPECT_TRUE(holds(page.message, std::string(GetParam().note) + kInsufficientSampling))
      << page.message;
  // One failed sampling and one successful repeat; a third would mean that more than the last
  // stage was undone.
  EXPECT_EQ(stages.finalSamplings, 2);
  // Only in the post-glyph case is a correction left, because there the glyph correction was
  // adopted before the row field that is undone.
  EXPECT_EQ(page.textCorrection.applied, GetParam().correctionKept);
  // In the glyph case the strength note must vanish again together with the correction it
  // describes.
  EXPECT_EQ(holds(page.message, "glyph source-grid strength"), GetParam().correctionKept);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, UVDocPagePassFallback,
    ::testing::Values(
        StageCase{"localized",
                  [](UVDocPassStages& s) {
                    s.compareTextGeometry = [](const cv::Mat&, const cv::Mat&, const cv::Mat&,
                                               const cv::Mat&) {
                      TextGeometryComparison verdict;
                      // The localized candidate has to win the comparison, or the established mesh
                      // would already be in use and the failed audit would have nothing to undo
                      // here.
                      verdict.accepted = true;
                      verdict.reason = "scripted flatter";
                      return verdict;
                    };
                  },
                  "; localized candidate failed final coverage/gutter audit; established mesh "
                  "retained: ",
                  false},
        StageCase{
            "joint",
            [](UVDocPassStages& s) {
              s.fitJointTextSurface = [](const cv::Mat&) { return adoptedCorrection("joint ok"); };
            },
            "; joint candidate failed final sampling audit; selected geometry retained: ", false},
        StageCase{
            "rigid",
            [](UVDocPassStages& s) {
              auto calls = std::make_shared<int>(0);
              s.applyRigidTextBands = [calls](const cv::Mat&) {
                // The first pass is adopted and the second declines, which ends the rigid passes
                // with exactly one adopted.
                return (*calls)++ == 0 ? adoptedCorrection("rigid ok") : testing::declined("done");
              };
            },
            "; rigid text bands failed final sampling audit; previous geometry retained: ", false},
        StageCase{
            "glyph",
            [](UVDocPassStages& s) {
              s.refineGlyphGeometry = [](const cv::Mat&, int) {
                return adoptedCorrection("glyph ok");
              };
            },
            "; glyph geometry failed final source audit; established geometry retained: ", false},
        StageCase{"post-glyph",
                  [](UVDocPassStages& s) {
                    s.refineGlyphGeometry = [](const cv::Mat&, int) {
                      return adoptedCorrection("glyph ok");
                    };
                    auto calls = std::make_shared<int>(0);
                    s.applyRigidTextBands = [calls](const cv::Mat&) {
                      // The rigid pass declines and the row field is adopted with 0.3, above the
                      // quarter pixel under which a further rigid pass is not taken over. The
                      // glyph correction adopted in between is what remains after the fallback.
                      return (*calls)++ == 0 ? testing::declined("rigid declined")
                                             : adoptedCorrection("field ok", 0.3);
                    };
                  },
                  "; post-glyph row field failed final source audit; established geometry "
                  "retained: ",
                  true}),
    stageCaseName);

// The localized candidate's residual check runs beside the established one's on a machine of
// 8 threads, after it on a smaller one; a failure of the established check fails the page (and
// waits for the other check), one of the localized check only the comparison.
TEST_F(UVDocPagePass, ResidualChecksOfBothCandidates) {
  const struct {
    unsigned threads;
    bool establishedFails;
    const char* status;
  } cases[] = {
      {1, false, "Four-edge constrained UVDoc completed"},
      {8, false, "Four-edge constrained UVDoc completed"},
      {1, true, "established failure"},
      {8, true, "established failure"},
  };
  for (const auto& c : cases) {
    ScriptedPassStages scripted;
    // Setting the thread count in the table lets both arrangements be tested on any machine.
    scripted.table.hardwareThreads = c.threads;
    const std::thread::id caller = std::this_thread::get_id();
    // With 8 threads the two checks can run at the same time, so the counters must be atomic.
    std::atomic<int> callerChecks{0}, otherChecks{0};
    // The function refers to locals of this loop round. The pass may therefore not return while
    // the other check is still running, even when the established check throws.
    scripted.table.correctTextLineResidual = [&](const cv::Mat&) -> TextGeometryCorrection {
      const bool onCaller = std::this_thread::get_id() == caller;
      const int n = onCaller ? ++callerChecks : ++otherChecks;
      // The established check is known by being the first call on the calling thread. With 1
      // thread the localized check is the second call there (n = 2); with 8 it comes on another
      // thread and raises otherChecks instead.
      const bool established = onCaller && n == 1;
      if (established && c.establishedFails) throw std::runtime_error("established failure");
      if (!established) throw std::runtime_error("localized failure");
      return testing::declined("residual declined");
    };
    UVDoc engine(gridPassConfig(true));
    const UVDocResult page = engine.processPage(photo, gridPassPage(800, 600), scripted.table);
    EXPECT_EQ(page.status, c.status) << c.threads;
    // With 8 threads the other check has run even when the established one failed; with 1 thread
    // no other thread may be used at all.
    EXPECT_EQ(otherChecks.load(), c.threads >= 8 ? 1 : 0) << c.threads;
    if (!c.establishedFails) {
      EXPECT_TRUE(
          holds(page.message, " reason=optional candidate comparison failed: localized failure"))
          << page.message;
    }
  }
}

// The stages after the comparison need a page of at least 1000 columns.
TEST_F(UVDocPagePass, NarrowPagesOnlyGetTheComparison) {
  // The two widths lie on either side of the limit, so an off-by-one in the comparison shows up.
  for (const int width : {999, 1000}) {
    ScriptedPassStages scripted;
    std::atomic<int> comparisons{0}, later{0};
    scripted.table.compareTextGeometry = [&](const cv::Mat&, const cv::Mat&, const cv::Mat&,
                                             const cv::Mat&) {
      ++comparisons;
      return TextGeometryComparison{};
    };
    const auto counted = [&later](const cv::Mat&) {
      ++later;
      return testing::declined("declined");
    };
    scripted.table.fitJointTextSurface = counted;
    scripted.table.applyRigidTextBands = counted;
    scripted.table.repairNativeEnvelopeRows = counted;
    // The glyph entry takes an additional int, so it cannot share the lambda used for the other
    // three.
    scripted.table.refineGlyphGeometry = [&later](const cv::Mat&, int) {
      ++later;
      return testing::declined("declined");
    };
    UVDoc engine(gridPassConfig(true));
    const UVDocResult page = engine.processPage(photo, gridPassPage(width, 400), scripted.table);
    ASSERT_TRUE(page.success) << page.status;
    EXPECT_EQ(comparisons.load(), 1) << width;
    // The four calls are joint, rigid, glyph and native, once each. A declined rigid pass is not
    // repeated, and a declined glyph stage brings no post-glyph row field.
    EXPECT_EQ(later.load(), width >= 1000 ? 4 : 0) << width;
  }
}

// A second rigid pass below a quarter pixel is reported but not adopted, and ends the passes; a
// glyph correction whose stronger shares move the border is adopted at the first that does not.
TEST_F(UVDocPagePass, RigidPassesAndGlyphStrengthsStopWhereTheyShould) {
  int rigidCalls = 0;
  stages.table.applyRigidTextBands = [&](const cv::Mat&) {
    // Call 1 is adopted, call 2 reports a shift of 0.2 and stops the passes, and call 3 comes from
    // the post-glyph row field.
    return ++rigidCalls == 1 ? adoptedCorrection("first band pass")
                             : adoptedCorrection("small band pass", 0.2);
  };
  stages.table.refineGlyphGeometry = [](const cv::Mat&, int) {
    TextGeometryCorrection glyphs = adoptedCorrection("glyph ok");
    // Shifts a corner node by 2e-5 at full strength and by 1e-5 at half strength. The stronger
    // shares are refused because of this border movement, and 0.5 is the first to be accepted.
    glyphs.correction.at<cv::Point2f>(0, 0).y += 2e-5f;
    return glyphs;
  };
  UVDocConfig config = gridPassConfig(true);
  config.glyphGeometry = true;
  config.maxSide = 1000;  // no native repair
  const UVDocResult page = pass(config, gridPassPage(1000, 400));
  ASSERT_TRUE(page.success) << page.status;
  EXPECT_TRUE(holds(page.message, "; rigid pass=1: first band pass; rigid pass=2: small band pass"))
      << page.message;
  // The third call must not be labelled as a rigid pass, although it goes through the same entry.
  EXPECT_FALSE(holds(page.message, "rigid pass=3")) << page.message;
  EXPECT_TRUE(holds(page.message, "; glyph ok; glyph source-grid strength=0.500000"))
      << page.message;
  EXPECT_EQ(rigidCalls, 3);  // two rigid passes and the post-glyph row field
}

TEST_F(UVDocPagePass, AnAuditWithoutFallbackFailsThePageButKeepsItsNotes) {
  // With the text geometry off no stage has been adopted, so the one failed audit has nothing to
  // undo and decides the page.
  stages.failingFinalSamplings = 1;
  const UVDocResult page = pass(gridPassConfig(false), gridPassPage(480, 360));
  EXPECT_FALSE(page.success);
  EXPECT_TRUE(page.contentRisk);
  EXPECT_EQ(page.status, kInsufficientSampling);
  // The status holds just the audit's error; the notes gathered before it survive in the message.
  EXPECT_TRUE(holds(page.message, kDisabledComparison)) << page.message;
  EXPECT_TRUE(page.image.empty());
}

TEST_F(UVDocPagePass, AdoptedStagesNameThemselvesAndTheGlyphStrength) {
  stages.table.refineGlyphGeometry = [](const cv::Mat&, int) {
    return adoptedCorrection("glyph ok");
  };
  int nativeCalls = 0;
  stages.table.repairNativeEnvelopeRows = [&](const cv::Mat&) {
    // The repair is asked again after an adopted round, and the second answer declines so that it
    // ends.
    return nativeCalls++ == 0 ? adoptedCorrection("native ok") : testing::declined("native done");
  };
  const UVDocResult page = pass(gridPassConfig(true), gridPassPage(1000, 400));
  ASSERT_TRUE(page.success) << page.status;
  EXPECT_EQ(page.status,
            "Four-edge constrained UVDoc and validated text-line correction completed");
  // This correction leaves the border where it was, so the first share tried, the full one, is
  // adopted.
  EXPECT_TRUE(holds(page.message, "; glyph ok; glyph source-grid strength=1.000000"))
      << page.message;
  EXPECT_TRUE(holds(page.message, "; native ok; rows kept; native done")) << page.message;
  EXPECT_EQ(page.textCorrection.localValidationMode, "scripted-mode");
  EXPECT_EQ(page.textCorrection.localCorrectedRows, 4);
  // No audit fails here: the second final sampling comes from the adopted native repair.
  EXPECT_EQ(stages.finalSamplings, 2);
}

}  // namespace
}  // namespace quendal::bookscan
