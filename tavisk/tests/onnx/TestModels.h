#pragma once

#include <filesystem>
#include <string>

// The generated test models (tools/make_test_models.py), written into the build folder.
inline std::filesystem::path testModel(const std::string& name) {
  return std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx");
}
