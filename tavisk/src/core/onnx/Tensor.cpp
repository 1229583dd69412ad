/*
 * Builds tensors over caller memory and reads back the type, shape and elements of values.
 * describeTensor is the shared reader: info uses it for a live value, and floatData goes through
 * info to check the type before it hands out a pointer.
 */
#include "core/onnx/Tensor.h"

#include "core/onnx/Exception.h"

namespace tavisk::onnx {

TensorInfo describeTensor(const OrtTensorTypeAndShapeInfo* info) {
  const OrtApi& api = ortApi();
  TensorInfo result;
  result.type = ONNX_TYPE_TENSOR;
  checkStatus(api.GetTensorElementType(info, &result.elementType));
  size_t rank = 0;
  checkStatus(api.GetDimensionsCount(info, &rank));
  // The runtime fills an array the caller has sized, so the rank is fetched first; a scalar has
  // rank 0 and an empty shape.
  result.shape.resize(rank);
  checkStatus(api.GetDimensions(info, result.shape.data(), rank));
  return result;
}

Tensor Tensor::overFloats(std::span<float> data, std::span<const int64_t> shape) {
  const OrtApi& api = ortApi();
  OrtMemoryInfo* memoryInfo = nullptr;
  checkStatus(api.CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &memoryInfo));
  MemoryInfoHandle ownedInfo(memoryInfo);
  OrtValue* value = nullptr;
  // The length is in bytes: shape {2, 3} needs 6 floats, so 24 bytes.
  checkStatus(api.CreateTensorWithDataAsOrtValue(memoryInfo, data.data(), data.size_bytes(),
                                                 shape.data(), shape.size(),
                                                 ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &value));
  return Tensor(std::move(ownedInfo), ValueHandle(value));
}

TensorInfo Tensor::info() const {
  const OrtApi& api = ortApi();
  int isTensor = 0;
  checkStatus(api.IsTensor(valueHandle.get(), &isTensor));
  if (isTensor == 0) return TensorInfo{};
  OrtTensorTypeAndShapeInfo* shape = nullptr;
  checkStatus(api.GetTensorTypeAndShape(valueHandle.get(), &shape));
  const TensorShapeHandle ownedShape(shape);
  return describeTensor(shape);
}

// No copy is made, so the pointer is good only while the value's storage lives.
const float* Tensor::floatData() const {
  if (!info().isFloatTensor()) throw Exception("value-is-not-a-float-tensor", ORT_FAIL);
  void* data = nullptr;
  checkStatus(ortApi().GetTensorMutableData(valueHandle.get(), &data));
  return static_cast<const float*>(data);
}

}  // namespace tavisk::onnx
