// The grid-unwarping engine over the generated grid models (tools/make_uvdoc_models.py): each
// refusal becomes the status in step order, accepted models get their ready text and identity.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bookscan/gridpass/UVDoc.h"
#include "core/onnx/OnnxRuntimeLoader.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan {
namespace {

// The same text answers a bad thread count, tile or longest side, so a failing row can be told
// only by the three values printed with it.
constexpr const char* kBadSettings = "Invalid UVDoc thread or tile configuration";
// Covers element type as well as shape: the table below expects it for both the fp16 model and the
// one named for a 30-wide output.
constexpr const char* kSchemaMismatch =
    "UVDoc model schema mismatch: requires float 1x3x712x488 -> 1x2x45x31";
constexpr const char* kNativeMismatch =
    "UVDoc native input contract mismatch: requires BGR float [0,1] and corner-aligned grid";
constexpr const char* kV2Mismatch =
    "UVDoc v2 must declare the RGB network and graph-owned BGR adapter";
constexpr const char* kUnversioned =
    "Unversioned UVDoc model: input color/adapter contract must be declared before replacement";

// Builds the path without checking that the file exists; RuntimeErrorsBecomeTheStatus relies on
// this to name a missing model.
std::string uvdocTestModel(const std::string& name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx")).string();
}

// Everything but the path keeps its default, so a test sets just the fields it is about.
UVDocConfig uvdocConfigFor(const std::string& name) {
  UVDocConfig config;
  config.modelPath = uvdocTestModel(name);
  return config;
}

// The settings are refused before the runtime is asked for, so these need none.
TEST(UVDocEngineSettings, RefusesOutOfRangeSettingsBeforeLoading) {
  struct Case {
    int32_t threads;
    int32_t tile;
    int32_t maxSide;
  };
  // Each row breaks one setting and leaves the other two at accepted values, so a refusal can be
  // tied to that setting. Threads must lie in 1..64, tile in 1..4096 and maxSide in 0..32766; 65,
  // 4097 and 32767 are each one past the top.
  const Case cases[] = {{0, 128, 0}, {65, 128, 0},    {-1, 128, 0}, {2, 0, 0},       {2, 4097, 0},
                        {2, -5, 0},  {2, 128, 32767}, {2, 128, -1}, {2, 128, -32766}};
  for (const Case& c : cases) {
    UVDocConfig config = uvdocConfigFor("uvdoc_v1");
    config.threads = c.threads;
    config.tile = c.tile;
    config.maxSide = c.maxSide;
    const UVDoc engine(config);
    EXPECT_EQ(engine.status(), kBadSettings) << c.threads << " " << c.tile << " " << c.maxSide;
    // A refusal leaves an engine that can still be asked for its status and config, but with no
    // session and no model identity.
    EXPECT_FALSE(engine.hasSession());
    EXPECT_TRUE(engine.config().modelIdentity.empty());
  }
}

// Pins the order of the checks: with two reasons to refuse, the status names the missing path and
// not the thread count.
TEST(UVDocEngineSettings, AnEmptyPathComesFirst) {
  UVDocConfig config;
  config.threads = 0;  // would be refused too, but the path is checked first
  const UVDoc engine(config);
  EXPECT_EQ(engine.status(), "No UVDoc grid model configured");
  EXPECT_FALSE(engine.hasSession());
}

// A skip in SetUp keeps the test body from running, so each test on this fixture may assume a
// loaded runtime. The settings tests above use a plain suite of another name and therefore run on
// machines without it.
class UVDocEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!tavisk::ensureOnnxRuntime(why)) GTEST_SKIP() << "no ONNX Runtime: " << why;
  }
};

TEST_F(UVDocEngine, AcceptsTheBoundsOfEverySetting) {
  struct Case {
    int32_t threads;
    int32_t tile;
    int32_t maxSide;
  };
  // The first row puts all settings at their lowest accepted value, the second all at their
  // highest. Together with the refused rows above, this fixes both ends of each range: 64 passes,
  // 65 does not.
  const Case cases[] = {{1, 1, 0}, {64, 4096, 32766}, {2, 128, 960}};
  for (const Case& c : cases) {
    UVDocConfig config = uvdocConfigFor("uvdoc_v1");
    config.threads = c.threads;
    config.tile = c.tile;
    config.maxSide = c.maxSide;
    const UVDoc engine(config);
    EXPECT_TRUE(engine.hasSession()) << engine.status();
    // Accepted values must come back unchanged; an engine that quietly clamped 4096 or 32766 would
    // still have a session but fail here.
    EXPECT_EQ(engine.config().threads, c.threads);
    EXPECT_EQ(engine.config().tile, c.tile);
    EXPECT_EQ(engine.config().maxSide, c.maxSide);
  }
}

