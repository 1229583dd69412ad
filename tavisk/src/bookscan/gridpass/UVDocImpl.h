#pragma once

// The state of a grid-unwarping engine, fixed at construction, for the engine's own passes.

#include <memory>
#include <string>

#include "bookscan/gridpass/UVDoc.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan {

struct UVDoc::Impl {
  explicit Impl(const UVDocConfig& settings);

  UVDocConfig config;
  std::string status;
  std::unique_ptr<tavisk::onnx::Environment> environment;
  std::unique_ptr<tavisk::onnx::Session> session;  // null when loading failed; freed first
  std::string inputName;
  std::string outputName;
};

}  // namespace quendal::bookscan
