#pragma once

// Options of one session run. Setting the terminate flag from another thread makes that run
// end early with an error, so a caller can abandon a model run it no longer needs.

#include "core/onnx/Handle.h"

namespace tavisk::onnx {

class RunOptions {
 public:
  RunOptions();

  // Thread-safe: the runtime reads the flag between the nodes of a running graph.
  void setTerminate();
  const OrtRunOptions* get() const { return optionsHandle.get(); }

 private:
  RunOptionsHandle optionsHandle;
};

}  // namespace tavisk::onnx
