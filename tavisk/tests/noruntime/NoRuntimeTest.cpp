// The test program lives in a folder without libonnxruntime.so.1: the model path must give way
// to the classical detector with the loader's status as the reason.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DeskScene.h"
#include "LogCapture.h"
#include "ModelEnvironment.h"
#include "TestImages.h"
#include "core/onnx/Exception.h"
#include "core/onnx/OnnxRuntimeLoader.h"
#include "imageops/DocumentCornerModel.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

TEST(WithoutRuntime, LoaderReportsTheMissingFile) {
  std::string status;
  EXPECT_FALSE(tavisk::ensureOnnxRuntime(status));
  EXPECT_EQ(status, "onnxruntime-load-failed:126");
  EXPECT_EQ(tavisk::onnxRuntimeApi(), nullptr);
  try {
    tavisk::onnx::ortApi();
    FAIL() << "the facade offered a table";
  } catch (const tavisk::onnx::Exception& error) {
    EXPECT_STREQ(error.what(), "onnxruntime-load-failed:126");
    EXPECT_EQ(error.code(), ORT_FAIL);
  }
}

TEST(WithoutRuntime, DetectionTakesTheClassicalPath) {
  ModelOverride model("doc_follow");  // the model is there, the runtime is not
  std::string status;
  EXPECT_FALSE(tavisk::probeDocumentCornerModel(status));
  EXPECT_EQ(status, "onnxruntime-load-failed:126");

  const Corners sheet = sheetCorners({320, 240}, 250, 330, 0);
  const ImagePtr image = imageOf(deskScene({640, 480}, {sheet}));
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  LogCapture log;
  tavisk_detection_result* result = tavisk_detect_rects(image.get(), &config);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->count, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(result->quads[0].corners[i].x, sheet[i].x, 6);
    EXPECT_NEAR(result->quads[0].corners[i].y, sheet[i].y, 6);
  }
  tavisk_free_detection_result(result);
  ASSERT_EQ(log.lines().size(), 1u);  // the failed load was logged once, by the probe above
  EXPECT_EQ(log.lines()[0].message,
            "mode=single_summary legacy_candidates=1 ROI_model_calls=0 model_inferred=0 "
            "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
            "fallback_count=1 legacy_fallback=1 result_count=1 "
            "reason=onnxruntime-load-failed:126");
}

}  // namespace