TEST_F(UVDocEngine, StatusNamesWhyAModelIsRefusedOrReady) {
  struct Case {
    const char* model;
    bool requireDeclaredContract;
    std::string status;
  };
  // Serves twice: it builds the expected texts of accepted models, and the loop uses it to tell
  // accepted rows from refused ones.
  const std::string ready = "UVDoc CPU grid model ready; input=";
  // Some models appear under both values of requireDeclaredContract. uvdoc_legacy and
  // uvdoc_test_only_yes are refused when a declaration is required and run as legacy unversioned
  // when it is not, while uvdoc_test_only passes both ways under its own label.
  const Case cases[] = {
      {"uvdoc_two_outputs", false, "Expected the grid-only UVDoc model from bootstrap_uvdoc"},
      {"uvdoc_fp16", false, kSchemaMismatch},
      {"uvdoc_output_30", false, kSchemaMismatch},
      {"uvdoc_v3", false, "Unsupported UVDoc model input contract: uvdoc-grid-v3"},
      {"uvdoc_bad_colour", false, kNativeMismatch},
      {"uvdoc_bad_range", false, kNativeMismatch},
      {"uvdoc_bad_align", false, kNativeMismatch},
      {"uvdoc_bad_adapter", false, kV2Mismatch},
      {"uvdoc_v2_bgr_network", false, kV2Mismatch},
      {"uvdoc_legacy", true, kUnversioned},
      {"uvdoc_test_only_yes", true, kUnversioned},
      {"uvdoc_v1", false, ready + "uvdoc-grid-v1; native=BGR [0,1]; network=legacy unspecified"},
      {"uvdoc_v1", true, ready + "uvdoc-grid-v1; native=BGR [0,1]; network=legacy unspecified"},
      {"uvdoc_v2", true, ready + "uvdoc-grid-v2; native=BGR [0,1]; network=RGB"},
      {"uvdoc_legacy", false,
       ready + "legacy unversioned; native=BGR [0,1]; network=legacy unspecified"},
      {"uvdoc_test_only_yes", false,
       ready + "legacy unversioned; native=BGR [0,1]; network=legacy unspecified"},
      {"uvdoc_test_only", true,
       ready + "test-only oracle; native=BGR [0,1]; network=legacy unspecified"},
      {"uvdoc_test_only", false,
       ready + "test-only oracle; native=BGR [0,1]; network=legacy unspecified"},
  };
  for (const Case& c : cases) {
    UVDocConfig config = uvdocConfigFor(c.model);
    config.requireDeclaredContract = c.requireDeclaredContract;
    const UVDoc engine(config);
    EXPECT_EQ(engine.status(), c.status) << c.model;
    // Derived from the expected text and not from the engine, so the two checks below are
    // independent of the status: a ready model has a session and a non-empty identity, a refused
    // one has neither.
    const bool isReady = c.status.starts_with(ready);
    EXPECT_EQ(engine.hasSession(), isReady) << c.model;
    EXPECT_EQ(engine.config().modelIdentity.empty(), !isReady) << c.model;
  }
}

TEST_F(UVDocEngine, RuntimeErrorsBecomeTheStatus) {
  // A missing file, a directory and an empty device each fail in their own way. The wording is
  // left open; what counts is that construction does not throw, that some text is given and that
  // it is not the ready text.
  for (const std::string& path : {uvdocTestModel("uvdoc_not_there"),
                                  std::string(TAVISK_TEST_MODEL_DIR), std::string("/dev/null")}) {
    UVDocConfig config;
    config.modelPath = path;
    const UVDoc engine(config);
    EXPECT_FALSE(engine.hasSession()) << path;
    EXPECT_FALSE(engine.status().empty()) << path;
    EXPECT_FALSE(engine.status().starts_with("UVDoc CPU grid model ready")) << path;
  }
}

TEST_F(UVDocEngine, IdentityJoinsDeclarationDigestsAndFileFacts) {
  const std::string path = uvdocTestModel("uvdoc_v2");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The cast comes before the multiplication so that the product is formed in 64 bits: 1700000000
  // s becomes 1.7e18 ns, far beyond 32 bits but below the 64-bit limit of about 9.2e18.
  const int64_t written =
      static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  const UVDoc engine(uvdocConfigFor("uvdoc_v2"));
  // Nine fields joined by bars: four declared ones, two digests, the file's size and write time,
  // and a fixed tail. Rewriting the file changes the identity even if its metadata stays the same,
  // because size and time take part.
  EXPECT_EQ(engine.config().modelIdentity,
            "uvdoc-grid-v2|BGR|RGB|graph-bgr-to-rgb|weights-digest|upstream-digest|" +
                std::to_string(std::filesystem::file_size(path)) + "|" + std::to_string(written) +
                "|native-bgr-f32-div255-488x712-white04-corner-v1");

  const UVDoc legacy(uvdocConfigFor("uvdoc_legacy"));
  const std::string& identity = legacy.config().modelIdentity;
  // Six empty fields, each followed by its bar, give six bars before the size.
  EXPECT_TRUE(identity.starts_with("||||||")) << identity;  // nothing declared
  EXPECT_TRUE(identity.ends_with("|native-bgr-f32-div255-488x712-white04-corner-v1"));
}

