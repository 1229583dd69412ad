// Every slot of our declaration of the runtime's function table, called on the real library.
// A shifted slot would call some other function: each group runs in a child process, so such a
// fault fails its test by name instead of taking the test program down.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TestModels.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace {

const OrtApi& api() {
  std::string status;
  if (!tavisk::ensureOnnxRuntime(status)) {
    ADD_FAILURE() << status;
    std::exit(2);
  }
  return *tavisk::onnxRuntimeApi();
}

// Ends the child: 0 when the status is null (success), 1 after printing its message.
void expectOk(OrtStatus* status, const char* call) {
  if (status == nullptr) return;
  std::fprintf(stderr, "%s failed: %s\n", call, api().GetErrorMessage(status));
  std::exit(1);
}

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::exit(1);
}

#define OK(call) expectOk(call, #call)

// Runs the checks in a child process; they must reach the end.
void inChild(void (*checks)()) {
  EXPECT_EXIT(
      {
        checks();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

class Slots : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Slots, EveryDeclaredSlotPointsIntoTheRuntime) {
  const OrtApi& table = api();
  const void* const* slots = reinterpret_cast<const void* const*>(&table);
  const size_t used[] = {0,  1,  2,  3,  6,  7,  9,  10, 13, 22,  23,  24,  25,  30, 31, 33,
                         34, 36, 37, 39, 46, 49, 50, 51, 55, 56,  60,  61,  62,  65, 69, 76,
                         78, 92, 93, 94, 95, 96, 97, 98, 99, 100, 111, 116, 118, 130};
  for (size_t index : used) {
    Dl_info info{};
    ASSERT_NE(dladdr(slots[index], &info), 0) << "slot " << index;
    EXPECT_NE(std::strstr(info.dli_fname, tavisk::kOnnxRuntimeLibraryName), nullptr)
        << "slot " << index << " points into " << info.dli_fname;
  }
}

TEST_F(Slots, StatusCarriesCodeAndMessage) {
  inChild([] {
    OrtStatus* status = api().CreateStatus(ORT_INVALID_GRAPH, "made by the test");
    require(status != nullptr, "status created");
    require(api().GetErrorCode(status) == ORT_INVALID_GRAPH, "error code");
    require(std::strcmp(api().GetErrorMessage(status), "made by the test") == 0, "message");
    api().ReleaseStatus(status);
  });
}

TEST_F(Slots, EnvironmentAndSessionOptions) {
  inChild([] {
    OrtEnv* env = nullptr;
    OK(api().CreateEnv(ORT_LOGGING_LEVEL_WARNING, "tavisk-slot-test", &env));
    require(env != nullptr, "env created");
    OK(api().DisableTelemetryEvents(env));
    OrtSessionOptions* options = nullptr;
    OK(api().CreateSessionOptions(&options));
    OK(api().SetIntraOpNumThreads(options, 2));
    OK(api().SetInterOpNumThreads(options, 1));
    OK(api().SetSessionExecutionMode(options, ORT_SEQUENTIAL));
    OK(api().SetSessionGraphOptimizationLevel(options, ORT_ENABLE_ALL));
    OK(api().SetSessionLogSeverityLevel(options, 3));
    OK(api().AddSessionConfigEntry(options, "session.intra_op.allow_spinning", "0"));
    api().ReleaseSessionOptions(options);
    api().ReleaseEnv(env);
  });
}

TEST_F(Slots, SessionSchemaTensorsAndRun) {
  inChild([] {
    const OrtApi& a = api();
    OrtEnv* env = nullptr;
    OK(a.CreateEnv(ORT_LOGGING_LEVEL_WARNING, "tavisk-slot-test", &env));
    OrtSession* missing = nullptr;
    OrtStatus* failure = a.CreateSession(env, "/nonexistent/model.onnx", nullptr, &missing);
    require(failure != nullptr && a.GetErrorCode(failure) != ORT_OK, "missing model refused");
    a.ReleaseStatus(failure);

    OrtSessionOptions* options = nullptr;
    OK(a.CreateSessionOptions(&options));
    OrtSession* session = nullptr;
    OK(a.CreateSession(env, testModel("doc_constant").c_str(), options, &session));
    size_t inputs = 0, outputs = 0;
    OK(a.SessionGetInputCount(session, &inputs));
    OK(a.SessionGetOutputCount(session, &outputs));
    require(inputs == 1 && outputs == 1, "one input and one output");

    OrtAllocator* allocator = nullptr;
    OK(a.GetAllocatorWithDefaultOptions(&allocator));
    char* inputName = nullptr;
    char* outputName = nullptr;
    OK(a.SessionGetInputName(session, 0, allocator, &inputName));
    OK(a.SessionGetOutputName(session, 0, allocator, &outputName));
    require(std::strcmp(inputName, "img") == 0, "input name");
    require(std::strcmp(outputName, "heatmap") == 0, "output name");
    OK(a.AllocatorFree(allocator, inputName));
    OK(a.AllocatorFree(allocator, outputName));

    for (int output = 0; output < 2; ++output) {
      OrtTypeInfo* typeInfo = nullptr;
      OK(output ? a.SessionGetOutputTypeInfo(session, 0, &typeInfo)
                : a.SessionGetInputTypeInfo(session, 0, &typeInfo));
      ONNXType type = ONNX_TYPE_UNKNOWN;
      OK(a.GetOnnxTypeFromTypeInfo(typeInfo, &type));
      require(type == ONNX_TYPE_TENSOR, "tensor type");
      const OrtTensorTypeAndShapeInfo* info = nullptr;
      OK(a.CastTypeInfoToTensorInfo(typeInfo, &info));
      ONNXTensorElementDataType element = ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
      OK(a.GetTensorElementType(info, &element));
      require(element == ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, "float elements");
      size_t rank = 0;
      OK(a.GetDimensionsCount(info, &rank));
      require(rank == 4, "rank 4");
      int64_t dims[4] = {};
      OK(a.GetDimensions(info, dims, 4));
      require(dims[1] == (output ? 4 : 3) && dims[3] == (output ? 128 : 256), "dimensions");
      a.ReleaseTypeInfo(typeInfo);
    }

    OrtMemoryInfo* memory = nullptr;
    OK(a.CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &memory));
    std::vector<float> pixels(3 * 256 * 256, 0.5f);
    const int64_t shape[] = {1, 3, 256, 256};
    OrtValue* input = nullptr;
    OK(a.CreateTensorWithDataAsOrtValue(memory, pixels.data(), pixels.size() * sizeof(float), shape,
                                        4, ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &input));
    int isTensor = 0;
    OK(a.IsTensor(input, &isTensor));
    require(isTensor == 1, "input is a tensor");
    void* data = nullptr;
    OK(a.GetTensorMutableData(input, &data));
    require(data == pixels.data(), "tensor wraps the caller's buffer");

    const char* inputNames[] = {"img"};
    const char* outputNames[] = {"heatmap"};
    OrtValue* output = nullptr;
    OK(a.Run(session, nullptr, inputNames, &input, 1, outputNames, 1, &output));
    OrtTensorTypeAndShapeInfo* outputShape = nullptr;
    OK(a.GetTensorTypeAndShape(output, &outputShape));
    size_t outputRank = 0;
    OK(a.GetDimensionsCount(outputShape, &outputRank));
    require(outputRank == 4, "output rank");
    a.ReleaseTensorTypeAndShapeInfo(outputShape);
    float* heatmap = nullptr;
    OK(a.GetTensorMutableData(output, reinterpret_cast<void**>(&heatmap)));
    require(heatmap[0] >= 0.0f && heatmap[0] <= 1.0f, "probabilities");

    a.ReleaseValue(output);
    a.ReleaseValue(input);
    a.ReleaseMemoryInfo(memory);
    a.ReleaseSession(session);
    a.ReleaseSessionOptions(options);
    a.ReleaseEnv(env);
  });
}

TEST_F(Slots, RunOptionsTerminateARun) {
  inChild([] {
    const OrtApi& a = api();
    OrtRunOptions* options = nullptr;
    OK(a.CreateRunOptions(&options));
    require(options != nullptr, "run options created");
    OK(a.RunOptionsSetTerminate(options));
    OrtEnv* env = nullptr;
    OK(a.CreateEnv(ORT_LOGGING_LEVEL_FATAL, "tavisk-slot-test", &env));
    OrtSession* session = nullptr;
    OK(a.CreateSession(env, testModel("doc_constant").c_str(), nullptr, &session));
    OrtMemoryInfo* memory = nullptr;
    OK(a.CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &memory));
    std::vector<float> pixels(3 * 256 * 256, 0.5f);
    const int64_t shape[] = {1, 3, 256, 256};
    OrtValue* input = nullptr;
    OK(a.CreateTensorWithDataAsOrtValue(memory, pixels.data(), pixels.size() * sizeof(float), shape,
                                        4, ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &input));
    const char* inputNames[] = {"img"};
    const char* outputNames[] = {"heatmap"};
    OrtValue* output = nullptr;
    OrtStatus* status = a.Run(session, options, inputNames, &input, 1, outputNames, 1, &output);
    require(status != nullptr, "a terminated run fails");
    a.ReleaseStatus(status);
    a.ReleaseValue(input);
    a.ReleaseMemoryInfo(memory);
    a.ReleaseSession(session);
    a.ReleaseRunOptions(options);
    a.ReleaseEnv(env);
  });
}

