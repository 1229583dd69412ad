#pragma once

// Owning pointers to the runtime's objects, each freed by its own release slot.

#include <memory>

#include "core/onnx/OnnxRuntimeLoader.h"

namespace tavisk::onnx {

template <class T, void (*OrtApi::*Release)(T*)>
struct OrtReleaser {
  // An object exists only when the runtime is loaded, so the table is there.
  void operator()(T* object) const noexcept { (onnxRuntimeApi()->*Release)(object); }
};

template <class T, void (*OrtApi::*Release)(T*)>
using OrtHandle = std::unique_ptr<T, OrtReleaser<T, Release>>;

using EnvHandle = OrtHandle<OrtEnv, &OrtApi::ReleaseEnv>;
using SessionHandle = OrtHandle<OrtSession, &OrtApi::ReleaseSession>;
using SessionOptionsHandle = OrtHandle<OrtSessionOptions, &OrtApi::ReleaseSessionOptions>;
using ValueHandle = OrtHandle<OrtValue, &OrtApi::ReleaseValue>;
using RunOptionsHandle = OrtHandle<OrtRunOptions, &OrtApi::ReleaseRunOptions>;
using MemoryInfoHandle = OrtHandle<OrtMemoryInfo, &OrtApi::ReleaseMemoryInfo>;
using TypeInfoHandle = OrtHandle<OrtTypeInfo, &OrtApi::ReleaseTypeInfo>;
using TensorShapeHandle =
    OrtHandle<OrtTensorTypeAndShapeInfo, &OrtApi::ReleaseTensorTypeAndShapeInfo>;
using ModelMetadataHandle = OrtHandle<OrtModelMetadata, &OrtApi::ReleaseModelMetadata>;

}  // namespace tavisk::onnx
