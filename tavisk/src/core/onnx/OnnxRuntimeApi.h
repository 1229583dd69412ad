#pragma once

// The part of ONNX Runtime's C interface (API version 23) that the SDK calls. The runtime ships
// without a header here, so the table is declared by us: each member sits at the slot index the
// runtime uses, the slots we do not call are reserved gaps, and every index is checked at
// compile time below. The runtime is loaded at run time (OnnxRuntimeLoader), never linked.

#include <cstddef>
#include <cstdint>

extern "C" {

inline constexpr uint32_t ORT_API_VERSION_REQUIRED = 23;

struct OrtEnv;
struct OrtStatus;
struct OrtMemoryInfo;
struct OrtSession;
struct OrtValue;
struct OrtRunOptions;
struct OrtTypeInfo;
struct OrtTensorTypeAndShapeInfo;
struct OrtSessionOptions;
struct OrtModelMetadata;

enum OrtErrorCode {
  ORT_OK = 0,
  ORT_FAIL = 1,
  ORT_INVALID_ARGUMENT = 2,
  ORT_NO_SUCHFILE = 3,
  ORT_NO_MODEL = 4,
  ORT_ENGINE_ERROR = 5,
  ORT_RUNTIME_EXCEPTION = 6,
  ORT_INVALID_PROTOBUF = 7,
  ORT_MODEL_LOADED = 8,
  ORT_NOT_IMPLEMENTED = 9,
  ORT_INVALID_GRAPH = 10,
  ORT_EP_FAIL = 11,
};

enum ONNXTensorElementDataType {
  ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED = 0,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT = 1,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT8 = 2,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_INT8 = 3,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT16 = 4,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_INT16 = 5,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_INT32 = 6,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64 = 7,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_STRING = 8,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_BOOL = 9,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT16 = 10,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_DOUBLE = 11,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT32 = 12,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT64 = 13,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_COMPLEX64 = 14,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_COMPLEX128 = 15,
  ONNX_TENSOR_ELEMENT_DATA_TYPE_BFLOAT16 = 16,
};

enum ONNXType {
  ONNX_TYPE_UNKNOWN = 0,
  ONNX_TYPE_TENSOR = 1,
  ONNX_TYPE_SEQUENCE = 2,
  ONNX_TYPE_MAP = 3,
  ONNX_TYPE_OPAQUE = 4,
  ONNX_TYPE_SPARSETENSOR = 5,
  ONNX_TYPE_OPTIONAL = 6,
};

enum OrtLoggingLevel {
  ORT_LOGGING_LEVEL_VERBOSE = 0,
  ORT_LOGGING_LEVEL_INFO = 1,
  ORT_LOGGING_LEVEL_WARNING = 2,
  ORT_LOGGING_LEVEL_ERROR = 3,
  ORT_LOGGING_LEVEL_FATAL = 4,
};

enum GraphOptimizationLevel {
  ORT_DISABLE_ALL = 0,
  ORT_ENABLE_BASIC = 1,
  ORT_ENABLE_EXTENDED = 2,
  ORT_ENABLE_ALL = 99,
};

enum ExecutionMode {
  ORT_SEQUENTIAL = 0,
  ORT_PARALLEL = 1,
};

enum OrtAllocatorType {
  OrtInvalidAllocator = -1,
  OrtDeviceAllocator = 0,
  OrtArenaAllocator = 1,
};

enum OrtMemType {
  OrtMemTypeCPUInput = -2,
  OrtMemTypeCPUOutput = -1,
  OrtMemTypeCPU = OrtMemTypeCPUOutput,
  OrtMemTypeDefault = 0,
};

// A public struct of the runtime; we only pass it back to AllocatorFree.
struct OrtAllocator {
  uint32_t version;
  void* (*Alloc)(OrtAllocator* self, size_t size);
  void (*Free)(OrtAllocator* self, void* p);
  const OrtMemoryInfo* (*Info)(const OrtAllocator* self);
};

struct OrtApi {
  OrtStatus* (*CreateStatus)(OrtErrorCode code, const char* msg);                 // 0
  OrtErrorCode (*GetErrorCode)(const OrtStatus* status);                          // 1
  const char* (*GetErrorMessage)(const OrtStatus* status);                        // 2
  OrtStatus* (*CreateEnv)(OrtLoggingLevel log_severity_level, const char* logid,  // 3
                          OrtEnv** out);
  void* reserved4_5[2];
  OrtStatus* (*DisableTelemetryEvents)(const OrtEnv* env);                // 6
  OrtStatus* (*CreateSession)(const OrtEnv* env, const char* model_path,  // 7
                              const OrtSessionOptions* options, OrtSession** out);
  void* reserved8;
  OrtStatus* (*Run)(OrtSession* session, const OrtRunOptions* run_options,  // 9
                    const char* const* input_names, const OrtValue* const* inputs, size_t input_len,
                    const char* const* output_names, size_t output_names_len, OrtValue** outputs);
  OrtStatus* (*CreateSessionOptions)(OrtSessionOptions** options);  // 10
  void* reserved11_12[2];
  OrtStatus* (*SetSessionExecutionMode)(OrtSessionOptions* options,  // 13
                                        ExecutionMode execution_mode);
  void* reserved14_18[5];
  OrtStatus* (*DisableCpuMemArena)(OrtSessionOptions* options);  // 19
  void* reserved20_21[2];
  OrtStatus* (*SetSessionLogSeverityLevel)(OrtSessionOptions* options,  // 22
                                           int session_log_severity_level);
  OrtStatus* (*SetSessionGraphOptimizationLevel)(OrtSessionOptions* options,  // 23
                                                 GraphOptimizationLevel level);
  OrtStatus* (*SetIntraOpNumThreads)(OrtSessionOptions* options, int intra_op_num_threads);
  OrtStatus* (*SetInterOpNumThreads)(OrtSessionOptions* options, int inter_op_num_threads);
  void* reserved26_29[4];
  OrtStatus* (*SessionGetInputCount)(const OrtSession* session, size_t* out);   // 30
  OrtStatus* (*SessionGetOutputCount)(const OrtSession* session, size_t* out);  // 31
  void* reserved32;
  OrtStatus* (*SessionGetInputTypeInfo)(const OrtSession* session, size_t index,  // 33
                                        OrtTypeInfo** type_info);
  OrtStatus* (*SessionGetOutputTypeInfo)(const OrtSession* session, size_t index,  // 34
                                         OrtTypeInfo** type_info);
  void* reserved35;
  OrtStatus* (*SessionGetInputName)(const OrtSession* session, size_t index,  // 36
                                    OrtAllocator* allocator, char** value);
  OrtStatus* (*SessionGetOutputName)(const OrtSession* session, size_t index,  // 37
                                     OrtAllocator* allocator, char** value);
  void* reserved38;
  OrtStatus* (*CreateRunOptions)(OrtRunOptions** out);  // 39
  void* reserved40_45[6];
  OrtStatus* (*RunOptionsSetTerminate)(OrtRunOptions* options);  // 46
  void* reserved47_48[2];
  OrtStatus* (*CreateTensorWithDataAsOrtValue)(const OrtMemoryInfo* info, void* p_data,  // 49
                                               size_t p_data_len, const int64_t* shape,
                                               size_t shape_len, ONNXTensorElementDataType type,
                                               OrtValue** out);
  OrtStatus* (*IsTensor)(const OrtValue* value, int* out);          // 50
  OrtStatus* (*GetTensorMutableData)(OrtValue* value, void** out);  // 51
  void* reserved52_54[3];
  OrtStatus* (*CastTypeInfoToTensorInfo)(const OrtTypeInfo* type_info,  // 55
                                         const OrtTensorTypeAndShapeInfo** out);
  OrtStatus* (*GetOnnxTypeFromTypeInfo)(const OrtTypeInfo* type_info, ONNXType* out);  // 56
  void* reserved57_59[3];
  OrtStatus* (*GetTensorElementType)(const OrtTensorTypeAndShapeInfo* info,  // 60
                                     ONNXTensorElementDataType* out);
  OrtStatus* (*GetDimensionsCount)(const OrtTensorTypeAndShapeInfo* info, size_t* out);  // 61
  OrtStatus* (*GetDimensions)(const OrtTensorTypeAndShapeInfo* info, int64_t* dim_values,
                              size_t dim_values_length);  // 62
  void* reserved63_64[2];
  OrtStatus* (*GetTensorTypeAndShape)(const OrtValue* value,  // 65
                                      OrtTensorTypeAndShapeInfo** out);
  void* reserved66_68[3];
  OrtStatus* (*CreateCpuMemoryInfo)(OrtAllocatorType type, OrtMemType mem_type,  // 69
                                    OrtMemoryInfo** out);
  void* reserved70_75[6];
  OrtStatus* (*AllocatorFree)(OrtAllocator* ort_allocator, void* p);  // 76
  void* reserved77;
  OrtStatus* (*GetAllocatorWithDefaultOptions)(OrtAllocator** out);  // 78
  void* reserved79_91[13];
  void (*ReleaseEnv)(OrtEnv* input);                                        // 92
  void (*ReleaseStatus)(OrtStatus* input);                                  // 93
  void (*ReleaseMemoryInfo)(OrtMemoryInfo* input);                          // 94
  void (*ReleaseSession)(OrtSession* input);                                // 95
  void (*ReleaseValue)(OrtValue* input);                                    // 96
  void (*ReleaseRunOptions)(OrtRunOptions* input);                          // 97
  void (*ReleaseTypeInfo)(OrtTypeInfo* input);                              // 98
  void (*ReleaseTensorTypeAndShapeInfo)(OrtTensorTypeAndShapeInfo* input);  // 99
  void (*ReleaseSessionOptions)(OrtSessionOptions* input);                  // 100
  void* reserved101_110[10];
  OrtStatus* (*SessionGetModelMetadata)(const OrtSession* session,  // 111
                                        OrtModelMetadata** out);
  void* reserved112_115[4];
  OrtStatus* (*ModelMetadataLookupCustomMetadataMap)(const OrtModelMetadata* model_metadata,  // 116
                                                     OrtAllocator* allocator, const char* key,
                                                     char** value);
  void* reserved117;
  void (*ReleaseModelMetadata)(OrtModelMetadata* input);  // 118
  void* reserved119_129[11];
  OrtStatus* (*AddSessionConfigEntry)(OrtSessionOptions* options,  // 130
                                      const char* config_key, const char* config_value);
  // Later members are not used; the runtime's table is longer than this declaration.
};

struct OrtApiBase {
  const OrtApi* (*GetApi)(uint32_t version);
  const char* (*GetVersionString)();
};

using OrtGetApiBaseFunction = const OrtApiBase* (*)();

}  // extern "C"

