// The grid-unwarping engine in a folder without libonnxruntime.so.1: the loader's status is the
// engine's, and the earlier settings checks still come first.

#include <gtest/gtest.h>

#include <string>

#include "bookscan/gridpass/UVDoc.h"

namespace quendal::bookscan {
namespace {

TEST(UVDocWithoutRuntime, QuotesTheLoaderStatus) {
  UVDocConfig config;
  config.modelPath = std::string(TAVISK_TEST_MODEL_DIR) + "/uvdoc_v1.onnx";
  const UVDoc engine(config);
  EXPECT_FALSE(engine.hasSession());
  EXPECT_EQ(engine.status(), "onnxruntime-load-failed:126");
  EXPECT_TRUE(engine.config().modelIdentity.empty());

  config.tile = 4097;
  EXPECT_EQ(UVDoc(config).status(), "Invalid UVDoc thread or tile configuration");
  config.modelPath.clear();
  EXPECT_EQ(UVDoc(config).status(), "No UVDoc grid model configured");
}

}  // namespace
}  // namespace quendal::bookscan
