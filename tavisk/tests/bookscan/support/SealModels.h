#pragma once

#include <filesystem>
#include <string>

// The generated stamp and picture detector models (tools/make_seal_models.py).
inline std::string sealModel(const std::string& name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx")).string();
}
