#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TestModels.h"
#include "core/onnx/Exception.h"
#include "core/onnx/Session.h"

namespace {

using namespace tavisk::onnx;

Environment& environment() {
  static Environment env(ORT_LOGGING_LEVEL_ERROR, "tavisk-facade-test");
  return env;
}

TEST(OrtFacade, SessionDescribesItsInputsAndOutputs) {
  Session session(environment(), testModel("doc_dynamic_96"), SessionSettings{2, 1});
  ASSERT_EQ(session.inputCount(), 1u);
  ASSERT_EQ(session.outputCount(), 1u);
  EXPECT_EQ(session.inputName(0), "img");
  EXPECT_EQ(session.outputName(0), "heatmap");
  const TensorInfo input = session.inputInfo(0);
  EXPECT_TRUE(input.isFloatTensor());
  EXPECT_EQ(input.shape, (std::vector<int64_t>{-1, 3, 256, 256}));
  EXPECT_EQ(session.outputInfo(0).shape, (std::vector<int64_t>{-1, 4, -1, -1}));
}

TEST(OrtFacade, LooksUpCustomMetadataByKey) {
  struct Case {
    const char* model;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"uvdoc_v2", "quendal.contract", "uvdoc-grid-v2"},
      {"uvdoc_v2", "quendal.weights_sha256", "weights-digest"},
      {"uvdoc_v2", "test_only", ""},             // absent key
      {"uvdoc_v2", "", ""},                      // no key of that name either
      {"uvdoc_legacy", "quendal.contract", ""},  // no metadata at all
      {"uvdoc_test_only", "test_only", "true"},
  };
  for (const Case& c : cases) {
    const Session session(environment(), testModel(c.model), SessionSettings{});
    const ModelMetadataHandle metadata = session.modelMetadata();
    ASSERT_NE(metadata, nullptr) << c.model;
    EXPECT_EQ(lookupModelMetadata(metadata.get(), c.key), c.value) << c.model << " " << c.key;
  }
}

TEST(OrtFacade, TellsAnAbsentMetadataKeyFromAnEmptyOne) {
  struct Case {
    const char* model;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"ctc_empty_dictionary", std::string()},
      {"ctc_colour", std::string("R\nG\nB")},
      {"ctc_no_dictionary", std::nullopt},
  };
  for (const Case& c : cases) {
    const Session session(environment(), testModel(c.model), SessionSettings{});
    EXPECT_EQ(findModelMetadata(session.modelMetadata().get(), "character"), c.value) << c.model;
  }
}

TEST(OrtFacade, RunReadsTheOutputInPlace) {
  Session session(environment(), testModel("doc_constant"), SessionSettings{});
  std::vector<float> pixels(3 * 256 * 256, 0.25f);
  const int64_t shape[] = {1, 3, 256, 256};
  const Tensor input = Tensor::overFloats(pixels, shape);
  EXPECT_EQ(input.info().shape, (std::vector<int64_t>{1, 3, 256, 256}));
  const char* inputNames[] = {"img"};
  const Tensor* inputs[] = {&input};
  const char* outputNames[] = {"heatmap"};
  const std::vector<Tensor> outputs = session.run(inputNames, inputs, outputNames);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].info().shape, (std::vector<int64_t>{1, 4, 128, 128}));
  // The constant model puts corner 0 at (0.2, 0.25) of the map: x 25.6, y 32.
  const float* heatmap = outputs[0].floatData();
  EXPECT_GT(heatmap[32 * 128 + 26], 0.9f);
  EXPECT_LT(heatmap[0], 0.01f);
}

TEST(OrtFacade, RuntimeErrorsCarryMessageAndCode) {
  try {
    Session session(environment(), "/nonexistent/folder/model.onnx", SessionSettings{});
    FAIL() << "a missing model loaded";
  } catch (const Exception& error) {
    EXPECT_NE(error.code(), ORT_OK);
    EXPECT_NE(std::string(error.what()).find("model.onnx"), std::string::npos) << error.what();
  }
  Session session(environment(), testModel("doc_constant"), SessionSettings{});
  std::vector<float> pixels(3 * 256 * 256);
  const int64_t shape[] = {1, 3, 256, 256};
  const Tensor input = Tensor::overFloats(pixels, shape);
  const char* wrongNames[] = {"image"};
  const Tensor* inputs[] = {&input};
  const char* outputNames[] = {"heatmap"};
  try {
    session.run(wrongNames, inputs, outputNames);
    FAIL() << "a run with an unknown input name succeeded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.code(), ORT_INVALID_ARGUMENT);
    EXPECT_NE(std::string(error.what()).find("image"), std::string::npos) << error.what();
  }
}

}  // namespace