TEST_F(UVDocEngine, MovingHandsOverTheSession) {
  UVDoc first(uvdocConfigFor("uvdoc_v1"));
  ASSERT_TRUE(first.hasSession()) << first.status();
  // Copied before the move, since moving the engine takes its config along.
  const std::string identity = first.config().modelIdentity;

  UVDoc second(std::move(first));
  EXPECT_TRUE(second.hasSession());
  EXPECT_EQ(second.config().modelIdentity, identity);
  // The moved-from engine has a defined state that callers may query: no session, a status of its
  // own and an empty model path.
  EXPECT_FALSE(first.hasSession());  // NOLINT(bugprone-use-after-move): the moved-from state
  EXPECT_EQ(first.status(), "Moved-from UVDoc instance");
  EXPECT_TRUE(first.config().modelPath.empty());

  UVDoc replaced(uvdocConfigFor("uvdoc_v2"));
  // The target already holds a session for another model. Its identity must become that of
  // uvdoc_v1, so nothing of uvdoc_v2 may survive the assignment.
  replaced = std::move(second);
  EXPECT_EQ(replaced.config().modelIdentity, identity);
  EXPECT_EQ(second.status(), "Moved-from UVDoc instance");  // NOLINT(bugprone-use-after-move)
}

// The colour probe: 0.9 x identity plus 0.1 x (mean of plane 0 - mean of plane 2) in x, so a
// page pass that swaps the planes moves the grid the other way.
TEST_F(UVDocEngine, ColourProbeGridFollowsThePlaneMeans) {
  // Declared before the session so that it is destroyed after it; ONNX Runtime needs the
  // environment to outlive its sessions.
  tavisk::onnx::Environment environment(ORT_LOGGING_LEVEL_ERROR, "uvdoc-probe-test");
  tavisk::onnx::Session session(environment, uvdocTestModel("uvdoc_colour_probe"),
                                tavisk::onnx::sequentialSettingsWithoutSpinning(1));
  const size_t plane = 712 * 488;
  struct Case {
    float first;
    float third;
    float shift;
  };
  // The shift is 0.1 x (first - third): 1 and 0 give 0.1, 0 and 1 give -0.1, and equal planes give
  // none.
  const Case cases[] = {{1.0f, 0.0f, 0.1f}, {0.0f, 1.0f, -0.1f}, {0.5f, 0.5f, 0.0f}};
  for (const Case& c : cases) {
    // The middle plane stays at 0.5 in each case, since the probe reads only the outer two.
    std::vector<float> pixels(3 * plane, 0.5f);
    std::fill(pixels.begin(), pixels.begin() + plane, c.first);
    std::fill(pixels.begin() + 2 * plane, pixels.end(), c.third);
    const int64_t shape[] = {1, 3, 712, 488};
    const tavisk::onnx::Tensor input = tavisk::onnx::Tensor::overFloats(pixels, shape);
    const char* inputNames[] = {"X"};
    const tavisk::onnx::Tensor* inputs[] = {&input};
    const char* outputNames[] = {"grid_out"};
    const std::vector<tavisk::onnx::Tensor> outputs = session.run(inputNames, inputs, outputNames);
    const float* grid = outputs[0].floatData();
    // The output holds all 1395 x values first, then all 1395 y values. Index 30 therefore ends
    // the first row of x, index 1395 is the first y and index 2789 the last.
    const size_t nodes = 45 * 31;
    EXPECT_NEAR(grid[0], -0.9f + c.shift, 1e-5f);  // x of the first node
    EXPECT_NEAR(grid[30], 0.9f + c.shift, 1e-5f);  // x of the last column
    // Exactly -1 and not -0.9: the scaling by 0.9 applies to x alone.
    EXPECT_NEAR(grid[nodes], -1.0f, 1e-6f);        // y untouched
    EXPECT_NEAR(grid[2 * nodes - 1], 1.0f, 1e-6f);
  }
}

}  // namespace
}  // namespace quendal::bookscan
