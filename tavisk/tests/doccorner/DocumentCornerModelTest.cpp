/*
 * Checks the corner model from finding its file to decoding its heatmaps: path resolution, the
 * probe that loads and caches it, the schema checks, and inference on single images. ModelOverride
 * selects the model for one test, and the probe's status text and the captured log lines show what
 * happened. The loaded state outlives a single probe, so several tests count log lines to tell a
 * fresh load from a cached answer. Some tests also change the working directory, the environment
 * or the data directory, which belong to the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ModelEnvironment.h"
#include "core/DataDirectory.h"
#include "imageops/DocumentCornerModel.h"

namespace {

namespace fs = std::filesystem;
using namespace tavisk;
using namespace tavisk::testing;

// The process id and the test name keep parallel runs apart, and whatever an earlier run left
// there is removed first. Call it only inside a running test, since current_test_info() is null
// elsewhere, and once per test: a second call would empty the same folder. The caller deletes it.
fs::path scratchFolder() {
  const fs::path folder =
      fs::temp_directory_path() / ("tavisk-doc-model-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(DocumentCornerModel, MissingFileIsReportedWithItsAbsolutePath) {
  const fs::path folder = scratchFolder();
  // The override is relative, so it is resolved against this folder; the log must still show the
  // absolute path.
  fs::current_path(folder);
  ModelOverride model(fs::path("models/absent.onnx"));
  LogCapture log;
  std::string status;
  EXPECT_FALSE(probeDocumentCornerModel(status));
  EXPECT_EQ(status, "model-file-missing");
  const std::vector<std::string> warnings = log.messagesStartingWith("model_loaded=0");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "model_loaded=0 provider=CPU model_path=" + (folder / "models/absent.onnx").string() +
                " reason=model-file-missing");
  // Cached: a second probe does not log again; the file appearing makes the next one load.
  EXPECT_FALSE(probeDocumentCornerModel(status));
  EXPECT_EQ(log.messagesStartingWith("model_loaded").size(), 1u);
  fs::create_directories(folder / "models");
  // The path that was missing now holds a working model. The cached failure must not outlast the
  // file's absence.
  fs::copy_file(testModel("doc_constant"), folder / "models/absent.onnx");
  EXPECT_TRUE(probeDocumentCornerModel(status));
  EXPECT_EQ(status, "CPU-heatmap-model-ready");
  // Leave the scratch folder before deleting it, so that the process is not left in a directory
  // that no longer exists.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
}

// The number of inputs and outputs is checked first and has its own text. Names and shapes share
// the other one, which quotes both tensors as found, so a single wrong part, such as an input of
// 128, can be read from the status.
TEST(DocumentCornerModel, SchemaChecksGiveTheirExactTexts) {
  const std::string schema = "unsupported-DocAligner-heatmap-model-schema:";
  struct Case {
    const char* model;
    std::string status;
  } cases[] = {
      {"doc_two_inputs", "expected-one-img-input-and-one-heatmap-output"},
      {"doc_wrong_names", schema + "input=image:1,3,256,256,:output=heat:1,4,128,128,"},
      {"doc_input_128", schema + "input=img:1,3,128,128,:output=heatmap:1,4,128,128,"},
      {"doc_output_64", schema + "input=img:1,3,256,256,:output=heatmap:1,4,64,64,"},
      {"doc_constant", "CPU-heatmap-model-ready"},
  };
  for (const Case& c : cases) {
    ModelOverride model(c.model);
    // A new capture for each case, so that the comparison at the end sees only this model's lines.
    LogCapture log;
    std::string status;
    EXPECT_EQ(probeDocumentCornerModel(status), c.status == "CPU-heatmap-model-ready") << c.model;
    EXPECT_EQ(status, c.status) << c.model;
    const std::string expectedLine =
        c.status == "CPU-heatmap-model-ready"
            ? "model_loaded=1 provider=CPU input=img:1x3x256x256 output=heatmap:1x4x128x128 "
              "model_path=" +
                  testModel(c.model).string() + " expected_asset_sha256=unverified-override"
            : "model_loaded=0 provider=CPU model_path=" + testModel(c.model).string() +
                  " reason=" + c.status;
    // Comparing the whole list also proves that each probe logs exactly one line, either loaded or
    // not loaded.
    EXPECT_EQ(log.messagesStartingWith("model_loaded"), std::vector<std::string>{expectedLine});
  }
}

TEST(DocumentCornerModel, UnreadableModelGivesTheRuntimeMessage) {
  const fs::path folder = scratchFolder();
  const fs::path broken = folder / "broken.onnx";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // probe reads it.
  std::ofstream(broken) << "not a model";
  ModelOverride model(broken);
  LogCapture log;
  std::string status;
  EXPECT_FALSE(probeDocumentCornerModel(status));
  // The wording comes from the runtime and is not fixed here. It only has to be present, differ
  // from the missing-file status and appear unchanged in the log.
  EXPECT_FALSE(status.empty());
  EXPECT_NE(status, "model-file-missing");
  EXPECT_EQ(log.messagesStartingWith("model_loaded=0"),
            std::vector<std::string>{"model_loaded=0 provider=CPU model_path=" + broken.string() +
                                     " reason=" + status});
  fs::remove_all(folder);
}

// Dimensions of -1 are left open by the model, so loading cannot judge them and accepts. The real
// size is known only after a run, which is why the attempt counts one call and is marked as
// inferred as well as failed.
TEST(DocumentCornerModel, DynamicOutputLoadsButAWrongSizeFailsEachRun) {
  ModelOverride model("doc_dynamic_96");
  LogCapture log;
  std::string status;
  EXPECT_TRUE(probeDocumentCornerModel(status));
  const std::vector<std::string> loaded = log.messagesStartingWith("model_loaded=1");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_NE(loaded[0].find("output=heatmap:1x4x-1x-1 "), std::string::npos) << loaded[0];
  const DocumentCornerAttempt attempt = inferDocumentCorners(cv::Mat(64, 80, CV_8UC3));
  EXPECT_TRUE(attempt.runtimeFailed);
  EXPECT_TRUE(attempt.modelInferred);
  EXPECT_EQ(attempt.modelCalls, 1);
  EXPECT_EQ(attempt.reason, "runtime-heatmap-schema-mismatch");
}

TEST(DocumentCornerModel, ChangedFileIsLoadedAgain) {
  const fs::path folder = scratchFolder();
  const fs::path copy = folder / "model.onnx";
  fs::copy_file(testModel("doc_constant"), copy);
  ModelOverride model(copy);
  LogCapture log;
  std::string status;
  EXPECT_TRUE(probeDocumentCornerModel(status));
  EXPECT_TRUE(probeDocumentCornerModel(status));
  EXPECT_EQ(log.messagesStartingWith("model_loaded=1").size(), 1u);
  // Only the modification time changes, not the content, so the time alone must trigger the
  // reload. Setting it five seconds ahead does not depend on how finely the file system records
  // time.
  fs::last_write_time(copy, fs::last_write_time(copy) + std::chrono::seconds(5));
  EXPECT_TRUE(probeDocumentCornerModel(status));
  EXPECT_EQ(log.messagesStartingWith("model_loaded=1").size(), 2u);
  fs::remove_all(folder);
}

// Map positions are scaled by the source size on each axis: 0.2 x 640 = 128 and 0.25 x 480 = 120.
// The Mat takes rows first, so this is an image 640 wide and 480 high.
TEST(DocumentCornerModel, ConstantMapsDecodeToCornersInSourcePixels) {
  ModelOverride model("doc_constant");
  const DocumentCornerAttempt attempt = inferDocumentCorners(cv::Mat(480, 640, CV_8UC3));
  ASSERT_FALSE(attempt.runtimeFailed) << attempt.reason;
  EXPECT_EQ(attempt.reason, "four-complete-author-heatmap-corners");
  EXPECT_EQ(attempt.modelPath, testModel("doc_constant").string());
  EXPECT_EQ(attempt.missingChannels, 0u);
  // Blob centres at 0.2 / 0.8 of the width and 0.25 / 0.75 of the height of the 128 map.
  const cv::Point2f expected[] = {{128, 120}, {512, 120}, {512, 360}, {128, 360}};
  for (int k = 0; k < 4; ++k) {
    // One map cell covers 640 / 128 = 5 source pixels across, so a tolerance of 4 is less than one
    // cell.
    EXPECT_NEAR(attempt.heatmapCorners[k].x, expected[k].x, 4) << k;
    EXPECT_NEAR(attempt.heatmapCorners[k].y, expected[k].y, 4) << k;
    // Exact equality: plain inference hands on the decoded corners without reordering or refining
    // them.
    EXPECT_EQ(attempt.quad[k], attempt.heatmapCorners[k]);
    EXPECT_NEAR(attempt.peaks[k], 1.0f, 0.05f);
  }
  EXPECT_GT(attempt.inferenceMs, 0.0);
  EXPECT_GT(attempt.postprocessMs, 0.0);
}

// The index counts within its channel, row by row: 647 = 5 x 128 + 7 is row 5, column 7. A NaN
// needs its own case, since it compares false with any limit. One warning is logged per run.
TEST(DocumentCornerModel, NonProbabilityValuesFailTheRun) {
  struct Case {
    const char* model;
    const char* warning;
  } cases[] = {{"doc_above_one", "invalid_heatmap channel=1 index=647 value=1.5"},
               {"doc_nan", "invalid_heatmap channel=3 index=0 value=nan"}};
  for (const Case& c : cases) {
    ModelOverride model(c.model);
    LogCapture log;
    const DocumentCornerAttempt attempt = inferDocumentCorners(cv::Mat(100, 100, CV_8UC3));
    EXPECT_TRUE(attempt.runtimeFailed) << c.model;
    EXPECT_TRUE(attempt.modelInferred) << c.model;
    EXPECT_EQ(attempt.reason, "nonfinite-or-nonprobability-heatmap") << c.model;
    EXPECT_EQ(log.messagesStartingWith("invalid_heatmap"), std::vector<std::string>{c.warning});
  }
}

// Mask 5 = 1 + 4 means channels 0 and 2. A missing corner is an ordinary result and not a run-time
// failure, and its position stays at (0, 0), so read the mask before using the corners.
TEST(DocumentCornerModel, TiedAndEmptyChannelsAreMissing) {
  ModelOverride model("doc_missing_channels");
  const DocumentCornerAttempt attempt = inferDocumentCorners(cv::Mat(256, 256, CV_8UC3));
  EXPECT_FALSE(attempt.runtimeFailed);
  EXPECT_EQ(attempt.missingChannels, 5u);
  EXPECT_EQ(attempt.reason, "missing-or-tied-corner-channels-mask-5");
  EXPECT_EQ(attempt.heatmapCorners[0], cv::Point2f(0, 0));
}

// Empty, one channel, four channels, and three channels of floats: the last shows that the depth
// is checked as well as the channel count. The refusal comes before the model runs, so neither
// flag is set.
TEST(DocumentCornerModel, OnlyBgrImagesAreInferred) {
  ModelOverride model("doc_constant");
  for (const cv::Mat& image :
       {cv::Mat(), cv::Mat(50, 50, CV_8UC1), cv::Mat(50, 50, CV_8UC4), cv::Mat(50, 50, CV_32FC3)}) {
    const DocumentCornerAttempt attempt = inferDocumentCorners(image);
    EXPECT_EQ(attempt.reason, "expected-nonempty-BGR8-source");
    EXPECT_FALSE(attempt.modelInferred);
    EXPECT_FALSE(attempt.runtimeFailed);
  }
}

TEST(DocumentModelPath, FirstExistingCandidateOrTheFirstBuilt) {
  const fs::path folder = scratchFolder();
  const fs::path bases[] = {fs::path(), folder / "data", folder / "library", folder / "program"};
  const fs::path relative = fs::path("document-models") / "fastvit_sa24_h_e_bifpn_256_fp32.onnx";
  // No file exists yet. The empty base is skipped, and the first path that can be built is
  // returned, so that an error message has a path to name.
  EXPECT_EQ(firstDocumentModelCandidate(bases), folder / "data" / relative);
  fs::create_directories((folder / "program" / relative).parent_path());
  // Existence is enough: the content is not a model, yet this candidate now wins over the earlier
  // bases that lack the file.
  std::ofstream(folder / "program" / relative) << "x";
  EXPECT_EQ(firstDocumentModelCandidate(bases), folder / "program" / relative);
  EXPECT_EQ(firstDocumentModelCandidate(std::span<const fs::path>()), fs::path());

  // Without the variable the data directory comes first.
  unsetenv("TAVISK_DOCALIGNER_MODEL");
  setDataDirectory((folder / "program").string());
  EXPECT_EQ(resolveDocumentCornerModelPath(), folder / "program" / relative);
  // The data directory is shared by the whole process, so it is reset before the next test.
  setDataDirectory("");
  fs::remove_all(folder);
}

// Four spellings give one path, although none of the folders they name has been created: the dots
// are resolved without needing them on disk.
TEST(DocumentModelPath, OverrideBecomesTheFullPathName) {
  const fs::path folder = scratchFolder();
  fs::current_path(folder);
  const fs::path expected = folder / "models" / "m.onnx";
  for (const std::string& value : {std::string("models/m.onnx"), std::string("./models/m.onnx"),
                                   std::string("other/../models/./m.onnx"),
                                   (folder / "x" / ".." / "models" / "m.onnx").string()}) {
    ModelOverride model{fs::path(value)};
    EXPECT_EQ(resolveDocumentCornerModelPath(), expected) << value;
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
}

TEST(DocumentModelPath, DigestAndShapeTexts) {
  // Both paths share a folder, so the file name alone decides between the two texts.
  EXPECT_EQ(documentCornerModelDigest("/x/lcnet100_h_e_bifpn_256_fp32.onnx"),
            "unshipped-model-asset");
  EXPECT_EQ(documentCornerModelDigest("/x/other.onnx"), "unverified-override");
  const int64_t shape[] = {1, 3, 256, 256};
  // Every dimension is followed by a comma, the last one too; the schema status texts above have
  // the same form. No dimensions give an empty text.
  EXPECT_EQ(describeTensorShape(shape), "1,3,256,256,");
  EXPECT_EQ(describeTensorShape(std::span<const int64_t>()), "");
}

}  // namespace