TEST_F(Slots, ModelMetadataLookup) {
  inChild([] {
    const OrtApi& a = api();
    OrtEnv* env = nullptr;
    OK(a.CreateEnv(ORT_LOGGING_LEVEL_WARNING, "tavisk-slot-test", &env));
    OrtSession* session = nullptr;
    OK(a.CreateSession(env, testModel("uvdoc_v2").c_str(), nullptr, &session));
    OrtModelMetadata* metadata = nullptr;
    OK(a.SessionGetModelMetadata(session, &metadata));
    require(metadata != nullptr, "metadata read");
    OrtAllocator* allocator = nullptr;
    OK(a.GetAllocatorWithDefaultOptions(&allocator));
    char* value = nullptr;
    OK(a.ModelMetadataLookupCustomMetadataMap(metadata, allocator, "quendal.adapter", &value));
    require(value != nullptr && std::strcmp(value, "graph-bgr-to-rgb") == 0, "declared value");
    OK(a.AllocatorFree(allocator, value));
    char* absent = nullptr;
    OK(a.ModelMetadataLookupCustomMetadataMap(metadata, allocator, "test_only", &absent));
    require(absent == nullptr, "absent key has no value");
    a.ReleaseModelMetadata(metadata);
    a.ReleaseSession(session);
    a.ReleaseEnv(env);
  });
}

}  // namespace
