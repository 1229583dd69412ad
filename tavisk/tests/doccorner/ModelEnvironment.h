#pragma once

// Points the document-corner model at a generated test model for the life of the object.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../onnx/TestModels.h"

namespace tavisk::testing {

class ModelOverride {
 public:
  // A generated model by name ("doc_follow").
  explicit ModelOverride(const char* modelName) : ModelOverride(testModel(modelName)) {}
  explicit ModelOverride(const std::filesystem::path& path) {
    setenv("TAVISK_DOCALIGNER_MODEL", path.c_str(), 1);
  }
  ~ModelOverride() { unsetenv("TAVISK_DOCALIGNER_MODEL"); }
  ModelOverride(const ModelOverride&) = delete;
  ModelOverride& operator=(const ModelOverride&) = delete;
};

}  // namespace tavisk::testing
