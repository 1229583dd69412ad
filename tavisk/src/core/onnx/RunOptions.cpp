/*
 * Creates the runtime's run options inside an owning handle and sets the terminate flag on that
 * same object.
 */
#include "core/onnx/RunOptions.h"

#include "core/onnx/Exception.h"

namespace tavisk::onnx {

RunOptions::RunOptions() {
  OrtRunOptions* options = nullptr;
  checkStatus(ortApi().CreateRunOptions(&options));
  optionsHandle.reset(options);
}

void RunOptions::setTerminate() {
  checkStatus(ortApi().RunOptionsSetTerminate(optionsHandle.get()));
}

}  // namespace tavisk::onnx
