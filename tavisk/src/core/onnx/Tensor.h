#pragma once

// Tensors handed to and taken from a session.

#include <cstdint>
#include <span>
#include <vector>

#include "core/onnx/Handle.h"

namespace tavisk::onnx {

// What a model declares for an input or output, or what a value holds. For a value that is not
// a tensor only `type` is filled. Dynamic dimensions read -1.
struct TensorInfo {
  ONNXType type = ONNX_TYPE_UNKNOWN;
  ONNXTensorElementDataType elementType = ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
  std::vector<int64_t> shape;

  bool isFloatTensor() const {
    return type == ONNX_TYPE_TENSOR && elementType == ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT;
  }
};

// Type and shape of a tensor description the runtime hands out.
TensorInfo describeTensor(const OrtTensorTypeAndShapeInfo* info);

class Tensor {
 public:
  // A float tensor over the caller's buffer (CPU memory, arena allocator, default memory type);
  // the buffer must outlive the tensor.
  static Tensor overFloats(std::span<float> data, std::span<const int64_t> shape);
  // Takes ownership of a value the runtime made.
  explicit Tensor(ValueHandle value) : valueHandle(std::move(value)) {}

  TensorInfo info() const;
  // The value's elements in place, as floats; raises when it is not a float tensor.
  const float* floatData() const;
  const OrtValue* get() const { return valueHandle.get(); }

 private:
  Tensor(MemoryInfoHandle memoryInfo, ValueHandle value)
      : memoryInfoHandle(std::move(memoryInfo)), valueHandle(std::move(value)) {}

  MemoryInfoHandle memoryInfoHandle;  // only for tensors over caller buffers
  ValueHandle valueHandle;
};

}  // namespace tavisk::onnx