// Each member must sit at the runtime's slot index: a shifted slot would call the wrong function.
#define TAVISK_ORT_SLOT(member, index) \
  static_assert(offsetof(OrtApi, member) == (index) * sizeof(void*), #member " slot")
TAVISK_ORT_SLOT(CreateStatus, 0);
TAVISK_ORT_SLOT(GetErrorCode, 1);
TAVISK_ORT_SLOT(GetErrorMessage, 2);
TAVISK_ORT_SLOT(CreateEnv, 3);
TAVISK_ORT_SLOT(DisableTelemetryEvents, 6);
TAVISK_ORT_SLOT(CreateSession, 7);
TAVISK_ORT_SLOT(Run, 9);
TAVISK_ORT_SLOT(CreateSessionOptions, 10);
TAVISK_ORT_SLOT(SetSessionExecutionMode, 13);
TAVISK_ORT_SLOT(DisableCpuMemArena, 19);
TAVISK_ORT_SLOT(SetSessionLogSeverityLevel, 22);
TAVISK_ORT_SLOT(SetSessionGraphOptimizationLevel, 23);
TAVISK_ORT_SLOT(SetIntraOpNumThreads, 24);
TAVISK_ORT_SLOT(SetInterOpNumThreads, 25);
TAVISK_ORT_SLOT(SessionGetInputCount, 30);
TAVISK_ORT_SLOT(SessionGetOutputCount, 31);
TAVISK_ORT_SLOT(SessionGetInputTypeInfo, 33);
TAVISK_ORT_SLOT(SessionGetOutputTypeInfo, 34);
TAVISK_ORT_SLOT(SessionGetInputName, 36);
TAVISK_ORT_SLOT(SessionGetOutputName, 37);
TAVISK_ORT_SLOT(CreateRunOptions, 39);
TAVISK_ORT_SLOT(RunOptionsSetTerminate, 46);
TAVISK_ORT_SLOT(CreateTensorWithDataAsOrtValue, 49);
TAVISK_ORT_SLOT(IsTensor, 50);
TAVISK_ORT_SLOT(GetTensorMutableData, 51);
TAVISK_ORT_SLOT(CastTypeInfoToTensorInfo, 55);
TAVISK_ORT_SLOT(GetOnnxTypeFromTypeInfo, 56);
TAVISK_ORT_SLOT(GetTensorElementType, 60);
TAVISK_ORT_SLOT(GetDimensionsCount, 61);
TAVISK_ORT_SLOT(GetDimensions, 62);
TAVISK_ORT_SLOT(GetTensorTypeAndShape, 65);
TAVISK_ORT_SLOT(CreateCpuMemoryInfo, 69);
TAVISK_ORT_SLOT(AllocatorFree, 76);
TAVISK_ORT_SLOT(GetAllocatorWithDefaultOptions, 78);
TAVISK_ORT_SLOT(ReleaseEnv, 92);
TAVISK_ORT_SLOT(ReleaseStatus, 93);
TAVISK_ORT_SLOT(ReleaseMemoryInfo, 94);
TAVISK_ORT_SLOT(ReleaseSession, 95);
TAVISK_ORT_SLOT(ReleaseValue, 96);
TAVISK_ORT_SLOT(ReleaseRunOptions, 97);
TAVISK_ORT_SLOT(ReleaseTypeInfo, 98);
TAVISK_ORT_SLOT(ReleaseTensorTypeAndShapeInfo, 99);
TAVISK_ORT_SLOT(ReleaseSessionOptions, 100);
TAVISK_ORT_SLOT(SessionGetModelMetadata, 111);
TAVISK_ORT_SLOT(ModelMetadataLookupCustomMetadataMap, 116);
TAVISK_ORT_SLOT(ReleaseModelMetadata, 118);
TAVISK_ORT_SLOT(AddSessionConfigEntry, 130);
#undef TAVISK_ORT_SLOT
